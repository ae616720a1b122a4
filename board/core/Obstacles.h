#pragma once
// Locks, ice, snow and vines: how the run pass, the specials and the tools hit them. Every
// clearing reports its goal (OnObstacleGoal) and its score.
#include "board/core/BoardModel.h"

// Unlocks the piece at `cell`: it stays on the board, unlocked.
void OpenLock(BoardContext& ctx, int cell);
// One ice layer off the cell, unless it has snow or no ice.
void BreakIce(BoardContext& ctx, int cell);
// Registers snow hits: the cell itself when it has snow, otherwise its snowy neighbours.
void CheckCleanSnow(BoardContext& ctx, int cell);
void ComCleanSnow(BoardContext& ctx, int row, int col);
// One layer off every registered cell (once each); a cell left without snow needs a refill.
void CleanSnow(BoardContext& ctx);
// A column clearer on column `col` cuts the vines and mother vines between its cells.
void CheckAndRemoveVerticalCane(BoardContext& ctx, int col);
// A row clearer on row `row` cuts the vines and mother vines between its cells.
void CheckAndRemoveHorizontalCane(BoardContext& ctx, int row);
// The piece at `cell` leaves: the son vines on its four edges are cut.
void CutAdjacencySonVine(BoardContext& ctx, int cell);
// The end of a move without a cut vine: every mother vine grows its son vines.
void FindOriginalVines(BoardContext& ctx);
