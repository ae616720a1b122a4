#pragma once
// CSeizeTreasureData: the store of the seize-treasure lottery, and the layout data of its screen
// ("plist/seize_treasure.plist", whose text section holds the screen's texts).
//
// It keeps every list the treasure server sends, the treasure and records the player has open,
// the paging of the share-number pages, the purchase reply, the player's coupons and the
// picture addresses. It answers the screen's questions about the open treasure (each lookup of
// an id that is not in its list gives 0 or an empty text) and, when a list arrives, hands its
// pictures to the downloads (CDownloadSTreasureRes) before the view that shows them.
//
// The treasure server's address comes from the host, whose answer lives in the process-wide
// records of HostAnswerStores.h.
//
// The store lives for the process: lists are replaced only by the reply that carries them, the
// open ids stay until set again. Game thread only.
//
// Sections: 1. lists from the server; 2. the open treasure and records; 3. share-number pages;
// 4. purchase and coupons; 5. pictures; 6. the server's address; 7. reply steps.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "treasure/SeizeTreasureRecords.h"
#include "ui/FatherPlistData.h"

// Which part of the screen is shown.
enum SeizeTreasure {
  SeizeTreasureShopBt = 2,
  SeizeTreasureRecordBt = 3,
  SeizeTreasureReadmeBt = 4,
  SeizeTreasurePastLotteryBt = 7,
  SeizeTreasureCalculateBt = 21,
};

class CSeizeTreasureData : public CFatherPlistData {
 public:
  static CSeizeTreasureData* Instance();

  // Back to a fresh construction (tests); the host's address answer is left alone.
  void Reset();
  // Fills the prompt box's slots for the lottery's numbers (done when the store is made; the hub
  // does it again as it comes up).
  void LinkUi();

  // =============================================================================================
  // 1. Lists from the server (Set appends one record, Get copies the list)

  void SetTreasureInfoList(const _TreasureInfo& info) { s_.shop.push_back(info); }
  std::vector<_TreasureInfo> GetTreasureInfoList() const { return s_.shop; }
  void ClearTreasureInfoList() { s_.shop.clear(); }

  void SetRecordRunningList(const _TreasureInfo& info) { s_.running.push_back(info); }
  std::vector<_TreasureInfo> GetRecordRunningList() const { return s_.running; }
  void ClearRecordRunningList() { s_.running.clear(); }

  void SetRecordEndList(const _PlayerStRec& rec) { s_.ended.push_back(rec); }
  std::vector<_PlayerStRec> GetRecordEndList() const { return s_.ended; }
  void ClearRecordEndList() { s_.ended.clear(); }

  void SetPastLotteryInfoList(const _PastStInfo& info) { s_.past.push_back(info); }
  std::vector<_PastStInfo> GetPastLotteryInfoList() const { return s_.past; }
  void ClearPastLotteryInfoList() { s_.past.clear(); }

  void SetPastLotteryDetailList(const _PurStDetail& row) { s_.detail.push_back(row); }
  std::vector<_PurStDetail> GetPastLotteryDetailList() const { return s_.detail; }
  void ClearPastLotteryDetailList() { s_.detail.clear(); }
  // The three lines of a draw's calculation.
  void SetCalculateProcess(const std::string& first, const std::string& second, const std::string& third);
  void GetCalculateProcess(std::string& first, std::string& second, std::string& third) const;
  // How many last purchases the calculation counts: the rows of its reply.
  void SetLastBuyNumb(int n) { s_.lastBuyNumb = n; }
  int GetLastBuyNumb() const { return s_.lastBuyNumb; }

  // =============================================================================================
  // 2. The open treasure and records

  void SetClickWhickSpecailBt(int bt) { s_.clickedBt = bt; }
  int GetClickWhickSpecailBt() const { return s_.clickedBt; }
  void SetTreasureId(int id) { s_.treasureId = id; }
  int GetTreasureId() const { return s_.treasureId; }
  void SetTreasureIdOfRecordRunning(int id) { s_.runningId = id; }
  int GetTreasureIdOfRecordRunning() const { return s_.runningId; }
  void SetSaveNoFromRecordEnd(int saveNo) { s_.endedSaveNo = saveNo; }
  int GetSaveNoFromRecordEnd() const { return s_.endedSaveNo; }
  // The draw whose calculation is shown (a past draw's saveId or an ended record's saveNo).
  void SetDetailSaveId(int id) { s_.detailSaveId = id; }
  int GetDetailSaveId() const { return s_.detailSaveId; }

