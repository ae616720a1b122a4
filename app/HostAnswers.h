#pragma once
// What the game does with the host's answers.
//
// Each native of HostNatives.cpp turns its Java arguments into plain values or a host record
// and hands them, on the game thread, to the handler of the same name below. A handler writes
// the data stores, raises a flag that a per-frame timer of the current scene polls, or calls
// into the live hub or play scene. Nothing answers the host.
//
// The hub and play scenes, the hub's main interface and the stores of the lucky wheel, the
// treasure lottery and its leaderboard live in layers above this one, so the handlers reach
// them through HostAnswerTargets: each of those fills its slots when it comes up and empties
// them when it goes. An empty slot drops that part of the answer, as an absent screen would.
//
// Game thread only; nothing is locked.
//
// Sections: 1. targets beyond the shell's stores; 2. handlers; 3. the wheel's sector counter.
#include <functional>
#include <string>
#include <vector>

#include "data/Records.h"

// ---------------------------------------------------------------------------------------------
// 1. Targets beyond the shell's stores

struct HostAnswerTargets {
  // The hub scene (game_scene), set while a hub scene exists.
  struct Hub {
    std::function<void()> LoginToScene;           // LoginToScene_wrap
    std::function<void()> EndBeingLoading;        // GameScene::EndBeingLoading
    std::function<void()> GS_AskPlayerScoreInfo;  // empty: AskPlayerScoreInfo is called directly
    std::function<void()> ExitGame;               // GameScene::ExitGame
    std::function<void()> ExchangeFareSuccess;    // GameScene::ExchangeFareSuccess
  } hub;

  // The play scene (play_game), set while a play scene exists.
  struct Play {
    std::function<void()> EndBeingLoading;  // PlayGame::EndBeingLoading
  } play;

  // The hub's main interface (g_pMainInterface), set while it exists.
  struct MainInterface {
    std::function<void(long long)> SetGoldNumb;
    std::function<void(int)> SetGemNumb;
    std::function<void(long long)> SetGem;
    std::function<void(bool, int)> SetEmail;
  } mainInterface;

  // The lucky wheel's store (CTurntableData).
  struct Turntable {
    std::function<void(const _QZLuckyInfoItem&)> SetLuckyTurntableInfoToList;
    std::function<void(std::vector<_QZLuckyInfoItem>&)> GetLuckyTurntableInfoFromList;
    std::function<void(int, const std::vector<_QZLuckyInfoItem>&)> SetTurntableListToMap;
    std::function<void()> ClearLuckyTurntableInfoList;
    std::function<void(bool)> SetAlreadGetTurntableInfo;
    std::function<void(const _QZLuckDrawRes&)> SetTurntableAwardInfo;
    std::function<void(bool)> SetAlreadyGetAward;
    std::function<void(bool)> SetIsBindCellPhoneNumber;
    std::function<void(bool)> SetAlreadGetBindCell;
  } turntable;

  // The treasure leaderboard's store (CTreasureRankData).
  struct TreasureRank {
    std::function<void(const _GoldRank&)> SetGoldRankToList;
    std::function<void()> ClearGoldRankList;
    std::function<void(int)> SetMyGoldRank;
    std::function<void(long long)> SetMyGoldNumb;
    std::function<void(bool)> SetGoldRankSuccess;
    std::function<void(const _ExperienceRank&)> SetExperienceRankToList;
    std::function<void()> ClearExperienceRankList;
    std::function<void(int)> SetMyExperienceRank;
    std::function<void(long long)> SetMyExperienceNumb;
    std::function<void(bool)> SetExperiRankSuccess;
  } treasureRank;

  // The treasure lottery's store (CSeizeTreasureData).
  struct SeizeTreasure {
    std::function<void(const std::string&)> SetTreasureServerIp;
  } seizeTreasure;

  // The game-server client (CGameServer).
  struct GameServer {
    std::function<void()> GetShareGold;
  } gameServer;
};

// The one set of targets of the process.
HostAnswerTargets& GetHostAnswerTargets();

// ---------------------------------------------------------------------------------------------
// 2. Handlers, one per native, in the order of the host's interface

void PayResult(const std::string& a, const std::string& b);  // nothing
void UpdateResult(int value);                                 // nothing
// Stores the login record; with the hub up, restarts its start-up chain.
void GetLoginInfo(_QZRegistLoginRes login);
// Stores the wallet and sets the login flag; with the main interface up, shows gold and gems.
void GetQZPlayerScoreInfo(_QZPlayerScoreInfo wallet);
// By state: 0 ends the loading box, above 0 updates the wallet and echoes the purchase key,
// below 0 nothing more; 0 and below end the pending purchase.
void GetBuyGoodsResult(_QZPlayerCostRes result);
// Empties both room lists and raises the room-list flag.
void GetEmptyRooms();
void TransRoomsEnd(int a, int b);  // nothing
// With the main interface up: stores the result; a state of 1 or more asks for the wallet.
void ReceiveResToGame(_QZReceiveRes result);
void GetQZExchangeToCoinRes(_QZExchangeToCoinRes result);
void GetQZExchangeGiftRes(_QZExchangeGiftRes result);
void RequestNotReadEmailResult(int ok, int count);
void ChangeNicknameResult(int a, const std::string& nickname, int b);  // nothing
void ExitGame();
void GetExchangeFareResult(int ok, long long value);
// A successful share: stamina for a single level, share gold for an online match.
void ShareResult(int ok);
void GetPlayDataResult(int unused, const std::string& data);
void GetTreasureServerIp(const std::string& address);  // "host:port"
void SetStartGameTag(const std::string& tag);
void GetGoldRankResult(_GoldRank row, int ok, int myRank, long long myScore, int index, int total);
void GetExperienceRankResult(_ExperienceRank row, int ok, int myRank, long long myScore, int index,
                             int total);
void GetEmptyRank(int a, int b, int c, long long d);  // with the hub up, ends its loading box
void GetKoShopResult(int unused, const std::string& url);
void GetTurntableAward(_QZLuckDrawRes result);
void GetCellBindResult(int ok);
void GetUplineResult(const std::string& upline);
// One room of a batch: rooms collect until index equals total, then the batch is published.
void GetQZRoom(_QZRoom room, int index, int total, int flag);
// One wheel prize: eight in a row make one VIP level's wheel.
void ResultOfGetTurntableInfo(int unused1, _QZLuckyInfoItem item, int level, int unused2, int last);

// ---------------------------------------------------------------------------------------------
// 3. The wheel's sector counter

// The sector the next prize takes, 0 to 7. It returns to 0 only after an eighth prize, so a
// host that sends seven prizes shifts the next level by one.
int GetTurntableSectorCounter();
void ResetTurntableSectorCounter();  // a new wheel is asked for (and tests)
