/*
 * Keeps the lottery's state in one object, s_, and answers questions about the treasure or record
 * that is open. The record getters look up a chosen id (treasureId, runningId, endedSaveNo or
 * detailSaveId) in its list on each call, so both must be set first; a miss gives 0 or an empty
 * text. The reply steps work on lists already stored: they gather picture addresses and start a
 * download, or, for a page of share numbers, choose between the table, a prompt and just ending
 * the loading box.
 */
#include "treasure/SeizeTreasureData.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "app/HostAnswerStores.h"
#include "app/HostAnswers.h"
#include "online/GameServerTargets.h"
#include "treasure/DownloadSTreasureRes.h"
#include "treasure/SeizeTreasureCodec.h"
#include "treasure/SeizeTreasureTargets.h"
#include "treasure/TreasurePictures.h"
#include "ui/UiLinks.h"

namespace {

constexpr size_t kMaxServerHostLength = 19;

// A figure worked out in 64 bits, brought back within 0 to INT_MAX.
int NotBelowZero(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, INT_MAX)); }

// Scans from the front, so the first of several records with the same id wins. The pointer looks
// into the list itself and is good only until that list is changed.
template <class Record, class Key>
const Record* FindBy(const std::vector<Record>& list, Key Record::*key, int id) {
  for (const Record& r : list) {
    if (r.*key == id) return &r;
  }
  return nullptr;
}

// A field of a record found in its list; 0 or an empty text when it was not found.
template <class Record, class Field>
Field FieldOf(const Record* record, Field Record::*field) {
  return record ? record->*field : Field{};
}

void EndHubLoading() {
  if (const auto& end = GetGameServerTargets().hub.EndBeingLoading) end();
}

// A list's pictures to fetch: its addresses in list order, in place of whatever a chain of its
// kind had left. False for an empty list, which only ends the hub's loading box.
template <class Record>
bool StartPictures(const std::vector<Record>& list, std::vector<std::string>& addresses) {
  if (list.empty()) {
    EndHubLoading();
    return false;
  }
  addresses.clear();
  for (const Record& r : list) addresses.push_back(r.goodsUrl);
  return true;
}

}  // namespace

// Built on first use. LinkUi runs inside that construction, so its functions may only be stored
// then: calling one would enter Instance again before the object is ready.
CSeizeTreasureData* CSeizeTreasureData::Instance() {
  static CSeizeTreasureData instance;
  return &instance;
}

CSeizeTreasureData::CSeizeTreasureData() {
  initPlist("plist/seize_treasure.plist");
  LinkUi();
}

// Replaces lists, chosen ids and figures in one step. Pointers from the Find methods are no longer
// valid afterwards; the links set by LinkUi live outside s_ and stay.
void CSeizeTreasureData::Reset() { s_ = State{}; }

void CSeizeTreasureData::LinkUi() {
  UiLinks::SeizeTreasure& links = GetUiLinks().seizeTreasure;
  links.TimeOfHumanOfPlayerCanBuy = [] { return Instance()->TimeOfHumanOfPlayerCanBuy(); };
  links.GetPlayerSeizeCoupon = [] { return Instance()->GetPlayerSeizeCoupon(); };
  links.GetHumanTimesOfSuccessBuy = [] { return Instance()->GetHumanTimesOfSuccessBuy(); };
  links.SetHumanTimesOfInput = [](int n) { Instance()->SetHumanTimesOfInput(n); };
}

// ---------------------------------------------------------------------------------------------
// 1. Lists from the server

void CSeizeTreasureData::SetCalculateProcess(const std::string& first, const std::string& second,
                                             const std::string& third) {
  s_.calculation = {first, second, third};
}

void CSeizeTreasureData::GetCalculateProcess(std::string& first, std::string& second, std::string& third) const {
  first = s_.calculation[0];
  second = s_.calculation[1];
  third = s_.calculation[2];
}

// ---------------------------------------------------------------------------------------------
// 2. The open treasure and records

const _TreasureInfo* CSeizeTreasureData::FindShopTreasure() const {
  return FindBy(s_.shop, &_TreasureInfo::treasureId, s_.treasureId);
}

const _TreasureInfo* CSeizeTreasureData::FindRunningRecord() const {
  return FindBy(s_.running, &_TreasureInfo::treasureId, s_.runningId);
}

const _PlayerStRec* CSeizeTreasureData::FindEndedRecord() const {
  return FindBy(s_.ended, &_PlayerStRec::saveNo, s_.endedSaveNo);
}

