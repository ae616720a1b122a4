#pragma once
// What the lobby's screens need from the scene roots and the level's display above them.
//
// The level road, the entry popup, the result popups and the lucky wheel call into the hub
// (GameScene) and the single-level display (CSingleUI), which live in folders of their own. Each of those fills its
// slots here when it comes up and empties them when it goes. An empty slot is a logged no-op,
// as a call into an absent screen would be.
//
// Game thread only.
#include <cstdint>
#include <functional>
#include <utility>

struct LobbyLinks {
  // GameScene, while a hub scene exists.
  struct Hub {
    std::function<void()> StartUiWithTag;        // open the sub-screen on top of the start-tag stack
    std::function<void()> DeleteLoginBg;         // take the login background away
    std::function<void()> AddEntry;              // open the level entry popup for the entered level
    std::function<void(int)> OpenTreasureBox;    // open the lucky wheel of a box level
    std::function<void()> EnterPlayGame;         // leave the hub for the play scene
    std::function<void()> GetTurntableAwardCommonInterface;  // ask the host to draw the open wheel's box
  } hub;

  // CSingleUI, while a single-player level's display exists.
  struct SingleUi {
    std::function<void(int, int)> ChangeToolTagSpriteFrame;  // (tool 1 to 3, lit)
    std::function<void(int, int)> SetToolNumb;               // (tool 1 to 3, count)
  } singleUi;
};

LobbyLinks& GetLobbyLinks();

// The log line of a call into an empty slot.
void LogUnlinked(const char* who);

// Calls `slot` with `args` when it is filled; otherwise logs "<who> - not linked".
template <class F, class... Args>
void CallLink(const F& slot, const char* who, Args&&... args) {
  if (slot) {
    slot(std::forward<Args>(args)...);
    return;
  }
  LogUnlinked(who);
}
