#pragma once
// Moves on the board: the swap test, the hint, and whether any move is left.
#include "board/core/Runs.h"

// Tries the swap of the pieces at `a` and `b` on the board's own data and undoes it: true when
// it makes a run of 3 or more (its pieces' cells as they stand now go to `run` when given). False for a missing or locked piece
// or a divider between the cells.
bool CheckSwap(BoardModel& board, int a, int b, RunList* run = nullptr);
// No move exists (the set-up's and the automatic reshuffle's test: kings and two neighbouring
// specials count as moves).
bool IsNeverSwap(BoardModel& board);
// No move exists (the test after a settled move: two neighbouring specials do not count).
bool CheckNeverSwap(BoardModel& board);
// The hint's search: the pieces to pulse (a lone king, or a run a swap would make). False when
// nothing is found.
bool FindHint(BoardModel& board, RunList& pulse);
