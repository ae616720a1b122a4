/*
 * Turns the three road dictionaries held by CRoadData into vectors per cell and a map per level in
 * one pass, so later lookups parse no text. Cells and levels off the road are stopped twice: Read
 * leaves them out, and the accessors answer with an empty list, null or 0 instead of indexing past
 * the arrays.
 */
#include "lobby/RoadTables.h"

#include "data/ParseText.h"
#include "data/RoadData.h"

using engine::Value;

namespace {

// Shared empties that let the accessors return a reference even for a cell off the road.
const std::vector<_RoadLevelStr> kNoLevels;
const std::vector<_RoadPicStr> kNoPictures;

bool IsCell(int cell) { return cell >= 0 && cell < RoadTables::kCells; }
bool IsLevel(int lv) { return lv >= 1 && lv <= RoadTables::kLevels; }

// The entries of "idx_<cell>" in the dictionary's order, or none.
const Value* CellEntries(const Value& table, int cell) {
  const Value* entries = table.find("idx_" + std::to_string(cell));
  return entries && entries->isDict() ? entries : nullptr;
}

}  // namespace

RoadTables RoadTables::Read(const CRoadData& road) {
  RoadTables t;
  for (int cell = 0; cell < kCells; ++cell) {
    if (const Value* entries = CellEntries(road.GetRoadNumbDict(), cell)) {
      for (const auto& [key, e] : entries->items()) {
        const int lv = ReadAtoi(e["id"].asString());
        if (IsLevel(lv)) t.levels_[cell].push_back({lv, cell, ParsePoint(e["pos"].asString())});
      }
    }
    if (const Value* entries = CellEntries(road.GetRoadPicDict(), cell)) {
      for (const auto& [key, e] : entries->items())
        t.pictures_[cell].push_back({e["name"].asString(), ParsePoint(e["pos"].asString()), ReadAtoi(e["order"].asString())});
    }
  }
  if (road.GetLvPosByTableDict().isDict()) {
    for (const auto& [key, e] : road.GetLvPosByTableDict().items()) {
      const int lv = ReadAtoi(key);
      if (IsLevel(lv)) t.lvPos_[lv] = e["pos"].asFloat();
    }
  }
  return t;
}

const std::vector<_RoadLevelStr>& RoadTables::LevelsOfCell(int cell) const {
  return IsCell(cell) ? levels_[cell] : kNoLevels;
}

const std::vector<_RoadPicStr>& RoadTables::PicturesOfCell(int cell) const {
  return IsCell(cell) ? pictures_[cell] : kNoPictures;
}

// Searches the cells from 0 up and returns the first match, so a level listed twice resolves to
// the lower cell. The pointer leads into this object's own vectors and must not outlive it.
const _RoadLevelStr* RoadTables::Level(int lv) const {
  for (const auto& cell : levels_)
    for (const _RoadLevelStr& l : cell)
      if (l.lv == lv) return &l;
  return nullptr;
}

float RoadTables::LvPos(int lv) const {
  const auto it = lvPos_.find(lv);
  return it == lvPos_.end() ? 0 : it->second;
}
