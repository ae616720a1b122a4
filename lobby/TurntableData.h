#pragma once
// CTurntableData: the lucky wheel's store and rules.
//
// The level road's six treasure boxes (levels 1, 10, 20, 30, 40, 50) each open a wheel of eight
// prizes per VIP level. The host sends the prizes, answers whether the player's phone is bound
// and makes the draw; what it sent lives in the process-wide host answers (HostAnswerStores.h),
// which this store reads and writes, so an answer that lands before the popup is up is not lost.
// Beside them it keeps what the popup and the hub's three wheel pollers share: the box and VIP
// tab being looked at, the drawn sector and the won prize, the spinning flag and the pollers'
// running flags; the sector geometry of the popup; and the prize rules (picture, amount text,
// what is credited, where the prize flies, what opens afterwards).
//
// Process-wide (Instance, made on first use, never freed). All flags and numbers start at false
// and 0. Game thread only.
//
// Sections: 1. prizes from the host; 2. what is looked at; 3. binding and draw; 4. the won
// prize; 5. pollers; 6. geometry; 7. prize rules.
#include <map>
#include <string>
#include <vector>

#include "data/Records.h"
#include "engine/base/Types.h"
#include "ui/FatherPlistData.h"

class CTurntableData : public CFatherPlistData {
 public:
  static constexpr int kSectors = 8;      // sectors 0 to 7
  static constexpr int kHighestVip = 6;   // VIP tabs 0 to 6

  static CTurntableData* Instance();

  // Run each time a popup is initialised: reads the layout's texts again, caches the visible
  // rectangle and fills the geometry (a value already there stays).
  void init();
  // Back to a fresh construction, the host's wheel answers included (tests).
  void Reset();

  // --- 1. Prizes from the host ----------------------------------------------------------------
  // The working list: the batch being received; once the popup is open, a copy of the player's
  // own VIP list, in which the drawn prize is looked up.
  void SetLuckyTurntableInfoToList(const _QZLuckyInfoItem& item);
  void SetLuckyTurntableInfoToList(const std::vector<_QZLuckyInfoItem>& items);
  void GetLuckyTurntableInfoFromList(std::vector<_QZLuckyInfoItem>& out) const;
  void ClearLuckyTurntableInfoList();
  // The prize list of a VIP level; a level that has one keeps its first. An unknown level has
  // an empty list.
  void SetTurntableListToMap(int vip, const std::vector<_QZLuckyInfoItem>& items);
  std::vector<_QZLuckyInfoItem> GetTurntableListFromMap(int vip) const;
  void ClearTurntableListWithMap();
  void SetAlreadGetTurntableInfo(bool arrived);  // every list of the box has arrived
  bool GetAlreadGetTurntableInfo() const;

  // --- 2. What is looked at -------------------------------------------------------------------
  void SetClickGameLv(int level) { boxLevel_ = level; }  // the box: 1, 10, 20, 30, 40 or 50
  int GetClickGameLv() const { return boxLevel_; }
  void SetClickVipLv(int vip) { vipTab_ = vip; }  // the VIP tab shown, 0 to 6
  int GetClickVipLv() const { return vipTab_; }

  // --- 3. Phone binding and the draw ----------------------------------------------------------
  void SetIsBindCellPhoneNumber(bool bound);  // once bound, bound
  bool GetIsBindCellPhoneNumber() const;
  void SetAlreadGetBindCell(bool arrived);
  bool GetAlreadGetBindCell() const;
  void SetTurntableAwardInfo(const _QZLuckDrawRes& draw);
  _QZLuckDrawRes GetTurntableAwardInfo() const;
  void SetAlreadyGetAward(bool arrived);
  bool GetAlreadyGetAward() const;
  // Whether a draw answer may spin the wheel: drawn (state 1), a sector 0 to 7, and a player
  // whose VIP level has a tab (0 to 6). Anything else counts as a refused draw.
  static bool IsGrantedDraw(const _QZLuckDrawRes& draw, int playerVip);

