#pragma once
// What the game does with the host's answers.
//
// Each native of HostNatives.cpp turns its Java arguments into plain values or a host record
// and hands them, on the game thread, to the handler of the same name below. A handler writes
// the data stores, raises a flag that a per-frame timer of the current scene polls, or calls
// into the live hub or play scene. Nothing answers the host.
//
// The hub and play scenes, the hub's main interface and the game-server client live in layers
// above this one, and the handlers reach them through HostAnswerTargets: each of those fills
// its slots when it comes up and empties them when it goes. An empty slot drops that part of
// the answer, as an absent screen would. Only what acts on a screen or a connection goes
// through a slot: what the host answers for the wheel, the leaderboard and the lottery is kept
// in the process-wide records of HostAnswerStores.h, whatever is on screen.
//
// Game thread only; nothing is locked.
//
// Sections: 1. targets beyond the shell's stores; 2. handlers; 3. the wheel's sector counter.
#include <functional>
#include <string>
#include <vector>

#include "app/HostAnswerStores.h"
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
// Keeps the treasure server's "address:port" in the lottery's answers; a text that is not an
// address and a port from 1 to 65535 is logged and leaves the last good one.
void GetTreasureServerIp(const std::string& address);
void SetStartGameTag(const std::string& tag);
// One leaderboard row, kept whether or not the leaderboard is on screen; the row at index ==
// total completes the list, and so does an empty list (total 0) or a failed one (ok 0), empty.
void GetGoldRankResult(_GoldRank row, int ok, int myRank, long long myScore, int index, int total);
void GetExperienceRankResult(_ExperienceRank row, int ok, int myRank, long long myScore, int index,
                             int total);
void GetEmptyRank(int a, int b, int c, long long d);  // with the hub up, ends its loading box
void GetKoShopResult(int unused, const std::string& url);
// The wheel's draw and phone-binding answers, kept in the wheel's answers.
void GetTurntableAward(_QZLuckDrawRes result);
void GetCellBindResult(int ok);
void GetUplineResult(const std::string& upline);
// One room of a batch, with the main interface up: rooms collect until index equals total,
// then the batch is published. A batch leaves at most kHostBatchLimit rooms in the collecting
// list; the rest is dropped.
void GetQZRoom(_QZRoom room, int index, int total, int flag);
// One wheel prize: eight in a row make one VIP level's wheel, kept under its level (at most
// kHostBatchLimit levels).
void ResultOfGetTurntableInfo(int unused1, _QZLuckyInfoItem item, int level, int unused2, int last);

// ---------------------------------------------------------------------------------------------
// 3. The wheel's sector counter

// The sector the next prize takes, 0 to 7. It returns to 0 only after an eighth prize, so a
// host that sends seven prizes shifts the next level by one.
int GetTurntableSectorCounter();
// Every answer store empty and the sector counter at 0, as at the start of the process (tests).
void ResetHostAnswerStores();
