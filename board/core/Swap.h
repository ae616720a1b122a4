#pragma once
// The player's swap and the combinations of two swapped pieces.
#include "board/core/BoardModel.h"

enum class SwapResult {
  None,      // no second piece (off the board) or it is locked: nothing moves
  Blocked,   // a divider lies between the two cells: both pulse, no step is used
  King,      // a king takes part: nothing moves, a step is used, the combination follows
  Specials,  // two real specials change places, a step is used, the combination follows
  Run,       // the exchange makes a run: the pieces change places, a step is used
  Bounce,    // no run: the exchange is undone, the pieces go and come back, no step is used
};

// The rules of one swap of the piece at `first` with the piece at `second` (its neighbour).
// Records the pair and exchanges the pieces in the board when the swap stands; `verticalSwap`
// of the board is the caller's (the direction of the gesture).
SwapResult TrySwap(BoardModel& board, int first, int second);

// The combination check of the swapped pair, once neither piece moves: king with anything,
// two line clearers, two bombs, a line clearer with a bomb (bands of four lines). True when a
// combination acted. Nothing starts while king conversions are pending.
bool CheckSpecialSwap(BoardContext& ctx);
// A king swapped with a piece: king + king clears the board into the king, king + colour takes
// that colour, king + special turns that colour into specials (pending, see FirePendingSpecials).
void KingCombination(BoardContext& ctx, int kingCell, int partnerCell);
// Fires the lines `from` to `to` (columns, or rows when `columns` is false) that lie on the
// board, each through one piece made into a line clearer of the band's direction: the first
// free plain piece from the line's start, else the last piece met (by position on screen where
// the rules say so and the context can locate pieces).
void FireBand(BoardContext& ctx, bool columns, int from, int to);
// The pending conversions are over: the king and every converted piece fire together.
void FirePendingSpecials(BoardContext& ctx);
