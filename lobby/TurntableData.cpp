/*
 * Keeps the wheel's state in two places: the host's answers, reached through Host() at each use,
 * and the members of the one shared instance, which the popup and the pollers read and write.
 * Prizes gather in the collecting list, are filed per VIP level in the level map, and come back to
 * callers as copies. The binding and draw answers each have a separate arrived flag, so storing an
 * answer does not announce it; the caller sets the flag too. The prize rules chain: a host type
 * becomes a prize id, and that id picks the picture, the flight target and what opens next.
 */
#include "lobby/TurntableData.h"

#include <iterator>

#include "app/HostAnswerStores.h"
#include "engine/core/Director.h"
#include "ui/CommonCode.h"
#include "ui/FormatText.h"

using namespace engine;

namespace {

// Hands out a reference into the shared store, so the setters below change it in place and Reset
// can replace the wheel's answers with one assignment.
TurntableAnswers& Host() { return GetHostAnswerStores().turntable; }

// Sector s sits s x 45 degrees clockwise from the top of the resting wheel: its picture on a
// circle of 158 points, its amount on one of 90 (the diagonals rounded to whole points).
struct SectorPlace {
  Vec2 picture;
  Vec2 amount;
  float angle;
};
// The row number is the sector number, so the rows must stay in order. The y axis points up:
// sector 2, a quarter turn clockwise, is at the right (158, 0), and sector 4 at the bottom (0,
// -158).
constexpr SectorPlace kSectorPlaces[CTurntableData::kSectors] = {
    {{0, 158}, {0, 90}, 0},          {{110, 110}, {62, 62}, 45},     {{158, 0}, {90, 0}, 90},
    {{110, -110}, {62, -62}, 135},   {{0, -158}, {0, -90}, 180},     {{-110, -110}, {-62, -62}, 225},
    {{-158, 0}, {-90, 0}, 270},      {{-110, 110}, {-62, 62}, 315},
};

// Where the hook marks each VIP tab; 7 has no tab.
constexpr Vec2 kHookPlaces[] = {{0.333f, 0.778f}, {0.57f, 0.778f}, {0.807f, 0.778f}, {0.333f, 0.852f},
                                {0.57f, 0.852f},  {0.807f, 0.852f}, {0.57f, 0.93f},   {0, 0}};

}  // namespace

CTurntableData* CTurntableData::Instance() {
  static CTurntableData instance;
  return &instance;
}

CTurntableData::CTurntableData() { init(); }

void CTurntableData::init() {
  initPlist("plist/turntable_data.plist");
  Director* d = Director::getInstance();
  // GetAwardFlyToPosByItemId works from these cached values, so a changed visible rectangle
  // reaches it only after the next init.
  visibleOrigin_ = d->getVisibleOrigin();
  visibleSize_ = d->getVisibleSize();
  for (int s = 0; s < kSectors; ++s) {
    awardPos_.emplace(s, kSectorPlaces[s].picture);
    awardNumbPos_.emplace(s, kSectorPlaces[s].amount);
    awardAngle_.emplace(s, kSectorPlaces[s].angle);
  }
  // The key is the position in the table, so VIP 7 gets an entry as well, with the place (0, 0).
  for (int vip = 0; vip < static_cast<int>(std::size(kHookPlaces)); ++vip) hookPos_.emplace(vip, kHookPlaces[vip]);
}

// The geometry maps are not emptied: init's emplace finds their keys present and leaves them,
// which is right because the tables are constant.
void CTurntableData::Reset() {
  Host() = TurntableAnswers{};
  boxLevel_ = vipTab_ = drawnSector_ = 0;
  awardId_ = rewardId_ = rewardNumb_ = awardClass_ = 0;
  spinning_ = runInfoPoll_ = runBindPoll_ = runAwardPoll_ = false;
  init();
}

// ---- Prizes from the host

void CTurntableData::SetLuckyTurntableInfoToList(const _QZLuckyInfoItem& item) { Host().collecting.push_back(item); }

// Replaces the whole list, whereas the single-item overload above appends to it.
void CTurntableData::SetLuckyTurntableInfoToList(const std::vector<_QZLuckyInfoItem>& items) {
  Host().collecting = items;
}

void CTurntableData::GetLuckyTurntableInfoFromList(std::vector<_QZLuckyInfoItem>& out) const {
  out = Host().collecting;
}

void CTurntableData::ClearLuckyTurntableInfoList() { Host().collecting.clear(); }

void CTurntableData::SetTurntableListToMap(int vip, const std::vector<_QZLuckyInfoItem>& items) {
  // emplace ignores a second list for the same level, so new prizes for a known level need
  // ClearTurntableListWithMap first.
  Host().levels.emplace(vip, items);
}

std::vector<_QZLuckyInfoItem> CTurntableData::GetTurntableListFromMap(int vip) const {
  const auto& levels = Host().levels;
  // Looks up with find because operator[] would insert an empty list for an unknown level, and the
  // emplace above would then refuse the real one.
  const auto it = levels.find(vip);
  return it == levels.end() ? std::vector<_QZLuckyInfoItem>() : it->second;
}

