#pragma once
// Locks, ice, snow and vines: how the run pass, the specials and the tools hit them. Every
// clearing reports its goal (OnObstacleGoal) and its score.
//
// A lock opens instead of its piece leaving. Ice loses one layer per hit, and none while snow
// covers it. Snow loses one layer per pass however often the pass hits it, and a cell whose last
// layer goes needs a refill. Son vines break when a piece beside them leaves; vines and mother
// vines only when a line clear runs along them; ropes never. After a move that cut nothing,
// every mother vine grows a son vine on each side along its line.
#include "board/core/BoardModel.h"

// Unlocks the piece at `cell`: it stays on the board, unlocked. A piece without a lock: nothing.
void OpenLock(BoardContext& ctx, int cell);
// One ice layer off the cell, unless it has snow or no ice.
void BreakIce(BoardContext& ctx, int cell);
// A hit at a cell: snow hits are registered (the cell itself when it has snow, otherwise its
// snowy neighbours), and where the rules say so the gift boxes on its four neighbours are marked
// (none beside a snowy cell).
void CheckCleanSnow(BoardContext& ctx, int cell);
void ComCleanSnow(BoardContext& ctx, int row, int col);
// One layer off every registered cell (once each); a cell left without snow needs a refill.
void CleanSnow(BoardContext& ctx);
// A column clearer on column `col` cuts the vines, mother vines and son vines between its cells.
void CheckAndRemoveVerticalCane(BoardContext& ctx, int col);
// A row clearer on row `row` cuts the vines, mother vines and son vines between its cells (and
// keeps the mother vines from growing where the rules say so).
void CheckAndRemoveHorizontalCane(BoardContext& ctx, int row);
// The piece at `cell` leaves: the son vines on its four edges are cut.
void CutAdjacencySonVine(BoardContext& ctx, int cell);
// The end of a move without a cut vine: every mother vine grows its son vines.
void FindOriginalVines(BoardContext& ctx);
// One mother vine (the divider at `index`) grows: at most one son vine on each side of it, on
// the next free edge along its line.
void VineGrow(BoardContext& ctx, int index);

// The picture sequence a divider plays as it breaks.
struct VineBreak {
  const char* format;  // frame name with the frame number's %d, counted from 1
  int frames;
  float delay;         // seconds per frame
};
VineBreak VineBreakOf(const BoardDivider& divider, bool byLineClear);

