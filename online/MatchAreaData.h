#pragma once
// CMatchAreaData: the layout "plist/match_area.plist" of the match-area popup, and the rooms
// the match screens list.
//
// A match area is one of the matches along the level road (area n stands for the road's match
// button 1000 + n). The host publishes the rooms; a room belongs to area n when its `roomtype`
// is n, and an area exists while the published list holds a room of it.
#include <vector>

#include "data/Records.h"
#include "ui/FatherPlistData.h"

class CMatchAreaData : public CFatherPlistData {
 public:
  static CMatchAreaData* Instance();

  // Every published room in ascending key order (duplicated keys show the first room).
  std::vector<_QZRoom> GetRoomListAfterSort() const;
  // The published rooms of an area, in ascending key order.
  std::vector<_QZRoom> GetRoomsOfArea(int area) const;
  bool IsHaveMatchAreaFromLvId(int area) const;

 private:
  CMatchAreaData();
};
