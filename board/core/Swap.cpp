#include "board/core/Swap.h"

#include <algorithm>

#include "board/core/Obstacles.h"
#include "board/core/RunPass.h"
#include "board/core/Runs.h"
#include "ui/Muisc.h"

namespace {

// Highlighted and plain pieces take part in a swap like normal ones.
bool IsNormalLike(int mode) { return !IsRealSpecial(mode); }

void ForgetPair(BoardModel& board) { board.firstId = board.secondId = 0; }

bool MakesRun(const BoardModel& board, int cell) {
  return ColRun(board, cell).size >= 3 || RowRun(board, cell).size >= 3;
}

// Two bombs: everything within distance 4 of either goes, kings firing for one of their colours.
void BombPair(BoardContext& ctx, int a, int b) {
  BoardModel& board = ctx.board;
  auto inReach = [&](int c) { return CellDistance(c, a) <= 4 || CellDistance(c, b) <= 4; };
  for (int c = 0; c < kBoardCells; ++c)
    if (inReach(c)) ComCleanSnow(ctx, RowOf(c), ColOf(c));
  const int colourA = board.piece(a).kind, colourB = board.piece(b).kind;
  for (int c = 0; c < kBoardCells; ++c) {
    if (c == a || c == b || !board.hasPiece(c) || !inReach(c)) continue;
    if (board.piece(c).mode == DisplayKing) {
      MarkCleanWindRemove(ctx, c, (ctx.draw() & 1) ? colourB : colourA);
    } else {
      MarkRemove(ctx, c);
    }
  }
  MarkRemove(ctx, b);
  MarkRemove(ctx, a);
}

// A line clearer swapped with a bomb: four neighbouring lines of the clearer's direction. Side by
// side along the band the band takes one line beyond each piece; one behind the other it leans
// one line towards the bomb's side.
void LineAndBomb(BoardContext& ctx, int a, int b) {
  BoardModel& board = ctx.board;
  const int other = IsLineClearer(board.piece(a).mode) ? a : b;  // the line clearer
  const int bomb = other == a ? b : a;
  const bool columns = board.piece(other).mode == DisplayColumnClearer;
  int from, to;
  if (columns) {
    if (RowOf(a) == RowOf(b)) {
      from = std::min(ColOf(a), ColOf(b)) - 1;
      to = std::max(ColOf(a), ColOf(b)) + 1;
    } else if (RowOf(bomb) >= RowOf(other)) {
      from = ColOf(bomb) - 1, to = ColOf(bomb) + 2;
    } else {
      from = ColOf(bomb) - 2, to = ColOf(bomb) + 1;
    }
  } else {
    if (ColOf(a) == ColOf(b)) {
      from = std::min(RowOf(a), RowOf(b)) - 1;
      to = std::max(RowOf(a), RowOf(b)) + 1;
    } else if (ColOf(bomb) >= ColOf(other)) {
      from = RowOf(bomb) - 2, to = RowOf(bomb) + 1;
    } else {
      from = RowOf(bomb) - 1, to = RowOf(bomb) + 2;
    }
  }
  FireBand(ctx, columns, from, to);
  ForgetPair(board);
  ctx.events.OnSound(kMusicBomb);
  ctx.events.OnVibrate();
}

// The end of a king combination that needs no conversions.
void KingDone(BoardContext& ctx) {
  ForgetPair(ctx.board);
  ctx.events.OnSound(kMusicKing);
  ctx.events.OnVibrate();
}

}  // namespace

SwapResult TrySwap(BoardModel& board, int first, int second) {
  board.firstId = board.hasPiece(first) ? board.piece(first).id : 0;
  board.secondId = board.hasPiece(second) ? board.piece(second).id : 0;
  // A gift box the rules keep out of swaps is never grabbed nor a partner; the touch refuses it
  // before any swap, so here it only keeps the board as it is.
  if (!board.firstId || !board.secondId || board.piece(second).locked || board.isGiftBox(board.piece(first)) ||
      board.isGiftBox(board.piece(second))) {
    board.verticalSwap = true;
    return SwapResult::None;
  }
  if (board.dividerBetween(first, second) >= 0) {
    ForgetPair(board);
    return SwapResult::Blocked;
  }
  if (board.piece(first).mode == DisplayKing || board.piece(second).mode == DisplayKing) return SwapResult::King;
  board.exchangePieces(first, second);
  if (IsRealSpecial(board.piece(first).mode) && IsRealSpecial(board.piece(second).mode)) return SwapResult::Specials;
  if (MakesRun(board, first) || MakesRun(board, second)) return SwapResult::Run;
  board.exchangePieces(first, second);
  return SwapResult::Bounce;
}

