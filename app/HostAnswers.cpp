#include "app/HostAnswers.h"

#include "app/HostBridge.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/SavePlayData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"

namespace {

int g_sectorCounter = 0;

bool HubIsUp() { return CStateMachine::Instance()->GetGameSceneSt(); }
bool MainInterfaceIsShown() { return HubIsUp() && CStateMachine::Instance()->IsMainInterface(); }

// Calls a target slot when it is filled.
template <class Fn, class... Args>
void Reach(const Fn& fn, Args&&... args) {
  if (fn) fn(std::forward<Args>(args)...);
}

HostAnswerTargets::MainInterface& MainUi() { return GetHostAnswerTargets().mainInterface; }

// The rows of one leaderboard, gold or experience.
struct RankList {
  const std::function<void(const _GoldRank&)>& append;
  const std::function<void()>& clear;
  const std::function<void(int)>& setMyRank;
  const std::function<void(long long)>& setMyScore;
  const std::function<void(bool)>& setSuccess;
};

void AddRankRow(const RankList& list, const _GoldRank& row, int ok, int myRank, long long myScore,
                int index, int total) {
  if (!HubIsUp()) return;
  Reach(list.append, row);
  if (total == 0) {
    Reach(list.clear);
    return;
  }
  if (index != total) return;
  if (ok == 0) {
    Reach(list.clear);
  } else if (ok == 1) {
    Reach(list.setMyRank, myRank);
    Reach(list.setMyScore, myScore);
    Reach(list.setSuccess, true);
  }
}

// The wallet after an exchange: balances from the answer, tickets too for a gift exchange.
void ApplyExchange(const _QZExchangeToCoinRes& result, bool takeTickets) {
  CPlayerData* player = CPlayerData::Instance();
  _QZPlayerScoreInfo wallet = player->GetQZPlayerScoreInfo();
  wallet.totalscore = result.totalscore;
  wallet.prize = result.prize;
  wallet.ingot = result.ingot;
  if (takeTickets) wallet.mlPlayTicket = result.coupon;
  player->SetQZPlayerScoreInfo(wallet);
  Reach(MainUi().SetGoldNumb, static_cast<long long>(wallet.totalscore));
}

}  // namespace

HostAnswerTargets& GetHostAnswerTargets() {
  static HostAnswerTargets targets;
  return targets;
}

void PayResult(const std::string&, const std::string&) {}

void UpdateResult(int) {}

void GetLoginInfo(_QZRegistLoginRes login) {
  CPlayerData::Instance()->SetQZRegistLoginRes(login);
  if (HubIsUp()) Reach(GetHostAnswerTargets().hub.LoginToScene);
}

void GetQZPlayerScoreInfo(_QZPlayerScoreInfo wallet) {
  CPlayerData* player = CPlayerData::Instance();
  player->SetQZPlayerScoreInfo(wallet);
  player->SetLoginSt(true);
  if (!MainInterfaceIsShown()) return;
  Reach(MainUi().SetGoldNumb, static_cast<long long>(wallet.totalscore));
  Reach(MainUi().SetGemNumb, wallet.mnDiamonds);
}

void GetBuyGoodsResult(_QZPlayerCostRes result) {
  HostAnswerTargets& targets = GetHostAnswerTargets();
  // A refusal ends the pending purchase, so its poller stops and the next purchase may start.
  if (result.state <= 0) CStateMachine::Instance()->SetIsRunBuyGoodsTimer(false);
  if (result.state < 0) return;
  if (result.state == 0) {
    // The echo stays empty, so the waiting purchase timer grants nothing.
    if (HubIsUp()) {
      Reach(targets.hub.EndBeingLoading);
    } else if (CStateMachine::Instance()->GetPlayGameSt()) {
      Reach(targets.play.EndBeingLoading);
    }
    return;
  }
  CPlayerData* player = CPlayerData::Instance();
  _QZPlayerScoreInfo wallet = player->GetQZPlayerScoreInfo();
  wallet.totalscore = result.totalscore;
  wallet.prize = result.prize;
  wallet.ingot = result.ingot;
  wallet.mlPlayTicket = result.coupon;
  if (result.datatype == 999) wallet.mnDiamonds = result.goodsSurplusNum;
  player->SetQZPlayerScoreInfo(wallet);
  if (HubIsUp()) {
    Reach(targets.mainInterface.SetGoldNumb, static_cast<long long>(wallet.totalscore));
    Reach(targets.mainInterface.SetGemNumb, wallet.mnDiamonds);
  }
  CStateMachine::Instance()->SetSelfParam(FixedText(result.selfparam));
}

void GetEmptyRooms() {
  CMatchData::Instance()->ClearRoomInfoList();
  CMatchData::Instance()->ClearSecondRoomInfoList();
  CStateMachine::Instance()->SetAddMatchAreaSt(true);
}

void TransRoomsEnd(int, int) {}

void ReceiveResToGame(_QZReceiveRes result) {
  if (!MainInterfaceIsShown()) return;
  CPlayerData::Instance()->SetQZReceiveRes(result);
  if (result.state < 1) return;
  if (auto& ask = GetHostAnswerTargets().hub.GS_AskPlayerScoreInfo) {
    ask();
  } else {
    AskPlayerScoreInfo();
  }
}

void GetQZExchangeToCoinRes(_QZExchangeToCoinRes result) {
  if (!MainInterfaceIsShown()) return;
  CPlayerData::Instance()->ClearQZExchangeToCoinRes();
  CPlayerData::Instance()->SetQZExchangeToCoinRes(result);
  if (result.state >= 1) ApplyExchange(result, false);
}

