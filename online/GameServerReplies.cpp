#include "online/GameServerReplies.h"

#include <algorithm>
#include <climits>

#include "board/MatrixData.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/StateMachine.h"
#include "online/GameServerTargets.h"
#include "ui/UiLinks.h"

namespace {

CMatchData* Match() { return CMatchData::Instance(); }
CPlayerData* Player() { return CPlayerData::Instance(); }
CStateMachine* Flags() { return CStateMachine::Instance(); }

bool HubIsUp() { return Flags()->GetGameSceneSt(); }
bool PlayIsUp() { return Flags()->GetPlayGameSt(); }
bool AdModeIsOpen() { return Flags()->GetIsOpenAdMode(); }

GameServerTargets::Hub& Hub() { return GetGameServerTargets().hub; }
GameServerTargets::Play& Play() { return GetGameServerTargets().play; }
GameServerTargets::AdMode& AdMode() { return GetGameServerTargets().adMode; }

// Calls a target slot when it is filled.
template <class Fn, class... Args>
void Reach(const Fn& fn, Args&&... args) {
  if (fn) fn(std::forward<Args>(args)...);
}

// The scene whose loading box and boards a reply uses: the hub when present, else the play
// scene; null when neither is.
GameServerTargets::Scene* PresentScene() {
  if (HubIsUp()) return &Hub();
  if (PlayIsUp()) return &Play();
  return nullptr;
}

// A board reply: end the present scene's loading box and open the board on it.
void OpenBoard(std::function<void()> GameServerTargets::Scene::*board) {
  GameServerTargets::Scene* scene = PresentScene();
  if (!scene) return;
  Reach(scene->EndBeingLoading);
  Reach(scene->*board);
}

int32_t Protect(int32_t plain) { return Match()->GetSecretCode().Encode(plain); }
int32_t Plain(int32_t stored) { return Match()->GetSecretCode().Decode(stored); }

// ---- Sign-up refusals

constexpr int kNoButton = -1;
constexpr int kFinishChoice = -2;  // the tag comes from FinishChoiceTag()

struct SignUpRefusal {
  int result;
  const char* hubKey;
  const char* playKey;  // null: nothing in the play scene
  int playTag;
};

constexpr SignUpRefusal kSignUpRefusals[] = {
    {-2, "1", "match_is_end", 10},
    {-3, "2", "2", kFinishChoice},
    {-4, "0", "0", kFinishChoice},
    {-5, "0", nullptr, kNoButton},
    {-6, "full_of_people", "full_of_people", 10},
    {-7, "server_repair", nullptr, kNoButton},
    {-8, "match_is_end", nullptr, kNoButton},
    {-9, "over_signup_time", nullptr, kNoButton},
};

const SignUpRefusal* FindSignUpRefusal(int result) {
  for (const SignUpRefusal& r : kSignUpRefusals) {
    if (r.result == result) return &r;
  }
  return nullptr;
}

void ShowSignUpRefusal(const SignUpRefusal& refusal) {
  if (HubIsUp()) {
    const std::string text = GameServerPromptText(refusal.hubKey);
    // Short of gold or tickets: the second button opens the host's top-up.
    if (refusal.result == -4) {
      Reach(Hub().AddPromptTwoButtons, text, 0, 4, std::string("3"), std::string("4"));
    } else {
      Reach(Hub().AddPrompt, text, 0);
    }
    return;
  }
  if (!PlayIsUp() || !refusal.playKey) return;
  const int tag = refusal.playTag == kFinishChoice ? FinishChoiceTag() : refusal.playTag;
  Reach(Play().AddPrompt, GameServerPromptText(refusal.playKey), tag);
}

// The remaining challenges after a sign-up that bought `bought`: the current run is one of them.
int RemainingAfterSignUp(int32_t bought) { return bought > INT_MIN ? bought - 1 : INT_MIN; }

}  // namespace

std::string GameServerPromptText(const char* key) { return GetSceneTextDict()["prompt_text"][key].asString(); }

int FinishChoiceTag() {
  int tag = 0;
  if (Flags()->GetIfFinishGameOk()) {
    Flags()->SetIfFinishGameOk(false);
    tag = 10;
  }
  if (Flags()->GetIfClickReMatch()) {
    Flags()->SetIfClickReMatch(false);
    tag = 0;
  }
  return tag;
}

// ---------------------------------------------------------------------------------------------
// Login, sign-up, re-match

