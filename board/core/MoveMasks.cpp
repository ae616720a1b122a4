#include "board/core/MoveMasks.h"

#include <bit>
#include <cstdint>

// How the masks find runs. For a kind's mask x, shifting by 1 looks at the neighbour to the left
// or right, by 9 at the one below or above; a column mask drops what a shift carried into the
// next row. A cell stands in a run of three when both cells on one side of it, or the cells on
// either side, hold its kind.
//
// A swap of the pieces A (at cell x) and B (at its neighbour y) makes a run when A, now on y,
// finds two of its kind beside y without counting x (which now holds B), or B, now on x, does the
// same beside x without counting y. When A and B are of one kind the swap changes nothing, and
// it makes a run exactly when x or y already stands in one.

namespace {

constexpr CellMask Columns(int lo, int hi) {
  CellMask m = 0;
  for (int r = 0; r < kBoardRows; ++r)
    for (int c = lo; c <= hi; ++c) m |= CellBit(CellIndex(r, c));
  return m;
}
constexpr CellMask kAll = Columns(0, kBoardColumns - 1);
constexpr CellMask kFromCol1 = Columns(1, kBoardColumns - 1);
constexpr CellMask kFromCol2 = Columns(2, kBoardColumns - 1);
constexpr CellMask kToCol7 = Columns(0, kBoardColumns - 2);
constexpr CellMask kToCol6 = Columns(0, kBoardColumns - 3);
constexpr int kUp = kBoardColumns;

// What each cell sees of one kind around it.
struct Lines {
  CellMask left1;    // the cell to the left has the kind
  CellMask below1;   // the cell below has the kind
  CellMask left2;    // the two cells to the left
  CellMask right2;   // the two cells to the right
  CellMask down2;    // the two cells below
  CellMask up2;      // the two cells above
  CellMask hMiddle;  // the cells to the left and to the right
  CellMask vMiddle;  // the cells below and above
};

inline Lines LinesOf(CellMask x) {
  const CellMask l1 = (x << 1) & kFromCol1, l2 = (x << 2) & kFromCol2;
  const CellMask r1 = (x >> 1) & kToCol7, r2 = (x >> 2) & kToCol6;
  const CellMask d1 = (x << kUp) & kAll, d2 = (x << (2 * kUp)) & kAll;
  const CellMask u1 = x >> kUp, u2 = x >> (2 * kUp);
  return Lines{l1, d1, l1 & l2, r1 & r2, d1 & d2, u1 & u2, l1 & r1, d1 & u1};
}

int Count(CellMask m) {
  return std::popcount(static_cast<uint64_t>(m)) + std::popcount(static_cast<uint64_t>(m >> 64));
}

// The run-making swaps of one kind: bits of `left` and `below` as in MoveMasks, before the
// pieces' locks and the dividers are looked at.
inline void SwapsOfKind(CellMask x, CellMask& left, CellMask& below) {
  const Lines l = LinesOf(x);
  const CellMask vertical = l.down2 | l.up2 | l.vMiddle;
  const CellMask horizontal = l.left2 | l.right2 | l.hMiddle;
  const CellMask inRun = x & (horizontal | vertical);
  // A moves from x to the cell on its left, B from there to x.
  left = (x & (((l.left2 | vertical) << 1) & kFromCol1)) | (l.left1 & (l.right2 | vertical)) |
         (x & l.left1 & (inRun | ((inRun << 1) & kFromCol1)));
  // A moves from x to the cell below it, B from there to x.
  below = (x & (((l.down2 | horizontal) << kUp) & kAll)) | (l.below1 & (l.up2 | horizontal)) |
          (x & l.below1 & (inRun | ((inRun << kUp) & kAll)));
}

struct Pairs {
  CellMask left;   // the cell and its left neighbour may be swapped
  CellMask below;  // the cell and the one below it may be swapped
};

inline Pairs PairsOf(const MoveBoard& b) {
  const CellMask besideLeft = b.movable & (b.movable << 1) & kFromCol1;
  Pairs p{besideLeft & ~b.dividerLeft, b.movable & ((b.movable << kUp) & kAll) & ~b.dividerBelow};
  if (b.endCellAtLeftDivider) p.below &= ~(besideLeft & b.dividerLeft);
  return p;
}

inline CellMask PairMoves(const MoveBoard& b, const Pairs& p) {
  const CellMask k = b.kings, s = b.specials;
  return (p.left & (k | ((k << 1) & kFromCol1) | (s & ((s << 1) & kFromCol1)))) |
         (p.below & (k | ((k << kUp) & kAll) | (s & ((s << kUp) & kAll))));
}

}  // namespace

namespace {

// The piece masks of cells `from` to `to` - 1, all within one 64-bit half of a CellMask.
struct HalfMasks {
  uint64_t kinds[kMaskKinds] = {};
  uint64_t movable = 0, kings = 0, specials = 0, gifts = 0;
  unsigned unusable = 0;  // a pass mark, or a kind the masks do not hold

