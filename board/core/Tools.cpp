/*
 * Carries out the hammer and wand uses on the shared board. The acting functions test the cell
 * first and return false before changing anything, so their result tells the caller whether the
 * use counts. What a hit sets off goes through the board context, while the wand rewrites the
 * piece in place.
 */
#include "board/core/Tools.h"

#include "board/core/Obstacles.h"
#include "board/core/Refill.h"
#include "board/core/RunPass.h"
#include "ui/Muisc.h"

bool HammerCanHit(const BoardModel& board, int cell) {
  if (!board.isCell(cell)) return false;
  return board.cells[cell].snow > 0 || board.cells[cell].ice > 0 || board.hasPiece(cell);
}

bool HammerHit(BoardContext& ctx, int cell) {
  BoardModel& board = ctx.board;
  if (!board.isCell(cell)) return false;
  BoardCell& g = board.cells[cell];
  // The lock is tested first, so a locked piece on a snowy cell loses only its lock to this hit.
  if (board.hasPiece(cell) && board.piece(cell).locked) {
    OpenLock(ctx, cell);
    // The freed piece only needs a refill when there is somewhere for it to go.
    if (CheckSpecialFill(board, cell) != 0) board.needRefill = true;
  } else if (g.snow > 0) {
    ComCleanSnow(ctx, RowOf(cell), ColOf(cell));
  } else if (g.ice > 0) {
    BreakIce(ctx, cell);
  } else if (!board.hasPiece(cell)) {
    return false;
  } else if (board.piece(cell).mode == DisplayKing) {
    // The remainder keeps the colour in 0 to colourCount - 1: a draw of 17 with 5 colours gives 2.
    MarkCleanWindRemove(ctx, cell, static_cast<int>(ctx.draw() % board.colourCount));
  } else {
    MarkRemove(ctx, cell);
  }
  return true;
}

int MagicWandKind(float dx, float dy) {
  if (dx < 15 && dy < 15) return DisplayBomb;
  // A tie falls to the column: (20, 20) is a column clearer, (20, 5) a row clearer.
  return dx > dy ? DisplayRowClearer : DisplayColumnClearer;
}

bool MagicWandCanTouch(const BoardModel& board, int cell) { return board.hasPiece(cell) && !board.piece(cell).locked; }

bool MagicWandSwap(BoardContext& ctx, int cell, int mode) {
  BoardModel& board = ctx.board;
  // isCell must come first, because the snow test indexes cells with this number.
  if (!board.isCell(cell) || board.cells[cell].snow > 0 || !MagicWandCanTouch(board, cell)) return false;
  BoardPiece& p = board.piece(cell);
  if (p.mode >= DisplayColumnClearer || !IsFiringSpecial(mode)) return false;
  ctx.events.OnSound(mode == DisplayBomb ? kMusicFormBomb : kMusicFormLine);
  SetPieceMode(p, mode);
  ctx.events.OnPieceChanged(cell);
  return true;
}
