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
// then the piece from `b`. False for a missing or locked piece, a gift box the rules keep out of
// swaps, or a divider between the cells.
bool CheckSwap(BoardModel& board, int a, int b, RunList* run = nullptr);
// The neighbours above, below, left and right of `cell`, in that order: an unlocked piece says the
// piece has a free neighbour, a gift box the rules keep out says it has none, a locked piece or
// an empty cell says nothing; the last to speak decides. Dividers are not looked at.
bool HasFreeNeighbour(const BoardModel& board, int cell);
// No move exists. The board is left as it was, the swap pair included. Under the match's rules a
// divider on a piece's left edge ends the search at that cell (its pair below is not tried), and
// gift boxes take part in no move.
bool IsNeverSwap(BoardModel& board);
// The same test, by the name the end-of-move check uses.
bool CheckNeverSwap(BoardModel& board);
// The hint's search, over the pieces in index order (gift boxes the rules keep out skipped): the
// first king that can be swapped (under the match's rules: unlocked with a free neighbour) pulses
// alone; otherwise the first piece whose swap with its left, then its lower, neighbour makes a
// run, and `pulse` holds that run (the piece that has to move included). False when nothing is
// found.
bool FindHint(BoardModel& board, RunList& pulse);
