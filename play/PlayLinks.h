#pragma once
// What the play scene needs from the screens of other folders.
//
// The popups a level opens (the result panels, the entry popup with its pre-level tools, the
// stamina panel, the in-level tip panel and the share panel), the hub it goes back to and the
// game-server client live in app/, lobby/ and online/. The play scene creates, owns and closes
// those popups itself, but it makes them and talks to them through these slots. LinkPlayDefaults
// fills every empty slot with the screen the game has when a play scene starts; a test fills them
// with stand-ins first. A slot still empty is a logged no-op: a popup that cannot be made is not
// opened, a query answers 0, false or "", and the flow goes on as if the screen were absent, so
// the end of a level is still visible in the scene dump through the play scene's state.
//
// Tools are numbered as HandleToolEnum: 1 realignment, 2 hammer, 3 magic wand.
//
// Game thread only.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

class CCommonLayer;
namespace engine {
class Scene;
}

struct PlayLinks {
  // The hub scene (GameScene::createScene): where leaving a level goes.
  struct Hub {
    std::function<engine::Scene*()> createScene;
  } hub;

  // Each makes a new, initialised, engine-released popup, or null.
  struct Popups {
    std::function<CCommonLayer*()> FinishOne;                       // CFinishOne: tags 1, 2 next, 3 share
    std::function<CCommonLayer*()> FinishOneFail;                   // CFinishOneFail: tags 1 back, 2 retry
    std::function<CCommonLayer*()> Entry;                           // CEntry: 1 close, 2 start, 3 to 5 tools
    std::function<CCommonLayer*()> Power;                           // CPower: 1 close, 2 to 6
    std::function<CCommonLayer*()> Tip;                             // CTip::create (empty panel)
    std::function<CCommonLayer*(const std::string& path)> Share;    // CShare::create(path)
  } popups;

  // The level entry popup (CEntry) and its choice (CEntryData).
  struct Entry {
    std::function<int(int tool)> GetCarried;             // CEntryData::GetReNumb and its twins
    std::function<void(int tool, int n)> SetCarried;     // CEntryData::SetReNumb and its twins
    std::function<bool(int tool)> GetChosen;             // CEntryData::GetReExSt and its twins
    std::function<bool()> GetClickEntrySt;               // CEntryData::GetClickEntrySt
    std::function<void(bool)> SetClickEntrySt;           // CEntryData::SetClickEntrySt
    std::function<std::string(int& price)> GetTempBuyToolsSelfparam;  // CEntryData
    std::function<int()> GetSelectedGold;          // CEntryData: the gold the chosen tools took
    std::function<int()> GiveBackUngivenToolGold;  // CEntryData: gold back for tools the level gives
    std::function<void(CCommonLayer*, int tool)> Choose;  // CEntry::ExchangeRealignment(true), ...
    std::function<void(CCommonLayer*, int tool)> Drop;    // CEntry::RecoverReExchange, ...
  } entry;

  // The stamina panel (CPower, CPowerData).
  struct Power {
    std::function<void(CCommonLayer*)> updateBtStatus;
    std::function<void(CCommonLayer*, int kind)> DisplayRedHeartFly;  // 1 a +1 potion, 2 a +5
    std::function<void(bool)> SetUpdateCountDown;                      // CPowerData
    std::function<void(int before, int cost)> RecordPowerSpent;        // CPowerData
  } power;

  // The in-level tip panel (CTip, CTipData).
  struct Tip {
    std::function<void(int kind)> SetBuyTag;                   // 1 +5 steps, 2 to 4 the tools
    std::function<void(CCommonLayer*)> Add5StepTip;           // fills the +5-step offer
    std::function<void(CCommonLayer*, int)> SetCountDownLabel;
    std::function<void(CCommonLayer*)> HideCountDownLabel;    // CTip::getLabelCountDown hidden
    std::function<void(CCommonLayer*, int tool)> FillExchange;  // CTip::ExchangeRealignment, ...
    std::function<void(CCommonLayer*)> AddToolNumb;
    std::function<void(CCommonLayer*)> MinusToolNumb;
    std::function<int(int tool)> GetUnits;  // CTipData::GetReNumb and its twins
    std::function<int(int tool)> GetGems;   // CTipData::GetReGem and its twins
  } tip;

  // The share panel (CShare).
  struct Share {
    std::function<void(CCommonLayer*)> SetUI;
    std::function<void(CCommonLayer*)> CloseEffect;  // slides out and removes itself
  } share;

  // The game-server client (CGameServer).
  struct GameServer {
    std::function<void()> CloseConnect;
    std::function<void()> RetryConnectGameServer;
    std::function<void()> RetryMatch;
  } gameServer;
};

PlayLinks& GetPlayLinks();
// Links the screens the game has (the hub, every popup of a level and the game-server client)
// to every slot that is still empty. The play scene calls it as it starts.
void LinkPlayDefaults();

// Calls `slot` with `args` when it is filled and returns its answer; otherwise logs
// "<who> - not linked" and returns `fallback` (nothing for a void slot).
void LogPlayUnlinked(const char* who);

template <class R, class... Params, class... Args>
R AskPlayLink(const std::function<R(Params...)>& slot, const char* who, std::type_identity_t<R> fallback, Args&&... args) {
  if (slot) return slot(std::forward<Args>(args)...);
  LogPlayUnlinked(who);
  return fallback;
}

template <class... Params, class... Args>
void CallPlayLink(const std::function<void(Params...)>& slot, const char* who, Args&&... args) {
  if (slot) {
    slot(std::forward<Args>(args)...);
    return;
  }
  LogPlayUnlinked(who);
}
