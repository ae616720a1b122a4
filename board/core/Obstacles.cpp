#include "board/core/Obstacles.h"

#include "board/core/RunPass.h"
#include "board/core/Setup.h"

// ---- Locks and ice

void OpenLock(BoardContext& ctx, int cell) {
  BoardModel& board = ctx.board;
  if (!board.hasPiece(cell) || !board.piece(cell).locked) return;
  board.piece(cell).locked = false;
  ctx.events.OnLockOpened(cell);
  ctx.events.OnObstacleGoal(ScoreLockOpened, BoardPoint{cell});
  ctx.events.OnScore(ScoreLockOpened, BoardPoint{cell});
}

void BreakIce(BoardContext& ctx, int cell) {
  BoardModel& board = ctx.board;
  // Ice under snow waits until the snow is gone.
  if (!board.isCell(cell) || board.cells[cell].ice < 1 || board.cells[cell].snow > 0) return;
  --board.cells[cell].ice;
  ctx.events.OnIceBroken(cell);
  ctx.events.OnObstacleGoal(ScoreIceBroken, BoardPoint{cell});
  ctx.events.OnScore(ScoreIceBroken, BoardPoint{cell});
}

// ---- Snow

void CheckCleanSnow(BoardContext& ctx, int cell) {
  BoardModel& board = ctx.board;
  if (!board.isCell(cell)) return;
  if (board.cells[cell].snow > 0) {
    board.snowHits |= CellBit(cell);
    return;
  }
  const int r = RowOf(cell), c = ColOf(cell);
  for (int n : {CellAt(r + 1, c), CellAt(r - 1, c), CellAt(r, c - 1), CellAt(r, c + 1)}) {
    // A gift box beside the hit goes with it; a hit on snow takes none.
    if (board.rules.hitTakesGiftBoxes && board.hasPiece(n) && board.piece(n).kind == kGiftBoxKind) MarkRemove(ctx, n);
    if (board.isCell(n) && board.cells[n].snow > 0) board.snowHits |= CellBit(n);
  }
}

void ComCleanSnow(BoardContext& ctx, int row, int col) {
  const int cell = CellAt(row, col);
  if (cell >= 0) CheckCleanSnow(ctx, cell);
}

void CleanSnow(BoardContext& ctx) {
  BoardModel& board = ctx.board;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (!HasCell(board.snowHits, cell) || board.cells[cell].snow < 1) continue;
    ctx.events.OnObstacleGoal(ScoreSnowCleared, BoardPoint{cell});
    ctx.events.OnScore(ScoreSnowCleared, BoardPoint{cell});
    --board.cells[cell].snow;
    ctx.events.OnSnowCleared(cell);
    // The cell is an ordinary empty cell from now on; the refill fills it.
    if (board.cells[cell].snow == 0) board.needRefill = true;
  }
  board.snowHits = 0;
}

// ---- Vines

namespace {

// Takes the divider at `index` off the board and reports it; `stopsGrowth`: the mother vines do
// not grow after this move.
void Cut(BoardContext& ctx, int index, bool byLineClear, bool stopsGrowth = true) {
  BoardModel& board = ctx.board;
  const BoardDivider d = board.dividers[index];
  board.dividers.erase(board.dividers.begin() + index);
  if (stopsGrowth) board.noVineCut = false;
  const BoardPoint at{d.first, d.second};
  ctx.events.OnObstacleGoal(d.scoreTag(), at);
  ctx.events.OnScore(d.scoreTag(), at);
  ctx.events.OnDividerCut(d, byLineClear);
}

// A line clear along the cells a, a + step, ... (nine of them) cuts every divider between two
// of them but ropes.
void CutAlong(BoardContext& ctx, int first, int step, bool stopsGrowth) {
  for (int k = 1; k < kBoardRows; ++k) {
    const int i = ctx.board.dividerBetween(first + k * step, first + (k - 1) * step);
    if (i >= 0 && ctx.board.dividers[i].mode != LineRope) Cut(ctx, i, true, stopsGrowth);
  }
}

}  // namespace

void CheckAndRemoveVerticalCane(BoardContext& ctx, int col) {
  if (col >= 0 && col < kBoardColumns) CutAlong(ctx, CellIndex(0, col), kBoardColumns, true);
}

void CheckAndRemoveHorizontalCane(BoardContext& ctx, int row) {
  if (row >= 0 && row < kBoardRows) CutAlong(ctx, CellIndex(row, 0), 1, ctx.board.rules.rowClearStopsGrowth);
}

void CutAdjacencySonVine(BoardContext& ctx, int cell) {
  BoardModel& board = ctx.board;
  if (!board.hasPiece(cell) || board.piece(cell).locked) return;
  const int r = RowOf(cell), c = ColOf(cell);
  for (int n : {CellAt(r + 1, c), CellAt(r - 1, c), CellAt(r, c - 1), CellAt(r, c + 1)}) {
    const int i = n < 0 ? -1 : board.dividerBetween(cell, n);
    if (i >= 0 && board.dividers[i].mode == LineSonVine) Cut(ctx, i, false);
  }
}

void VineGrow(BoardContext& ctx, int index) {
  BoardModel& board = ctx.board;
  const BoardDivider m = board.dividers[index];
  const int r1 = RowOf(m.first), c1 = ColOf(m.first), r2 = RowOf(m.second), c2 = ColOf(m.second);
  // A mother vine on a vertical edge (its cells side by side) grows up and down its edge's line;
  // one on a horizontal edge grows right and left.
  int dr = 0, dc = 0;
  if (r1 == r2 && c1 != c2) {
    dr = 1;
  } else if (c1 == c2 && r1 != r2) {
    dc = 1;
  } else {
    return;
  }
  for (int side : {1, -1}) {
    for (int k = 1;; ++k) {
      const int a = CellAt(r1 + side * k * dr, c1 + side * k * dc);
      const int b = CellAt(r2 + side * k * dr, c2 + side * k * dc);
      if (!board.isCell(a) || !board.isCell(b)) break;  // the board's edge or a hole ends the line
      const int i = board.dividerBetween(a, b);
      if (i >= 0 && board.dividers[i].mode != LineSonVine) break;  // another vine or a rope across it
      if (i >= 0 || !CheckWhetherGrowVine(board, a, b)) continue;   // grown already: on to the next edge
      PutDivider(ctx, a, b, LineSonVine);
      break;
    }
  }
}

void FindOriginalVines(BoardContext& ctx) {
  // The mother vines as they stand now; the son vines they grow are passed over by the others.
  std::vector<BoardDivider> mothers;
  for (const BoardDivider& d : ctx.board.dividers)
    if (d.mode == LineMotherVine) mothers.push_back(d);
  for (const BoardDivider& m : mothers) {
    const int i = ctx.board.dividerBetween(m.first, m.second);
    if (i >= 0 && ctx.board.dividers[i].mode == LineMotherVine) VineGrow(ctx, i);
  }
}

VineBreak VineBreakOf(const BoardDivider& divider, bool byLineClear) {
  const int tag = divider.scoreTag();
  if (tag == ScoreMotherVineCut) return {"ef_mon_cane_d_%d.png", 12, 0.15f};
  if (tag == ScoreSonVineCut) return {"ef_son_cane_d_%d.png", 12, byLineClear ? 0.15f : 0.07f};
  return {"ef_cane_d_v_%d.png", 5, 0.15f};
}
