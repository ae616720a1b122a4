#include "board/core/Runs.h"

namespace {

// Cells in columns 0 to 6: where a horizontal run of three may start.
constexpr CellMask StartColumns() {
  CellMask m = 0;
  for (int r = 0; r < kBoardRows; ++r)
    for (int c = 0; c + 2 < kBoardColumns; ++c) m |= CellBit(CellIndex(r, c));
  return m;
}
constexpr CellMask kHorizontalStarts = StartColumns();

// Q carries on a run of `kind`: same kind, neither marked to leave nor protected.
bool Extends(const BoardModel& board, int row, int col, int kind) {
  const int c = CellAt(row, col);
  if (c < 0) return false;
  const BoardPiece& q = board.pieces[c];
  return q.exists() && q.kind == kind && !q.needRemove && !q.ignoreCheck;
}

// The piece at `cell`, then its extensions along (dr, dc) backwards, then forwards.
RunList Walk(const BoardModel& board, int cell, int dr, int dc) {
  RunList run;
  run.push(cell);
  const int kind = board.pieces[cell].kind;
  const int r = RowOf(cell), c = ColOf(cell);
  for (int k = 1; Extends(board, r - k * dr, c - k * dc, kind); ++k) run.push(CellIndex(r - k * dr, c - k * dc));
  for (int k = 1; Extends(board, r + k * dr, c + k * dc, kind); ++k) run.push(CellIndex(r + k * dr, c + k * dc));
  return run;
}

}  // namespace

RunList ColRun(const BoardModel& board, int cell) { return Walk(board, cell, 0, 1); }

RunList RowRun(const BoardModel& board, int cell) { return Walk(board, cell, 1, 0); }

RunList FirstRun(const BoardModel& board, int cell) {
  RunList run = ColRun(board, cell);
  return run.size >= 3 ? run : RowRun(board, cell);
}

bool IsHorizontalRun(const RunList& run) { return run.size >= 2 && RowOf(run[0]) == RowOf(run[1]); }

RunList CrossRun(const BoardModel& board, const RunList& first) {
  if (first.size < 2) return {};
  const bool horizontal = RowOf(first[0]) == RowOf(first[1]);
  const bool vertical = ColOf(first[0]) == ColOf(first[1]);
  if (!horizontal && !vertical) return {};
  for (int member : first) {
    RunList cross = horizontal ? RowRun(board, member) : ColRun(board, member);
    if (cross.size >= 3) return cross;
  }
  return {};
}

namespace {

// Masks of one kind: every piece of it, and those that can carry a run (neither marked nor
// protected).
struct KindMasks {
  CellMask all[8] = {};
  CellMask free[8] = {};
};

KindMasks MasksOf(const BoardModel& board) {
  KindMasks m;
  for (int c = 0; c < kBoardCells; ++c) {
    const BoardPiece& p = board.pieces[c];
    if (!p.exists() || p.kind < 0 || p.kind >= 8) continue;
    m.all[p.kind] |= CellBit(c);
    if (!p.needRemove && !p.ignoreCheck) m.free[p.kind] |= CellBit(c);
  }
  return m;
}

// Some piece of `all` has a run of 3 or more through it: two free pieces beside it in a row or
// a column (both on one side, or one on each), the same test as walking out from the piece.
bool AnyRunThrough(CellMask all, CellMask free) {
  constexpr int up = kBoardColumns, up2 = 2 * kBoardColumns;
  const CellMask h = ((all & (free >> 1) & (free >> 2)) | (free & (all >> 1) & (free >> 2)) |
                      (free & (free >> 1) & (all >> 2))) &
                     kHorizontalStarts;
  const CellMask v = (all & (free >> up) & (free >> up2)) | (free & (all >> up) & (free >> up2)) |
                     (free & (free >> up) & (all >> up2));
  return (h | v) != 0;
}

// Kinds that never make a run of their own: the king, and the gift box where the rules keep it
// out of runs.
bool RunlessKind(const BoardModel& board, int kind) {
  return kind == kKingKind || (kind == kGiftBoxKind && board.rules.giftBoxes);
}

}  // namespace

bool IsAutoExplode(const BoardModel& board) {
  const KindMasks m = MasksOf(board);
  for (int kind = 0; kind < 8; ++kind)
    if (!RunlessKind(board, kind) && AnyRunThrough(m.all[kind], m.free[kind])) return true;
  return false;
}

bool IsStableStructure(const BoardModel& board) {
  const KindMasks m = MasksOf(board);
  for (int kind = 0; kind < 8; ++kind) {
    if (kind == kKingKind || kind == kGiftBoxKind) continue;
    if (m.all[kind] != m.free[kind]) {
      // A protected piece is no trouble; a marked one is still leaving the board.
      for (int c = 0; c < kBoardCells; ++c)
        if (HasCell(m.all[kind], c) && board.pieces[c].needRemove) return false;
    }
    if (AnyRunThrough(m.all[kind], m.free[kind])) return false;
  }
  return true;
}

CellMask RunMembers(const BoardModel& board) {
  // A run of three is three neighbouring bits, shifted by 1 along a row (starting in columns
  // 0 to 6) or by 9 up a column.
  const KindMasks masks = MasksOf(board);
  CellMask members = 0;
  for (int kind = 0; kind < 8; ++kind) {
    const CellMask m = masks.free[kind];
    if (!m || (kind == kGiftBoxKind && board.rules.giftBoxes)) continue;
    const CellMask h = m & (m >> 1) & (m >> 2) & kHorizontalStarts;
    const CellMask v = m & (m >> kBoardColumns) & (m >> (2 * kBoardColumns));
    members |= h | (h << 1) | (h << 2) | v | (v << kBoardColumns) | (v << (2 * kBoardColumns));
  }
  return members;
}
