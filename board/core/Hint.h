#pragma once
// Moves on the board: the swap test, the hint, and whether any move is left.
//
// One notion of a move serves the set-up, the no-move check after a move and the reshuffle: two
// free neighbouring pieces with no divider between them whose swap makes a run, or of which one
// is a king, or both are specials. A board one of them accepts is never declared dead by another.
#include "board/core/Runs.h"

// Tries the swap of the pieces at `a` and `b` on the board's own data and undoes it: true when
// it makes a run of 3 or more (its pieces' cells as they stand now go to `run` when given). The
// runs are looked for in this order: the piece from `a` in its new cell across, then up and down,
// then the piece from `b`. False for a missing or locked piece or a divider between the cells.
bool CheckSwap(BoardModel& board, int a, int b, RunList* run = nullptr);
// No move exists. The board is left as it was, the swap pair included.
bool IsNeverSwap(BoardModel& board);
// The same test, by the name the end-of-move check uses.
bool CheckNeverSwap(BoardModel& board);
// The hint's search, over the pieces in index order: the first king that can be swapped pulses
// alone; otherwise the first piece whose swap with its left, then its lower, neighbour makes a
// run, and `pulse` holds that run (the piece that has to move included). False when nothing is
// found.
bool FindHint(BoardModel& board, RunList& pulse);
