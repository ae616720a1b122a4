// Stand-ins for the rules that come with the refill, obstacle, hint and tool work: just enough
// for a board to settle (locks open, ice and snow lose layers, pieces fall straight down from
// spawn cells, the swap test and move tests work). Vines are never cut or grown here, cells that
// nothing reaches straight from above stay empty, and the tools do nothing. This file goes when
// those rules land; their declarations stay as they are.
#include "board/core/Hint.h"
#include "board/core/Obstacles.h"
#include "board/core/Refill.h"
#include "board/core/Tools.h"

// ---- Obstacles

void OpenLock(BoardContext& ctx, int cell) {
  BoardPiece& p = ctx.board.piece(cell);
  // A second call on the same cell stops here because `locked` is already cleared, so each lock
  // reports its goal and score once.
  if (!p.exists() || !p.locked) return;
  p.locked = false;
  ctx.events.OnLockOpened(cell);
  ctx.events.OnObstacleGoal(ScoreLockOpened, BoardPoint{cell});
  ctx.events.OnScore(ScoreLockOpened, BoardPoint{cell});
}

void BreakIce(BoardContext& ctx, int cell) {
  BoardModel& board = ctx.board;
  // `isCell` has to come first, since it keeps a bad index from reaching `cells`. Each call takes
  // a single layer, so ice of 2 needs two calls and scores on both.
  if (!board.isCell(cell) || board.cells[cell].ice < 1 || board.cells[cell].snow > 0) return;
  --board.cells[cell].ice;
  ctx.events.OnIceBroken(cell);
  ctx.events.OnObstacleGoal(ScoreIceBroken, BoardPoint{cell});
  ctx.events.OnScore(ScoreIceBroken, BoardPoint{cell});
}

void CheckCleanSnow(BoardContext& ctx, int cell) {
  BoardModel& board = ctx.board;
  if (!board.isCell(cell)) return;
  if (board.cells[cell].snow > 0) {
    // Only a bit is set here and the layer comes off later in CleanSnow, so three hits on one cell
    // in a pass still cost it one layer. The return keeps a snowy cell from passing the hit on to
    // its neighbours.
    board.snowHits |= CellBit(cell);
    return;
  }
  const int r = RowOf(cell), c = ColOf(cell);
  for (int n : {CellAt(r + 1, c), CellAt(r - 1, c), CellAt(r, c - 1), CellAt(r, c + 1)})
    if (board.isCell(n) && board.cells[n].snow > 0) board.snowHits |= CellBit(n);
}

void ComCleanSnow(BoardContext& ctx, int row, int col) {
  const int cell = CellAt(row, col);
  if (cell >= 0) CheckCleanSnow(ctx, cell);
}

void CleanSnow(BoardContext& ctx) {
  BoardModel& board = ctx.board;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    // The snow test keeps a registered cell that has no snow left from counting below zero.
    if (!HasCell(board.snowHits, cell) || board.cells[cell].snow < 1) continue;
    ctx.events.OnObstacleGoal(ScoreSnowCleared, BoardPoint{cell});
    ctx.events.OnScore(ScoreSnowCleared, BoardPoint{cell});
    --board.cells[cell].snow;
    ctx.events.OnSnowCleared(cell);
    // Snow going from 2 to 1 asks for no refill, because both loops of FillVerticalVacances skip a
    // cell that still has snow.
    if (board.cells[cell].snow == 0) board.needRefill = true;
  }
  // Without this reset the next call would take another layer for hits already paid for.
  board.snowHits = 0;
}

void CheckAndRemoveVerticalCane(BoardContext&, int) {}
void CheckAndRemoveHorizontalCane(BoardContext&, int) {}
void CutAdjacencySonVine(BoardContext&, int) {}
void FindOriginalVines(BoardContext&) {}

// ---- Refill

namespace {

int EmptyBelow(const BoardModel& board, int cell) {
  int n = 0;
  // Row 0 is the bottom. From row 5 with rows 4 and 3 empty and row 2 occupied, the count is 2.
  for (int r = RowOf(cell) - 1; r >= 0 && board.isEmpty(CellIndex(r, ColOf(cell))); --r) ++n;
  return n;
}

}  // namespace

