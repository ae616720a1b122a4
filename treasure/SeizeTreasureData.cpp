#include "treasure/SeizeTreasureData.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "app/HostAnswerStores.h"
#include "engine/base/Log.h"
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

template <class Record, class Key>
const Record* FindBy(const std::vector<Record>& list, Key Record::*key, int id) {
  for (const Record& r : list) {
    if (r.*key == id) return &r;
  }
  return nullptr;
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

CSeizeTreasureData* CSeizeTreasureData::Instance() {
  static CSeizeTreasureData instance;
  return &instance;
}

CSeizeTreasureData::CSeizeTreasureData() {
  initPlist("plist/seize_treasure.plist");
  LinkUi();
}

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
  const _TreasureInfo* t = FindShopTreasure();
  return t ? t->totalTimesNeed : 0;
}

int CSeizeTreasureData::GetHumanTimeMaxNumbOfPerReward() const {
  const _TreasureInfo* t = FindShopTreasure();
  return t ? t->humanTimeMax : 0;
}

int CSeizeTreasureData::GetTimesOfPlayerAlreadyBuy() const {
  const _TreasureInfo* t = FindShopTreasure();
  return t ? t->playerBuyTimes : 0;
}

int CSeizeTreasureData::GetCouponNumbPerTimeOfHuman() const {
  const _TreasureInfo* t = FindShopTreasure();
  return t ? t->couponNumbPerTime : 0;
}

std::string CSeizeTreasureData::GetNameOfCoupon() const {
  const _TreasureInfo* t = FindShopTreasure();
  return t ? t->couponName : std::string();
}

std::string CSeizeTreasureData::GetGoodsUrl() const {
  const _TreasureInfo* t = FindShopTreasure();
  return t ? t->goodsUrl : std::string();
}

void CSeizeTreasureData::InitTotalRemainTimesOfHuman() {
  if (const _TreasureInfo* t = FindShopTreasure()) {
    s_.remainTimes = NotBelowZero(int64_t{t->totalTimesNeed} - t->alreadyBuyTimes);
  }
}

int CSeizeTreasureData::TimeOfHumanOfPlayerCanBuy() const {
  const int64_t limitLeft = int64_t{GetHumanTimeMaxNumbOfPerReward()} - GetTimesOfPlayerAlreadyBuy();
  return NotBelowZero(std::min<int64_t>(limitLeft, s_.remainTimes));
}

int CSeizeTreasureData::GetRuntimesFromRecordRunningInfo() const {
  const _TreasureInfo* r = FindRunningRecord();
  return r ? r->runtimes : 0;
}

std::string CSeizeTreasureData::GetNameOfTreasureFromRecordRunning() const {
  const _TreasureInfo* r = FindRunningRecord();
  return r ? r->goodsName : std::string();
}

int CSeizeTreasureData::GetNumbOfPurchaseFromRecordRunning() const {
  const _TreasureInfo* r = FindRunningRecord();
  return r ? r->playerBuyTimes : 0;
}

bool CSeizeTreasureData::IsRewardingRecordRunning() const {
  const _TreasureInfo* r = FindRunningRecord();
  return r && r->alreadyBuyTimes == r->totalTimesNeed;
}

int CSeizeTreasureData::GetPageNumbsFromRecordRunning() const {
  return LastPageIndex(GetNumbOfPurchaseFromRecordRunning());
}

int CSeizeTreasureData::GetRuntimesFromRecordEnd() const {
  const _PlayerStRec* r = FindEndedRecord();
  return r ? r->runtimes : 0;
}

std::string CSeizeTreasureData::GetNameOfTreasureFromRecordEnd() const {
  const _PlayerStRec* r = FindEndedRecord();
  return r ? r->goodsName : std::string();
}

int CSeizeTreasureData::GetNumbOfPurchaseFromRecordEnd() const {
  const _PlayerStRec* r = FindEndedRecord();
  return r ? r->playerTimes : 0;
}

