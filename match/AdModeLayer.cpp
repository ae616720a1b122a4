// The live match around the board: the layer the play scene makes for a match, its entry from
// the sign-up record, the end-of-move work that counts and reports each settled move, the end
// by time, the catch-up of the clock after the background, and the client's slots into it.
#include <nlohmann/json.hpp>

#include "board/MatrixData.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/StateMachine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/data/Plist.h"
#include "match/AdMode.h"
#include "online/GameServer.h"
#include "online/GameServerTargets.h"
#include "play/PlayGame.h"
#include "play/Spine.h"
#include "ui/Muisc.h"
#include "ui/UiLinks.h"

using namespace engine;

namespace {

// The match store's keys of the moment: the layer's protected values are written under them.
_SecretCode Keys() { return CMatchData::Instance()->GetSecretCode(); }

// An absence shorter than this is no absence: the clock's own ticks covered it.
constexpr int64_t kAbsenceSeconds = 2;

// The time-over prompt's button leaves for the hub.
constexpr int kTimeOverPromptTag = 10;

}  // namespace

// ---- Creation and entry

CAdMode* CAdMode::createMatch() {
  auto* layer = new CAdMode();
  layer->matchLayer_ = true;
  if (!layer->Layer::init()) {
    delete layer;
    return nullptr;
  }
  layer->initMatchLayer();
  layer->autorelease();
  return layer;
}

void CAdMode::initMatchLayer() {
  initShell();
  if (Sprite* background = Sprite::create("play_bj.jpg")) {
    background->setPosition(getVisibleSize().width / 2, getVisibleSize().height / 2);
    addChild(background, -1);
  }
  CSpine::Instance()->AddMascotsTo(this);
  labelZoneTitle_ = AddLabelWithAlign("", "", Vec2(0.5f, 0.021f), Size(520, 40), Color3B(255, 255, 255), 25, 1,
                                      TextHAlignment::LEFT, TextVAlignment::CENTER, 0);
  labelZoneTitle_->setName("zone");
  schedule([this](float dt) { CheckRankUpTimer(dt); }, "CheckRankUpTimer", 30.0f);
  linkGameServer();
}

void CAdMode::onEnter() {
  CCommonLayer::onEnter();
  if (!matchLayer_) return;
  CMatchData* match = CMatchData::Instance();
  const _SecretCode keys = Keys();
  BuildHud();
  const _SignUpInfo info = match->GetSignUpInfo();
  stepLimit_ = info.stepLimit;
  setIntStepForShow(stepLimit_);
  match->SetTotalStep(stepLimit_);
  match->SetSaveStep(keys.Encode(stepLimit_));
  SetStepNumb(stepLimit_);
  CPlayerData::Instance()->SetStep(keys.Encode(stepLimit_));
  // The record's time is 64 bits wide, of which the low 32 carry the seconds.
  remainingSeconds_ = static_cast<int32_t>(static_cast<uint32_t>(info.remainSeconds));
  if (remainingSeconds_ != -1) AddCountDown(remainingSeconds_);
  setIntWinScoreForSet(0);
  setIntAddstepscore(0);
  setIntWinScore(info.startScore);
  SetWinScore(info.startScore);
  ChangeRankUpdateScroll(info.startScore);
  SetRank(info.rank);
  match->SetLastRank(info.rank);
  match->SetCurrentRank(info.rank);
  AddCtrlBt("com_stop.png", 1, "com_stop.png", 1, "", Vec2(0.943f, 0.035f), 30, 0, 1);
  // A new match: a reconnect before the first settle compares with this match's start.
  match->SetSOriginScore(keys.Encode(info.startScore));
  GameBegin();
  saveAnimalMatrix();
  CStateMachine::Instance()->SetIsOpenAdMode(true);
}

void CAdMode::onExit() {
  CCommonLayer::onExit();
  if (!matchLayer_) return;
  CStateMachine::Instance()->SetIsOpenAdMode(false);
  CStateMachine::Instance()->SetPushInfoSt(false);
  if (g_ad_mode_play == this) unlinkGameServer();
}

void CAdMode::linkGameServer() {
  GameServerTargets::AdMode& slots = GetGameServerTargets().adMode;
  slots.IsCountDown = [this] { return IsCountDown(); };
  slots.AddCountDown = [this](int64_t seconds) { AddCountDown(seconds); };
  slots.AddTipForLostNetworkSychronData = [this] { AddTipForLostNetworkSychronData(); };
  slots.SynchronDataForRetryConnect = [this] { SynchronDataForRetryConnect(); };
  slots.ReMatch = [this] { ReMatch(); };
  slots.SetRank = [this](int rank) { SetRank(rank); };
  slots.PlayVelqiraAction = [this](int rank) { PlayVelqiraAction(rank); };
  slots.ChangeChampionUpdateScroll = [this](int score) { ChangeChampionUpdateScroll(score); };
  slots.PushMessageToEveryone = [this](const std::string& text) { PushMessageToEveryone(text); };
  slots.SynchroTotalGolds = [this](int64_t gold) { SynchroTotalGolds(static_cast<int>(gold)); };
  CMatchData::Instance()->SetCountDownHook([this] { UpdateCountDownTime(); });
}

