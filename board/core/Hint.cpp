#include "board/core/Hint.h"

#include "board/core/MoveMasks.h"

// The searches below go through the move masks on a board at rest and cell by cell otherwise
// (while pieces carry the marks of a run pass); both give the same answers in the same order.

bool CheckSwap(BoardModel& board, int a, int b, RunList* run) {
  if (!board.hasPiece(a) || !board.hasPiece(b) || board.piece(a).locked || board.piece(b).locked) return false;
  if (board.isGiftBox(board.piece(a)) || board.isGiftBox(board.piece(b))) return false;
  if (board.dividerBetween(a, b) >= 0) return false;
  board.exchangePieces(a, b);
  // The piece from a now stands on b, the one from b on a.
  const RunList runs[4] = {ColRun(board, b), RowRun(board, b), ColRun(board, a), RowRun(board, a)};
  board.exchangePieces(a, b);
  for (const RunList& r : runs) {
    if (r.size < 3) continue;
    if (run) {
      *run = {};
      for (int cell : r) run->push(cell == a ? b : cell == b ? a : cell);
    }
    return true;
  }
  return false;
}

namespace {

// The piece may move in a swap: it is there, unlocked, and no gift box the rules keep out.
bool Movable(const BoardModel& board, int cell) {
  return cell >= 0 && board.hasPiece(cell) && !board.piece(cell).locked && !board.isGiftBox(board.piece(cell));
}

// The pieces at two neighbouring cells may change places: both free, no divider between them.
bool CanPair(const BoardModel& board, int a, int b) {
  return Movable(board, a) && Movable(board, b) && board.dividerBetween(a, b) < 0;
}

bool KingCanMove(const BoardModel& board, int cell) {
  if (!board.hasPiece(cell) || board.piece(cell).mode != DisplayKing) return false;
  if (board.rules.hintKingByFreeNeighbour) return Movable(board, cell) && HasFreeNeighbour(board, cell);
  const int r = RowOf(cell), c = ColOf(cell);
  for (int n : {CellAt(r + 1, c), CellAt(r - 1, c), CellAt(r, c - 1), CellAt(r, c + 1)})
    if (CanPair(board, cell, n)) return true;
  return false;
}

// A swap that acts without making a run: a king with anything, two specials.
bool IsPairMove(const BoardModel& board, int a, int b) {
  const int ma = board.piece(a).mode, mb = board.piece(b).mode;
  return ma == DisplayKing || mb == DisplayKing || (IsRealSpecial(ma) && IsRealSpecial(mb));
}

bool HasMoveByCells(BoardModel& board) {
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const int r = RowOf(cell), c = ColOf(cell);
    const int left = CellAt(r, c - 1), below = CellAt(r - 1, c);
    if (CanPair(board, cell, left) && (IsPairMove(board, cell, left) || CheckSwap(board, cell, left))) return true;
    // The match's strict search gives up a cell whose left edge carries a divider.
    if (board.rules.dividerEndsCellSearch && Movable(board, cell) && Movable(board, left) &&
        board.dividerBetween(cell, left) >= 0)
      continue;
    if (CanPair(board, cell, below) && (IsPairMove(board, cell, below) || CheckSwap(board, cell, below))) return true;
  }
  return false;
}

bool FindHintByCells(BoardModel& board, RunList& pulse) {
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (!board.hasPiece(cell) || board.isGiftBox(board.piece(cell))) continue;
    if (KingCanMove(board, cell)) {
      pulse.push(cell);
      return true;
    }
    const int r = RowOf(cell), c = ColOf(cell);
    if (c > 0 && CheckSwap(board, cell, cell - 1, &pulse)) return true;
    if (r > 0 && CheckSwap(board, cell, cell - kBoardColumns, &pulse)) return true;
  }
  return false;
}

}  // namespace

bool HasFreeNeighbour(const BoardModel& board, int cell) {
  const int r = RowOf(cell), c = ColOf(cell);
  bool answer = false;
  for (int n : {CellAt(r + 1, c), CellAt(r - 1, c), CellAt(r, c - 1), CellAt(r, c + 1)}) {
    if (!board.hasPiece(n)) continue;
    const BoardPiece& p = board.piece(n);
    if (board.isGiftBox(p)) {
      answer = false;
    } else if (!p.locked) {
      answer = true;
    }
  }
  return answer;
}

bool IsNeverSwap(BoardModel& board) {
  MoveBoard moves;
  if (BuildMoveBoard(board, moves)) return !HasMove(moves);
  return !HasMoveByCells(board);
}

bool CheckNeverSwap(BoardModel& board) { return IsNeverSwap(board); }

bool FindHint(BoardModel& board, RunList& pulse) {
  pulse = {};
  MoveBoard moves;
  if (!BuildMoveBoard(board, moves)) return FindHintByCells(board, pulse);
  const MoveMasks m = FindMoves(moves);
  const int cell = FirstCell(m.kingMoves | m.left | m.below);
  if (cell < 0) return false;
  if (HasCell(m.kingMoves, cell)) {
    pulse.push(cell);
    return true;
  }
  return CheckSwap(board, cell, HasCell(m.left, cell) ? cell - 1 : cell - kBoardColumns, &pulse);
}