// Leaves allLevelsArrived as it is; a caller that fetches the lists anew must lower that flag
// itself.
void CTurntableData::ClearTurntableListWithMap() { Host().levels.clear(); }

void CTurntableData::SetAlreadGetTurntableInfo(bool arrived) { Host().allLevelsArrived = arrived; }
bool CTurntableData::GetAlreadGetTurntableInfo() const { return Host().allLevelsArrived; }

// ---- Binding and draw

void CTurntableData::SetIsBindCellPhoneNumber(bool bound) { Host().phoneBound = Host().phoneBound || bound; }
bool CTurntableData::GetIsBindCellPhoneNumber() const { return Host().phoneBound; }
void CTurntableData::SetAlreadGetBindCell(bool arrived) { Host().bindAnswered = arrived; }
bool CTurntableData::GetAlreadGetBindCell() const { return Host().bindAnswered; }
void CTurntableData::SetTurntableAwardInfo(const _QZLuckDrawRes& draw) { Host().award = draw; }
_QZLuckDrawRes CTurntableData::GetTurntableAwardInfo() const { return Host().award; }
void CTurntableData::SetAlreadyGetAward(bool arrived) { Host().awardArrived = arrived; }
bool CTurntableData::GetAlreadyGetAward() const { return Host().awardArrived; }

bool CTurntableData::IsGrantedDraw(const _QZLuckDrawRes& draw, int playerVip) {
  return draw.state == 1 && draw.index >= 0 && draw.index < kSectors && playerVip >= 0 && playerVip <= kHighestVip;
}

// ---- The won prize

void CTurntableData::SetAwardClass(int prizeId) {
  switch (prizeId) {
    case 3:
      awardClass_ = 2;
      break;
    case 4:
      awardClass_ = 3;
      break;
    case 5: case 6: case 7: case 8: case 9:
      awardClass_ = 0;
      break;
    default:
      awardClass_ = 1;
      break;
  }
}

// ---- Prize rules

int CTurntableData::GetAwardIdByAwardType(int type) {
  switch (type) {
    case 1:
      return 1;
    case 0:
      return 2;
    case 11:
      return 3;
    case 998:
      return 4;
    default:
      return 0;
  }
}

std::string CTurntableData::GetAwardImage(int prizeId, int amount) {
  // Tested before the switch because the comparisons below have no lower bound: -5 gold would
  // otherwise get the smallest gold picture.
  if (amount < 0) return "";
  switch (prizeId) {
    case 0:
      return amount >= 1 ? "com_fee_1.png" : "";
    case 1:
      // Each bound belongs to the larger picture: 99 gold shows the first, 100 the second, 1000
      // the third. Gems step up the same way at 10 and 100.
      return amount < 100 ? "com_many_gold_1.png" : amount < 1000 ? "com_many_gold_2.png" : "com_many_gold_3.png";
    case 2:
      return amount < 10 ? "com_many_gem_1.png" : amount < 100 ? "com_many_gem_2.png" : "com_many_gem_3.png";
    case 3:
      return "com_seize_coupon.png";
    case 4:
      return "com_ticket.png";
    case 5:
      return "com_bottle_1.png";
    case 6:
      return "com_bottle_2.png";
    case 7:
      return "com_rearrange.png";
    case 8:
      return "com_hammer.png";
    case 9:
      return "com_magic_stick.png";
    default:
      return "";
  }
}

Vec2 CTurntableData::GetAwardFlyToPosByItemId(int prizeId) const {
  // This preset serves the ids without a case below, such as 0, 3 and 4.
  Vec2 ratio{0.1f, 0.921f};
  switch (prizeId) {
    case 1:
      ratio = {0.276f, 0.036f};
      break;
    case 2:
      ratio = {0.67f, 0.036f};
      break;
    case 5: case 6:
      ratio = {0.143f, 0.144f};
      break;
    case 7: case 8: case 9:
      ratio = {0.093f, 0.044f};
      break;
    default:
      break;
  }
  return CCommonCode::PsRatioToScene(ratio, visibleOrigin_, visibleSize_);
}

std::string CTurntableData::GetDisplayNumbStr(int amount) const {
  // Negative amounts also leave here, as plain digits.
  if (amount <= 9999) return std::to_string(amount);
  if (amount % 10000 == 0) return FormatText(GetLayoutText("award_numb_1"), {amount / 10000});
  // Dividing by 10000.0 keeps the fraction: 12500 passes 1.25 to the text, while 20000 has already
  // left above as the whole number 2.
  return FormatText(GetLayoutText("award_numb_2"), {amount / 10000.0});
}

int CTurntableData::GetNextTreasureIdByAlreadyGetTreasureId(int alreadyGot) {
  switch (alreadyGot) {
    case 0:
      return 1;
    case 1:
      return 10;
    case 10:
      return 20;
    case 20:
      return 30;
    case 30:
      return 40;
    case 40:
      return 50;
    case 50:
      return 100;
    default:
      return 0;
  }
}

std::string CTurntableData::GetLayoutText(const std::string& key) const {
  std::string text;
  GetText(key, text);
  return text;
}
