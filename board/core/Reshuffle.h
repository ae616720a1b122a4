#pragma once
// When no move is left: whether rearranging the pieces could help, and the two reshuffles. The
// automatic one draws orders until the board has a move and no ready run; the brush takes the
// first order it draws (its runs are removed by the next pass, and a board left without a move
// goes through the no-move check again).
//
// Only free plain pieces move (not locked, display mode 0 or 1); locked pieces, specials, kings,
// empty cells, holes and snow keep their places.
#include <vector>

#include "board/core/BoardModel.h"

// A piece a reshuffle moved, from its old cell to its new one (the same cell when it stays).
struct ReshuffleMove {
  uint16_t id = 0;
  int from = -1;
  int to = -1;
};

// Every kind 0 to 6 has at most two unlocked pieces: no run can ever be made.
bool IsElimentUnderThree(const BoardModel& board);
// Three normal unlocked pieces stand in a line with a fourth normal unlocked piece beside them
// and no divider between: the shape of a move, whatever the colours.
bool IsHaveSwapStyle(const BoardModel& board);
// Some piece is marked to leave.
bool IsHaveRemoveFeature(const BoardModel& board);

enum class DeadBoard {
  Playable,   // a move exists
  Lost,       // no move, and no rearrangement can make one: the level is lost, without a tip
  Reshuffle,  // no move, but a rearrangement may make one: the tip, then the automatic reshuffle
};
// The check after a settled move.
DeadBoard CheckDeadBoard(BoardModel& board);

// The orders the automatic reshuffle tries before it gives up. A four-colour board, the hardest
// the levels have, needs a few thousand.
constexpr int kReshuffleDraws = 100000;

// The cells of the pieces a reshuffle moves, in index order.
std::vector<int> ReshuffleCells(const BoardModel& board);
// The brush: one uniformly random order. `out` gets every moved piece in index order of its old
// cell.
void ReshuffleEliment(BoardContext& ctx, std::vector<ReshuffleMove>& out);
// The automatic reshuffle: orders until one leaves no ready run and a move. Returns the orders
// drawn; 0 when none of `maxDraws` did, and then the board is left as it was.
int ReshuffleElimentOnce(BoardContext& ctx, std::vector<ReshuffleMove>& out, int maxDraws = kReshuffleDraws);

// What a regeneration did to the board.
struct Regeneration {
  std::vector<int> removed;  // cells whose piece left, in index order
  std::vector<int> created;  // cells that got a new piece, in index order
  int rounds = 0;            // re-rolls made; -1 when the bound was reached
};
// A new board in place of a dead one (the match's way out where no rearrangement helps): every
// free plain piece (not locked, display mode 0 or 1, gift boxes included) leaves; every existing
// empty cell without snow gets a new piece from the colour supplier; then every piece of display
// mode 0 or 1 (locked ones too) is re-rolled until the board has no ready run and a move, at
// most `maxRounds` times (the last board without a ready run is kept after that). Locked pieces,
// specials and obstacles keep their places.
Regeneration FillBlankSpaceWithEliment(BoardContext& ctx, int maxRounds = kReshuffleDraws);
