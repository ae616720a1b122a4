// Scoring, the board's sounds and the feedback at the end of a move.
#include <algorithm>

#include "board/core/Feedback.h"
#include "board/core/Runs.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "app/HostBridge.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "play/SinglePlay.h"
#include "play/SingleUI.h"
#include "play/Spine.h"

using namespace engine;

namespace {

// The one-shot timer that lifts a sound's block, by sound.
const char* BlockTimerName(int music) {
  // The name is the key of the timer, so sounds with names of their own can be blocked side by
  // side without replacing each other's timer.
  switch (music) {
    case kMusicCollectJelly: return "BlockCollectJellyMusicTimer";
    case kMusicDrop: return "BlockElimentDropMusicTimer";
    case kMusicBomb: return "BlockBombMusicTimer";
    case kMusicUnlock: return "BlockUnlockMusicTimer";
    case kMusicUncane: return "BlockUncaneMusicTimer";
    case kMusicCaneGrow: return "BlockCaneGrowMusicTimer";
    case kMusicIceBroken: return "BlockIcebrokenMusicTimer";
    default: return "";
  }
}

// Frames after the start of a burst before the line or bomb sound may play again.
constexpr int kMonitorFrames = 120;

}  // namespace

// ---- Scores

void CSinglePlay::OnScore(int tag, BoardPoint at) {
  addPlayScore(tag, pointOf(at));
  if (observer_) observer_->OnScore(tag, at);
}

// Books the points at once and shows them later. The totals change right here, while shownScore_
// waits until the flying label arrives and calls FlyTextCallback.
void CSinglePlay::addPlayScore(int tag, Vec2 point) {
  const int points = ScoreOfTag(tag);
  // A king made with no run ready: the move settles again, so its end-of-move work runs.
  if (tag == ScoreKingMade && !IsAutoExplode(board_)) settled_ = false;
  if (tag == ScoreLockOpened) PlayEffectMusic(kMusicUnlock);
  if (tag == ScoreMotherVineCut) PlayEffectMusic(kMusicUncane);
  // The numbers fly to the display's score once there is one.
  if (g_pSingleUI && g_pSingleUI->getLabelScore()) scoreTarget_ = g_pSingleUI->getLabelScore()->getPosition();
  // Sets the flight time at 1300 points a second, so a label 650 points from the target flies for
  // half a second.
  const float d = point.distance(scoreTarget_);
  moveScore_ += points;
  winScore_ += points;
  totalScore_ += points;
  CSingleData::Instance()->SetCurrentMatchScore(totalScore_);
  Label* label = Label::createWithBMFont("fonts/numb_gold.fnt", std::to_string(points));
  if (!label) return;
  // The list lets DeleteLabelFromScoreLabelArray clear labels that are still on their way; a label
  // that finishes takes itself out in ScoreRemoveCallback.
  scoreLabels_.emplace_back(label);
  label->setPosition(point.x - 30, point.y + 30);
  label->setScale(0.4f);
  label->setOpacity(0);
  addChild(label, board_.rules.scoreLabelZ);
  // The order matters: the points are added to the display on arrival, and only then is the label
  // removed.
  label->runAction(Sequence::create(FadeIn::create(0.2f), DelayTime::create(1.0f),
                                    Spawn::create(MoveTo::create(d / 1300, scoreTarget_), ScaleTo::create(d / 1300, 0.1f)),
                                    CallFunc::create([this, points] { FlyTextCallback(points); }),
                                    CallFuncN::create([this](Node* n) { ScoreRemoveCallback(n); })));
}

void CSinglePlay::FlyTextCallback(int points) {
  if (totalScore_ < 1) return;  // the level started again meanwhile
  // Adds this label's own points and not the full total. With 100 and 200 in flight the display
  // goes from 0 to 100 and then to 300, although totalScore_ is 300 already.
  shownScore_ += points;
  SetMatchTotalScore(shownScore_);
}

void CSinglePlay::SetMatchTotalScore(int score) {
  shownScore_ = score;
  if (!g_pSingleUI) return;
  g_pSingleUI->SetScore(score);
  g_pSingleUI->ScrollBarGoWithScore(score);
}

