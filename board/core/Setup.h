#pragma once
// Building a board from its layout: cells and obstacles first, then the pieces, then colours
// re-rolled until the board has no ready run and at least one move.
#include "board/core/BoardModel.h"

// Cells, holes, dividers, portals, spawn cells, ice, snow and the colour count. Pairs that do
// not join two existing neighbouring cells are skipped.
void BuildCells(BoardContext& ctx, const BoardLayout& layout);
// A piece from the colour supplier on every existing cell without snow, in index order; then
// fixed colours, starting specials, empty cells and locks.
void BuildPieces(BoardContext& ctx, const BoardLayout& layout);
// One re-roll: every piece whose mode is below 2 takes the next draw modulo the colour count.
void UpdateImgIndex(BoardContext& ctx);
// Re-rolls while a run is ready or no move exists, at most `maxRounds` times. Returns the
// rounds made, or -1 when the board still is not playable after them; the board then keeps the
// last colouring it drew without a ready run, when there was one.
int RerollUntilPlayable(BoardContext& ctx, int maxRounds);
// All of the above. False when the layout admits no playable colouring within the limit.
bool BuildBoard(BoardContext& ctx, const BoardLayout& layout, int maxRounds = 200000);

// Puts a divider on the edge of two cells when CheckWhetherGrowVine allows it; returns its
// index, or -1.
int PutDivider(BoardContext& ctx, int a, int b, LineMode mode);
// Both cells exist, are neighbours and no divider stands on their edge yet.
bool CheckWhetherGrowVine(const BoardModel& board, int a, int b);
// Gives both cells the next portal id; false when they are the same cell or either is a hole.
bool PairEddy(BoardModel& board, int entrance, int exit);
