#pragma once
// The board's moves as cell masks: for every cell at once, whether swapping its piece with the
// piece to its left, or below it, makes a run, and which pairs are moves without a run (a king
// with any free neighbour, two neighbouring specials).
//
// The masks answer exactly what the cell-by-cell swap test answers, on a board whose pieces
// carry no run-pass marks (a board at rest). The hint, the no-move check and the reshuffle take
// them when they can, and walk the cells one by one otherwise.
#include "board/core/BoardModel.h"

// One bit per kind of piece that can carry a run (colours, the king, the gift box).
constexpr int kMaskKinds = 8;

// The parts of a board the masks are made from. A reshuffle keeps everything but `kinds` fixed
// while it tries orders, so it builds this once and changes the kinds only.
struct MoveBoard {
  CellMask kinds[kMaskKinds] = {};  // pieces of each kind (gift boxes the rules keep out: none)
  CellMask movable = 0;             // pieces that are not locked (nor gift boxes kept out)
  CellMask gifts = 0;               // gift boxes the rules keep out of moves
  CellMask kings = 0;               // display mode 5
  CellMask specials = 0;            // display modes 2 to 5
  CellMask dividerLeft = 0;         // a divider on the cell's left edge
  CellMask dividerBelow = 0;        // a divider on the cell's lower edge
  // The rules of the search (BoardRules): a divider on a cell's left edge ends the search at
  // that cell; the hint's king needs only a free neighbour.
  bool endCellAtLeftDivider = false;
  bool kingByFreeNeighbour = false;
};

struct MoveMasks {
  CellMask left = 0;         // the swap with the left neighbour makes a run
  CellMask below = 0;        // the swap with the lower neighbour makes a run
  CellMask kingMoves = 0;    // kings the hint may show: with a neighbour to swap with (see MoveBoard)
  CellMask pairMoves = 0;    // cells whose swap with the left or lower neighbour pairs a king or two specials
  bool any() const { return (left | below | kingMoves | pairMoves) != 0; }
};

// Fills `out` from the board. False (and `out` unusable) when some piece carries a run-pass mark
// (marked to leave or protected), or a kind the masks do not hold.
bool BuildMoveBoard(const BoardModel& board, MoveBoard& out);

// Every piece standing in a run of 3 or more of its kind, kings and gift boxes included.
CellMask ReadyRunMembers(const MoveBoard& b);
// A run of 3 or more stands of any kind but the king's: the board would explode by itself.
bool HasReadyRun(const MoveBoard& b);
// Every move of the board.
MoveMasks FindMoves(const MoveBoard& b);
// Whether there is any move, stopping at the first kind that has one.
bool HasMove(const MoveBoard& b);
// Cells whose piece has a free neighbour: the neighbours above, below, left and right are looked
// at in that order, a free piece (unlocked, no gift box) saying yes and a gift box no; locked
// pieces and empty cells say nothing.
CellMask FreeNeighbours(const MoveBoard& b);

// The lowest cell of a mask, or -1 when it is empty.
int FirstCell(CellMask m);
