// The rules that make a board a level: the goal introduction, goal items flying to the display
// and counted where they land, the step limit with its one-time offer of five more steps, the
// bonus time that turns the steps left into points and line specials, and the end of a level.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/MatrixData.h"
#include "board/core/RunPass.h"
#include "data/AnimalData.h"
#include "data/PlayerData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/MotionStreak.h"
#include "engine/render/ParticleSystem.h"
#include "play/LevelRules.h"
#include "play/PlayGame.h"
#include "play/SinglePlay.h"
#include "play/SingleUI.h"
#include "play/Spine.h"
#include "ui/CommonCode.h"

using namespace engine;

namespace {

// The goal introduction: the panel stays this long, then fades.
constexpr float kIntroSeconds = 2.5f;
constexpr float kIntroFade = 0.2f;
// Points for each step left when the bonus time converts it.
constexpr int kBonusPointsPerStep = 300;
// The comet of a bonus step flies this fast (points per second).
constexpr float kCometSpeed = 2000;
// The final explosion of bonus time follows the last conversion after this delay.
constexpr float kBombsDelay = 0.15f;

// Timers of one attempt, unscheduled when the next begins (the driver and the sound monitor run
// for the layer's whole life).
constexpr const char* kAttemptTimers[] = {"ZeroStepTimer", "bombsTimer", "markCleanTimer", "CheckHaveEliminateGroupTimer"};

}  // namespace

// ---- Life cycle

void CSinglePlay::onEnter() {
  CCommonLayer::onEnter();
  // A layer can enter the scene more than once, so introduced_ limits the mascots and the goal
  // panel to the first entry. An entry without play_game leaves the flag clear, and a later one
  // can still run the introduction.
  if (!play_game || introduced_) return;
  introduced_ = true;
  CSpine::Instance()->AddMascotsTo(this);
  AddGoal();
}

// Resets the rule state for a new attempt. Raising attempt_ makes the numbers captured by flying
// goal items and comets stale: after a restart from 3 to 4, a callback holding 3 compares unequal
// and does nothing.
void CSinglePlay::BeginLevelRules() {
  ++attempt_;
  for (const char* timer : kAttemptTimers) unschedule(timer);
  CSingleData* single = CSingleData::Instance();
  single->SetTaskFinishStatus(false);
  if (g_pSingleUI) g_pSingleUI->InitStarNumbCounter();
  single->initLvTaskData(CPlayerData::Instance()->GetEnterWhichLv());
  bonusStarted_ = bonusMode_ = bonusUsedUp_ = false;
  bombsWaitForComets_ = false;
  // A comet from the last attempt no longer removes its id on landing, so the list is emptied
  // here. A leftover id would keep the final explosion waiting for good.
  cometTargets_.clear();
  falling_.clear();
  haveClick_ = false;
  pointClick_ = Vec2();
}

void CSinglePlay::CleanSonVine() {
  for (DividerSprite* divider : dividers_) divider->removeFromParentAndCleanup(true);
  dividers_.clear();
}

void CSinglePlay::CleanAllGridAndAnimal() {
  CleanSonVine();
  // The slots are taken by reference so that the array itself is nulled; a copy would leave
  // pointers to removed sprites behind.
  for (GridSprite*& cell : cells_) {
    if (cell) cell->removeFromParentAndCleanup(true);
    cell = nullptr;
  }
  for (ElimentSprite*& piece : matrix_) {
    if (piece) piece->removeFromParentAndCleanup(true);
    piece = nullptr;
  }
}

void CSinglePlay::InitGameBegin() {
  CSingleUI* ui = g_pSingleUI;
  if (!ui) return;
  // The display's own wait for a still board belongs to the attempt that met its goals.
  ui->unschedule("CheckTaskAndStepTimer");
  ui->SetScore(totalScore_);
  ui->RecoverStarStatus();
  ui->ScrollBarGoWithScore(totalScore_);
  ui->SetStep(stepsLeft_);
  ui->CleanTaskEliments();
  ui->AddLvTask();
  ui->InitUseToolCount();
  ui->InitToolNumb();
}

