#pragma once
// The run pass and everything it sets off: specials made from runs, pieces marked and specials
// fired (firing spreads from special to special), and the start of the removals.
#include "board/core/BoardModel.h"
#include "board/core/Runs.h"

// One run pass: clears the pass marks; takes the seeds in index order (bottom row first, left to
// right); classifies each seed's run and its crossing run (king, line special, bomb or plain);
// counts the cascade and reports its sound; starts the removal of every marked piece; clears the
// snow hits. True when a run was found.
bool RunPass(BoardContext& ctx);

// The one way to mark or fire a piece: a marked piece stays; a protected one only loses its fly
// mark; a locked one is unlocked and protected; any other is marked, and a column clearer, row
// clearer or bomb fires its pattern.
void MarkRemove(BoardContext& ctx, int cell);
// A king hit by something else: it is marked and every free piece of `colour` (or, when none is
// left, of the first other colour on the board) flies into it.
void MarkCleanWindRemove(BoardContext& ctx, int kingCell, int colour);

// Makes the special of one run (a king from 5, a line special from 4) on the swapped piece in it,
// or on its last member when the swap had no part in it; marks the rest. The run is left as the
// rule uses it: members already marked or protected dropped, a vertical run reversed.
void CheckChainSpecial(BoardContext& ctx, RunList& run);
// Makes a bomb on the crossing piece of two runs of 3 or 4; marks the rest.
void CheckBombSpecial(BoardContext& ctx, const RunList& horizontal, const RunList& vertical);

// Starts the removal of every marked piece, in index order: the board needs a refill, line
// clearers show their beams, the ice under the piece breaks, son vines beside it are cut, the
// piece leaves (OnPieceLeaving) and scores, a bomb is counted for the bomb sound.
void RemoveMarked(BoardContext& ctx);

// The end of one piece's removal: it leaves its cell and the swap pair is forgotten.
void FinishRemoval(BoardModel& board, int cell);
// Ends every removal at once (a board without nodes); returns how many pieces left.
int FinishRemovals(BoardModel& board);