void CSinglePlay::ScoreRemoveCallback(Node* label) {
  // Erasing the list entry drops one reference and leaving the parent drops another, so this one
  // keeps the label alive until the end.
  RefPtr<Node> keep(label);
  std::erase_if(scoreLabels_, [label](const RefPtr<Label>& l) { return l.get() == label; });
  label->removeFromParentAndCleanup(true);
}

void CSinglePlay::DeleteLabelFromScoreLabelArray() {
  for (const RefPtr<Label>& label : scoreLabels_) label->removeFromParentAndCleanup(true);
  scoreLabels_.clear();
}

// ---- Sounds

void CSinglePlay::OnSound(int music) {
  PlayEffectMusic(music);
  if (observer_) observer_->OnSound(music);
}

// Plays a sound unless the same one is still blocked. A repeat inside the block time is dropped,
// not queued, and a sound with no block time can play as often as it is asked for.
void CSinglePlay::PlayEffectMusic(int music) {
  const float block = SoundBlockSeconds(music);
  if (block > 0) {
    if (soundBlocked_[music]) return;
    soundBlocked_[music] = true;
    scheduleOnce([this, music](float) { unblockSound(music); }, block, BlockTimerName(music));
  }
  CMuisc::Instance()->PlayEffectWithId(music);
}

void CSinglePlay::unblockSound(int music) { soundBlocked_[music] = false; }

void CSinglePlay::MonitorMusicTimer(float) {
  MonitorLineMusic();
  MonitorBombMusic();
}

// Gives one sound to a burst of line beams. The first call that sees a beam plays it, the next
// calls count up to kMonitorFrames, and the 121st call clears everything. Beams added in between
// are covered by the sound already played, as lineCount_ is reset with the rest.
void CSinglePlay::MonitorLineMusic() {
  if (lineCount_ > 0 && !linePlaying_) {
    linePlaying_ = true;
    CMuisc::Instance()->PlayEffectWithId(kMusicLine);
  }
  if (lineTicks_ >= kMonitorFrames) {
    lineCount_ = lineTicks_ = 0;
    linePlaying_ = false;
  }
  if (linePlaying_) ++lineTicks_;
}

// Works like the line sound but counts the bombs removed in the model. The phone's vibration, if
// switched on, is also given once per burst.
void CSinglePlay::MonitorBombMusic() {
  if (board_.bombsRemoved > 0 && !bombPlaying_) {
    bombPlaying_ = true;
    PlayEffectMusic(kMusicBomb);
    if (CStateMachine::Instance()->GetVibrateSt()) SetVibrate(1);
  }
  if (bombTicks_ >= kMonitorFrames) {
    board_.bombsRemoved = bombTicks_ = 0;
    bombPlaying_ = false;
  }
  if (bombPlaying_) ++bombTicks_;
}

// ---- The end of a move

void CSinglePlay::PlayCharacterAction(int n) {
  // The banner and the mascot are decided separately. With n at 2, or on the last step, there is
  // no banner, but the mascot may still react.
  if (n > 2 && stepsLeft_ > 0) stepCongratsEffects(n);
  // A track of 0 means that the mascot has no reaction to this n.
  if (const int track = MascotReaction(n)) PlayPoMiroAciton(track);
}

void CSinglePlay::PlayPoMiroAciton(int track) {
  feedback_.push_back("mascot " + std::to_string(track));
  CSpine::Instance()->SetPomiroAnimation(static_cast<PmrAnimateTagEnum>(track), false);
}

void CSinglePlay::stepCongratsEffects(int n) {
  // Once the goals are met the banners stop; SingleUI sets this status when the last goal is done.
  if (CSingleData::Instance()->GetTaskFinishStatus()) return;
  const CongratsBanner banner = CongratsFor(n);
  ShowCongratsBanner(this, banner);
  PlayEffectMusic(banner.music);
  feedback_.push_back(std::string("banner ") + banner.frame);
}
