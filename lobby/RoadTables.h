#pragma once
// The level road's packaged tables, read once into typed values.
//
//   "plist/road_numb.plist"       "idx_<cell>" -> entries {"id": level, "pos": "{x,y}"}: where
//                                 each level's button stands, as ratios of the cell from its
//                                 top-left corner, in the dictionary's own order
//   "plist/road_pic.plist"        "idx_<cell>" -> entries {"name", "pos", "order"}: the cell's
//                                 pictures, "pos" as ratios of the 540 x 960 screen
//   "plist/lv_pos_by_table.plist" "<level>" -> {"pos": offset}: the table's vertical content
//                                 offset that brings the level into view
//
// Entries outside the road (a cell other than 0 to 5, a level other than 1 to 51) are dropped;
// a level the tables lack has no point and an offset of 0.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Types.h"

class CRoadData;

// One level button of the road.
struct _RoadLevelStr {
  int lv = 0;
  int cell = 0;
  engine::Vec2 pos;  // ratio of the cell, from its top-left corner
};

// One picture of a road cell.
struct _RoadPicStr {
  std::string name;
  engine::Vec2 pos;  // ratio of the 540 x 960 screen, from its top-left corner
  int order = 0;
};

class RoadTables {
 public:
  static constexpr int kCells = 6;
  static constexpr int kLevels = 51;

  static RoadTables Read(const CRoadData& road);

  const std::vector<_RoadLevelStr>& LevelsOfCell(int cell) const;
  const std::vector<_RoadPicStr>& PicturesOfCell(int cell) const;
  // The level's button, or null when the tables lack it.
  const _RoadLevelStr* Level(int lv) const;
  // The offset that shows the level; 0 when the table lacks it.
  float LvPos(int lv) const;

 private:
  std::array<std::vector<_RoadLevelStr>, kCells> levels_;
  std::array<std::vector<_RoadPicStr>, kCells> pictures_;
  std::map<int, float> lvPos_;
};