  // --- 4. The won prize (written by the popup when its spin ends) -----------------------------
  void SetLuckyTurntableRewardId(int sector) { drawnSector_ = sector; }  // the drawn sector
  int GetLuckyTurntableRewardId() const { return drawnSector_; }
  void SetAwardId(int id) { awardId_ = id; }  // 4 while the wheel turns to the player's own tab
  int GetAwardId() const { return awardId_; }
  void SetRewardId(int id) { rewardId_ = id; }  // the prize id (section 7)
  int GetRewardId() const { return rewardId_; }
  void SetRewardNumb(int amount) { rewardNumb_ = amount; }
  int GetRewardNumb() const { return rewardNumb_; }
  // What opens once the wheel has closed, from the prize id: 0 the level entry popup (ids 5 to
  // 9), 1 the match rooms (0 to 2, and any unknown id), 2 the seize-treasure connection (3),
  // 3 the web shop (4).
  void SetAwardClass(int prizeId);
  int GetAwardClass() const { return awardClass_; }
  void SetStartTurntableSt(bool spinning) { spinning_ = spinning; }
  bool GetStartTurntableSt() const { return spinning_; }

  // --- 5. Running flags of the hub's three wheel pollers --------------------------------------
  void SetIsRunTurntableSchedule(bool v) { runInfoPoll_ = v; }
  bool GetIsRunTurntableSchedule() const { return runInfoPoll_; }
  void SetRunGetBinCellTimer(bool v) { runBindPoll_ = v; }
  bool GetRunGetBinCellTimer() const { return runBindPoll_; }
  void SetIsRunGetAwardSchedule(bool v) { runAwardPoll_ = v; }
  bool GetIsRunGetAwardSchedule() const { return runAwardPoll_; }

  // --- 6. Geometry ----------------------------------------------------------------------------
  // Sector to the centre of its prize picture and of its amount text, in points from the
  // wheel's centre; sector to its turn in degrees, clockwise.
  const std::map<int, engine::Vec2>& GetAwardPos() const { return awardPos_; }
  const std::map<int, engine::Vec2>& GetAwardNumbPos() const { return awardNumbPos_; }
  const std::map<int, float>& GetAwardAngle() const { return awardAngle_; }
  // VIP level (0 to 7) to the hook's place, a ratio of the visible rectangle from its top-left.
  const std::map<int, engine::Vec2>& GetHookPosByVipLevel() const { return hookPos_; }

  // --- 7. Prize rules -------------------------------------------------------------------------
  // The host's prize type as a prize id: 1 gold, 0 gems, 11 coupon, 998 ticket, else the fee
  // prize (host type -> id: 1 -> 1, 0 -> 2, 11 -> 3, 998 -> 4, other -> 0). Ids 5 to 9 (potions
  // and tools) have no host type.
  static int GetAwardIdByAwardType(int type);
  // The picture of a prize id for an amount; "" when there is none (a negative amount, a fee
  // prize of 0, an unknown id).
  static std::string GetAwardImage(int prizeId, int amount);
  // Where the won prize flies, in scene coordinates: the gold or gem counter of the hub's top
  // bar, the potions, the tools, or the top-left corner for everything else.
  engine::Vec2 GetAwardFlyToPosByItemId(int prizeId) const;
  // The amount as shown: "%d" up to 9999; above, tens of thousands through the layout texts
  // "award_numb_1" (a whole number of them) or "award_numb_2" (a fraction).
  std::string GetDisplayNumbStr(int amount) const;
  // The box that may be drawn after the stored "treasure_box_id": 0 gives 1, then 10, 20, 30,
  // 40, 50, and 50 gives 100 (every box); any other value gives 0 (no box).
  static int GetNextTreasureIdByAlreadyGetTreasureId(int alreadyGot);
  // The layout's text for `key` ("vip0", "award_numb_1", "award_numb_2"); "" when absent.
  std::string GetLayoutText(const std::string& key) const;

 private:
  CTurntableData();

  int boxLevel_ = 0;
  int vipTab_ = 0;
  int drawnSector_ = 0;
  int awardId_ = 0;
  int rewardId_ = 0;
  int rewardNumb_ = 0;
  int awardClass_ = 0;
  bool spinning_ = false;
  bool runInfoPoll_ = false;
  bool runBindPoll_ = false;
  bool runAwardPoll_ = false;

  std::map<int, engine::Vec2> awardPos_;
  std::map<int, engine::Vec2> awardNumbPos_;
  std::map<int, float> awardAngle_;
  std::map<int, engine::Vec2> hookPos_;
  engine::Vec2 visibleOrigin_;
  engine::Size visibleSize_;
};
