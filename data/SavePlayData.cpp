#include "data/SavePlayData.h"

#include "data/ParseText.h"
#include "data/PlayerData.h"
#include "data/RoadData.h"
#include "data/SingleData.h"
#include "engine/base/Log.h"

namespace {

// Wipes the local progress: an empty star file and a fresh install's inventory. The owner
// becomes the logged-in player, or every later start would wipe that player's new progress
// again.
void resetLocalProgressFor(CSingleData* single) {
  CRoadData* road = CRoadData::Instance();
  road->DeleteStarFile();
  road->CreateStarPlist();
  single->initSingleData();
  single->SetPlayerId();
}

void restoreInventory(CSingleData* single, const SavedProgress& p) {
  single->SetRealignment(p.realignment);
  single->SetHammer(p.hammer);
  single->SetMagicWand(p.magicWand);
  single->SetPowerPotionAdd1(p.potionAdd1);
  single->SetPowerPotionAdd5(p.potionAdd5);
  single->SetSilver(p.silver);
  single->SetPower(p.power);
}

}  // namespace

CSavePlayData* CSavePlayData::Instance() {
  static CSavePlayData instance;
  return &instance;
}

void CSavePlayData::trim(std::string& text, char c) { ::trim(text, c); }

void CSavePlayData::splitdou(const std::string& text, std::vector<std::string>& pieces) { ::splitdou(text, pieces); }

bool CSavePlayData::CanSaveToHost() const { return CRoadData::Instance()->AreStarsKnown(); }

std::string CSavePlayData::GetSaveData() {
  CSingleData* s = CSingleData::Instance();
  const int values[8] = {s->GetReNumb(),   s->GetHmNumb(),     s->GetMwNumb(),     s->GetPPA1(),
                         s->GetPPA5(),     s->GetSilverNumb(), s->GetPowerNumb(),  s->GetLvNumb()};
  saveText_.clear();
  for (int i = 0; i < 8; ++i) saveText_ += "{" + std::to_string(i + 1) + "," + std::to_string(values[i]) + "},";
  // One digit per level from level 1, as many levels as the file has entries; a level
  // without an entry is skipped.
  const engine::Value& stars = CRoadData::Instance()->GetLvStarDataDict();
  std::string digits;
  for (size_t lv = 1; lv <= stars.size(); ++lv) {
    if (const engine::Value* entry = stars.find(std::to_string(lv))) digits += (*entry)["star_numb"].asString();
  }
  saveText_ += "{9," + digits + "}";
  return saveText_;
}

// The rules, where "same player" means the inventory's owner is the logged-in player:
//   - an empty answer changes nothing for the same player; for another player it wipes the
//     local progress and makes that player the owner;
//   - a non-empty answer is kept and parsed; one that lacks any of the nine keys carries no
//     progress and is handled like an empty one;
//   - the same player takes the answer only when it has passed more levels than the local
//     file (levels = key 8, capped at the number of star digits): levels, keys 1 to 7 and the
//     stars of every digit;
//   - another player always takes it: levels, owner, keys 1 to 7, a new star file with the
//     stars of every digit.
// While the local stars are unknown (a damaged star file), the same player also takes the
// stars of an answer that passed no more levels, and no level loses stars it has locally: the
// local file then holds only what was earned since the damage. Once the host's stars are in
// (or the host has none to give), the stars are known again.
// The read flag goes up in every case.
void CSavePlayData::HandleDataFromServer(const std::string& answer) {
  CSingleData* single = CSingleData::Instance();
  CRoadData* road = CRoadData::Instance();
  const bool samePlayer = single->GetPlayerId() == CPlayerData::Instance()->GetPlayerId();
  readSuccess_ = true;
  if (answer.empty()) {
    if (!samePlayer) resetLocalProgressFor(single);
    road->SetStarsKnown();
    return;
  }
  readText_ = answer;
  readMap_ = ParseProgressPairs(answer);
  SavedProgress saved;
  if (!DecodeProgress(readMap_, saved)) {
    engine::log("CSavePlayData::HandleDataFromServer() the saved progress lacks some of its keys");
    if (!samePlayer) resetLocalProgressFor(single);
    road->SetStarsKnown();
    return;
  }
  const bool starsLost = !road->AreStarsKnown();
  if (samePlayer) {
    const bool newer = saved.levels > single->GetLvNumb();
    if (!newer && !starsLost) return;
    if (newer) {
      single->SetLevel(saved.levels);
      restoreInventory(single, saved);
    }
  } else {
    single->SetLevel(saved.levels);
    single->SetPlayerId();
    restoreInventory(single, saved);
    road->DeleteStarFile();
    road->CreateStarPlist();
  }
  const auto merge = starsLost && samePlayer ? CRoadData::StarMerge::KeepBetter : CRoadData::StarMerge::Replace;
  if (road->SaveLvStarDataFromLevelOne(saved.stars, merge)) road->SetStarsKnown();
}
