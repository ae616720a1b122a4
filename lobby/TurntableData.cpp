#include "lobby/TurntableData.h"

#include "app/HostAnswers.h"

CTurntableData* CTurntableData::Instance() {
  static CTurntableData instance;
  return &instance;
}

CTurntableData::CTurntableData() {
  initPlist("plist/turntable_data.plist");
  LinkHostAnswers();
}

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
  working_.clear();
  byVip_.clear();
  infoArrived_ = false;
  boxLevel_ = vipTab_ = 0;
  phoneBound_ = bindArrived_ = false;
  award_ = {};
  awardArrived_ = false;
  awardId_ = rewardId_ = rewardNumb_ = awardClass_ = 0;
  spinning_ = false;
  runInfoPoll_ = runBindPoll_ = runAwardPoll_ = false;
  LinkHostAnswers();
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
  auto it = byVip_.find(vip);
  return it == byVip_.end() ? std::vector<_QZLuckyInfoItem>() : it->second;
}

void CTurntableData::LinkHostAnswers() {
  HostAnswerTargets::Turntable& t = GetHostAnswerTargets().turntable;
  t.SetLuckyTurntableInfoToList = [this](const _QZLuckyInfoItem& item) { SetLuckyTurntableInfoToList(item); };
  t.GetLuckyTurntableInfoFromList = [this](std::vector<_QZLuckyInfoItem>& out) { GetLuckyTurntableInfoFromList(out); };
  t.SetTurntableListToMap = [this](int vip, const std::vector<_QZLuckyInfoItem>& items) {
    SetTurntableListToMap(vip, items);
  };
  t.ClearLuckyTurntableInfoList = [this] { ClearLuckyTurntableInfoList(); };
  t.SetAlreadGetTurntableInfo = [this](bool v) { SetAlreadGetTurntableInfo(v); };
  t.SetTurntableAwardInfo = [this](const _QZLuckDrawRes& r) { SetTurntableAwardInfo(r); };
  t.SetAlreadyGetAward = [this](bool v) { SetAlreadyGetAward(v); };
  t.SetIsBindCellPhoneNumber = [this](bool v) { SetIsBindCellPhoneNumber(v); };
  t.SetAlreadGetBindCell = [this](bool v) { SetAlreadGetBindCell(v); };
}
