/*
 * Reads the published rooms afresh from CMatchData on each query and returns them as ordered
 * copies, so a caller's list does not follow later changes.
 */
#include "online/MatchAreaData.h"

#include "data/MatchData.h"
#include "online/MatchScreenRules.h"

CMatchAreaData* CMatchAreaData::Instance() {
  static CMatchAreaData instance;
  return &instance;
}

CMatchAreaData::CMatchAreaData() { initPlist("plist/match_area.plist"); }

std::vector<_QZRoom> CMatchAreaData::GetRoomListAfterSort() const {
  std::vector<_QZRoom> rooms;
  CMatchData::Instance()->GetSecondRoomInfoFromList(&rooms);
  return RoomsInKeyOrder(rooms);
}

std::vector<_QZRoom> CMatchAreaData::GetRoomsOfArea(int area) const {
  std::vector<_QZRoom> published;
  CMatchData::Instance()->GetSecondRoomInfoFromList(&published);
  // Filtering comes before ordering: RoomsInKeyOrder shows the first room of a duplicated key, and
  // that must not be a room of another area.
  std::vector<_QZRoom> rooms;
  for (const _QZRoom& r : published) {
    if (r.roomtype == area) rooms.push_back(r);
  }
  return RoomsInKeyOrder(rooms);
}

bool CMatchAreaData::IsHaveMatchAreaFromLvId(int area) const { return !GetRoomsOfArea(area).empty(); }
