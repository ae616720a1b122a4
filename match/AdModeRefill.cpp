// The match board's refill and obstacles as the player sees them: the rules decide in board/core
// which piece goes where and what an obstacle loses; this file plays the movements and shows the
// covers, locks and vines change. While the pieces of a vertical fall are on their way the driver
// makes no chain check (isCheckEnable).
#include "board/core/Obstacles.h"
#include "board/core/Refill.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "match/AdMode.h"
#include "play/BoardShow.h"

using namespace engine;

// ---- Refill

void CAdMode::FillVerticalVacancesMethod2() {
  // Chain checks stay off until the last falling piece lands and VerticalDropFinishCallback turns
  // them on again.
  isCheckEnable = false;
  isAnimating = true;
  std::vector<RefillMove> moves;
  BoardContext ctx = context();
  FillVerticalVacances(ctx, moves);
  for (const RefillMove& m : moves) startFall(m);
  // With nothing falling, no landing callback would come to restore the flag, so it is restored
  // here and the diagonal step is tried at once.
  if (moves.empty()) {
    isCheckEnable = true;
    FillSpecialVacanciesNew();
  }
}

void CAdMode::startFall(const RefillMove& m) {
  dropArray.emplace_back(StartFall(board_, sprites(), m, [this](ElimentSprite* piece) { VerticalDropFinishCallback(piece); }));
}

void CAdMode::VerticalDropFinishCallback(ElimentSprite* piece) {
  if (!piece) return;
  // dropArray serves as the count of pieces still falling. With three on their way the first two
  // landings leave 2 and 1 and return; the third empties it and goes on to the diagonal step.
  std::erase_if(dropArray, [piece](const RefPtr<ElimentSprite>& p) { return p.get() == piece; });
  if (!dropArray.empty()) return;
  FillSpecialVacanciesNew();
  isCheckEnable = true;
}

void CAdMode::FillSpecialVacanciesNew() {
  isAnimating = true;
  RefillMove move;
  BoardContext ctx = context();
  if (FillSpecialVacancies(ctx, move)) startDiagonal(move);
}

void CAdMode::startDiagonal(const RefillMove& m) {
  StartDiagonal(
      board_, sprites(), m, [this] { NewElimentFinishDropForSpecialVacancyCallback(nullptr); },
      [this] { ElimentFinishDropForSpecialVacancyCallback(); }, [this] { ElimentDropMusicCallback(); });
}

int CAdMode::checkSpecialFill(GridSprite* cell) const {
  return cell ? CheckSpecialFill(board_, CellIndex(cell->getRow(), cell->getCol())) : 0;
}

// ---- Obstacles

void CAdMode::findOriginalVines() {
  BoardContext ctx = context();
  FindOriginalVines(ctx);
}

void CAdMode::PlayCaneGrowMuisc() {
  // A count other than 0 means the timer already runs, so several growth calls close together give
  // one sound.
  if (caneGrowTicks_ != 0) return;
  caneGrowTicks_ = 1;
  schedule([this](float dt) { PlayCaneGrowMuiscTimer(dt); }, "PlayCaneGrowMuiscTimer");
}

void CAdMode::PlayCaneGrowMuiscTimer(float) {
  if (caneGrowTicks_ == 1) PlayEffectMusic(kMusicCaneGrow);
  // The sound plays on the first tick and the later ones only count. With caneGrowSoundFrames at 3
  // the count goes 1, 2, 3, 4, and the third tick resets it and stops the timer.
  if (++caneGrowTicks_ > board_.rules.caneGrowSoundFrames) {
    caneGrowTicks_ = 0;
    unschedule("PlayCaneGrowMuiscTimer");
  }
}

void CAdMode::OnObstacleGoal(int scoreTag, BoardPoint at) {
  IsEliminateGoal(scoreTag, pointOf(at));
  // hooks_ is called without a test, so it must be set before the rules run; observer_ may be
  // null.
  hooks_->OnObstacleCleared(scoreTag, at.cell, at.other);
  if (observer_) observer_->OnObstacleGoal(scoreTag, at);
}

void CAdMode::OnLockOpened(int cell) {
  ShowPiece(cell);
  if (observer_) observer_->OnLockOpened(cell);
}

void CAdMode::OnIceBroken(int cell) {
  matrixGrid[cell]->removeIce();
  RemoveFloatSprite(RowOf(cell), ColOf(cell), FloatIce);
  if (observer_) observer_->OnIceBroken(cell);
}

void CAdMode::OnSnowCleared(int cell) {
  matrixGrid[cell]->removeSnow();
  RemoveFloatSprite(RowOf(cell), ColOf(cell), FloatSnow);
  // Only a cell with no snow left in the model counts as movement; while layers remain the flag is
  // left as it was.
  if (board_.cells[cell].snow == 0) isAnimating = true;
  if (observer_) observer_->OnSnowCleared(cell);
}

void CAdMode::OnDividerCut(const BoardDivider& divider, bool byLineClear) {
  BreakDividerSprite(dividerList, divider, byLineClear);
  if (observer_) observer_->OnDividerCut(divider, byLineClear);
}