// ---- Goal introduction

void CSinglePlay::AddGoal() {
  // Touches stay shut until GoadArrivalDest opens them, called by the first picture to land or, in
  // a level without goals, by the end of the panel.
  touchAllowed_ = false;
  const std::vector<_LvTaskStr> tasks = CSingleData::Instance()->GetLvTaskDataVect();
  Sprite* panel = AddSprite("play_bg_3.png", Vec2(0.5f, 0.5f), 1, 0);
  setSpriteGoalTaskBg(panel);
  std::vector<FiniteTimeAction*> steps{DelayTime::create(kIntroSeconds), FadeOut::create(kIntroFade)};
  // Without a goal picture to land, the panel's end lets the player start.
  if (tasks.empty()) steps.push_back(CallFunc::create([this] { GoadArrivalDest(); }));
  steps.push_back(RemoveSelf::create());
  panel->runAction(Sequence::create(steps));
  AddSpriteToNode(panel, "play_text_3.png", Vec2(254, 207), 1, 1);

  const int n = static_cast<int>(tasks.size());
  const CSingleData* single = CSingleData::Instance();
  for (int i = 0; i < n; ++i) {
    const _LvTaskStr& task = tasks[i];
    const Vec2 from = PointFromCoorTag(single->GetTaskGoalStartPos(n, i), 0);
    const Vec2 to = PointFromCoorTag(task.pos, 0);
    CreateElimentFlyToBottle(task.name, from, to, task.task_tag);
    Label* count = AddLabelFntToNode(panel, std::to_string(task.numb), "fonts/white_blue_fnt.fnt",
                                     single->GetTaskGoalNumbPos(n, i), 3, 1);
    count->setScale(0.8f);
    count->runAction(Sequence::create(DelayTime::create(kIntroSeconds), FadeOut::create(kIntroFade)));
  }
}

ElimentSprite* CSinglePlay::CreateElimentFlyToBottle(const std::string& frame, Vec2 from, Vec2 to, int kind) {
  ElimentSprite* picture = ElimentSprite::createWithKind(0, 0, 0);
  if (Sprite* inner = picture->getSpriteElimentSon()) inner->setSpriteFrame(frame);
  picture->setImgIndex(kind);
  picture->setPosition(from);
  addChild(picture, 50);
  const Vec2 turn = PointFromCoorTag(Vec2(0.628f, 0.157f), 0);
  const BezierConfig curve{from - Vec2(100, 0), turn - Vec2(100, 0), turn};
  picture->runAction(Sequence::create(
      DelayTime::create(kIntroSeconds),
      Spawn::create(Sequence::create(EaseSineIn(BezierTo::create(0.8f, curve)), MoveTo::create(0.04f, to)),
                    ScaleTo::create(0.84f, 0.8f), RotateBy::create(0.84f, 360)),
      CallFunc::create([this] { GoadArrivalDest(); }), RemoveSelf::create()));
  return picture;
}

// Each goal picture calls this when it lands. The flag lets the first call through, so three goals
// landing together still give one sound and one rebuild of the goal display.
void CSinglePlay::GoadArrivalDest() {
  if (goalIntroArrived_) return;
  goalIntroArrived_ = true;
  PlayEffectMusic(kMusicCollectJelly);
  touchAllowed_ = true;
  if (g_pSingleUI) {
    g_pSingleUI->CleanTaskEliments();
    g_pSingleUI->AddLvTask();
  }
}

// ---- Goal counting

int CSinglePlay::GetTaskTagByScoreTag(int scoreTag) const { return TaskTagOfScoreTag(scoreTag); }

