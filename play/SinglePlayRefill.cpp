// The refill as the player sees it, and the obstacles' pictures: the rules decide in board/core
// which piece goes where (Refill.h) and what an obstacle loses (Obstacles.h); this file plays
// the movements with their timing and shows the covers, locks and vines change.
#include "board/core/Obstacles.h"
#include "board/core/Refill.h"
#include "data/AnimalData.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Animation.h"
#include "play/SinglePlay.h"

using namespace engine;

// ---- Refill

void CSinglePlay::FillVerticalVacancesMethod2() {
  animating_ = true;
  std::vector<RefillMove> moves;
  BoardContext ctx = context();
  FillVerticalVacances(ctx, moves);
  for (const RefillMove& m : moves) startFall(m);
  // Without a falling piece no landing callback would come, so the diagonal step has to be started
  // from here.
  if (moves.empty()) FillSpecialVacanciesNew();
}

void CSinglePlay::startFall(const RefillMove& m) {
  // StartFall hands back the sprite, and falling_ keeps it until the callback takes it out again.
  // The callback finds the piece by its pointer.
  falling_.emplace_back(StartFall(board_, sprites(), m, [this](ElimentSprite* piece) { VerticalDropFinishCallback(piece); }));
}

void CSinglePlay::VerticalDropFinishCallback(ElimentSprite* piece) {
  std::erase_if(falling_, [piece](const RefPtr<ElimentSprite>& p) { return p.get() == piece; });
  // Pieces land at different times, and the last one to leave the list moves the refill on.
  if (falling_.empty()) FillSpecialVacanciesNew();
}

void CSinglePlay::FillSpecialVacanciesNew() {
  animating_ = true;
  RefillMove move;
  BoardContext ctx = context();
  // One call gives at most one slide. There is no loop here: any further slide depends on the
  // callbacks that startDiagonal passes along.
  if (FillSpecialVacancies(ctx, move)) startDiagonal(move);
}

void CSinglePlay::startDiagonal(const RefillMove& m) {
  StartDiagonal(
      board_, sprites(), m, [this] { NewElimentFinishDropForSpecialVacancyCallback(nullptr); },
      [this] { ElimentFinishDropForSpecialVacancyCallback(); }, [this] { ElimentDropMusicCallback(); });
}

// Translates a grid sprite into the cell index the rules use; a null cell answers 0.
int CSinglePlay::checkSpecialFill(GridSprite* cell) const {
  return cell ? CheckSpecialFill(board_, CellIndex(cell->getRow(), cell->getCol())) : 0;
}

// ---- Obstacles

void CSinglePlay::findOriginalVines() {
  BoardContext ctx = context();
  FindOriginalVines(ctx);
}

void CSinglePlay::PlayCaneGrowMuisc() {
  // A tick count other than 0 means the sound's window is still open, so several vines growing
  // together give one sound.
  if (caneGrowTicks_ != 0) return;
  caneGrowTicks_ = 1;
  schedule([this](float dt) { PlayCaneGrowMuiscTimer(dt); }, "PlayCaneGrowMuiscTimer");
}

// The sound plays on the first tick and the window then runs out. With caneGrowSoundFrames at 3,
// the count goes 1, 2, 3, and the third tick raises it to 4, which resets it to 0 and stops the
// timer.
void CSinglePlay::PlayCaneGrowMuiscTimer(float) {
  if (caneGrowTicks_ == 1) PlayEffectMusic(kMusicCaneGrow);
  if (++caneGrowTicks_ > board_.rules.caneGrowSoundFrames) {
    caneGrowTicks_ = 0;
    unschedule("PlayCaneGrowMuiscTimer");
  }
}

void CSinglePlay::OnObstacleGoal(int scoreTag, BoardPoint at) {
  // The goal check wants a position on the screen, while the observer gets the board point
  // unchanged.
  IsEliminateGoal(scoreTag, pointOf(at));
  if (observer_) observer_->OnObstacleGoal(scoreTag, at);
}

void CSinglePlay::OnLockOpened(int cell) {
  ShowPiece(cell);
  if (observer_) observer_->OnLockOpened(cell);
}

void CSinglePlay::OnIceBroken(int cell) {
  cells_[cell]->removeIce();
  RemoveFloatSprite(RowOf(cell), ColOf(cell), FloatIce);
  if (observer_) observer_->OnIceBroken(cell);
}

void CSinglePlay::OnSnowCleared(int cell) {
  cells_[cell]->removeSnow();
  RemoveFloatSprite(RowOf(cell), ColOf(cell), FloatSnow);
  // The flag waits for the model's snow count to reach 0, so a cell that still has a layer doesn't
  // set it.
  if (board_.cells[cell].snow == 0) animating_ = true;
  if (observer_) observer_->OnSnowCleared(cell);
}

void CSinglePlay::OnDividerCut(const BoardDivider& divider, bool byLineClear) {
  BreakDividerSprite(dividers_, divider, byLineClear);
  if (observer_) observer_->OnDividerCut(divider, byLineClear);
}
