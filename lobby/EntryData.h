#pragma once
// CEntryData: the level entry popup's layout ("plist/entry.plist") and its tool choice.
//
// Before a level the player may take three tools along (realignment, hammer, magic wand) for
// gold. The choice outlives the popup: the flags and start counts are cleared each time an
// entry popup opens, set by free tools and by the player's clicks, read by the owner at
// "begin" and on close, and the start counts are read again by the level that follows (they are
// spent before the player's stored tools).
//
// A tool is free on a level whose layout gives it (MatrixData::getTempTool of the entered
// level). Free tools are never paid for: on a new level they come preselected; on a replay they
// are not preselected, and one the player selects anyway is not given by the level either, so
// its gold goes back (GiveBackUngivenToolGold). Game thread only.
#include <array>
#include <cstddef>
#include <string>

#include "ui/FatherPlistData.h"

// The tool kinds, numbered as in the level layouts' tool lists.
enum _TOOL_TYPE {
  TOOL_REALIGNMENT = 1,
  TOOL_HAMMER = 2,
  TOOL_MAGIC_WAND = 3,
};

// One pre-level tool.
struct _EntryToolStr {
  _TOOL_TYPE kind;
  const char* button;   // control-button entry of the layout
  int tag;              // what the button reports
  const char* picture;  // sprite entry of the layout, held by the button
  int price;            // gold
  int unlockLv;         // the first level that offers it
  const char* keyPart;  // its part of the purchase key
};

class CEntryData : public CFatherPlistData {
 public:
  // A new level costs 5 stamina, a replay 3.
  static constexpr int kNewLevelPower = 5;
  static constexpr int kReplayPower = 3;

  static CEntryData* Instance();

  // The three tools in their order on the popup (realignment, hammer, magic wand).
  static const std::array<_EntryToolStr, 3>& Tools();
  // The tool of a kind; the realignment for anything else.
  static const _EntryToolStr& Tool(_TOOL_TYPE kind);
  // The stamina the entered level costs: 5 when it is new, else 3.
  static int GetPowerCostOfEnteredLv();

  // Selected flags.
  void SetReExSt(bool v) { SetExSt(TOOL_REALIGNMENT, v); }
  bool GetReExSt() const { return GetExSt(TOOL_REALIGNMENT); }
  void SetHmExSt(bool v) { SetExSt(TOOL_HAMMER, v); }
  bool GetHmExSt() const { return GetExSt(TOOL_HAMMER); }
  void SetMwExSt(bool v) { SetExSt(TOOL_MAGIC_WAND, v); }
  bool GetMwExSt() const { return GetExSt(TOOL_MAGIC_WAND); }
  void SetExSt(_TOOL_TYPE kind, bool v) { selected_[Index(kind)] = v; }
  bool GetExSt(_TOOL_TYPE kind) const { return selected_[Index(kind)]; }
  // "begin" has been accepted once; later presses are ignored until the popup opens again.
  void SetClickEntrySt(bool v) { clickEntry_ = v; }
  bool GetClickEntrySt() const { return clickEntry_; }
  // Start counts: tools the attempt starts with (0 or 1 each).
  void SetReNumb(int n) { SetToolNumb(TOOL_REALIGNMENT, n); }
  int GetReNumb() const { return GetToolNumb(TOOL_REALIGNMENT); }
  void SetHmNumb(int n) { SetToolNumb(TOOL_HAMMER, n); }
  int GetHmNumb() const { return GetToolNumb(TOOL_HAMMER); }
  void SetMwNumb(int n) { SetToolNumb(TOOL_MAGIC_WAND, n); }
  int GetMwNumb() const { return GetToolNumb(TOOL_MAGIC_WAND); }
  void SetToolNumb(_TOOL_TYPE kind, int n) { startCount_[Index(kind)] = n; }
  int GetToolNumb(_TOOL_TYPE kind) const { return startCount_[Index(kind)]; }
  // Every flag, the latch and the start counts back to nothing.
  void ClearChoice();

  // The count the entered level's layout gives of a tool kind (0 when it gives none).
  int GetToolNumbFromPlist(int kind) const;
  int GetReFromPlist() const { return GetToolNumbFromPlist(TOOL_REALIGNMENT); }
  int GetHmFromPlist() const { return GetToolNumbFromPlist(TOOL_HAMMER); }
  int GetMwFromPlist() const { return GetToolNumbFromPlist(TOOL_MAGIC_WAND); }
  bool IsFreeTool(_TOOL_TYPE kind) const { return GetToolNumbFromPlist(kind) != 0; }

  // The purchase key of the selected tools that are not free ("temp_buy_" and their key parts
  // joined by "_" in the order re, hm, mw) with their summed gold price written to `price`;
  // "" (and `price` left alone) when nothing is to be paid.
  std::string GetTempBuyToolsSelfparam(int& price) const;
  // The gold the player's selections took from the wallet: the price of every selected tool
  // except those a new level gives free (they come preselected and cost nothing). What closing
  // the popup gives back.
  int GetSelectedGold() const;
  // On a replay, the gold of every selected tool that the level gives free (so left out of the
  // purchase) goes back to the player's wallet and the tool is deselected; returns the gold
  // given back. Call once the level starts. Nothing on a new level, where free tools come
  // preselected and cost nothing.
  int GiveBackUngivenToolGold();

 private:
  CEntryData();
  // A kind's place in the arrays; anything unknown counts as the realignment.
  static size_t Index(_TOOL_TYPE kind) { return kind >= TOOL_REALIGNMENT && kind <= TOOL_MAGIC_WAND ? kind - 1 : 0; }
  // A selected tool the player paid gold for (not one a new level gave).
  bool SelectedWithGold(const _EntryToolStr& t, bool newLevel) const { return GetExSt(t.kind) && !(newLevel && IsFreeTool(t.kind)); }

  std::array<bool, 3> selected_{};
  bool clickEntry_ = false;
  std::array<int, 3> startCount_{};
};