  void add(const BoardModel& board, int from, int to) {
    const int giftKind = board.rules.giftBoxes ? kGiftBoxKind : -1;
    for (int cell = from; cell < to; ++cell) {
      const BoardPiece& p = board.pieces[cell];
      if (!p.exists()) continue;
      const uint64_t bit = uint64_t(1) << (cell - from);
      unusable |= p.needRemove | p.ignoreCheck | (static_cast<unsigned>(p.kind) >= kMaskKinds);
      if (p.kind == giftKind) {
        gifts |= bit;  // no kind, never movable: it takes part in no move
        continue;
      }
      kinds[p.kind & (kMaskKinds - 1)] |= bit;
      movable |= p.locked ? 0 : bit;
      kings |= p.mode == DisplayKing ? bit : 0;
      specials |= IsRealSpecial(p.mode) ? bit : 0;
    }
  }
};

CellMask Join(uint64_t lo, uint64_t hi) { return (CellMask(hi) << 64) | lo; }

}  // namespace

bool BuildMoveBoard(const BoardModel& board, MoveBoard& out) {
  HalfMasks lo, hi;
  lo.add(board, 0, 64);
  hi.add(board, 64, kBoardCells);
  if (lo.unusable | hi.unusable) return false;
  for (int k = 0; k < kMaskKinds; ++k) out.kinds[k] = Join(lo.kinds[k], hi.kinds[k]);
  out.movable = Join(lo.movable, hi.movable);
  out.kings = Join(lo.kings, hi.kings);
  out.specials = Join(lo.specials, hi.specials);
  out.gifts = Join(lo.gifts, hi.gifts);
  out.endCellAtLeftDivider = board.rules.dividerEndsCellSearch;
  out.kingByFreeNeighbour = board.rules.hintKingByFreeNeighbour;
  out.dividerLeft = out.dividerBelow = 0;
  for (const BoardDivider& d : board.dividers) {
    if (!board.isCell(d.first) || !board.isCell(d.second) || CellDistance(d.first, d.second) != 1) continue;
    const int upper = d.first > d.second ? d.first : d.second;
    const int lower = d.first > d.second ? d.second : d.first;
    (upper - lower == 1 ? out.dividerLeft : out.dividerBelow) |= CellBit(upper);
  }
  return true;
}

CellMask ReadyRunMembers(const MoveBoard& b) {
  CellMask members = 0;
  for (CellMask x : b.kinds) {
    if (Count(x) < 3) continue;
    const Lines l = LinesOf(x);
    members |= x & (l.left2 | l.right2 | l.hMiddle | l.down2 | l.up2 | l.vMiddle);
  }
  return members;
}

bool HasReadyRun(const MoveBoard& b) { return (ReadyRunMembers(b) & ~b.kinds[kKingKind]) != 0; }

MoveMasks FindMoves(const MoveBoard& b) {
  const Pairs p = PairsOf(b);
  MoveMasks m;
  for (CellMask x : b.kinds) {
    if (Count(x) < 3) continue;  // no swap makes a run of three out of two pieces
    CellMask left, below;
    SwapsOfKind(x, left, below);
    m.left |= left;
    m.below |= below;
  }
  m.left &= p.left;
  m.below &= p.below;
  m.kingMoves = b.kingByFreeNeighbour ? b.kings & b.movable & FreeNeighbours(b)
                                      : b.kings & (p.left | (p.left >> 1) | p.below | (p.below >> kUp));
  m.pairMoves = PairMoves(b, p);
  return m;
}

bool HasMove(const MoveBoard& b) {
  const Pairs p = PairsOf(b);
  if (PairMoves(b, p)) return true;
  for (CellMask x : b.kinds) {
    if (Count(x) < 3) continue;
    CellMask left, below;
    SwapsOfKind(x, left, below);
    if ((left & p.left) | (below & p.below)) return true;
  }
  return false;
}

CellMask FreeNeighbours(const MoveBoard& b) {
  const CellMask free = b.movable, decisive = b.movable | b.gifts;
  // What the neighbour above, below, to the left and to the right shows each cell.
  const CellMask seen[4][2] = {
      {free >> kUp, decisive >> kUp},
      {(free << kUp) & kAll, (decisive << kUp) & kAll},
      {(free << 1) & kFromCol1, (decisive << 1) & kFromCol1},
      {(free >> 1) & kToCol7, (decisive >> 1) & kToCol7},
  };
  CellMask answer = 0;
  for (const auto& [yes, says] : seen) answer = (answer & ~says) | yes;
  return answer;
}

int FirstCell(CellMask m) {
  const uint64_t lo = static_cast<uint64_t>(m), hi = static_cast<uint64_t>(m >> 64);
  if (lo) return std::countr_zero(lo);
  if (hi) return 64 + std::countr_zero(hi);
  return -1;
}
