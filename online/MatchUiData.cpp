/*
 * Loads one layout plist on first use and hands out a single shared instance.
 */
#include "online/MatchUiData.h"

CMatchUiData* CMatchUiData::Instance() {
  static CMatchUiData instance;
  return &instance;
}

CMatchUiData::CMatchUiData() { initPlist("plist/match.plist"); }