// Sends an item to the display if the piece's kind is a goal. The display keys its goals one
// higher than the kinds: kind 2 is looked up as 3.
void CSinglePlay::IsElimentOfGoal(ElimentSprite* piece) {
  if (!piece || !g_pSingleUI) return;
  const int kind = piece->getImgIndex();
  const auto& goals = g_pSingleUI->GetTaskSpriteMap();
  auto goal = goals.find(kind + 1);
  if (goal == goals.end()) return;
  // Counts the item as in flight before it starts. ZeroStepTimer waits for this counter to reach
  // zero, so the level is not judged while an item that may complete a goal is on its way.
  CSingleData::Instance()->FinishTaskElimentCounterPlusPlus();
  ElimentFlyToBottle(piece->GetElimentName(kind), kind, piece->getPosition(), goal->second, piece->getMarkFlyDelayTime(),
                     50);
}

void CSinglePlay::IsEliminateGoal(int scoreTag, Vec2 point) {
  if (!g_pSingleUI) return;
  const int taskTag = GetTaskTagByScoreTag(scoreTag);
  const auto& goals = g_pSingleUI->GetTaskSpriteMap();
  auto goal = goals.find(taskTag);
  if (goal == goals.end()) return;
  CSingleData::Instance()->FinishTaskElimentCounterPlusPlus();
  ElimentFlyToBottle(CSingleData::Instance()->GetImageByScoreTag(scoreTag), taskTag, point, goal->second, 0, 51);
}

// Hides the item until its turn, then flies it for 1.15 seconds: 1.1 on the curve and 0.05 for the
// last move and fade. The delay counts units of 0.2 seconds, so a delay of 3 starts the flight
// after 0.6 and lands it after 1.75.
void CSinglePlay::ElimentFlyToBottle(const std::string& frame, int value, Vec2 point, Sprite* goal, int delay, int z) {
  const float ratio = ElimentSprite::GetElimentRatio();
  Sprite* item = ui_detail::FrameSprite(frame, "CSinglePlay::ElimentFlyToBottle()");
  item->setScale(ratio);
  item->setPosition(point);
  item->setVisible(false);
  addChild(item, z);
  const Vec2 turn = PointFromCoorTag(Vec2(0.628f, 0.196f), 0);
  const BezierConfig curve{point + Vec2(-150, -100), turn - Vec2(150, 0), turn};
  // The flight outlasts this call, and the display may drop its goal sprites meanwhile. The
  // reference keeps the sprite alive for the landing callback.
  RefPtr<Sprite> target(goal);
  const int attempt = attempt_;
  item->runAction(Sequence::create(
      DelayTime::create(delay * 0.2f), Show::create(),
      Spawn::create(Sequence::create(EaseQuadInOut(BezierTo::create(1.1f, curve)),
                                     Spawn::create(MoveTo::create(0.05f, goal->getPosition()), FadeOut::create(0.05f))),
                    ScaleTo::create(1.15f, 0.8f * ratio), RotateBy::create(1.15f, 360)),
      CallFunc::create([this, target, value, attempt] {
        // An item of an earlier attempt lands on a display that was reset: it counts nothing.
        if (attempt == attempt_) GoalElimentEffect(target.get(), value);
      }),
      RemoveSelf::create()));
}

void CSinglePlay::GoalElimentEffect(Sprite* goal, int value) {
  if (goal) goal->runAction(Sequence::create(ScaleTo::create(0.06f, 0.385135f), ScaleTo::create(0.06f, 0.304054f)));
  if (g_pSingleUI) {
    g_pSingleUI->CheckFinishTaskStatus(value, -1);
  } else {
    // Without a display the in-flight count is taken back here; otherwise ZeroStepTimer would wait
    // forever.
    CSingleData::Instance()->FinishTaskElimentCounterMinusMinus();
  }
  PlayEffectMusic(kMusicCollectJelly);
}

// ---- Steps and the end of a level

void CSinglePlay::IncreaseStep(int n) {
  // Marks the offer as used, so the next time the steps run out HandleGameOver ends the level.
  // Clearing moveInProgress_ below lets the board take touches and SetStep charge again.
  extraStepsBought_ = true;
  moveInProgress_ = false;
  stepsLeft_ += n;
  stepsAtStart_ = stepsLeft_;
  if (g_pSingleUI) g_pSingleUI->SetStep(stepsLeft_);
}

