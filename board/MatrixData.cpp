/*
 * Loads board layouts and hands their fields out as numbers, cell lists and maps that the board
 * can index with. GameInit::setInitLv picks the file, MatrixData::init loads it and settles how
 * dictionary keys are formed, and each getter then fetches a field's text, parses it and drops
 * entries that are off the board. The module tag is asked again on every read, so the same getter
 * answers from the file or from the match record depending on the player's state at that moment.
 * InitMapData has to run before a live match reads its fields, because the getters use the copy it
 * makes.
 */
#include "board/MatrixData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/MatchData.h"
#include "data/ParseText.h"
#include "data/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/data/Plist.h"

namespace {

constexpr int kMaxColours = 8;

// The record's field for a layout key, or null for keys the record does not carry.
const char* recordText(const _MapData& m, const char* key, size_t& width) {
  // Each entry pairs a key with the place and size of a character array inside the record. A new
  // entry must also be an array held in the record itself: for a pointer or a string object, the
  // cast below would read the object's own bytes as text.
  struct Field {
    const char* key;
    size_t offset;
    size_t width;
  };
  static const Field fields[] = {
      {"diff_line", offsetof(_MapData, diff_line), sizeof(_MapData::diff_line)},
      {"cane", offsetof(_MapData, cane), sizeof(_MapData::cane)},
      {"create", offsetof(_MapData, create), sizeof(_MapData::create)},
      {"eddy", offsetof(_MapData, eddy), sizeof(_MapData::eddy)},
      {"effect", offsetof(_MapData, effect), sizeof(_MapData::effect)},
      {"empty", offsetof(_MapData, empty), sizeof(_MapData::empty)},
      {"g_map", offsetof(_MapData, g_map), sizeof(_MapData::g_map)},
      {"ice", offsetof(_MapData, ice), sizeof(_MapData::ice)},
      {"invalid", offsetof(_MapData, invalid), sizeof(_MapData::invalid)},
      {"lock", offsetof(_MapData, lock), sizeof(_MapData::lock)},
      {"m_cane", offsetof(_MapData, m_cane), sizeof(_MapData::m_cane)},
      {"snow", offsetof(_MapData, snow), sizeof(_MapData::snow)},
      {"tool", offsetof(_MapData, tool), sizeof(_MapData::tool)},
      {"z_cane", offsetof(_MapData, z_cane), sizeof(_MapData::z_cane)},
  };
  for (const Field& f : fields) {
    if (std::strcmp(f.key, key) == 0) {
      width = f.width;
      return reinterpret_cast<const char*>(&m) + f.offset;
    }
  }
  return nullptr;
}

// Leaves `out` untouched and returns false for a key it does not know, which fieldInt turns into
// 0.
bool recordInt(const _MapData& m, const char* key, int& out) {
  if (std::strcmp(key, "dw_sum") == 0) out = m.dw_sum;
  else if (std::strcmp(key, "ice_sum") == 0) out = m.ice_sum;
  else if (std::strcmp(key, "snow_sum") == 0) out = m.snow_sum;
  else if (std::strcmp(key, "step") == 0) out = m.step;
  else if (std::strcmp(key, "mode") == 0) out = m.mode;
  else return false;
  return true;
}

}  // namespace

// ---- GameInit

GameInit* GameInit::shareData() {
  static GameInit instance;
  return &instance;
}

// For tag 1 the layout key comes from the player and match stores, not from `id`, so both stores
// must hold the coming match before this call. The colour count is reset here too, so a setImgSum
// meant for this board has to come afterwards.
void GameInit::setInitLv(int mode, int id) {
  if (mode == 0) {
    MatrixData::sharedMatrix()->init("stand_map.plist");
    imgSum_ = 6;
  } else if (mode == 1) {
    MatrixData::sharedMatrix()->init("online_map_new.plist");
    imgSum_ = 4;
  } else {
    return;
  }
  initLevel_ = id;
  layoutId_ = id;
}

// Examples: -3 becomes 1 and 12 becomes 8, while 0 is stored as it is so that getImgSum can still
// tell the count is unset.
void GameInit::setImgSum(int n) { imgSum_ = n == 0 ? 0 : std::clamp(n, 1, kMaxColours); }

// ---- MatrixData

MatrixData* MatrixData::sharedMatrix() {
  static MatrixData instance;
  return &instance;
}

void MatrixData::init(const char* file) {
  // Dropping the old layouts first keeps a failed load from serving the previous file's boards.
  // The failure branch clears again because a plist that was read but is not a dictionary is
  // already stored here.
  layouts_ = engine::Value();
  std::string name = file ? file : "";
  if (!engine::readPlist(name, layouts_) || !layouts_.isDict()) {
    engine::log("MatrixData::init() cannot read %s", name.c_str());
    layouts_ = engine::Value();
  }
  if (name == "online_map_new.plist") {
    char key[32];
    // The key is built once, at load time: a later change of level or map id in the stores has no
    // effect until init runs again.
    std::snprintf(key, sizeof key, "map%d-%d", CPlayerData::Instance()->GetEnterWhichLv(),
                  CMatchData::Instance()->GetMapId());
    keyFormat_ = key;
    fixedKey_ = true;
  } else {
    keyFormat_ = "map%d";
    fixedKey_ = false;
  }
}

void MatrixData::InitMapData() { mapData_ = CMatchData::Instance()->GetMatchData(); }

bool MatrixData::liveMatch() const { return CPlayerData::Instance()->GetModuelTag() == 1; }

