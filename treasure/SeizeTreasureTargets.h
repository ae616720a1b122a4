#pragma once
// Where the treasure server's replies and the picture downloads land beyond the lottery store:
// the hub scene and the seize-treasure screen.
//
// As with the game server (GameServerTargets.h), the client reaches the scenes through slots
// that each fills when it comes up and empties when it goes. The hub's loading box and its
// lost-connection prompt are the hub's slots of GameServerTargets, which both server clients
// share; these are the lottery's own. The screen's slots are filled while the screen exists, so
// a reply or a finished download that arrives after it closed only updates the store.
//
// Game thread only; nothing is locked.
#include <functional>

struct SeizeTreasureTargets {
  // GameScene, while a hub scene exists.
  struct Hub {
    std::function<void()> AddSeizeTreasure;  // opens the screen (once)
    std::function<void()> AddPromptForSeizeTreasureHaveLottery;   // the record's draw took place
    std::function<void()> AddPromptForRewardingOfRecordRunning;   // the record is being drawn
  } hub;

  // CSeizeTreasure, while the screen exists. Each view step ends the loading box first.
  struct Screen {
    std::function<void()> AddShop;
    std::function<void()> AddFormula;
    std::function<void()> AddShopDetail;
    std::function<void()> HandleBuyTreasure;
    std::function<void()> AddRecordRunningTableView;
    std::function<void()> AddRecordEndTableView;
    std::function<void()> AddLookupNumbOfRecordRunningTableView;
    std::function<void()> AddLookupNumbOfRecordEndTableView;
    std::function<void()> AddPastLottery;
    std::function<void()> AddPastLotteryDetail;
  } screen;
};

// The one set of targets of the process.
SeizeTreasureTargets& GetSeizeTreasureTargets();

// Calls a slot when it is filled.
template <class Fn>
void ReachSlot(const Fn& fn) {
  if (fn) fn();
}
