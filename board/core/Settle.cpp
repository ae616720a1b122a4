#include "board/core/Settle.h"

#include "board/core/Refill.h"
#include "board/core/RunPass.h"
#include "board/core/Runs.h"
#include "board/core/Swap.h"

int SettleBoard(BoardContext& ctx) {
  BoardModel& board = ctx.board;
  int passes = 0;
  // Every round is one still frame of the layer: a refill, or a combination check and a pass.
  for (int round = 0; round < 10000; ++round) {
    if (board.needRefill) {
      std::vector<RefillMove> moves;
      FillVerticalVacances(ctx, moves);
      RefillMove slide;
      while (FillSpecialVacancies(ctx, slide)) {
      }
      board.needRefill = false;
      continue;
    }
    CheckSpecialSwap(ctx);
    if (!board.pending.empty()) FirePendingSpecials(ctx);
    if (RunPass(ctx)) ++passes;
    const bool removed = FinishRemovals(board) > 0;
    if (!removed && !board.needRefill && IsStableStructure(board)) break;
  }
  return passes;
}
