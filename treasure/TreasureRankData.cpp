#include "treasure/TreasureRankData.h"

#include "app/HostAnswers.h"

CTreasureRankData* CTreasureRankData::Instance() {
  static CTreasureRankData instance;
  return &instance;
}

CTreasureRankData::CTreasureRankData() {
  initPlist("plist/power.plist");
  LinkHostAnswers();
}

void CTreasureRankData::Reset() {
  gold_.clear();
  experience_.clear();
  tab_ = ClickGoldRank;
  myGoldRank_ = myExperienceRank_ = 0;
  myGold_ = myExperience_ = 0;
  goldComplete_ = experienceComplete_ = false;
  LinkHostAnswers();
}

void CTreasureRankData::LinkHostAnswers() {
  HostAnswerTargets::TreasureRank& t = GetHostAnswerTargets().treasureRank;
  t.SetGoldRankToList = [this](const _GoldRank& row) { SetGoldRankToList(row); };
  t.SetMyGoldRank = [this](int rank) { SetMyGoldRank(rank); };
  t.SetMyGoldNumb = [this](long long value) { SetMyGoldNumb(value); };
  t.SetGoldRankSuccess = [this](bool v) { SetGoldRankSuccess(v); };
  t.SetExperienceRankToList = [this](const _ExperienceRank& row) { SetExperienceRankToList(row); };
  t.SetMyExperienceRank = [this](int rank) { SetMyExperienceRank(rank); };
  t.SetMyExperienceNumb = [this](long long value) { SetMyExperienceNumb(value); };
  t.SetExperiRankSuccess = [this](bool v) { SetExperiRankSuccess(v); };
  // The host clears a list only for an empty or failed answer, which sets no completion flag:
  // the leaderboard would poll for ever under its loading box. Such an answer completes the
  // board empty.
  t.ClearGoldRankList = [this] {
    ClearGoldRankList();
    SetMyGoldRank(0);
    SetMyGoldNumb(0);
    SetGoldRankSuccess(true);
  };
  t.ClearExperienceRankList = [this] {
    ClearExperienceRankList();
    SetMyExperienceRank(0);
    SetMyExperienceNumb(0);
    SetExperiRankSuccess(true);
  };
}
