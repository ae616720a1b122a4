#include "board/core/Reshuffle.h"

#include <utility>

#include "board/core/Hint.h"
#include "board/core/MoveMasks.h"
#include "board/core/Runs.h"
#include "board/core/Setup.h"

// ---- Can the board still be played

bool IsElimentUnderThree(const BoardModel& board) {
  int count[kKingKind + 1] = {};
  for (const BoardPiece& p : board.pieces)
    if (p.exists() && !p.locked && p.kind >= 0 && p.kind <= kKingKind && ++count[p.kind] >= 3) return false;
  return true;
}

bool IsHaveSwapStyle(const BoardModel& board) {
  auto normal = [&](int cell) {
    if (cell < 0 || !board.hasPiece(cell)) return false;
    const BoardPiece& p = board.piece(cell);
    return !p.locked && p.mode == DisplayNormal && !board.isGiftBox(p);
  };
  // A neighbour counts when it is normal and free and no divider parts it from its line cell.
  auto beside = [&](int neighbour, int lineCell) { return normal(neighbour) && board.dividerBetween(neighbour, lineCell) < 0; };
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const int r = RowOf(cell), c = ColOf(cell);
    const int b = CellAt(r + 1, c), t = CellAt(r + 2, c);
    if (normal(cell) && normal(b) && normal(t)) {
      const std::pair<int, int> around[] = {
          {CellAt(r, c - 1), cell},     {CellAt(r - 1, c), cell}, {CellAt(r, c + 1), cell},
          {CellAt(r + 1, c - 1), b},    {CellAt(r + 1, c + 1), b},
          {CellAt(r + 2, c - 1), t},    {CellAt(r + 3, c), t},    {CellAt(r + 2, c + 1), t},
      };
      for (const auto& [n, at] : around)
        if (beside(n, at)) return true;
    }
    const int m = CellAt(r, c + 1), l = CellAt(r, c + 2);
    if (normal(cell) && normal(m) && normal(l)) {
      const std::pair<int, int> around[] = {
          {CellAt(r + 1, c), cell},     {CellAt(r - 1, c), cell}, {CellAt(r, c - 1), cell},
          {CellAt(r + 1, c + 1), m},    {CellAt(r - 1, c + 1), m},
          {CellAt(r + 1, c + 2), l},    {CellAt(r - 1, c + 2), l}, {CellAt(r, c + 3), l},
      };
      for (const auto& [n, at] : around)
        if (beside(n, at)) return true;
    }
  }
  return false;
}

bool IsHaveRemoveFeature(const BoardModel& board) {
  for (const BoardPiece& p : board.pieces)
    if (p.exists() && p.needRemove) return true;
  return false;
}

DeadBoard CheckDeadBoard(BoardModel& board) {
  if (!IsNeverSwap(board)) return DeadBoard::Playable;
  if (IsElimentUnderThree(board) || !IsHaveSwapStyle(board)) return DeadBoard::Lost;
  return DeadBoard::Reshuffle;
}

// ---- Reshuffles

std::vector<int> ReshuffleCells(const BoardModel& board) {
  std::vector<int> cells;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const BoardPiece& p = board.pieces[cell];
    if (p.exists() && !p.locked && (p.mode == DisplayNormal || p.mode == DisplayHighlighted) && !board.isGiftBox(p))
      cells.push_back(cell);
  }
  return cells;
}

namespace {

// The pieces of one reshuffle: where they stood, and the order the draws put their cells in.
struct Shuffle {
  std::vector<int> cells;
  std::vector<BoardPiece> pieces;
  std::vector<int> order;

  explicit Shuffle(const BoardModel& board) : cells(ReshuffleCells(board)), order(cells) {
    for (int cell : cells) pieces.push_back(board.pieces[cell]);
  }
  // A uniformly random order of the cells.
  void draw(BoardRandom next) {
    for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[next() % static_cast<long>(i)]);
  }
  // The j-th piece onto the j-th cell of `to`.
  void place(BoardModel& board, const std::vector<int>& to) const {
    for (size_t j = 0; j < to.size(); ++j) board.pieces[to[j]] = pieces[j];
  }
  void report(std::vector<ReshuffleMove>& out) const {
    for (size_t j = 0; j < cells.size(); ++j) out.push_back({pieces[j].id, cells[j], order[j]});
  }
};

}  // namespace

void ReshuffleEliment(BoardContext& ctx, std::vector<ReshuffleMove>& out) {
  Shuffle s(ctx.board);
  s.draw(ctx.draw);
  s.place(ctx.board, s.order);
  s.report(out);
}

int ReshuffleElimentOnce(BoardContext& ctx, std::vector<ReshuffleMove>& out, int maxDraws) {
  BoardModel& board = ctx.board;
  Shuffle s(board);
  // On a board at rest only the kinds of the moving cells change from one draw to the next, so
  // the masks of everything else are made once.
  MoveBoard fixed;
  const bool masks = BuildMoveBoard(board, fixed);
  CellMask moving = 0;
  for (int cell : s.cells) moving |= CellBit(cell);
  for (CellMask& kind : fixed.kinds) kind &= ~moving;
  // With fewer than two pieces to move every order is the board as it stands.
  if (s.cells.size() < 2 && maxDraws > 1) maxDraws = 1;
  for (int draws = 1; draws <= maxDraws; ++draws) {
    s.draw(ctx.draw);
    bool playable;
    if (masks) {
      MoveBoard b = fixed;
      for (size_t j = 0; j < s.order.size(); ++j) b.kinds[s.pieces[j].kind] |= CellBit(s.order[j]);
      playable = !HasReadyRun(b) && HasMove(b);
      if (playable) s.place(board, s.order);
    } else {
      s.place(board, s.order);
      playable = !IsAutoExplode(board) && !IsNeverSwap(board);
      if (!playable) s.place(board, s.cells);
    }
    if (playable) {
      s.report(out);
      return draws;
    }
  }
  return 0;
}

Regeneration FillBlankSpaceWithEliment(BoardContext& ctx, int maxRounds) {
  BoardModel& board = ctx.board;
  Regeneration out;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const BoardPiece& p = board.pieces[cell];
    if (p.exists() && !p.locked && (p.mode == DisplayNormal || p.mode == DisplayHighlighted)) {
      board.takePiece(cell);
      out.removed.push_back(cell);
    }
  }
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (!board.isEmpty(cell)) continue;
    board.addPiece(cell, ctx.colours(board, cell));
    out.created.push_back(cell);
  }
  out.rounds = RerollUntilPlayable(ctx, maxRounds);
  return out;
}
