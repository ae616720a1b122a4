#pragma once
// CTurntableData: the lucky wheel's store: the prize lists the host sends per VIP level, the
// box and VIP level being looked at, the draw result and the won prize, and the flags that
// join the host's answers to the hub's three wheel pollers.
//
// The host's answers reach it through HostAnswerTargets (linked when the singleton is made).
// All flags and numbers start at false and 0. Game thread only.
#include <map>
#include <vector>

#include "data/Records.h"
#include "ui/FatherPlistData.h"

class CTurntableData : public CFatherPlistData {
 public:
  static CTurntableData* Instance();

  // The treasure boxes of the level road, and the order in which their wheels open: the box
  // that may be drawn after the stored "treasure_box_id" (0 gives 1, then 10, 20, 30, 40, 50,
  // 100); any other stored value gives 0, so no box.
  static int GetNextTreasureIdByAlreadyGetTreasureId(int alreadyGot);

  // Back to a fresh construction (tests).
  void Reset();

  // --- Prizes -----------------------------------------------------------------------------------
  // The working list: the batch being received, later a copy of the player's own VIP list.
  void SetLuckyTurntableInfoToList(const _QZLuckyInfoItem& item) { working_.push_back(item); }
  void SetLuckyTurntableInfoToList(const std::vector<_QZLuckyInfoItem>& items) { working_ = items; }
  void GetLuckyTurntableInfoFromList(std::vector<_QZLuckyInfoItem>& out) const { out = working_; }
  void ClearLuckyTurntableInfoList() { working_.clear(); }
  // The prize list of a VIP level; a level that has one keeps its first.
  void SetTurntableListToMap(int vip, const std::vector<_QZLuckyInfoItem>& items) { byVip_.emplace(vip, items); }
  std::vector<_QZLuckyInfoItem> GetTurntableListFromMap(int vip) const;
  void ClearTurntableListWithMap() { byVip_.clear(); }
  void SetAlreadGetTurntableInfo(bool v) { infoArrived_ = v; }  // every list has arrived
  bool GetAlreadGetTurntableInfo() const { return infoArrived_; }

  // --- What is looked at ------------------------------------------------------------------------
  void SetClickGameLv(int level) { boxLevel_ = level; }  // the box (1, 10, 20, 30, 40 or 50)
  int GetClickGameLv() const { return boxLevel_; }
  void SetClickVipLv(int vip) { vipTab_ = vip; }  // the VIP tab shown, 0 to 6
  int GetClickVipLv() const { return vipTab_; }

  // --- Phone binding and the draw ---------------------------------------------------------------
  void SetIsBindCellPhoneNumber(bool v) { phoneBound_ = phoneBound_ || v; }  // once bound, bound
  bool GetIsBindCellPhoneNumber() const { return phoneBound_; }
  void SetAlreadGetBindCell(bool v) { bindArrived_ = v; }
  bool GetAlreadGetBindCell() const { return bindArrived_; }
  void SetTurntableAwardInfo(const _QZLuckDrawRes& r) { award_ = r; }
  _QZLuckDrawRes GetTurntableAwardInfo() const { return award_; }
  void SetAlreadyGetAward(bool v) { awardArrived_ = v; }
  bool GetAlreadyGetAward() const { return awardArrived_; }

  // --- The won prize (written by the wheel when its spin ends) ----------------------------------
  // 4 while the wheel switches to the player's own VIP level before it draws.
  void SetAwardId(int id) { awardId_ = id; }
  int GetAwardId() const { return awardId_; }
  void SetRewardId(int id) { rewardId_ = id; }  // 1 gold, 2 gems
  int GetRewardId() const { return rewardId_; }
  void SetRewardNumb(int n) { rewardNumb_ = n; }
  int GetRewardNumb() const { return rewardNumb_; }
  // What opens once the wheel has closed, by the prize id: 0 the level entry popup (potions and
  // tools, ids 5 to 9), 1 the match rooms (gold, gems and the fee prize, ids 0 to 2), 2 the
  // seize-treasure connection (coupons, 3), 3 the web shop (tickets, 4).
  void SetAwardClass(int prizeId);
  int GetAwardClass() const { return awardClass_; }
  void SetStartTurntableSt(bool v) { spinning_ = v; }  // the wheel is spinning
  bool GetStartTurntableSt() const { return spinning_; }

  // --- Running flags of the hub's three wheel pollers -------------------------------------------
  void SetIsRunTurntableSchedule(bool v) { runInfoPoll_ = v; }
  bool GetIsRunTurntableSchedule() const { return runInfoPoll_; }
  void SetRunGetBinCellTimer(bool v) { runBindPoll_ = v; }
  bool GetRunGetBinCellTimer() const { return runBindPoll_; }
  void SetIsRunGetAwardSchedule(bool v) { runAwardPoll_ = v; }
  bool GetIsRunGetAwardSchedule() const { return runAwardPoll_; }

 private:
  CTurntableData();
  // Points the host's wheel answers at this store.
  void LinkHostAnswers();

  std::vector<_QZLuckyInfoItem> working_;
  std::map<int, std::vector<_QZLuckyInfoItem>> byVip_;
  bool infoArrived_ = false;
  int boxLevel_ = 0;
  int vipTab_ = 0;
  bool phoneBound_ = false;
  bool bindArrived_ = false;
  _QZLuckDrawRes award_;
  bool awardArrived_ = false;
  int awardId_ = 0;
  int rewardId_ = 0;
  int rewardNumb_ = 0;
  int awardClass_ = 0;
  bool spinning_ = false;
  bool runInfoPoll_ = false;
  bool runBindPoll_ = false;
  bool runAwardPoll_ = false;
};