void CAdMode::unlinkGameServer() {
  GetGameServerTargets().adMode = GameServerTargets::AdMode{};
  CMatchData::Instance()->SetCountDownHook(nullptr);
}

// ---- Settling a move

void CAdMode::SettleMatchMove() {
  CMatchData* match = CMatchData::Instance();
  CPlayerData* player = CPlayerData::Instance();
  CStateMachine* flags = CStateMachine::Instance();
  const _SecretCode keys = Keys();
  const int s = keys.Decode(player->GetStep());
  if (s > stepLimit_ || s < 0) {
    log("CAdMode: a step counter of %d is outside 0 to %d; the move is not reported", s, stepLimit_);
    // A step counter out of its range was tampered with: nothing is counted or reported, but
    // the move is over, so the next swap may show its step again.
    stepShown_ = false;
    setIntAddstepscore(0);
    return;
  }
  checkAndUpdateDifficulty();
  const int total = getIntWinScore();
  int n = s;
  if (flags->GetReconnectNetSychroData()) {
    // The step was counted before the connection went.
    flags->SetReconnectNetSychroData(false);
  } else if (match->GetUseTool()) {
    SaveScoreToSet(total);
  } else {
    n = s - 1;
  }
  match->SetSOriginScore(keys.Encode(total));
  const bool final = n == 0;
  if (final) flags->SetIsGameBegin(false);
  if (getIntStepForShow() != n) SetStepNumb(n);
  if (n == 5 && play_game) {
    if (match->GetTempToolCount() == 0) {
      play_game->QuickTipRemain5Step();
    } else {
      play_game->QuickTipRemain5StepAndTools();
    }
  }
  setIntStepForShow(n);
  match->SetSaveStep(keys.Encode(n));
  player->SetStep(keys.Encode(n));
  // The snapshot shows the board the player left, before the vines answer the move.
  saveAnimalMatrix();
  if (board_.noVineCut) findOriginalVines();
  board_.noVineCut = true;
  if (IsToolGetScore(total)) match->SetUseTool(1);
  const int moveScore = getIntAddstepscore();
  CGameServer::Instance()->UpdateMatchScore(final, keys.Encode(moveScore), keys.Encode(total), keys.Encode(n));
  const std::string report = "report " + std::to_string(final) + " " + std::to_string(moveScore) + " " +
                             std::to_string(total) + " " + std::to_string(n);
  log("CAdMode: %s", report.c_str());
  feedback_.push_back(report);
  match->SetLastStepScore(moveScore);
  stepShown_ = false;
  setIntAddstepscore(0);
  const int c = board_.cascade;
  if (c > 2) stepCongratsEffects(c);
  if (const int track = MascotReaction(c, board_.rules)) PlayPoMiroAciton(track);
}

void CAdMode::SynchroNowStepAndTotalScore(int total, int steps) {
  setIntAddstepscore(0);
  setIntWinScore(total);
  setIntWinScoreForSet(total);
  setIntStepForShow(steps);
  CMatchData::Instance()->SetSaveStep(Keys().Encode(steps));
}

void CAdMode::SynchroTotalGolds(int gold) {
  CPlayerData* player = CPlayerData::Instance();
  _QZPlayerScoreInfo wallet = player->GetQZPlayerScoreInfo();
  wallet.totalscore = static_cast<int64_t>(gold);
  player->SetQZPlayerScoreInfo(wallet);
}

void CAdMode::PlayVelqiraAction(int track) {
  feedback_.push_back("winner " + std::to_string(track));
  CSpine::Instance()->SetVqrAnimation(static_cast<VqrAnimateTagEnum>(track), false);
}

// ---- The clock's end

void CAdMode::TimeOverEndMatch() {
  feedback_.push_back("time over");
  if (play_game) play_game->AddPrompt(GetSceneTextDict()["prompt_text"]["gameover_text"].asString(), kTimeOverPromptTag);
  PlayEffectMusic(kMusicTimeIsOver);
}

void CAdMode::UpdateCountDownTime() {
  CMatchData* match = CMatchData::Instance();
  const int64_t away = match->GetEnterForegroundTime() - match->GetEnterBackgroundTime();
  if (match->GetEnterBackgroundTime() == 0 || match->GetEnterForegroundTime() == 0 || away <= kAbsenceSeconds) return;
  // One absence is taken off once.
  match->SetEnterBackgroundTime(0);
  match->SetEnterForegroundTime(0);
  const int64_t left = match->GetCountDownTime();
  if (away < left) {
    remainingSeconds_ = left - away;
    match->SetCountDownTime(remainingSeconds_);
    showCountDown();
    return;
  }
  remainingSeconds_ = 0;
  TimeOverEndMatch();
  StopCheckRankUpTimer();
  StopCountDownTimer();
  match->SetCountDownTime(0);
}
