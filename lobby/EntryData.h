#pragma once
// CEntryData: the tool choice of the level entry popup and the layout "plist/entry.plist".
//
// The popup (CEntry) marks the pre-level tools chosen for the coming attempt; its owner (the
// hub, or the play scene) moves the gold, turns the choice into a purchase key and price, and
// hands the start counts to the level. Everything is cleared when the singleton is made and
// each time an entry popup enters the scene. Game thread only.
#include <string>

#include "ui/FatherPlistData.h"

// The tool kinds of the level layouts' tool lists.
enum _TOOL_TYPE {
  ToolRealignment = 1,
  ToolHammer = 2,
  ToolMagicWand = 3,
};

class CEntryData : public CFatherPlistData {
 public:
  static CEntryData* Instance();

  // Gold a pre-level tool costs: 4000 realignment, 4000 hammer, 5000 magic wand; 0 otherwise.
  static int GetToolPrice(int kind);

  // Back to nothing chosen, no latch, no start counts.
  void Clear();

  // Chosen for this attempt.
  void SetReExSt(bool v) { reChosen_ = v; }
  bool GetReExSt() const { return reChosen_; }
  void SetHmExSt(bool v) { hmChosen_ = v; }
  bool GetHmExSt() const { return hmChosen_; }
  void SetMwExSt(bool v) { mwChosen_ = v; }
  bool GetMwExSt() const { return mwChosen_; }
  bool IsChosen(int kind) const;
  // "Begin" has been accepted once; later presses are ignored until the popup opens again.
  void SetClickEntrySt(bool v) { clickEntry_ = v; }
  bool GetClickEntrySt() const { return clickEntry_; }
  // Tools the attempt starts with (0 or 1 each).
  void SetReNumb(int n) { reNumb_ = n; }
  int GetReNumb() const { return reNumb_; }
  void SetHmNumb(int n) { hmNumb_ = n; }
  int GetHmNumb() const { return hmNumb_; }
  void SetMwNumb(int n) { mwNumb_ = n; }
  int GetMwNumb() const { return mwNumb_; }

  // The count the entered level's layout gives of a tool kind (0 when it gives none); a tool
  // with a count is free for that level.
  int GetToolNumbFromPlist(int kind) const;
  bool IsFreeTool(int kind) const { return GetToolNumbFromPlist(kind) != 0; }
  // Whether the player's gold paid for the chosen tool when it was chosen: every chosen tool
  // but a free one on a new level (that one is chosen by the popup and costs nothing).
  bool IsPaidWithGold(int kind) const;
  // The purchase key of the chosen tools that are not free ("temp_buy_" and "re", "hm", "mw"
  // joined by "_" in that order) with their summed price written to `price`; "" and `price`
  // untouched when there is nothing to pay for.
  std::string GetTempBuyToolsSelfparam(int& price) const;

 private:
  CEntryData();

  bool reChosen_ = false, hmChosen_ = false, mwChosen_ = false;
  bool clickEntry_ = false;
  int reNumb_ = 0, hmNumb_ = 0, mwNumb_ = 0;
};
