// The match board's scoring, sounds and the board's part of a settled move.
#include <algorithm>

#include "app/HostBridge.h"
#include "board/core/Obstacles.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "match/AdMode.h"
#include "play/BoardShow.h"
#include "play/Spine.h"

using namespace engine;

namespace {

// Frames after the start of a burst before the line or bomb sound may play again.
constexpr int kMonitorFrames = 120;

}  // namespace

// ---- Scores

void CAdMode::OnScore(int tag, BoardPoint at) {
  // A removed piece is still on its cell while it scores.
  const int colour = tag == ScorePieceRemoved && board_.hasPiece(at.cell) ? board_.piece(at.cell).kind : -1;
  scorePoints(colour, tag, pointOf(at), at.cell);
  if (observer_) observer_->OnScore(tag, at);
}

void CAdMode::addPlayScore(int colour, int tag, Vec2 point) { scorePoints(colour, tag, point, -1); }

void CAdMode::scorePoints(int colour, int tag, Vec2 point, int cell) {
  const bool giftBox = tag == ScorePieceRemoved && colour == kGiftBoxKind && board_.rules.giftBoxBonus;
  const int points = giftBox ? CMatchData::Instance()->GetGemBoxScore(kGiftBoxKind) : ScoreOfTag(tag);
  if (tag == ScoreLockOpened) PlayEffectMusic(kMusicUnlock);
  if (tag == ScoreMotherVineCut) PlayEffectMusic(kMusicUncane);
  // A king made with no run ready: the move settles again, so its end-of-move work runs.
  if (tag == ScoreKingMade && !IsAutoExplode(board_)) isMoveSettled = false;
  moveScore_.add(points);
  winScore_.add(points);
  if (giftBox) {
    const int portrait = static_cast<int>(lrand48() % 4) + 1;
    hooks_->OnGiftBoxScored(points, portrait, cell);
    CMatchData::Instance()->BoxCounterMinus();
    feedback_.push_back("bubble " + std::to_string(points));
  }
  const Vec2 target = labelWinScore_ ? labelWinScore_->getPosition() : Vec2(getVisibleSize().width / 2, getVisibleSize().height - 60);
  if (Label* label = FlyScoreLabel(this, board_.rules.scoreLabelZ, points, point, target, [this, points] { FlyTextCallback(points); },
                                   [this](Node* n) { ScoreRemoveCallback(n); }))
    scoreLabels_.emplace_back(label);
}

void CAdMode::FlyTextCallback(int points) {
  if (board_.rules.landedLabelGuard && getIntWinScore() < 1) return;
  setIntWinScoreForSet(getIntWinScoreForSet() + points);
  if (!matchLayer_) return;
  SetWinScore(getIntWinScoreForSet());
  ChangeRankUpdateScroll(getIntWinScoreForSet());
}

void CAdMode::ScoreRemoveCallback(Node* label) {
  RefPtr<Node> keep(label);
  std::erase_if(scoreLabels_, [label](const RefPtr<Label>& l) { return l.get() == label; });
  label->removeFromParentAndCleanup(true);
}

void CAdMode::DeleteLabelFromScoreLabelArray() {
  for (const RefPtr<Label>& label : scoreLabels_) label->removeFromParentAndCleanup(true);
  scoreLabels_.clear();
}

// ---- Sounds

void CAdMode::OnSound(int music) {
  PlayEffectMusic(music);
  if (observer_) observer_->OnSound(music);
}

void CAdMode::PlayEffectMusic(int music) {
  if (music < 0 || music >= kMusicCount) return;
  const float block = SoundBlockSeconds(music);
  if (block > 0) {
    if (soundBlocked_[music]) return;
    soundBlocked_[music] = true;
    scheduleOnce([this, music](float) { unblockSound(music); }, block, "BlockMusic" + std::to_string(music));
  }
  CMuisc::Instance()->PlayEffectWithId(music);
}

void CAdMode::unblockSound(int music) { soundBlocked_[music] = false; }

void CAdMode::burstMonitor(int& count, int& ticks, bool& playing, int music, bool vibrate) {
  if (count > 0 && !playing) {
    playing = true;
    PlayEffectMusic(music);
    if (vibrate && CStateMachine::Instance()->GetVibrateSt()) SetVibrate(1);
  }
  if (ticks >= kMonitorFrames) {
    count = ticks = 0;
    playing = false;
  }
  if (playing) ++ticks;
}

void CAdMode::MonitorMusicTimer(float) {
  burstMonitor(lineCount, lineTicks_, linePlaying_, kMusicLine, false);
  burstMonitor(board_.bombsRemoved, bombTicks_, bombPlaying_, kMusicBomb, true);
}

// ---- The board's part of a settled move

void CAdMode::OnMoveSettled() {
  if (matchLayer_) {
    SettleMatchMove();
    return;
  }
  // The real step count follows the one shown when the move began.
  CPlayerData::Instance()->SetStep(getIntStepForShow());
  stepShown_ = false;
  setIntAddstepscore(0);
  if (board_.noVineCut) findOriginalVines();
  board_.noVineCut = true;
  const int c = board_.cascade;
  if (c > 2 && getIntStepForShow() > 0) stepCongratsEffects(c);
  if (const int track = MascotReaction(c, board_.rules)) PlayPoMiroAciton(track);
}

void CAdMode::stepCongratsEffects(int n) {
  if (board_.rules.bannerBlockedByTaskFinish && CSingleData::Instance()->GetTaskFinishStatus()) return;
  const CongratsBanner banner = CongratsFor(n);
  ShowCongratsBanner(this, banner);
  PlayEffectMusic(banner.music);
  feedback_.push_back(std::string("banner ") + banner.frame);
}

void CAdMode::PlayPoMiroAciton(int track) {
  // The first mascot plays the track once when the match's play scene has it.
  feedback_.push_back("mascot " + std::to_string(track));
  if (matchLayer_) CSpine::Instance()->SetPomiroAnimation(static_cast<PmrAnimateTagEnum>(track), false);
}
