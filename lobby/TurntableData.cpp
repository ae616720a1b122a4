#include "lobby/TurntableData.h"

CTurntableData* CTurntableData::Instance() {
  static CTurntableData instance;
  return &instance;
}

CTurntableData::CTurntableData() { initPlist("plist/turntable_data.plist"); }

int CTurntableData::GetNextTreasureIdByAlreadyGetTreasureId(int alreadyGot) {
  switch (alreadyGot) {
    case 0:
      return 1;
    case 1:
      return 10;
    case 10:
      return 20;
    case 20:
      return 30;
    case 30:
      return 40;
    case 40:
      return 50;
    case 50:
      return 100;
    default:
      return 0;
  }
}

void CTurntableData::Reset() {
  Answers() = TurntableAnswers{};
  boxLevel_ = vipTab_ = 0;
  awardId_ = rewardId_ = rewardNumb_ = awardClass_ = 0;
  spinning_ = false;
  runInfoPoll_ = runBindPoll_ = runAwardPoll_ = false;
}


void CTurntableData::SetAwardClass(int prizeId) {
  switch (prizeId) {
    case 3:
      awardClass_ = 2;
      break;
    case 4:
      awardClass_ = 3;
      break;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
      awardClass_ = 0;
      break;
    default:
      awardClass_ = 1;
      break;
  }
}

std::vector<_QZLuckyInfoItem> CTurntableData::GetTurntableListFromMap(int vip) const {
  auto it = Answers().levels.find(vip);
  return it == Answers().levels.end() ? std::vector<_QZLuckyInfoItem>() : it->second;
}