void CSinglePlay::EndOfMoveRules() {
  if (stepsLeft_ == 5) {
    feedback_.push_back("tip 5 steps");
    if (play_game) play_game->QuickTipRemain5Step();
  }
  if (stepsLeft_ == 0) {
    feedback_.push_back("zero steps");
    // The verdict is polled once a second instead of given at once, since goal items may still be
    // flying or the bonus time still running.
    schedule([this](float dt) { ZeroStepTimer(dt); }, "ZeroStepTimer", 1.0f);
  }
}

void CSinglePlay::ZeroStepTimer(float) {
  CSingleData* single = CSingleData::Instance();
  if (single->GetFinishTaskElimentCounter() != 0) return;
  // With every goal met the bonus time decides the end: it ends in its own pass of this timer.
  if (single->GetTaskFinishStatus() && !bonusUsedUp_) return;
  // Stopped before the verdict, because HandleGameSuccess may fire more specials and the end of
  // that cascade can then start the timer afresh.
  unschedule("ZeroStepTimer");
  if (single->GetTaskFinishStatus()) {
    HandleGameSuccess();
  } else {
    HandleGameOver();
  }
}

// The first time the steps run out this makes the offer and returns without a loss. Once
// IncreaseStep has set the flag, the next call loses the level and clears the flag, which makes
// the offer available again.
void CSinglePlay::HandleGameOver() {
  moveInProgress_ = false;
  if (!extraStepsBought_) {
    feedback_.push_back("offer 5 steps");
    if (play_game) play_game->Add5StepTip();
    return;
  }
  extraStepsBought_ = false;
  CSingleData::Instance()->SetTaskFailureSt(true);
  feedback_.push_back("level lost");
  if (play_game) play_game->AddFinishTaskFail();
}

// Fires specials still on the board before the win is shown. If any fired, the win waits: the
// cascade ends in EndOfMoveRules with zero steps, and ZeroStepTimer comes back here until no
// special is left.
void CSinglePlay::HandleGameSuccess() {
  const bool fired = bombsSpecial();
  removeSushi();
  if (!fired) PlayVelqiraAction(VqrWinLevel);
}

void CSinglePlay::PlayVelqiraAction(int track) {
  feedback_.push_back("win " + std::to_string(track));
  CSpine* spine = CSpine::Instance();
  if (!spine->GetVqr()) {
    // Without the mascot nothing would ever report the win.
    if (track == VqrWinLevel) CSingleData::Instance()->IndirectAddFinishTask();
    return;
  }
  spine->SetVqrAnimation(static_cast<VqrAnimateTagEnum>(track), false);
}

// ---- Bonus time

void CSinglePlay::BonousTime() {
  CSingleData::Instance()->TD_STEP(stepsLeft_);
  bonusStarted_ = true;
  feedback_.push_back("bonus time");
  Sprite* bonus = AddSprite("bt_bonus.png", Vec2(0, 0.5f), 1, 0);
  bonus->runAction(Sequence::create(MoveTo::create(0.2f, PointFromCoorTag(Vec2(0.165f, 0.5f), 0)), RemoveSelf::create()));
  Sprite* time = AddSprite("bt_time.png", Vec2(1.0f, 0.5f), 1, 0);
  time->runAction(Sequence::create(MoveTo::create(0.2f, PointFromCoorTag(Vec2(0.759f, 0.5f), 0)),
                                   CallFunc::create([this] { AddStarToBonusTime(); }), RemoveSelf::create()));
  CMuisc::Instance()->PlayEffectWithId(kMusicBonusTime);
}