std::string MatrixData::layoutKey(int id) const {
  // A fixed key is complete already, so `id` plays no part in it. Otherwise the number is filled
  // in: 12 gives "map12".
  if (fixedKey_) return keyFormat_;
  char key[20];  // a layout key is at most 19 characters
  std::snprintf(key, sizeof key, keyFormat_.c_str(), id);
  return key;
}

std::string MatrixData::fieldText(int id, const char* key, bool fileOnly) const {
  if (!fileOnly && liveMatch()) {
    size_t width = 0;
    // The field's width bounds the read, so a text that fills its whole array without a closing
    // zero still ends at the array's edge. A key the record lacks gives "" and does not fall back
    // to the file.
    if (const char* text = recordText(mapData_, key, width)) return std::string(text, strnlen(text, width));
    return "";
  }
  const engine::Value* entry = layouts_.find(layoutKey(id));
  if (!entry) return "";
  const engine::Value* v = entry->find(key);
  return v ? v->asString() : "";
}

// Counts and scores are never negative: a text reads its leading digits only (a sign or a blank
// reads as 0), and a negative number in the server's record reads as 0.
int MatrixData::fieldInt(int id, const char* key) const {
  if (liveMatch()) {
    int v = 0;
    return recordInt(mapData_, key, v) ? std::max(v, 0) : 0;
  }
  return ReadLeadingDigits(fieldText(id, key));
}

int MatrixData::getAnimalSum(int id) const { return fieldInt(id, "dw_sum"); }
int MatrixData::getStepSum(int id) const { return fieldInt(id, "step"); }
int MatrixData::getOneStar(int id) const { return ReadLeadingDigits(fieldText(id, "one_star", true)); }
int MatrixData::getIceSum(int id) const { return fieldInt(id, "ice_sum"); }
int MatrixData::getSnowSum(int id) const { return fieldInt(id, "snow_sum"); }

void MatrixData::insertNumToVector(const std::string& text, std::vector<int>& out) {
  if (text.empty()) return;
  splitdou(text, out);
}

// An empty text leaves `out` as the caller passed it, while any other text replaces its contents.
void MatrixData::insertNumToList(const std::string& text, std::list<_PairNum>& out) {
  if (text.empty()) return;
  out.clear();
  for (auto [a, b] : ParsePairList(text)) out.push_back({a, b});
}

void MatrixData::insertNumToMap(const std::string& text, std::map<int, int>& out) {
  if (text.empty()) return;
  out = ParseNumberMap(text);
}

// The cells that pass keep their order, and repeated cells stay repeated, so callers must cope
// with the same cell appearing twice.
std::vector<int> MatrixData::cells(int id, const char* key) const {
  std::vector<int> out;
  insertNumToVector(fieldText(id, key), out);
  out.erase(std::remove_if(out.begin(), out.end(), [](int c) { return !IsBoardCell(c); }), out.end());
  return out;
}

std::list<_PairNum> MatrixData::cellPairs(int id, const char* key) const {
  std::list<_PairNum> out;
  insertNumToList(fieldText(id, key), out);
  // One bad end drops the whole pair: (80, 81) goes, since half a divider has no edge to stand on.
  out.remove_if([](const _PairNum& p) { return !IsBoardCell(p.first) || !IsBoardCell(p.second); });
  return out;
}

// Keys are always checked as cells, values only when `valuesAreCells` is set. An entry 12 -> 81 is
// therefore dropped from the portals but kept in the colour map, whose reader has to check the
// value's range itself.
std::map<int, int> MatrixData::cellMap(int id, const char* key, bool valuesAreCells) const {
  std::map<int, int> out;
  insertNumToMap(fieldText(id, key), out);
  std::erase_if(out, [valuesAreCells](const auto& kv) {
    return !IsBoardCell(kv.first) || (valuesAreCells && !IsBoardCell(kv.second));
  });
  return out;
}

std::vector<int> MatrixData::getInvalidGrid(int id) const { return cells(id, "invalid"); }
std::vector<int> MatrixData::getLockGrid(int id) const { return cells(id, "lock"); }
std::vector<int> MatrixData::getCreateGrid(int id) const { return cells(id, "create"); }
std::vector<int> MatrixData::getIceGrid(int id) const { return cells(id, "ice"); }
std::vector<int> MatrixData::getSnowGrid(int id) const { return cells(id, "snow"); }
std::vector<int> MatrixData::getEmptyGrid(int id) const { return cells(id, "empty"); }

std::list<_PairNum> MatrixData::getCaneGrid(int id) const { return cellPairs(id, "cane"); }
std::list<_PairNum> MatrixData::getMomCaneGrid(int id) const { return cellPairs(id, "m_cane"); }
std::list<_PairNum> MatrixData::getSonCaneGrid(int id) const { return cellPairs(id, "z_cane"); }

std::map<int, int> MatrixData::getEddyGrid(int id) const { return cellMap(id, "eddy", true); }
std::map<int, int> MatrixData::getAnimalMatrix(int id) const { return cellMap(id, "g_map", false); }
std::map<int, int> MatrixData::getAnimalEffect(int id) const { return cellMap(id, "effect", false); }

// Keys here are tool kinds, not cells, so the board check is left out and the numbers are returned
// as parsed.
std::map<int, int> MatrixData::getTempTool(int id) const {
  std::map<int, int> out;
  insertNumToMap(fieldText(id, "tool"), out);
  return out;
}

std::map<int, int> MatrixData::getDiffLine(int id) const {
  std::map<int, int> out;
  insertNumToMap(fieldText(id, "diff_line"), out);
  return out;
}

// ---- PlayData

PlayData* PlayData::shareData() {
  static PlayData instance;
  return &instance;
}
