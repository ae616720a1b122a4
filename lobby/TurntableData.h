#pragma once
// CTurntableData: the lucky wheel's store: the prize lists the host sends per VIP level, the
// box and VIP level being looked at, the draw result and the won prize, and the flags that
// join the host's answers to the hub's three wheel pollers.
//
// What the host answered (the prize lists, the draw, the phone binding) stays in the process-wide
// answer records of HostAnswerStores, which the host's handlers write whatever is on screen;
// this store reads and clears them there. All flags and numbers start at false and 0. Game
// thread only.
#include <map>
#include <vector>

#include "app/HostAnswerStores.h"
#include "data/Records.h"
#include "ui/FatherPlistData.h"

class CTurntableData : public CFatherPlistData {
 public:
  static CTurntableData* Instance();

  // The treasure boxes of the level road, and the order in which their wheels open: the box
  // that may be drawn after the stored "treasure_box_id" (0 gives 1, then 10, 20, 30, 40, 50,
  // 100); any other stored value gives 0, so no box.
  static int GetNextTreasureIdByAlreadyGetTreasureId(int alreadyGot);

  // Back to a fresh construction, the host's wheel answers too (tests).
  void Reset();

  // --- Prizes (the host's answers) -------------------------------------------------------------
  // The working list: the batch being received, later a copy of the player's own VIP list.
  void SetLuckyTurntableInfoToList(const _QZLuckyInfoItem& item) { Answers().collecting.push_back(item); }
  void SetLuckyTurntableInfoToList(const std::vector<_QZLuckyInfoItem>& items) { Answers().collecting = items; }
  void GetLuckyTurntableInfoFromList(std::vector<_QZLuckyInfoItem>& out) const { out = Answers().collecting; }
  void ClearLuckyTurntableInfoList() { Answers().collecting.clear(); }
  // The prize list of a VIP level; a level that has one keeps its first.
  void SetTurntableListToMap(int vip, const std::vector<_QZLuckyInfoItem>& items) { Answers().levels.emplace(vip, items); }
  std::vector<_QZLuckyInfoItem> GetTurntableListFromMap(int vip) const;
  void ClearTurntableListWithMap() { Answers().levels.clear(); }
  void SetAlreadGetTurntableInfo(bool v) { Answers().allLevelsArrived = v; }  // every list has arrived
  bool GetAlreadGetTurntableInfo() const { return Answers().allLevelsArrived; }

  // --- What is looked at ------------------------------------------------------------------------
  void SetClickGameLv(int level) { boxLevel_ = level; }  // the box (1, 10, 20, 30, 40 or 50)
  int GetClickGameLv() const { return boxLevel_; }
  void SetClickVipLv(int vip) { vipTab_ = vip; }  // the VIP tab shown, 0 to 6
  int GetClickVipLv() const { return vipTab_; }

  // --- Phone binding and the draw (the host's answers) ------------------------------------------
  void SetIsBindCellPhoneNumber(bool v) { Answers().phoneBound = Answers().phoneBound || v; }  // once bound, bound
  bool GetIsBindCellPhoneNumber() const { return Answers().phoneBound; }
  void SetAlreadGetBindCell(bool v) { Answers().bindAnswered = v; }
  bool GetAlreadGetBindCell() const { return Answers().bindAnswered; }
  void SetTurntableAwardInfo(const _QZLuckDrawRes& r) { Answers().award = r; }
  _QZLuckDrawRes GetTurntableAwardInfo() const { return Answers().award; }
  void SetAlreadyGetAward(bool v) { Answers().awardArrived = v; }
  bool GetAlreadyGetAward() const { return Answers().awardArrived; }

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
  static TurntableAnswers& Answers() { return GetHostAnswerStores().turntable; }

  int boxLevel_ = 0;
  int vipTab_ = 0;
  int awardId_ = 0;
  int rewardId_ = 0;
  int rewardNumb_ = 0;
  int awardClass_ = 0;
  bool spinning_ = false;
  bool runInfoPoll_ = false;
  bool runBindPoll_ = false;
  bool runAwardPoll_ = false;
};
