/*
 * Holds the pre-level tool choice and works out what it costs. One constant table drives the
 * lookup, the purchase key and both gold sums, so a price or key part is changed in one place. The
 * sums read the selected flags, the entered level and whether that level is new at the moment of
 * the call, so they must run before ClearChoice() and while the same level is entered.
 */
#include "lobby/EntryData.h"

#include "board/MatrixData.h"
#include "data/PlayerData.h"
#include "data/SingleData.h"

namespace {

constexpr std::array<_EntryToolStr, 3> kTools{{
    {TOOL_REALIGNMENT, "price_bt_1", 3, "brush", 4000, 5, "re"},
    {TOOL_HAMMER, "price_bt_2", 4, "hammer", 4000, 15, "hm"},
    {TOOL_MAGIC_WAND, "price_bt_3", 5, "magic_wand", 5000, 25, "mw"},
}};

}  // namespace

CEntryData* CEntryData::Instance() {
  static CEntryData instance;
  return &instance;
}

CEntryData::CEntryData() { initPlist("plist/entry.plist"); }

const std::array<_EntryToolStr, 3>& CEntryData::Tools() { return kTools; }

const _EntryToolStr& CEntryData::Tool(_TOOL_TYPE kind) {
  for (const _EntryToolStr& t : kTools)
    if (t.kind == kind) return t;
  return kTools[0];
}

int CEntryData::GetPowerCostOfEnteredLv() {
  return CSingleData::Instance()->IsChallengeNewLv() ? kNewLevelPower : kReplayPower;
}

void CEntryData::ClearChoice() {
  selected_ = {};
  clickEntry_ = false;
  startCount_ = {};
}

int CEntryData::GetToolNumbFromPlist(int kind) const {
  const std::map<int, int> tools = MatrixData::sharedMatrix()->getTempTool(CPlayerData::Instance()->GetEnterWhichLv());
  const auto it = tools.find(kind);
  return it == tools.end() ? 0 : it->second;
}

// Hammer and wand selected with neither free gives "temp_buy_hm_mw" and 9000; if the level gives
// the hammer, it gives "temp_buy_mw" and 5000.
std::string CEntryData::GetTempBuyToolsSelfparam(int& price) const {
  std::string key;
  int total = 0;
  for (const _EntryToolStr& t : kTools) {
    if (!GetExSt(t.kind) || IsFreeTool(t.kind)) continue;
    key += key.empty() ? "temp_buy_" : "_";
    key += t.keyPart;
    total += t.price;
  }
  if (!key.empty()) price = total;
  return key;
}

int CEntryData::GetSelectedGold() const {
  const bool newLevel = CSingleData::Instance()->IsChallengeNewLv();
  int gold = 0;
  for (const _EntryToolStr& t : kTools)
    if (SelectedWithGold(t, newLevel)) gold += t.price;
  return gold;
}

int CEntryData::GiveBackUngivenToolGold() {
  if (CSingleData::Instance()->IsChallengeNewLv()) return 0;
  int gold = 0;
  for (const _EntryToolStr& t : kTools) {
    if (!SelectedWithGold(t, false) || !IsFreeTool(t.kind)) continue;
    gold += t.price;
    // Deselecting makes a second call return 0 and keeps GetSelectedGold() from counting the same
    // gold again.
    SetExSt(t.kind, false);
  }
  if (gold > 0) {
    CPlayerData* player = CPlayerData::Instance();
    player->UpdateGold(player->GetGold() + gold);
  }
  return gold;
}
