/*
 * Keeps the star record of each level in a file and holds the packaged tables of the road screen.
 * Both saves read the star file into a local dictionary, change it through putStarEntry and write
 * the whole file back; the getters read the file again on each call. Every read of the star file
 * can find it damaged, which clears starsKnown_ and leaves a mark file that carries this over a
 * restart. SetStarsKnown undoes both.
 */
#include "data/RoadData.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "data/StoreFile.h"
#include "engine/base/Log.h"
#include "engine/data/Plist.h"

namespace {

engine::Value loadTable(const char* name) {
  engine::Value v;
  // A file that reads but has no dictionary at its root is treated like a missing one.
  if (engine::readPlist(name, v) && v.isDict()) return v;
  return engine::Value::dict();
}

// Beside the star file while the stars are unknown; its presence is all it says.
constexpr const char* kStarsUnknownMark = "level_star.unknown";

bool fileIsThere(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Puts a level's new entry into the star dictionary. The three-star mark is sticky: once a
// level has had three stars, a later, weaker write keeps the mark.
void putStarEntry(engine::Value& stars, const std::string& lv, const std::string& isFinish, const std::string& starNumb) {
  const engine::Value* old = stars.find(lv);
  // Read the old mark first: stars.set below replaces the entry that old points to.
  const bool hadThree = old && (*old)["alreadyThreeStars"].asInt() != 0;
  const bool three = hadThree || engine::parseLeadingInt(starNumb) == 4;
  engine::Value entry = engine::Value::dict();
  entry.set("star_numb", starNumb);
  entry.set("is_finish", isFinish);
  entry.set("alreadyThreeStars", three ? "1" : "");
  stars.set(lv, std::move(entry));
}

// False when a damaged file could not be kept aside and still lies at `path`: what remains of
// it must not be written over.
bool mayReplace(StoreFileState state, const std::string& path) {
  return state != StoreFileState::Damaged || !fileIsThere(path);
}

// Loads `path` into `dict` when the file exists; otherwise writes `dict` (empty) there.
StoreFileState createOrLoad(const std::string& path, engine::Value& dict) {
  StoreFileState state = ReadStoreFile(path, dict);
  if (state != StoreFileState::Ok && mayReplace(state, path)) WriteStoreFile(path, dict);
  // This is the state from the read, so damage is still reported after an empty file has taken the
  // old one's place.
  return state;
}

}  // namespace

CRoadData* CRoadData::Instance() {
  // Built on the first call, and construction reads and may write files in the writable folder.
  static CRoadData instance;
  return &instance;
}

CRoadData::CRoadData()
    : roadPic_(loadTable("plist/road_pic.plist")),
      roadAnimation_(loadTable("plist/road_animation.plist")),
      roadNumb_(loadTable("plist/road_numb.plist")),
      roadMatch_(loadTable("plist/road_match.plist")),
      lvPosByTable_(loadTable("plist/lv_pos_by_table.plist")) {
  // The mark's path must be set before CreateStarPlist, which may need it to write the mark.
  unknownMarkPath_ = StoreFilePath(kStarsUnknownMark);
  starsKnown_ = !fileIsThere(unknownMarkPath_);
  CreateStarPlist();
  posPath_ = StoreFilePath("lv_pos_by_table.plist");
  createOrLoad(posPath_, positions_);
}

void CRoadData::CreateStarPlist() {
  starPath_ = StoreFilePath("level_star.plist");
  if (createOrLoad(starPath_, stars_) == StoreFileState::Damaged) MarkStarsUnknown();
}

// The result says whether the star file may be written, not whether it was read: a missing file
// gives true.
bool CRoadData::ReadStars(engine::Value& stars) {
  StoreFileState state = ReadStoreFile(starPath_, stars);
  if (state == StoreFileState::Damaged) MarkStarsUnknown();
  return mayReplace(state, starPath_);
}

void CRoadData::MarkStarsUnknown() {
  if (starsKnown_) {
    engine::log("CRoadData: the stars are unknown until the next restore from the host; no save sends them");
  }
  starsKnown_ = false;
  // Tested apart from starsKnown_, so a mark that could not be written is tried again at the next
  // damaged read.
  if (fileIsThere(unknownMarkPath_)) return;
  if (std::FILE* mark = std::fopen(unknownMarkPath_.c_str(), "w")) {
    std::fclose(mark);
  } else {
    engine::log("CRoadData: cannot write %s; the next start will not know the stars were lost",
                unknownMarkPath_.c_str());
  }
}

void CRoadData::SetStarsKnown() {
  starsKnown_ = true;
  ::unlink(unknownMarkPath_.c_str());
}

// Leaves starsKnown_ and the mark file alone.
void CRoadData::DeleteStarFile() {
  DeleteStoreFile(starPath_);
  stars_ = engine::Value::dict();
}

const engine::Value& CRoadData::GetLvStarDataDict() {
  ReadStars(stars_);
  return stars_;
}

bool CRoadData::SaveLvStarData(const std::string& lv, const std::string& isFinish, const std::string& starNumb) {
  engine::Value stars;
  if (!ReadStars(stars)) return false;
  putStarEntry(stars, lv, isFinish, starNumb);
  return WriteStoreFile(starPath_, stars);
}

bool CRoadData::SaveLvStarDataFromLevelOne(const std::vector<int>& starNumbs, StarMerge merge) {
  engine::Value stars;
  if (!ReadStars(stars)) return false;
  for (size_t i = 0; i < starNumbs.size(); ++i) {
    // Index 0 is level 1, so {4, 3} writes "4" for level 1 and "3" for level 2.
    const std::string lv = std::to_string(i + 1);
    int starNumb = starNumbs[i];
    if (merge == StarMerge::KeepBetter) {
      // With 3 stored, a given 2 stays 3 and a given 4 becomes 4, which also sets the three-star
      // mark.
      if (const engine::Value* old = stars.find(lv)) starNumb = std::max(starNumb, (*old)["star_numb"].asInt());
    }
    putStarEntry(stars, lv, "1", std::to_string(starNumb));
  }
  return WriteStoreFile(starPath_, stars);
}

// The number is stars plus one, so three stars read as 4.
int CRoadData::GetStarNumbFromLv(int lv) {
  const engine::Value* entry = GetLvStarDataDict().find(std::to_string(lv));
  return entry ? (*entry)["star_numb"].asInt() : 0;
}

int CRoadData::GetAlreadThreeStarsFromList(int lv) {
  const engine::Value* entry = GetLvStarDataDict().find(std::to_string(lv));
  return entry ? (*entry)["alreadyThreeStars"].asInt() : 0;
}