void HandleLoginReply(const LoginReply& reply, bool retry) {
  const _LoginInfo& info = reply.info;
  if (info.loginKind == 3) {
    Match()->ClearMatchInfoList();
    for (const std::string& text : reply.matchInfo) Match()->SetMatchInfoToList(text);
    Player()->SetTotalShareCount(info.totalShareCount);
    Player()->SetAlreadyShareCount(info.alreadyShareCount);
    Match()->SetMatchAreaType(info.feeType);
  }
  Match()->SetLoginInfo(info);

  if (!retry) {
    if (HubIsUp()) Reach(Hub().AddSignUp);
    return;
  }
  if (HubIsUp()) {
    // The sign-up dialog stays as it was; only the reconnection's loading box goes.
    Reach(Hub().EndBeingLoading);
    return;
  }
  if (!PlayIsUp()) return;
  Reach(Play().EndBeingLoading);
  const bool counting = AdMode().IsCountDown && AdMode().IsCountDown();
  if (info.countdownSeconds >= 1 && !counting) Reach(AdMode().AddCountDown, info.countdownSeconds);
  // Moves made while the connection was down may never have reached the server: when it counts
  // less than we kept, its figures win and the board goes back to them.
  if (info.totalScore < Plain(Match()->GetOriginScore())) {
    Reach(AdMode().AddTipForLostNetworkSychronData);
    Match()->SetIsEnd(info.runOver);
    Match()->SetLocalMatchInfo({info.step, Protect(info.totalScore)});
    Player()->SetStep(Protect(info.step));
    Flags()->SetReconnectNetSychroData(true);
    Reach(AdMode().SynchronDataForRetryConnect);
  }
  Flags()->SetIsPopRetryConnectSt(false);
}

void HandleForceExit() {
  if (PlayIsUp()) {
    Reach(Play().AddForceExitGame);
  } else if (HubIsUp()) {
    Reach(Hub().AddForceExitGame);
  }
}

void HandleSignUpReply(const SignUpReply& reply) {
  const _SignUpInfo& info = reply.info;
  if (const SignUpRefusal* refusal = FindSignUpRefusal(info.result)) {
    ShowSignUpRefusal(*refusal);
    return;
  }
  Flags()->SetIfFinishGameOk(false);
  Flags()->SetIfClickReMatch(false);
  if (reply.HasBody()) {
    Match()->SetBuyChallangeTimesSuccess(info.timesBought);
    Match()->SetRemainChallangeTimes(RemainingAfterSignUp(info.timesBought));
    Match()->SetZoneId(reply.zoneId);
    Match()->SetMatchData(reply.board);
    GameInit::shareData()->setInitLv(1, Player()->GetEnterWhichLv());
    Match()->SetSecretCode(reply.keys);
    Match()->SetCurrentRank(info.rank);
    Player()->UpdateGold(info.gold);
    Player()->SetStep(Protect(info.stepLimit));
    // 0 to 29 seconds left is too late to enter; the gold paid is already the wallet's, and the
    // next sign-up replaces the rest. A negative count is a match without a time limit (its
    // clock comes later from the server), so it may be entered.
    if (HubIsUp() && info.remainSeconds >= 0 && info.remainSeconds < 30) {
      Reach(Hub().AddNoEnoughThirtySecond);
      return;
    }
  }
  Match()->ClearSignUpInfo();
  Match()->SetSignUpInfo(info);
  Flags()->SetSignupOrRetry(0);
  if (!reply.HasBody()) return;
  if (HubIsUp()) {
    Reach(Hub().GoToPlayGame);
  } else if (PlayIsUp()) {
    Reach(Play().EndBeingLoading);
    Reach(AdMode().ReMatch);
  }
}

void HandleReMatchReply(const ReMatchReply& reply) {
  const _SignUpInfo& info = reply.info;
  if (info.result == -2) {
    if (PlayIsUp()) Reach(Play().AddPrompt, GameServerPromptText("match_is_end"), 10);
    return;
  }
  if (info.result == -1) return;
  Flags()->SetIfFinishGameOk(false);
  Flags()->SetIfClickReMatch(false);
  if (!reply.HasBody()) {
    // Any other refusal: the player is not left under the loading box, and the run is not
    // restarted on figures the server did not send.
    if (PlayIsUp()) Reach(Play().EndBeingLoading);
    return;
  }
  Match()->SetRemainChallangeTimes(info.remainChallenges);
  Match()->SetSecretCode(reply.keys);
  Match()->SetCurrentRank(info.rank);
  Player()->SetStep(Protect(info.stepLimit));
  Match()->ClearSignUpInfo();
  Match()->SetSignUpInfo(info);
  Flags()->SetSignupOrRetry(1);
  if (PlayIsUp()) {
    Reach(Play().EndBeingLoading);
    Reach(AdMode().ReMatch);
  }
}

// ---------------------------------------------------------------------------------------------
// Match progress

void HandleShareGoldReply(const ShareGoldReply& reply) {
  if (reply.result != 1 || reply.count <= 0 || !PlayIsUp() || !AdModeIsOpen()) return;
  Reach(AdMode().SynchroTotalGolds, static_cast<int64_t>(reply.totalGold));
  Reach(Play().ShareSuccess, static_cast<int>(reply.count));
}

