/*
 * Answers lookups by key from a dictionary parsed once, in the constructor.
 */
#include "app/MatchInfoData.h"

#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"

CMatchInfoData* CMatchInfoData::Instance() {
  static CMatchInfoData instance;
  return &instance;
}

CMatchInfoData::CMatchInfoData() : path_(engine::FileUtils::getInstance()->getWritablePath() + "match_info.plist") {
  engine::Value v;
  // An unreadable file, or one whose root is no dictionary, leaves dict_ empty.
  if (engine::readPlist(path_, v) && v.isDict()) dict_ = std::move(v);
}

std::string CMatchInfoData::GetMatchAreaName(int n) const { return dict_["match_" + std::to_string(n)].asString(); }

// A match_sum of 5 gives 4; an absent one reads as 0.
int CMatchInfoData::GetMatchAreaSize() const { return dict_["match_sum"].asInt() - 1; }