// The words last 0.2 + 1.5 + 0.3 = 2 seconds and then call missionReach; the flash and the
// enlarged copy are decoration without a callback.
void CSinglePlay::AddStarToBonusTime() {
  const Vec2 centre = PointFromCoorTag(Vec2(0.5f, 0.5f), 0);
  Sprite* flash = Sprite::create();
  flash->setPosition(centre);
  addChild(flash, 2);
  Animation* frames = CAnimalData::getInstance()->imageAnimation("bt_star_%d.png", 6, 0.07f);
  flash->runAction(Sequence::create(Animate::create(frames), RemoveSelf::create()));
  Sprite* copy = AddSprite("bonus_time_copy.png", Vec2(0.5f, 0.5f), 3, 0);
  copy->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.3f, 1.5f), FadeOut::create(0.3f)), RemoveSelf::create()));
  Sprite* words = AddSprite("bonus_time.png", Vec2(0.5f, 0.5f), 10, 0);
  words->setScale(1.1f);
  words->runAction(Sequence::create(ScaleTo::create(0.2f, 1.0f), DelayTime::create(1.5f), FadeOut::create(0.3f),
                                    CallFunc::create([this] { missionReach(); }), RemoveSelf::create()));
}

// Specials already on the board go off first. bonusMode_ then lets DriveBonus begin, which holds
// back the first conversion until that explosion has refilled and settled.
void CSinglePlay::missionReach() {
  bombsSpecial();
  removeSushi();
  bonusMode_ = true;
}

void CSinglePlay::DriveBonus() {
  if (!board_.needRefill && bonusMode_ && !bonusUsedUp_ && isStableStructure()) bombsStep();
}

// With 2 steps left, the first two calls add 300 points each, show 1 and then 0, and try to send a
// comet. The third finds s = 0: it adds nothing, restores stepsLeft_ from -1 to 0, sets
// bonusUsedUp_ and arranges the final explosion.
void CSinglePlay::bombsStep() {
  const int s = stepsLeft_;
  stepsLeft_ = s - 1;
  if (s - 1 >= 0) {
    shownScore_ += kBonusPointsPerStep;
    totalScore_ += kBonusPointsPerStep;
    SetMatchTotalScore(shownScore_);
  }
  if (stepsLeft_ < 0) {
    stepsLeft_ = 0;
  } else if (g_pSingleUI) {
    g_pSingleUI->SetStep(stepsLeft_);
  }
  if (s > 0) {
    bonusUsedUp_ = false;
    changeElimentSpecial();
    return;
  }
  bonusUsedUp_ = true;
  // The final explosion waits for the last comet: its piece must be a special by then.
  if (cometTargets_.empty()) {
    scheduleOnce([this](float dt) { bombsTimer(dt); }, kBombsDelay, "bombsTimer");
  } else {
    bombsWaitForComets_ = true;
  }
}