int CSeizeTreasureData::GetTotalTimesNeedOfPerReward() const {
  return FieldOf(FindShopTreasure(), &_TreasureInfo::totalTimesNeed);
}

int CSeizeTreasureData::GetHumanTimeMaxNumbOfPerReward() const {
  return FieldOf(FindShopTreasure(), &_TreasureInfo::humanTimeMax);
}

int CSeizeTreasureData::GetTimesOfPlayerAlreadyBuy() const {
  return FieldOf(FindShopTreasure(), &_TreasureInfo::playerBuyTimes);
}

int CSeizeTreasureData::GetCouponNumbPerTimeOfHuman() const {
  return FieldOf(FindShopTreasure(), &_TreasureInfo::couponNumbPerTime);
}

std::string CSeizeTreasureData::GetNameOfCoupon() const {
  return FieldOf(FindShopTreasure(), &_TreasureInfo::couponName);
}

std::string CSeizeTreasureData::GetGoodsUrl() const { return FieldOf(FindShopTreasure(), &_TreasureInfo::goodsUrl); }

void CSeizeTreasureData::InitTotalRemainTimesOfHuman() {
  // When the open treasure is not in the shop list, remainTimes keeps its former value. With 1000
  // needed and 300 bought it becomes 700.
  if (const _TreasureInfo* t = FindShopTreasure()) {
    s_.remainTimes = NotBelowZero(int64_t{t->totalTimesNeed} - t->alreadyBuyTimes);
  }
}

// The smaller of the player's own allowance and what is left on sale: a limit of 50 with 20 bought
// leaves 30, but with remainTimes at 10 the answer is 10. When the treasure is not found, the
// allowance and so the answer is 0.
int CSeizeTreasureData::TimeOfHumanOfPlayerCanBuy() const {
  const int64_t limitLeft = int64_t{GetHumanTimeMaxNumbOfPerReward()} - GetTimesOfPlayerAlreadyBuy();
  return NotBelowZero(std::min<int64_t>(limitLeft, s_.remainTimes));
}

int CSeizeTreasureData::GetRuntimesFromRecordRunningInfo() const {
  return FieldOf(FindRunningRecord(), &_TreasureInfo::runtimes);
}

std::string CSeizeTreasureData::GetNameOfTreasureFromRecordRunning() const {
  return FieldOf(FindRunningRecord(), &_TreasureInfo::goodsName);
}

int CSeizeTreasureData::GetNumbOfPurchaseFromRecordRunning() const {
  return FieldOf(FindRunningRecord(), &_TreasureInfo::playerBuyTimes);
}

bool CSeizeTreasureData::IsRewardingRecordRunning() const {
  const _TreasureInfo* r = FindRunningRecord();
  return r && r->alreadyBuyTimes == r->totalTimesNeed;
}

int CSeizeTreasureData::GetPageNumbsFromRecordRunning() const {
  return LastPageIndex(GetNumbOfPurchaseFromRecordRunning());
}

int CSeizeTreasureData::GetRuntimesFromRecordEnd() const {
  return FieldOf(FindEndedRecord(), &_PlayerStRec::runtimes);
}

std::string CSeizeTreasureData::GetNameOfTreasureFromRecordEnd() const {
  return FieldOf(FindEndedRecord(), &_PlayerStRec::goodsName);
}

int CSeizeTreasureData::GetNumbOfPurchaseFromRecordEnd() const {
  return FieldOf(FindEndedRecord(), &_PlayerStRec::playerTimes);
}

int CSeizeTreasureData::GetLuckyNumbFromRecordEnd() const {
  return FieldOf(FindEndedRecord(), &_PlayerStRec::luckyNumb);
}

int CSeizeTreasureData::GetPageNumbsFromRecordEnd() const { return LastPageIndex(GetNumbOfPurchaseFromRecordEnd()); }

int CSeizeTreasureData::GetThisTimeLuckyNumb() const {
  return FieldOf(FindBy(s_.past, &_PastStInfo::saveId, s_.detailSaveId), &_PastStInfo::luckyNumb);
}

// Division drops the fraction, so 999 of 1000 gives 99, and 100 appears only when all are sold.
// The product is taken in 64 bits because sold * 100 leaves the int range above 21,474,836.
int CSeizeTreasureData::GetSoldPercent(int sold, int total) {
  if (total <= 0) return 0;
  return static_cast<int>(std::clamp<int64_t>(int64_t{sold} * 100 / total, 0, 100));
}

