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
  if (moves.empty()) FillSpecialVacanciesNew();
}

void CSinglePlay::startFall(const RefillMove& m) {
  const float w = ElimentSprite::getContentWidth();
  const RefillTiming t = RefillTimingOf(m, w);
  ElimentSprite* piece = nullptr;
  if (m.created) {
    // A new piece enters from the cell above its spawn cell, hidden by the clipping node until
    // it reaches the board.
    piece = ElimentSprite::createWithKind(RowOf(m.to), ColOf(m.to), board_.piece(m.to).kind);
    piece->setPosition(positionOfItem(RowOf(m.from) + 1, ColOf(m.from)));
    clipping_->addChild(piece, 0);
  } else {
    piece = matrix_[m.from];
    matrix_[m.from] = nullptr;
    piece->stopAllActions();
  }
  matrix_[m.to] = piece;
  piece->setRow(RowOf(m.to));
  piece->setCol(ColOf(m.to));
  piece->setDropTime(t.delay + t.duration);
  falling_.emplace_back(piece);
  ActionInterval* fall = MoveBy::create(t.duration, Vec2(0, -RefillFallCells(m) * w));
  if (t.easeIn) fall = EaseSineIn(fall);
  piece->runAction(Sequence::create(DelayTime::create(t.delay), fall, CallFunc::create([piece] { piece->SetMoveFinishAction(); }),
                                    CallFunc::create([this, piece] { VerticalDropFinishCallback(piece); })));
}

void CSinglePlay::VerticalDropFinishCallback(ElimentSprite* piece) {
  std::erase_if(falling_, [piece](const RefPtr<ElimentSprite>& p) { return p.get() == piece; });
  if (falling_.empty()) FillSpecialVacanciesNew();
}

void CSinglePlay::FillSpecialVacanciesNew() {
  animating_ = true;
  RefillMove move;
  BoardContext ctx = context();
  if (FillSpecialVacancies(ctx, move)) startDiagonal(move);
}

void CSinglePlay::startDiagonal(const RefillMove& m) {
  const float w = ElimentSprite::getContentWidth();
  const RefillTiming t = RefillTimingOf(m, w);
  if (m.created) {
    ElimentSprite* piece = ElimentSprite::createWithKind(RowOf(m.to), ColOf(m.to), board_.piece(m.to).kind);
    piece->setPosition(positionOfItem(RowOf(m.to) + 1, ColOf(m.to)));
    clipping_->addChild(piece, 0);
    matrix_[m.to] = piece;
    piece->setDropTime(t.duration);
    piece->runAction(Sequence::create(MoveBy::create(t.duration, Vec2(0, -w)), CallFuncN::create([this](Node* n) {
                                        NewElimentFinishDropForSpecialVacancyCallback(static_cast<ElimentSprite*>(n));
                                      })));
    return;
  }
  ElimentSprite* piece = matrix_[m.from];
  matrix_[m.from] = nullptr;
  matrix_[m.to] = piece;
  piece->setRow(RowOf(m.to));
  piece->setCol(ColOf(m.to));
  piece->setDropTime(t.duration);
  // The path as moves to cell centres: a piece still on its way from an earlier slide gives that
  // one up and goes from where it is, and every piece ends exactly on its cell.
  piece->stopAllActions();
  std::vector<FiniteTimeAction*> steps{CallFunc::create([this] { ElimentFinishDropForSpecialVacancyCallback(); })};
  int row = RowOf(m.from), col = ColOf(m.from);
  Vec2 at = piece->getPosition();
  for (int8_t code : m.path) {
    --row;
    col += code == 1 ? -1 : code == 2 ? 1 : 0;
    const Vec2 next = positionOfItem(row, col);
    steps.push_back(MoveTo::create(at.distance(next) / kRefillSpeed, next));
    at = next;
  }
  steps.push_back(CallFunc::create([piece] { piece->SetMoveFinishAction(); }));
  steps.push_back(CallFunc::create([this] { ElimentDropMusicCallback(); }));
  piece->runAction(Sequence::create(steps));
}

int CSinglePlay::checkSpecialFill(GridSprite* cell) const {
  return cell ? CheckSpecialFill(board_, CellIndex(cell->getRow(), cell->getCol())) : 0;
}

// ---- Obstacles

void CSinglePlay::findOriginalVines() {
  BoardContext ctx = context();
  FindOriginalVines(ctx);
}

void CSinglePlay::PlayCaneGrowMuisc() {
  if (caneGrowTicks_ != 0) return;
  caneGrowTicks_ = 1;
  schedule([this](float dt) { PlayCaneGrowMuiscTimer(dt); }, "PlayCaneGrowMuiscTimer");
}

void CSinglePlay::PlayCaneGrowMuiscTimer(float) {
  if (caneGrowTicks_ == 1) PlayEffectMusic(kMusicCaneGrow);
  if (++caneGrowTicks_ > board_.rules.caneGrowSoundFrames) {
    caneGrowTicks_ = 0;
    unschedule("PlayCaneGrowMuiscTimer");
  }
}

void CSinglePlay::OnObstacleGoal(int scoreTag, BoardPoint at) {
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
  if (board_.cells[cell].snow == 0) animating_ = true;
  if (observer_) observer_->OnSnowCleared(cell);
}

void CSinglePlay::OnDividerCut(const BoardDivider& divider, bool byLineClear) {
  for (auto it = dividers_.begin(); it != dividers_.end(); ++it) {
    DividerSprite* sprite = *it;
    if (!divider.joins(CellIndex(sprite->getFirRow(), sprite->getFirCol()), CellIndex(sprite->getSecRow(), sprite->getSecCol())))
      continue;
    // Out of the list at once; the picture goes when its breaking animation ends.
    dividers_.erase(it);
    const VineBreak look = VineBreakOf(divider, byLineClear);
    Animation* frames = CAnimalData::getInstance()->imageAnimation(look.format, look.frames, look.delay);
    sprite->stopAllActions();
    sprite->runAction(Sequence::create(Animate::create(frames), RemoveSelf::create()));
    break;
  }
  if (observer_) observer_->OnDividerCut(divider, byLineClear);
}