// Sends a comet to a random normal piece. Pieces that are leaving, already special or targeted by
// another comet are left out, so two steps are not spent on one piece.
void CSinglePlay::changeElimentSpecial() {
  std::vector<int> candidates;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const BoardPiece& p = board_.piece(cell);
    if (!p.exists() || p.needRemove || p.mode > DisplayHighlighted) continue;
    if (std::find(cometTargets_.begin(), cometTargets_.end(), p.id) != cometTargets_.end()) continue;
    candidates.push_back(cell);
  }
  // No normal piece left: the step is spent and nothing turns.
  if (candidates.empty()) return;
  const int cell = candidates[lrand48() % static_cast<long>(candidates.size())];
  // The target is remembered by id, since the piece may have moved to another cell or gone by the
  // time the comet lands.
  const uint16_t id = board_.piece(cell).id;
  const Vec2 from = PointFromCoorTag(Vec2(0.14f, 0.2f), 0);
  const Vec2 to = piecePosition(cell);
  // The speed is fixed and the time follows: 500 points take 500 / 2000 = 0.25 seconds. Sparks,
  // streak and head share this time and stay together.
  const float t = from.distance(to) / kCometSpeed;
  cometTargets_.push_back(id);

  if (!starParticles_.isNull()) {
    if (ParticleSystem* sparks = ParticleSystem::createWithDictionary(starParticles_)) {
      sparks->setPosition(from);
      addChild(sparks, 50);
      sparks->runAction(Sequence::create(MoveTo::create(t, to), RemoveSelf::create()));
    }
  }
  if (MotionStreak* streak = MotionStreak::create(0.4f, 0.2f, 20, Color3B(255, 255, 255), "animal/streakTail2.png")) {
    streak->setPosition(from);
    addChild(streak, 20);
    streak->runAction(Sequence::create(MoveTo::create(t, to), RemoveSelf::create()));
  }
  Sprite* head = Sprite::create("animal/streakContent1.png");
  // The head carries the landing callback, so a missing picture is replaced by an empty sprite.
  // Without one the id would stay in cometTargets_ and the final explosion would never come.
  if (!head) head = Sprite::create();
  head->setAnchorPoint(Vec2(0.5f, 1.0f));
  head->setScaleX(0.21f);
  head->setScaleY(0.3f);
  // The head's tip points along the flight.
  const Vec2 way = to - from;
  // The angle from atan2 starts at the x axis, while the unturned head points up: a flight
  // straight up gives 90 - 90 = 0, one to the right 90 - 0 = 90.
  head->setRotation(90.0f - std::atan2(way.y, way.x) * 180.0f / 3.14159265f);
  head->setPosition(from);
  addChild(head, 50);
  const int attempt = attempt_;
  head->runAction(Sequence::create(MoveTo::create(t, to), CallFunc::create([this, id, attempt] { CometArrived(id, attempt); }),
                                   RemoveSelf::create()));
  PlayEffectMusic(kMusicBombStep);
}

void CSinglePlay::CometArrived(uint16_t pieceId, int attempt) {
  if (attempt != attempt_) return;
  // The id leaves the list even when the piece has gone or has become special on its own, because
  // the final explosion waits for an empty list.
  std::erase(cometTargets_, pieceId);
  const int cell = board_.cellOf(pieceId);
  if (cell >= 0 && board_.piece(cell).mode <= DisplayHighlighted) {
    // The low bit is random and the next one is set, so the mode is 2 or 3 with equal chance.
    SetPieceMode(board_.piece(cell), static_cast<int>((lrand48() & 1) | 2));
    ShowPiece(cell);
    PlayEffectMusic(kMusicFormLine);
  }
  if (bombsWaitForComets_ && cometTargets_.empty()) {
    bombsWaitForComets_ = false;
    scheduleOnce([this](float dt) { bombsTimer(dt); }, kBombsDelay, "bombsTimer");
  }
}

void CSinglePlay::bombsTimer(float) {
  const bool fired = bombsSpecial();
  removeSushi();
  // Nothing left to fire: no end of a move will come, so the level's end is asked for here.
  if (!fired) schedule([this](float dt) { ZeroStepTimer(dt); }, "ZeroStepTimer", 1.0f);
}

// Marks the specials for removal and tells whether there were any. The callers follow with
// removeSushi, which takes the marked pieces off.
bool CSinglePlay::bombsSpecial() {
  BoardContext ctx = context();
  bool fired = false;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const BoardPiece& p = board_.piece(cell);
    // The mark is read anew for each cell, so a special already caught by an earlier blast in this
    // loop is not set off twice.
    if (!p.exists() || p.needRemove || !IsRealSpecial(p.mode)) continue;
    fired = true;
    if (p.kind == ElimentSprite::getKingImgIndex()) {
      // This kind needs a target kind, drawn from 0 to getImgSum() - 1. The max keeps the divisor
      // at 1 if the sum is zero.
      MarkCleanWindRemove(ctx, cell, static_cast<int>(lrand48() % std::max(1, GameInit::shareData()->getImgSum())));
    } else {
      MarkRemove(ctx, cell);
    }
  }
  ShowAllPieces();
  return fired;
}

void CSinglePlay::removeSushi() {
  BoardContext ctx = context();
  RemoveMarked(ctx);
  animating_ = true;
  ShowAllPieces();
}
