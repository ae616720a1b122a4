#pragma once
// Boards of the node-free rules, drawn as pictures, and a recorder of what the rules report.
//
//   CoreBoard b({"...", ..., "..."});   nine rows, the top row first
//   b.Lock(Cell(2, 3)); b.Snow(Cell(4, 4), 3); b.Divider(a, c, LineSonVine);
//   FillVerticalVacances(b.ctx(), moves);  b.events.scores ...
//
// One character per cell: '1' to '6' a colour (kind 0 to 5), '.' the background colour of that
// cell, '_' an empty cell, '#' a hole, '*' a snowy cell (one layer), 'K' a king. The background
// alternates two colour sequences row by row, so it holds no run and no move. New pieces take
// the colours of `newColours` in turn (then 0, 1, 2, ...), and the rules draw from a 48-bit
// generator seeded with `seed`.
#include <cstdlib>
#include <string>
#include <vector>

#include "board/core/BoardModel.h"

namespace core_testing {

constexpr int Cell(int row, int col) { return row * 9 + col; }

// The background kind (0 to 5) of a cell: rows alternate 0 1 2 3 4 5 0 1 2 and 3 4 5 0 1 2 3 4 5.
constexpr int BackgroundKind(int cell) { return (cell % 9 + 3 * (cell / 9)) % 6; }

struct Recorded : BoardEvents {
  struct Score {
    int tag;
    BoardPoint at;
  };
  std::vector<Score> scores;
  std::vector<int> goals;  // ScoreTags of the obstacle goals, in order
  std::vector<int> sounds;
  std::vector<int> leaving;
  std::vector<int> locksOpened, iceBroken, snowCleared;
  std::vector<BoardDivider> cut, placed;
  std::vector<bool> cutByLine;

  void OnScore(int tag, BoardPoint at) override { scores.push_back({tag, at}); }
  void OnSound(int music) override { sounds.push_back(music); }
  void OnPieceLeaving(int cell) override { leaving.push_back(cell); }
  void OnObstacleGoal(int tag, BoardPoint) override { goals.push_back(tag); }
  void OnLockOpened(int cell) override { locksOpened.push_back(cell); }
  void OnIceBroken(int cell) override { iceBroken.push_back(cell); }
  void OnSnowCleared(int cell) override { snowCleared.push_back(cell); }
  void OnDividerCut(const BoardDivider& d, bool byLine) override {
    cut.push_back(d);
    cutByLine.push_back(byLine);
  }
  void OnDividerPlaced(const BoardDivider& d) override { placed.push_back(d); }

  int points() const {
    int sum = 0;
    for (const Score& s : scores) sum += ScoreOfTag(s.tag);
    return sum;
  }
  int count(int tag) const {
    int n = 0;
    for (const Score& s : scores) n += s.tag == tag;
    return n;
  }
};

class CoreBoard {
 public:
  explicit CoreBoard(const std::vector<std::string>& rows, long seed = 1) {
    srand48(seed);
    for (int r = 0; r < kBoardRows; ++r)
      for (int c = 0; c < kBoardColumns; ++c) {
        const int cell = Cell(r, c);
        const char ch = rows[kBoardRows - 1 - r][c];
        if (ch == '#') board.cells[cell].hole = true;
        if (ch == '*') board.cells[cell].snow = 1;
        if (ch == '.') board.addPiece(cell, BackgroundKind(cell));
        if (ch >= '1' && ch <= '6') board.addPiece(cell, ch - '1');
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

  // The board as a picture (top row first): kinds as '1' to '6', 'K', '_' empty, '#' hole, '*' snow.
  std::vector<std::string> Picture() const {
    std::vector<std::string> rows(kBoardRows, std::string(kBoardColumns, '_'));
    for (int cell = 0; cell < kBoardCells; ++cell) {
      char& ch = rows[kBoardRows - 1 - RowOf(cell)][ColOf(cell)];
      if (board.cells[cell].hole) ch = '#';
      else if (board.cells[cell].snow > 0) ch = '*';
      else if (board.hasPiece(cell)) ch = board.piece(cell).kind == kKingKind ? 'K' : static_cast<char>('1' + board.piece(cell).kind);
    }
    return rows;
  }

  BoardModel board;
  Recorded events;
  std::vector<int> newColours;

 private:
  size_t next_ = 0;
};

// Nine rows of background.
inline std::vector<std::string> Background() { return std::vector<std::string>(kBoardRows, "........."); }

}  // namespace core_testing