void GetQZExchangeGiftRes(_QZExchangeGiftRes result) {
  if (!MainInterfaceIsShown()) return;
  CPlayerData::Instance()->ClearQZExchangeGiftRes();
  CPlayerData::Instance()->SetQZExchangeGiftRes(result);
  if (result.state >= 1) ApplyExchange(result, true);
}

void RequestNotReadEmailResult(int ok, int count) {
  if (!MainInterfaceIsShown()) return;
  if (ok == 1 && count > 0) {
    Reach(MainUi().SetEmail, true, count);
  } else {
    Reach(MainUi().SetEmail, false, 0);
  }
}

void ChangeNicknameResult(int, const std::string&, int) {}

void ExitGame() {
  if (HubIsUp()) Reach(GetHostAnswerTargets().hub.ExitGame);
}

void GetExchangeFareResult(int ok, long long value) {
  if (!MainInterfaceIsShown() || ok != 1) return;
  CPlayerData* player = CPlayerData::Instance();
  _QZPlayerScoreInfo wallet = player->GetQZPlayerScoreInfo();
  wallet.prize = value;
  player->SetQZPlayerScoreInfo(wallet);
  Reach(MainUi().SetGem, value);
  Reach(GetHostAnswerTargets().hub.ExchangeFareSuccess);
}

void ShareResult(int ok) {
  if (ok != 1) return;
  switch (CPlayerData::Instance()->GetModuelTag()) {
    case 0:
      CSingleData::Instance()->AddPowerForShare();
      break;
    case 1:
      Reach(GetHostAnswerTargets().gameServer.GetShareGold);
      break;
    default:
      break;
  }
}

void GetPlayDataResult(int, const std::string& data) {
  CSavePlayData::Instance()->HandleDataFromServer(data);
}

void GetTreasureServerIp(const std::string& address) {
  Reach(GetHostAnswerTargets().seizeTreasure.SetTreasureServerIp, address);
}

void SetStartGameTag(const std::string& tag) { CStateMachine::Instance()->SetStartGameTag(tag); }

void GetGoldRankResult(_GoldRank row, int ok, int myRank, long long myScore, int index, int total) {
  auto& t = GetHostAnswerTargets().treasureRank;
  AddRankRow({t.SetGoldRankToList, t.ClearGoldRankList, t.SetMyGoldRank, t.SetMyGoldNumb,
              t.SetGoldRankSuccess},
             row, ok, myRank, myScore, index, total);
}

void GetExperienceRankResult(_ExperienceRank row, int ok, int myRank, long long myScore, int index,
                             int total) {
  auto& t = GetHostAnswerTargets().treasureRank;
  AddRankRow({t.SetExperienceRankToList, t.ClearExperienceRankList, t.SetMyExperienceRank,
              t.SetMyExperienceNumb, t.SetExperiRankSuccess},
             row, ok, myRank, myScore, index, total);
}

void GetEmptyRank(int, int, int, long long) {
  if (HubIsUp()) Reach(GetHostAnswerTargets().hub.EndBeingLoading);
}

void GetKoShopResult(int, const std::string& url) {
  CPlayerData::Instance()->SetKoShopUrl(url);
  CStateMachine::Instance()->SetIsGetKoShopUrl(true);
}

void GetTurntableAward(_QZLuckDrawRes result) {
  auto& wheel = GetHostAnswerTargets().turntable;
  Reach(wheel.SetTurntableAwardInfo, result);
  Reach(wheel.SetAlreadyGetAward, true);
}

void GetCellBindResult(int ok) {
  auto& wheel = GetHostAnswerTargets().turntable;
  if (ok == 1) Reach(wheel.SetIsBindCellPhoneNumber, true);
  Reach(wheel.SetAlreadGetBindCell, true);
}

void GetUplineResult(const std::string& upline) {
  CPlayerData::Instance()->SetUpline(upline);
  CPlayerData::Instance()->SetUplineSt(true);
}

void GetQZRoom(_QZRoom room, int index, int total, int flag) {
  if (!MainInterfaceIsShown()) return;
  CMatchData* match = CMatchData::Instance();
  match->SetRoomInfoToList(room);
  if (total == 0) {
    match->ClearRoomInfoList();
    match->ClearSecondRoomInfoList();
    CStateMachine::Instance()->SetAddMatchAreaSt(true);
    return;
  }
  if (index != total) return;
  // Readers only ever see the published list, so a half-received batch never shows.
  std::vector<_QZRoom> collected;
  match->GetRoomInfoFromList(&collected);
  match->ClearSecondRoomInfoList();
  match->SetSecondRoomInfoToList(collected);
  if (flag == 0 && !collected.empty()) CStateMachine::Instance()->SetAddMatchAreaSt(true);
}

void ResultOfGetTurntableInfo(int, _QZLuckyInfoItem item, int level, int, int last) {
  auto& wheel = GetHostAnswerTargets().turntable;
  item.index = g_sectorCounter;
  Reach(wheel.SetLuckyTurntableInfoToList, item);
  if (g_sectorCounter != 7) {
    ++g_sectorCounter;
    return;
  }
  std::vector<_QZLuckyInfoItem> prizes;
  Reach(wheel.GetLuckyTurntableInfoFromList, prizes);
  Reach(wheel.SetTurntableListToMap, level, prizes);
  Reach(wheel.ClearLuckyTurntableInfoList);
  g_sectorCounter = 0;
  if (last == 1) Reach(wheel.SetAlreadGetTurntableInfo, true);
}

int GetTurntableSectorCounter() { return g_sectorCounter; }

void ResetTurntableSectorCounter() { g_sectorCounter = 0; }