void HandleScoreReply(const _MatchSetWin& reply) {
  const bool rejected = reply.result == -3 || reply.result == -4;
  // While the lost-connection prompt is up the figures are stale on both sides, so a
  // rejection then is taken as an ordinary reply.
  if (rejected && !Flags()->GetIsPopRetryConnectSt()) {
    if (!PlayIsUp()) return;  // a rejection concerns a running match only
    if (reply.runOver) {
      Match()->SetIsEnd(true);
      Match()->SetZeroStepSendSt(true);
    } else {
      Match()->SetIsEnd(false);
    }
    Match()->SetLocalMatchInfo({reply.step, Protect(reply.winScore)});
    Player()->SetStep(Protect(reply.step));
    Reach(Play().AddGameException);
    return;
  }
  Match()->SetMatchSetWin(reply);
  Match()->SetCurrentRank(reply.rank);
  if (!PlayIsUp()) return;
  if (!(reply.runOver && reply.result == 1)) {
    Reach(AdMode().SetRank, static_cast<int>(reply.rank));
    return;
  }
  Flags()->SetGameEndSt(true);
  Match()->SetZeroStepSendSt(true);
  Reach(AdMode().SetRank, static_cast<int>(reply.rank));
  const FinishMatchUiTag panel =
      Match()->GetRemainChallangeTimes() == 0 ? FinishMatchNoChallengeLeft : FinishMatchChallengesRemain;
  if (reply.rank >= 1 && reply.rank <= 3) {
    // The panel opens when the mascot's win animation for that rank ends.
    Match()->SetFinishMatchUiTagSt(panel);
    Reach(AdMode().PlayVelqiraAction, static_cast<int>(reply.rank));
  } else {
    Reach(Play().AddFinishGame, static_cast<int>(panel));
  }
}

void HandleTopTenReply(const std::vector<_TopTenRank>& rows) {
  Match()->ClearTopTenRankList();
  for (size_t k = 0; k < rows.size(); ++k) {
    _TopTenRank row = rows[k];
    if (k == 0 && AdModeIsOpen()) Reach(AdMode().ChangeChampionUpdateScroll, static_cast<int>(row.score));
    row.score = Protect(row.score);
    Match()->SetTopTenRankToList(row);
  }
  if (PlayIsUp() && !Flags()->GetIsPopRetryConnectSt() && Player()->GetMatchTestMode() == MatchTestOnline) {
    Reach(Play().EndBeingLoading);
    Reach(Play().AddRankTenTop);
  }
}

void HandleBannerReply(const std::string& text) {
  if (PlayIsUp()) Reach(AdMode().PushMessageToEveryone, text);
}

void HandleChampionScoreReply(int32_t score) {
  if (AdModeIsOpen()) Reach(AdMode().ChangeChampionUpdateScroll, static_cast<int>(score));
}

void HandleAddedTimeReply(int32_t seconds) {
  if (AdModeIsOpen()) Reach(AdMode().AddCountDown, static_cast<int64_t>(seconds));
}

// ---------------------------------------------------------------------------------------------
// Information boards

void HandleHistoryReply(const std::vector<_HisRecord>& rows) {
  Match()->ClearHisRecordList();
  for (const _HisRecord& row : rows) Match()->SetHisRecordToList(row);
  OpenBoard(&GameServerTargets::Scene::AddTodayMatchInfo);
}

void HandleDetailRankReply(const std::vector<_DetailRank>& rows) {
  Match()->ClearDetailRankList();
  for (const _DetailRank& row : rows) Match()->SetDetailRankToList(row);
  OpenBoard(&GameServerTargets::Scene::AddTodayMatchRank);
}

void HandleZoneDetailReply(const std::vector<std::string>& texts) {
  Match()->ClearZoneDetailInfoList();
  for (const std::string& text : texts) Match()->SetZoneDetailInfoToList(text);
  OpenBoard(&GameServerTargets::Scene::AddZoneDetailInfo);
}

// ---------------------------------------------------------------------------------------------
// Dispatch

void DispatchGameServerReply(const uint8_t* data, size_t length, bool retry) {
  if (length == 0) return;
  switch (data[0]) {
    case kGsNotice: break;  // its one integer means nothing to the client
    case kGsLogin: HandleLoginReply(DecodeLoginReply(data, length), retry); break;
    case kGsForceExit: HandleForceExit(); break;
    case kGsShareGold: HandleShareGoldReply(DecodeShareGoldReply(data, length)); break;
    case kGsSignUp: HandleSignUpReply(DecodeSignUpReply(data, length)); break;
    case kGsScoreReport: HandleScoreReply(DecodeScoreReply(data, length)); break;
    case kGsTopTen: HandleTopTenReply(DecodeTopTenReply(data, length)); break;
    case kGsBanner: HandleBannerReply(DecodeBannerReply(data, length)); break;
    case kGsTodayMatchInfo: HandleHistoryReply(DecodeHistoryReply(data, length)); break;
    case kGsTodayMatchRank: HandleDetailRankReply(DecodeDetailRankReply(data, length)); break;
    case kGsChampionScore: HandleChampionScoreReply(DecodeOneIntegerReply(data, length)); break;
    case kGsAddedTime: HandleAddedTimeReply(DecodeOneIntegerReply(data, length)); break;
    case kGsZoneDetail: HandleZoneDetailReply(DecodeZoneDetailReply(data, length)); break;
    case kGsReMatch: HandleReMatchReply(DecodeReMatchReply(data, length)); break;
    default: break;
  }
}
