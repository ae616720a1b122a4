#pragma once
// Node-free boards drawn as pictures (BoardPictures.h), with the obstacles the pictures cannot
// show set by hand, and a recorder of the obstacle events as well.
//
//   RuleBoard b({"...", ..., "..."});   nine rows, the top row first
//   b.Lock(Cell(2, 3)); b.Snow(Cell(4, 4), 3); b.Divider(a, c, LineSonVine);
//   BoardContext ctx = b.ctx(); FillVerticalVacances(ctx, moves); b.events.scores ...
//
// Besides the picture characters of BoardPictures.h: '*' a snowy cell (one layer) and 'K' a king.
// New pieces take the colours of `newColours` in turn (then 0, 1, 2, ...), and the rules draw
// from the 48-bit generator, seeded with `seed`.
#include <cstdlib>
#include <string>
#include <vector>

#include "board/BoardPictures.h"

namespace board_testing {

// The background kind (0 to 5) of a cell.
constexpr int BackgroundKind(int cell) { return BackgroundColour(cell) - 1; }

struct ObstacleRecorder : Recorder {
  std::vector<int> goals;  // ScoreTags of the obstacle goals, in order
  std::vector<int> leaving;
  std::vector<int> locksOpened, iceBroken, snowCleared;
  std::vector<BoardDivider> cut, placed;
  std::vector<bool> cutByLine;

  void OnPieceLeaving(int cell) override {
    Recorder::OnPieceLeaving(cell);
    leaving.push_back(cell);
  }
  void OnObstacleGoal(int tag, BoardPoint) override { goals.push_back(tag); }
  void OnLockOpened(int cell) override { locksOpened.push_back(cell); }
  void OnIceBroken(int cell) override { iceBroken.push_back(cell); }
  void OnSnowCleared(int cell) override { snowCleared.push_back(cell); }
  void OnDividerCut(const BoardDivider& d, bool byLine) override {
    cut.push_back(d);
    cutByLine.push_back(byLine);
  }
  void OnDividerPlaced(const BoardDivider& d) override { placed.push_back(d); }
};

class RuleBoard {
 public:
  explicit RuleBoard(const std::vector<std::string>& rows, long seed = 1) {
    srand48(seed);
    for (int cell = 0; cell < kBoardCells; ++cell) {
      const char ch = rows[kBoardRows - 1 - RowOf(cell)][ColOf(cell)];
      if (ch == '#') board.cells[cell].hole = true;
      if (ch == '*') board.cells[cell].snow = 1;
      if (const int colour = PictureColour(rows, cell)) board.addPiece(cell, colour - 1);
      if (ch == 'K') {
        board.addPiece(cell, kKingKind);
        board.piece(cell).mode = DisplayKing;
      }
    }
  }

  BoardContext ctx() {
    return BoardContext{board, events, [this](const BoardModel&, int) {
                          const int k = next_ < newColours.size() ? newColours[next_] : static_cast<int>(next_ % 6);
                          ++next_;
                          return k;
                        }};
  }

  void Lock(int cell) { board.piece(cell).locked = true; }
  void Mode(int cell, int mode) { board.piece(cell).mode = static_cast<int8_t>(mode); }
  void Ice(int cell, int layers) { board.cells[cell].ice = static_cast<int8_t>(layers); }
  void Snow(int cell, int layers) { board.cells[cell].snow = static_cast<int8_t>(layers); }
  void Spawn(int cell) { board.cells[cell].spawn = true; }
  void SpawnTopRow() {
    for (int c = 0; c < kBoardColumns; ++c) Spawn(Cell(8, c));
  }
  void Divider(int a, int b, LineMode mode) {
    board.dividers.push_back({static_cast<int8_t>(a), static_cast<int8_t>(b), static_cast<int8_t>(mode)});
  }
  int Kind(int cell) const { return board.piece(cell).kind; }
  uint16_t Id(int cell) const { return board.piece(cell).id; }

  // The board as a picture (top row first): '1' to '6', 'K', '_' empty, '#' hole, '*' snow.
  std::vector<std::string> Picture() const {
    std::vector<std::string> rows(kBoardRows, std::string(kBoardColumns, '_'));
    for (int cell = 0; cell < kBoardCells; ++cell) {
      char& ch = rows[kBoardRows - 1 - RowOf(cell)][ColOf(cell)];
      if (board.cells[cell].hole) {
        ch = '#';
      } else if (board.cells[cell].snow > 0) {
        ch = '*';
      } else if (board.hasPiece(cell)) {
        ch = board.piece(cell).kind == kKingKind ? 'K' : static_cast<char>('1' + board.piece(cell).kind);
      }
    }
    return rows;
  }

  BoardModel board;
  ObstacleRecorder events;
  std::vector<int> newColours;

 private:
  size_t next_ = 0;
};

// Nine rows of background.
inline std::vector<std::string> Background() { return std::vector<std::string>(kBoardRows, "........."); }

}  // namespace board_testing