// Works from the buy reply's remainTimes, not the shop list's alreadyBuyTimes: a total of 200 with
// 50 left means 150 sold, so 75. The clamp comes before the cast because a negative remainTimes
// could push the difference past INT_MAX.
int CSeizeTreasureData::GetSoldPercentAfterBuy() const {
  const int total = GetTotalTimesNeedOfPerReward();
  const int64_t sold = int64_t{total} - s_.buyReply.remainTimes;
  return GetSoldPercent(static_cast<int>(std::clamp<int64_t>(sold, INT_MIN, INT_MAX)), total);
}

// ---------------------------------------------------------------------------------------------
// 3. Share-number pages

int CSeizeTreasureData::GetRecordRunningNumbPerPage() { return kStNumbsPerPage; }
int CSeizeTreasureData::GetRecordEndNumbPerPage() { return kStNumbsPerPage; }

// Page indexes start at 0, so 250 shares end on page 2. An exact multiple has no part page after
// it: 200 gives 1 and 100 gives 0. No shares also gives 0.
int CSeizeTreasureData::LastPageIndex(int shares) {
  const int full = shares / kStNumbsPerPage;
  if (full <= 0) return 0;
  return shares % kStNumbsPerPage == 0 ? full - 1 : full;
}

// ---------------------------------------------------------------------------------------------
// 5. Pictures

std::string CSeizeTreasureData::GetImageNameFromNetPath(const std::string& url) { return TreasurePictureName(url); }

std::string CSeizeTreasureData::GetImagePathOfLocal(const std::string& url) { return TreasurePicturePath(url); }

// ---------------------------------------------------------------------------------------------
// 6. The treasure server's address

void CSeizeTreasureData::SetTreasureServerIp(const std::string& address) {
  // The same as the host's answer: it lands in the host's answer records.
  GetTreasureServerIp(address);
}

// Refusing a colon keeps out a host with its port still attached, since the port is passed
// separately.
bool CSeizeTreasureData::IsUsableServerAddress(const std::string& ip, int port) {
  if (ip.empty() || ip.size() > kMaxServerHostLength || port < 1 || port > 65535) return false;
  return std::none_of(ip.begin(), ip.end(), [](char c) {
    // Without the cast, a byte of 0x80 or above would be negative where char is signed and would
    // count as a control character.
    const auto u = static_cast<unsigned char>(c);
    return c == ':' || c == ' ' || u < 0x20 || u == 0x7f;
  });
}

bool CSeizeTreasureData::GetTreasureServerIpAndPort(std::string& ip, int& port) const {
  // Cleared first so that values left by the caller cannot pass the check if the store writes
  // nothing. On false they may still hold the refused address, so look at the result before using
  // them.
  ip.clear();
  port = 0;
  GetHostAnswerStores().seizeTreasure.GetTreasureServerIpAndPort(ip, port);
  return IsUsableServerAddress(ip, port);
}

// ---------------------------------------------------------------------------------------------
// 7. Reply steps

void CSeizeTreasureData::SeizeTreasureShop() {
  // The addresses are in s_ before the download starts. For an empty list nothing is downloaded
  // and the loading box is ended instead.
  if (StartPictures(s_.shop, s_.shopUrls)) CDownloadSTreasureRes::getInstance()->DownloadSerRes();
}

void CSeizeTreasureData::HandleRecordRunningInfo() {
  if (StartPictures(s_.running, s_.runningUrls)) CDownloadSTreasureRes::getInstance()->DownloadRecordRunningSerRes();
}

void CSeizeTreasureData::HandleRecordEnd() {
  if (StartPictures(s_.ended, s_.endedUrls)) CDownloadSTreasureRes::getInstance()->DownloadRecordEndSerRes();
}

// Two facts decide. All shares sold and an answer of -1 brings the drawn prompt; all sold with
// another answer brings the prompt for a draw in progress; shares left and no -1 opens the table
// of numbers. Both runningId and runningPageAnswer must be current before this runs.
void CSeizeTreasureData::HandleCheckupNumbInfoOfRecordRunning() {
  const bool drawn = s_.runningPageAnswer == -1;
  const SeizeTreasureTargets& targets = GetSeizeTreasureTargets();
  if (IsRewardingRecordRunning()) {
    ReachSlot(drawn ? targets.hub.AddPromptForSeizeTreasureHaveLottery
                    : targets.hub.AddPromptForRewardingOfRecordRunning);
    return;
  }
  if (drawn) {
    // Nothing to show for a record still on sale: only the request's loading box goes.
    EndHubLoading();
    return;
  }
  ReachSlot(targets.screen.AddLookupNumbOfRecordRunningTableView);
}
