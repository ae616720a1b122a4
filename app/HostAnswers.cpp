#include "app/HostAnswers.h"

#include "app/HostBridge.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/SavePlayData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "engine/base/Log.h"

namespace {

bool HubIsUp() { return CStateMachine::Instance()->GetGameSceneSt(); }
bool MainInterfaceIsShown() { return HubIsUp() && CStateMachine::Instance()->IsMainInterface(); }

// Calls a target slot when it is filled.
template <class Fn, class... Args>
void Reach(const Fn& fn, Args&&... args) {
  if (fn) fn(std::forward<Args>(args)...);
}

HostAnswerTargets::MainInterface& MainUi() { return GetHostAnswerTargets().mainInterface; }

// Logs the first record a full list drops; `told` goes down again when the list takes one.
void TellDropped(bool& told, const char* what) {
  if (told) return;
  told = true;
  engine::log("HostAnswers: more than %zu %s in one batch; the rest is dropped", kHostBatchLimit, what);
}

void AddRankRow(RankBoardAnswers& board, const char* what, const _GoldRank& row, int ok, int myRank,
                long long myScore, int index, int total) {
  if (board.rows.size() < kHostBatchLimit) {
    board.rows.push_back(row);
    board.toldFull = false;
  } else {
    TellDropped(board.toldFull, what);
  }
  // An empty list, or a failed one, is complete too: the leaderboard shows nobody instead of
  // waiting under its loading box for ever.
  if (total == 0 || (index == total && ok == 0)) {
    board.rows.clear();
    board.myRank = 0;
    board.myScore = 0;
    board.success = true;
    return;
  }
  if (index != total) return;
  if (ok == 1) {
    board.myRank = myRank;
    board.myScore = myScore;
    board.success = true;
  }
}

// The host's rooms in CMatchData's collecting list, at most: exact after a look at the list,
// one more for every room appended since. The room screens empty that list themselves, so once
// the count reaches the limit the list is looked at again before a room is dropped; after a
// look that found it full, rooms are dropped without looking until a batch ends or a new one
// begins (index 1), so a batch that floods costs one look, not one per room.
struct RoomBatch {
  size_t collectedAtMost = 0;
  bool full = false;
  bool told = false;
};
RoomBatch g_rooms;

void ForgetRoomBatch() { g_rooms = RoomBatch{}; }

// False when the room must be dropped: the collecting list already holds kHostBatchLimit rooms.
bool RoomFits(int index) {
  if (index == 1) g_rooms.full = false;
  if (!g_rooms.full && g_rooms.collectedAtMost >= kHostBatchLimit) {
    std::vector<_QZRoom> collected;
    CMatchData::Instance()->GetRoomInfoFromList(&collected);
    g_rooms.collectedAtMost = collected.size();
    g_rooms.full = collected.size() >= kHostBatchLimit;
  }
  if (!g_rooms.full) return true;
  TellDropped(g_rooms.told, "rooms");
  return false;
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
  ForgetRoomBatch();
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
  SeizeTreasureAnswers& treasure = GetHostAnswerStores().seizeTreasure;
  if (!ParseHostAndPort(address, treasure.ip, treasure.port)) {
    engine::log("GetTreasureServerIp() \"%.64s\" is not an address and a port; ignored", address.c_str());
  }
}

void SetStartGameTag(const std::string& tag) { CStateMachine::Instance()->SetStartGameTag(tag); }

void GetGoldRankResult(_GoldRank row, int ok, int myRank, long long myScore, int index, int total) {
  AddRankRow(GetHostAnswerStores().treasureRank.gold, "gold leaderboard rows", row, ok, myRank, myScore, index,
             total);
}

void GetExperienceRankResult(_ExperienceRank row, int ok, int myRank, long long myScore, int index,
                             int total) {
  AddRankRow(GetHostAnswerStores().treasureRank.experience, "experience leaderboard rows", row, ok, myRank,
             myScore, index, total);
}

void GetEmptyRank(int, int, int, long long) {
  if (HubIsUp()) Reach(GetHostAnswerTargets().hub.EndBeingLoading);
}

void GetKoShopResult(int, const std::string& url) {
  CPlayerData::Instance()->SetKoShopUrl(url);
  CStateMachine::Instance()->SetIsGetKoShopUrl(true);
}

void GetTurntableAward(_QZLuckDrawRes result) {
  TurntableAnswers& wheel = GetHostAnswerStores().turntable;
  wheel.award = result;
  wheel.awardArrived = true;
}

void GetCellBindResult(int ok) {
  TurntableAnswers& wheel = GetHostAnswerStores().turntable;
  if (ok == 1) wheel.phoneBound = true;
  wheel.bindAnswered = true;
}

void GetUplineResult(const std::string& upline) {
  CPlayerData::Instance()->SetUpline(upline);
  CPlayerData::Instance()->SetUplineSt(true);
}

void GetQZRoom(_QZRoom room, int index, int total, int flag) {
  if (!MainInterfaceIsShown()) return;
  CMatchData* match = CMatchData::Instance();
  if (RoomFits(index)) {
    match->SetRoomInfoToList(room);
    ++g_rooms.collectedAtMost;
    g_rooms.told = false;
  }
  if (total == 0) {
    match->ClearRoomInfoList();
    match->ClearSecondRoomInfoList();
    ForgetRoomBatch();
    CStateMachine::Instance()->SetAddMatchAreaSt(true);
    return;
  }
  if (index != total) return;
  // Readers only ever see the published list, so a half-received batch never shows.
  std::vector<_QZRoom> collected;
  match->GetRoomInfoFromList(&collected);
  g_rooms.collectedAtMost = collected.size();
  g_rooms.full = false;
  match->ClearSecondRoomInfoList();
  match->SetSecondRoomInfoToList(collected);
  if (flag == 0 && !collected.empty()) CStateMachine::Instance()->SetAddMatchAreaSt(true);
}

void ResultOfGetTurntableInfo(int, _QZLuckyInfoItem item, int level, int, int last) {
  TurntableAnswers& wheel = GetHostAnswerStores().turntable;
  item.index = wheel.sectorCounter;
  wheel.collecting.push_back(item);
  if (wheel.sectorCounter != 7) {
    ++wheel.sectorCounter;
    return;
  }
  // A level keeps the first wheel it was sent.
  if (wheel.levels.count(level) || wheel.levels.size() < kHostBatchLimit) {
    wheel.levels.emplace(level, wheel.collecting);
    wheel.toldLevelsFull = false;
  } else {
    TellDropped(wheel.toldLevelsFull, "lucky-wheel levels");
  }
  wheel.collecting.clear();
  wheel.sectorCounter = 0;
  if (last == 1) wheel.allLevelsArrived = true;
}

int GetTurntableSectorCounter() { return GetHostAnswerStores().turntable.sectorCounter; }

void ResetHostAnswerStores() {
  GetHostAnswerStores() = HostAnswerStores{};
  ForgetRoomBatch();
}
