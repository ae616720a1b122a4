/*
 * Builds the single leaderboard store on first use and resets both its tab and the shared rank
 * answers.
 */
#include "treasure/TreasureRankData.h"

CTreasureRankData* CTreasureRankData::Instance() {
  static CTreasureRankData instance;
  return &instance;
}

CTreasureRankData::CTreasureRankData() { initPlist("plist/power.plist"); }

void CTreasureRankData::Reset() {
  GetHostAnswerStores().treasureRank = TreasureRankAnswers{};
  tab_ = ClickGoldRank;
}
