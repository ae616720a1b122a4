#include "data/RoadData.h"

#include "data/StoreFile.h"
#include "engine/data/Plist.h"

namespace {

engine::Value loadTable(const char* name) {
  engine::Value v;
  if (engine::readPlist(name, v) && v.isDict()) return v;
  return engine::Value::dict();
}

// Puts a level's new entry into the star dictionary. The three-star mark is sticky: once a
// level has had three stars, a later, weaker write keeps the mark.
void putStarEntry(engine::Value& stars, const std::string& lv, const std::string& isFinish, const std::string& starNumb) {
  const engine::Value* old = stars.find(lv);
  const bool hadThree = old && (*old)["alreadyThreeStars"].asInt() != 0;
  const bool three = hadThree || engine::parseLeadingInt(starNumb) == 4;
  engine::Value entry = engine::Value::dict();
  entry.set("star_numb", starNumb);
  entry.set("is_finish", isFinish);
  entry.set("alreadyThreeStars", three ? "1" : "");
  stars.set(lv, std::move(entry));
}

// Loads `path` into `dict` when the file exists; otherwise writes `dict` (empty) there.
void createOrLoad(const std::string& path, engine::Value& dict) {
  if (ReadStoreFile(path, dict) == StoreFileState::Ok) return;
  WriteStoreFile(path, dict);
}

}  // namespace

CRoadData* CRoadData::Instance() {
  static CRoadData instance;
  return &instance;
}

CRoadData::CRoadData()
    : roadPic_(loadTable("plist/road_pic.plist")),
      roadAnimation_(loadTable("plist/road_animation.plist")),
      roadNumb_(loadTable("plist/road_numb.plist")),
      roadMatch_(loadTable("plist/road_match.plist")),
      lvPosByTable_(loadTable("plist/lv_pos_by_table.plist")) {
  CreateStarPlist();
  posPath_ = StoreFilePath("lv_pos_by_table.plist");
  createOrLoad(posPath_, positions_);
}

void CRoadData::CreateStarPlist() {
  starPath_ = StoreFilePath("level_star.plist");
  createOrLoad(starPath_, stars_);
}

void CRoadData::DeleteStarFile() {
  DeleteStoreFile(starPath_);
  stars_ = engine::Value::dict();
}

const engine::Value& CRoadData::GetLvStarDataDict() {
  ReadStoreFile(starPath_, stars_);
  return stars_;
}

bool CRoadData::SaveLvStarData(const std::string& lv, const std::string& isFinish, const std::string& starNumb) {
  engine::Value stars;
  ReadStoreFile(starPath_, stars);
  putStarEntry(stars, lv, isFinish, starNumb);
  return WriteStoreFile(starPath_, stars);
}

bool CRoadData::SaveLvStarDataFromLevelOne(const std::vector<int>& starNumbs) {
  engine::Value stars;
  ReadStoreFile(starPath_, stars);
  for (size_t i = 0; i < starNumbs.size(); ++i)
    putStarEntry(stars, std::to_string(i + 1), "1", std::to_string(starNumbs[i]));
  return WriteStoreFile(starPath_, stars);
}

int CRoadData::GetStarNumbFromLv(int lv) {
  const engine::Value* entry = GetLvStarDataDict().find(std::to_string(lv));
  return entry ? (*entry)["star_numb"].asInt() : 0;
}

int CRoadData::GetAlreadThreeStarsFromList(int lv) {
  const engine::Value* entry = GetLvStarDataDict().find(std::to_string(lv));
  return entry ? (*entry)["alreadyThreeStars"].asInt() : 0;
}