void FillVerticalVacances(BoardContext& ctx, std::vector<RefillMove>& out) {
  BoardModel& board = ctx.board;
  for (int c = 0; c < kBoardColumns; ++c) {
    // Going upward lets each piece see the space the one below has just left. With row 0 empty and
    // pieces in rows 1 and 2, the first lands in row 0 and the second then finds row 1 free.
    for (int r = 0; r < kBoardRows; ++r) {
      const int cell = CellIndex(r, c);
      if (!board.isCell(cell) || board.cells[cell].snow > 0 || !board.hasPiece(cell) || board.piece(cell).locked) continue;
      const int n = EmptyBelow(board, cell);
      if (n == 0) continue;
      const int to = CellIndex(r - n, c);
      board.movePiece(cell, to);
      RefillMove move;
      move.id = board.piece(to).id;
      move.from = cell;
      move.to = to;
      out.push_back(move);
    }
    // Spawning waits until the column's own pieces have dropped, so new pieces fill only what is
    // left above them.
    for (int r = 0; r < kBoardRows; ++r) {
      const int cell = CellIndex(r, c);
      if (!board.isCell(cell) || !board.cells[cell].spawn || board.cells[cell].snow > 0 || board.hasPiece(cell)) continue;
      int n = 0, k = 0;
      // `n` is counted again after each piece is added. A spawn cell in row 8 above two empty
      // cells fills rows 6, 7 and 8 with orders 0, 1 and 2; the round with `n` at 0 fills the
      // spawn cell itself.
      do {
        n = EmptyBelow(board, cell);
        const int to = CellIndex(r - n, c);
        RefillMove move;
        move.id = board.addPiece(to, ctx.colours(board, to));
        move.from = cell;
        move.to = to;
        move.created = true;
        move.order = k++;
        out.push_back(move);
      } while (n != 0);
    }
  }
}

bool FillSpecialVacancies(BoardContext&, RefillMove&) { return false; }

int CheckSpecialFill(const BoardModel&, int) { return 0; }

// ---- Moves

bool CheckSwap(BoardModel& board, int a, int b, RunList* run) {
  if (!board.hasPiece(a) || !board.hasPiece(b) || board.piece(a).locked || board.piece(b).locked) return false;
  if (board.dividerBetween(a, b) >= 0) return false;
  // The swap is tried on the real board, so it must be undone before any return.
  board.exchangePieces(a, b);
  // A now stands on b, B on a.
  const RunList runs[4] = {ColRun(board, b), RowRun(board, b), ColRun(board, a), RowRun(board, a)};
  board.exchangePieces(a, b);
  for (const RunList& r : runs) {
    if (r.size < 3) continue;
    if (run) {
      // The same pieces where they stand now: the two swapped ones back on their own cells.
      *run = {};
      // With a = 10 and b = 11, a run over 11, 12, 13 is handed out as 10, 12, 13.
      for (int cell : r) run->push(cell == a ? b : cell == b ? a : cell);
    }
    return true;
  }
  return false;
}

namespace {

bool Movable(const BoardModel& board, int cell) { return board.hasPiece(cell) && !board.piece(cell).locked; }

}  // namespace

bool IsNeverSwap(BoardModel& board) {
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (!Movable(board, cell)) continue;
    const int r = RowOf(cell), c = ColOf(cell);
    // Looking only left and down meets each neighbouring pair once, from its right or upper cell.
    for (int n : {CellAt(r, c - 1), CellAt(r - 1, c)}) {
      if (n < 0 || !Movable(board, n) || board.dividerBetween(cell, n) >= 0) continue;
      const int pm = board.piece(cell).mode, nm = board.piece(n).mode;
      // A king, or two pieces both above DisplayHighlighted, counts as a move without forming a
      // run, so these tests come before CheckSwap.
      if (pm == DisplayKing || nm == DisplayKing) return false;
      if (pm > DisplayHighlighted && nm > DisplayHighlighted) return false;
      if (CheckSwap(board, cell, n)) return false;
    }
  }
  return true;
}

bool CheckNeverSwap(BoardModel& board) {
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (!board.hasPiece(cell)) continue;
    const int r = RowOf(cell), c = ColOf(cell);
    if (board.piece(cell).mode == DisplayKing && !board.piece(cell).locked) {
      // The king is tested only from its own cell, so all four sides are needed here.
      for (int n : {CellAt(r + 1, c), CellAt(r - 1, c), CellAt(r, c - 1), CellAt(r, c + 1)})
        if (n >= 0 && Movable(board, n)) return false;
    }
    if (c > 0 && CheckSwap(board, cell, CellIndex(r, c - 1))) return false;
    if (r > 0 && CheckSwap(board, cell, CellIndex(r - 1, c))) return false;
  }
  return true;
}

bool FindHint(BoardModel& board, RunList& pulse) {
  pulse = {};
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (!board.hasPiece(cell)) continue;
    if (board.piece(cell).mode == DisplayKing) {
      pulse.push(cell);
      return true;
    }
    const int r = RowOf(cell), c = ColOf(cell);
    // CheckSwap writes `pulse` only when it succeeds, so failed tries leave it empty for the next
    // one.
    if (c > 0 && CheckSwap(board, cell, CellIndex(r, c - 1), &pulse)) return true;
    if (r > 0 && CheckSwap(board, cell, CellIndex(r - 1, c), &pulse)) return true;
  }
  return false;
}

// ---- Tools

bool HammerHit(BoardContext&, int) { return false; }
bool MagicWandSwap(BoardContext&, int, int) { return false; }