bool CheckSpecialSwap(BoardContext& ctx) {
  BoardModel& board = ctx.board;
  // While a king hands out specials nothing new starts, so no combination fires twice.
  if (!board.pending.empty()) return false;
  const int a = board.cellOf(board.firstId), b = board.cellOf(board.secondId);
  if (a < 0 || b < 0) return false;
  const BoardPiece& A = board.piece(a);
  const BoardPiece& B = board.piece(b);
  if (A.locked || B.locked || A.busy || B.busy) return false;
  const int am = A.mode, bm = B.mode;
  if (IsNormalLike(am) && IsNormalLike(bm)) return false;
  if (bm == DisplayKing) {
    KingCombination(ctx, b, a);
    if (IsNormalLike(am)) ctx.events.OnKingSwirl(b);
    // A special dragged onto a king hands out its kind; the level makes no king's sound for it.
    if (IsNormalLike(am) || am == DisplayKing || board.rules.kingOnSpecialCloses) KingDone(ctx);
    return true;
  }
  if (am == DisplayKing) {
    KingCombination(ctx, a, b);
    if (IsNormalLike(bm)) ctx.events.OnKingSwirl(a);
    KingDone(ctx);
    return true;
  }
  if (IsLineClearer(am) && IsLineClearer(bm)) {
    MarkRemove(ctx, b);
    MarkRemove(ctx, a);
    ForgetPair(board);
    return true;
  }
  if (am == DisplayBomb && bm == DisplayBomb) {
    BombPair(ctx, a, b);
    ForgetPair(board);
    return true;
  }
  if ((IsLineClearer(am) && bm == DisplayBomb) || (am == DisplayBomb && IsLineClearer(bm))) {
    LineAndBomb(ctx, a, b);
    return true;
  }
  return false;  // a special with a normal piece: the run pass decides
}

void KingCombination(BoardContext& ctx, int kingCell, int partnerCell) {
  BoardModel& board = ctx.board;
  BoardPiece& king = board.piece(kingCell);
  if (king.needRemove || king.ignoreCheck) return;
  const BoardPiece& partner = board.piece(partnerCell);
  if (partner.mode == DisplayKing) {
    // King + king: the whole board flies into the king; locks only open.
    for (int c = 0; c < kBoardCells; ++c) {
      if (!board.hasPiece(c)) continue;
      BoardPiece& q = board.piece(c);
      if (!q.locked) {
        q.blowFly = true;
        q.flyCell = static_cast<int8_t>(kingCell);
      }
      MarkRemove(ctx, c);
    }
    return;
  }
  const int colour = partner.kind;
  if (IsNormalLike(partner.mode)) {
    king.needRemove = true;
    for (int c = 0; c < kBoardCells; ++c) {
      if (!board.hasPiece(c)) continue;
      BoardPiece& q = board.piece(c);
      if (q.needRemove || q.kind != colour) continue;
      if (q.locked) {
        OpenLock(ctx, c);
        continue;
      }
      q.blowFly = true;
      q.flyCell = static_cast<int8_t>(kingCell);
      if (IsFiringSpecial(q.mode)) {
        MarkRemove(ctx, c);
      } else {
        q.needRemove = true;
      }
    }
    return;
  }
  // King + special: every piece of the partner's colour becomes that kind of special, one after
  // another; they all fire together once the last has turned.
  const bool line = IsLineClearer(partner.mode);
  king.ignoreCheck = true;
  board.pending.push_back({king.id, DisplayKing});
  int order = 0;
  for (int c = 0; c < kBoardCells; ++c) {
    if (!board.hasPiece(c) || board.piece(c).kind != colour) continue;
    const int mode = line ? ((ctx.draw() & 1) ? DisplayRowClearer : DisplayColumnClearer) : DisplayBomb;
    BoardPiece& x = board.piece(c);
    x.ignoreCheck = true;
    board.pending.push_back({x.id, static_cast<int8_t>(mode)});
    ctx.events.OnKingConversion(kingCell, c, mode, ++order);
  }
}

void FireBand(BoardContext& ctx, bool columns, int from, int to) {
  BoardModel& board = ctx.board;
  const int lines = columns ? kBoardColumns : kBoardRows;
  const int mode = columns ? DisplayColumnClearer : DisplayRowClearer;
  for (int line = std::max(from, 0); line <= std::min(to, lines - 1); ++line) {
    int chosen = -1, last = -1;
    for (int k = 0; k < (columns ? kBoardRows : kBoardColumns); ++k) {
      const int at = columns ? CellIndex(k, line) : CellIndex(line, k);
      const int cell = board.rules.bandByPosition && ctx.locate ? ctx.locate(at) : at;
      if (!board.hasPiece(cell)) continue;
      last = cell;
      const BoardPiece& p = board.piece(cell);
      if (!p.locked && (p.mode == DisplayNormal || p.mode == DisplayHighlighted)) {
        chosen = cell;
        break;
      }
    }
    if (chosen < 0) chosen = last;
    if (chosen < 0) continue;  // a line without pieces
    BoardPiece& p = board.piece(chosen);
    if (p.locked) OpenLock(ctx, chosen);
    p.needRemove = false;
    if (p.mode != mode) {
      SetPieceMode(p, mode);
      ctx.events.OnPieceChanged(chosen);
    }
    MarkRemove(ctx, chosen);
  }
}

void FirePendingSpecials(BoardContext& ctx) {
  BoardModel& board = ctx.board;
  const std::vector<PendingSpecial> pending = std::move(board.pending);
  board.pending.clear();
  for (const PendingSpecial& entry : pending) {
    const int cell = board.cellOf(entry.id);
    if (cell < 0) continue;
    BoardPiece& p = board.piece(cell);
    p.ignoreCheck = false;
    if (p.mode != entry.mode) {
      SetPieceMode(p, entry.mode);
      ctx.events.OnPieceChanged(cell);
    }
    MarkRemove(ctx, cell);
  }
}