int CSeizeTreasureData::GetLuckyNumbFromRecordEnd() const {
  const _PlayerStRec* r = FindEndedRecord();
  return r ? r->luckyNumb : 0;
}

int CSeizeTreasureData::GetPageNumbsFromRecordEnd() const { return LastPageIndex(GetNumbOfPurchaseFromRecordEnd()); }

int CSeizeTreasureData::GetThisTimeLuckyNumb() const {
  const _PastStInfo* p = FindBy(s_.past, &_PastStInfo::saveId, s_.detailSaveId);
  return p ? p->luckyNumb : 0;
}

int CSeizeTreasureData::GetSoldPercent(int sold, int total) {
  if (total <= 0) return 0;
  return static_cast<int>(std::clamp<int64_t>(int64_t{sold} * 100 / total, 0, 100));
}

int CSeizeTreasureData::GetSoldPercentAfterBuy() const {
  const int total = GetTotalTimesNeedOfPerReward();
  return GetSoldPercent(static_cast<int>(std::clamp<int64_t>(int64_t{total} - s_.buyReply.remainTimes, INT_MIN, INT_MAX)),
                        total);
}

// ---------------------------------------------------------------------------------------------
// 3. Share-number pages

int CSeizeTreasureData::GetRecordRunningNumbPerPage() { return kStNumbsPerPage; }
int CSeizeTreasureData::GetRecordEndNumbPerPage() { return kStNumbsPerPage; }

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
  SeizeTreasureAnswers& answer = GetHostAnswerStores().seizeTreasure;
  if (!ParseHostAndPort(address, answer.ip, answer.port)) {
    engine::log("CSeizeTreasureData::SetTreasureServerIp() \"%.64s\" is not an address and a port; ignored",
                address.c_str());
  }
}

bool CSeizeTreasureData::IsUsableServerAddress(const std::string& ip, int port) {
  if (ip.empty() || ip.size() > kMaxServerHostLength || port < 1 || port > 65535) return false;
  return std::none_of(ip.begin(), ip.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return c == ':' || c == ' ' || u < 0x20 || u == 0x7f;
  });
}

bool CSeizeTreasureData::GetTreasureServerIpAndPort(std::string& ip, int& port) const {
  ip.clear();
  port = 0;
  GetHostAnswerStores().seizeTreasure.GetTreasureServerIpAndPort(ip, port);
  return IsUsableServerAddress(ip, port);
}

// ---------------------------------------------------------------------------------------------
// 7. Reply steps

void CSeizeTreasureData::SeizeTreasureShop() {
  if (StartPictures(s_.shop, s_.shopUrls)) CDownloadSTreasureRes::getInstance()->DownloadSerRes();
}

void CSeizeTreasureData::HandleRecordRunningInfo() {
  if (StartPictures(s_.running, s_.runningUrls)) CDownloadSTreasureRes::getInstance()->DownloadRecordRunningSerRes();
}

void CSeizeTreasureData::HandleRecordEnd() {
  if (StartPictures(s_.ended, s_.endedUrls)) CDownloadSTreasureRes::getInstance()->DownloadRecordEndSerRes();
}

void CSeizeTreasureData::HandleCheckupNumbInfoOfRecordRunning() {
  const bool drawn = s_.runningPageAnswer == -1;
  const SeizeTreasureTargets& targets = GetSeizeTreasureTargets();
  if (IsRewardingRecordRunning()) {
    ReachSlot(drawn ? targets.hub.AddPromptForSeizeTreasureHaveLottery : targets.hub.AddPromptForRewardingOfRecordRunning);
    return;
  }
  if (drawn) {
    // Nothing to show for a record still on sale: only the request's loading box goes.
    EndHubLoading();
    return;
  }
  ReachSlot(targets.screen.AddLookupNumbOfRecordRunningTableView);
}