  // The open treasure (GetTreasureId) in the shop list.
  int GetTotalTimesNeedOfPerReward() const;
  int GetHumanTimeMaxNumbOfPerReward() const;
  int GetTimesOfPlayerAlreadyBuy() const;
  int GetCouponNumbPerTimeOfHuman() const;
  std::string GetNameOfCoupon() const;
  std::string GetGoodsUrl() const;
  // Remaining shares := shares of the open treasure not sold yet (never below 0); unchanged
  // when the treasure is not in the shop.
  void InitTotalRemainTimesOfHuman();
  void SetTotalRemainTimesOfHuman(int n) { s_.remainTimes = n; }
  int GetTotalRemainTimesOfHuman() const { return s_.remainTimes; }
  // Shares the player may still buy: the smaller of what the player's limit leaves and the
  // remaining shares, never below 0.
  int TimeOfHumanOfPlayerCanBuy() const;

  // The open running record (GetTreasureIdOfRecordRunning) in the running-records list.
  int GetRuntimesFromRecordRunningInfo() const;
  std::string GetNameOfTreasureFromRecordRunning() const;
  int GetNumbOfPurchaseFromRecordRunning() const;
  // True when every share of the running record is sold and it is being drawn; false when the
  // record is not in the list.
  bool IsRewardingRecordRunning() const;
  int GetPageNumbsFromRecordRunning() const;

  // The open ended record (GetSaveNoFromRecordEnd) in the ended-records list.
  int GetRuntimesFromRecordEnd() const;
  std::string GetNameOfTreasureFromRecordEnd() const;
  int GetNumbOfPurchaseFromRecordEnd() const;
  int GetLuckyNumbFromRecordEnd() const;
  int GetPageNumbsFromRecordEnd() const;

  // The winning number of the draw shown (GetDetailSaveId) in the past-draw list.
  int GetThisTimeLuckyNumb() const;

  // How much of a draw is sold, in percent: 0 when the total is 0 or less, else the share sold,
  // kept within 0 to 100. Every progress bar of the lottery shows this.
  static int GetSoldPercent(int sold, int total);
  // The open treasure's bar after a purchase, from the shares the purchase reply left unsold.
  int GetSoldPercentAfterBuy() const;

  // =============================================================================================
  // 3. Share-number pages (100 numbers a page; pages count from 0)

  static int GetRecordRunningNumbPerPage();
  static int GetRecordEndNumbPerPage();
  // The index of the last page of `shares` numbers: 0 up to 100 shares, 1 up to 200, ...
  static int LastPageIndex(int shares);

  void SetLookupNumbOfRecordRunningList(const _PlayerPurNo& no) { s_.runningNumbs.push_back(no); }
  std::vector<_PlayerPurNo> GetLookupNumbOfRecordRunningList() const { return s_.runningNumbs; }
  void ClearLookupNumbOfRecordRunningList() { s_.runningNumbs.clear(); }
  void SetRecordRunningPageCount(int page) { s_.runningPage = page; }
  int GetRecordRunningPageCount() const { return s_.runningPage; }
  // The page index of the last running-numbers reply; -1 once the draw has taken place.
  void SetPageIndexCheckupNumpOfRecordRunning(int index) { s_.runningPageAnswer = index; }
  int GetPageIndexCheckupNumpOfRecordRunning() const { return s_.runningPageAnswer; }

  void SetLookupNumbOfRecordEndList(const _PlayerPurNo& no) { s_.endedNumbs.push_back(no); }
  std::vector<_PlayerPurNo> GetLookupNumbOfRecordEndList() const { return s_.endedNumbs; }
  void ClearLookupNumbOfRecordEndList() { s_.endedNumbs.clear(); }
  void SetRecordEndPageCount(int page) { s_.endedPage = page; }
  int GetRecordEndPageCount() const { return s_.endedPage; }

  // =============================================================================================
  // 4. Purchase and coupons

  void SetHumanTimesOfInput(int n) { s_.sharesAsked = n; }
  int GetHumanTimesOfInput() const { return s_.sharesAsked; }
  void SetBuyTreasureInfo(const _BuyTreasureRespond& reply) { s_.buyReply = reply; }
  _BuyTreasureRespond GetBuyTreasureInfo() const { return s_.buyReply; }
  int GetHumanTimesOfSuccessBuy() const { return s_.buyReply.successBuyTimes; }
  // The treasure query's answer; its third value is the player's coupons.
  void SetAskTreasureInfo(const _AskTreasureInfoStr& answer) { s_.askAnswer = answer; }
  _AskTreasureInfoStr GetAskTreasureInfo() const { return s_.askAnswer; }
  void SetPlayerSeizeCoupon(int coupons) { s_.askAnswer.coupon = coupons; }
  int GetPlayerSeizeCoupon() const { return s_.askAnswer.coupon; }

  // =============================================================================================
  // 5. Pictures

  // The addresses each kind of list still has to fetch (the downloads take them one by one).
  void SetShopImageUrlVect(const std::string& url) { s_.shopUrls.push_back(url); }
  std::vector<std::string>* GetShopImageUrlVect() { return &s_.shopUrls; }
  void SetRecordRunningImageUrlVect(const std::string& url) { s_.runningUrls.push_back(url); }
  std::vector<std::string>* GetRecordRunningImageUrlVect() { return &s_.runningUrls; }
  void SetRecordEndImageUrlVect(const std::string& url) { s_.endedUrls.push_back(url); }
  std::vector<std::string>* GetRecordEndImageUrlVect() { return &s_.endedUrls; }

  void SetFormulaUrl(const std::string& url) { s_.formulaUrl = url; }
  std::string GetFormulaUrl() const { return s_.formulaUrl; }
  void SetInstructionOfPlayingUrl(const std::string& url) { s_.instructionUrl = url; }
  std::string GetInstructionOfPlayingUrl() const { return s_.instructionUrl; }

  // The file name of a picture address, and its whole path (TreasurePictures.h).
  static std::string GetImageNameFromNetPath(const std::string& url);
  static std::string GetImagePathOfLocal(const std::string& url);

  // =============================================================================================
  // 6. The treasure server's address

  // What the host answered, as host and port (the host answer's own check applies).
  void SetTreasureServerIp(const std::string& address);
  // The host and port the host named; true when they make a usable address: a host of 1 to 19
  // characters without a colon, a blank or a control character, and a port of 1 to 65535.
  // `ip` and `port` are filled with what the host named either way ("" and 0 when nothing).
  bool GetTreasureServerIpAndPort(std::string& ip, int& port) const;
  static bool IsUsableServerAddress(const std::string& ip, int port);

  // =============================================================================================
  // 7. Reply steps (the treasure server's replies, then the screen)

  // The shop's pictures, then the shop; an empty shop only ends the hub's loading box. Run
  // after a shop reply and by the screen when it enters.
  void SeizeTreasureShop();
  // The running records' pictures, then their table; the ended records' pictures, then theirs.
  // An empty list only ends the hub's loading box, as for the shop.
  void HandleRecordRunningInfo();
  void HandleRecordEnd();
  // A page of the running record's numbers arrived: for a record being drawn a prompt (drawn
  // already, or being drawn), else the numbers' table; an answer of -1 for a record still on
  // sale only ends the hub's loading box.
  void HandleCheckupNumbInfoOfRecordRunning();

 private:
  CSeizeTreasureData();
  const _TreasureInfo* FindShopTreasure() const;
  const _TreasureInfo* FindRunningRecord() const;
  const _PlayerStRec* FindEndedRecord() const;

  // Everything the store holds, so a reset is one assignment.
  struct State {
    std::vector<_TreasureInfo> shop;
    std::vector<std::string> shopUrls;
    int clickedBt = 0;
    std::vector<_PastStInfo> past;
    int detailSaveId = 0;
    std::vector<_PurStDetail> detail;
    std::array<std::string, 3> calculation;
    int lastBuyNumb = 0;
    std::vector<_TreasureInfo> running;
    std::vector<std::string> runningUrls;
    int runningId = 0;
    std::vector<_PlayerStRec> ended;
    std::vector<std::string> endedUrls;
    int endedSaveNo = 0;
    _BuyTreasureRespond buyReply;
    std::vector<_PlayerPurNo> runningNumbs;
    int runningPage = 0;
    int runningPageAnswer = 0;
    std::vector<_PlayerPurNo> endedNumbs;
    int endedPage = 0;
    int sharesAsked = 0;
    int treasureId = 0;
    std::string formulaUrl;
    std::string instructionUrl;
    _AskTreasureInfoStr askAnswer;
    int remainTimes = 0;
  };
  State s_;
};
