// The level road's stamina counter and its two recovery clocks: the countdown to the next
// point (shown, "add_power" with MM:SS) and the stored time to full stamina (not shown, kept
// current in "power_remain_time" once a second). The rules and the stored values are
// CPowerData's.
#include <algorithm>
#include <string>

#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "lobby/Power.h"
#include "lobby/PowerData.h"
#include "lobby/SliderRoad.h"
#include "ui/FormatText.h"

using namespace engine;

namespace {
constexpr int kMax = CPowerData::kMaxPower;
}

void CSliderRoad::StartPowerClocks() {
  CSingleData* single = CSingleData::Instance();
  const int power = single->GetPowerNumb();
  if (power > kMax) single->SetPower(kMax);
  if (power >= kMax) return;
  UpdatePowerCountDown();
  UpdateTotalPowerCountDown();
}

void CSliderRoad::SetPowerNumb(int n) {
  if (n > kMax) {
    CSingleData::Instance()->SetPower(kMax);
    n = kMax;
  }
  if (Label* l = getLabelPower()) l->setString(std::to_string(n));
}

void CSliderRoad::AddPowerToPlayer(int n) {
  CSingleData* single = CSingleData::Instance();
  const int power = std::min(single->GetPowerNumb() + n, kMax);
  single->SetPower(power);
  SetPowerNumb(power);
  RefreshShownPower();
}

void CSliderRoad::RefreshShownPower() {
  if (!CStateMachine::Instance()->GetPower()) return;
  if (CPower* panel = CPower::GetShown()) panel->updateBtStatus();
}

void CSliderRoad::FillFullPowerForPlayer() {
  CSingleData::Instance()->SetPower(kMax);
  SetPowerNumb(kMax);
  if (Label* l = getLabelAddPower()) l->setString("");
  CPowerData* data = CPowerData::Instance();
  data->SetRemainCountTime(0);
  data->SetCloseTime();
  RefreshShownPower();
  if (fiveMinRunning_) StopFiveMinCountDown();
  fiveMinLeft_ = 0;
  if (totalRunning_) StopTotalCountDown();
  totalLeft_ = 0;
}

void CSliderRoad::UpdatePowerCountDown() {
  CSingleData* single = CSingleData::Instance();
  if (single->GetPowerNumb() >= kMax) {
    SetPowerNumb(kMax);
    single->SetPower(kMax);
    if (fiveMinRunning_) StopFiveMinCountDown();
    return;
  }
  CPowerData* data = CPowerData::Instance();
  switch (data->GetCountDownStatus()) {
    case 1:
      FillFullPowerForPlayer();
      return;
    case 2:
      AddPowerToPlayer(data->GetIncreaseHowManyPower());
      // Stamina spent in the play scene is not in the stored total, so the points gained may
      // already fill it: then there is nothing to count down.
      if (single->GetPowerNumb() >= kMax) {
        FillFullPowerForPlayer();
        return;
      }
      fiveMinLeft_ = data->GetFiveMinRemainTime();
      // Stored at once, not only after the first tick: a road closed within its first second
      // must not leave the last countdown's 0 behind, which would count as a point earned.
      data->SetRemainTimeForFiveToXML(fiveMinLeft_);
      DisplayPowerCountDown(fiveMinLeft_);
      fiveMinRunning_ = true;
      schedule(&CSliderRoad::PowerCountDown, 1.0f);
      return;
    default:
      return;
  }
}

void CSliderRoad::PowerCountDown(float) {
  if (fiveMinLeft_ <= 1) {
    fiveMinLeft_ = 0;
    AddPowerToPlayer(1);
    StopFiveMinCountDown();
    unschedule(&CSliderRoad::TotalPowerCountDown);  // its running flag stays: a later stop is harmless
    if (CSingleData::Instance()->GetPowerNumb() >= kMax) {
      if (Label* l = getLabelAddPower()) l->setString("");
    } else {
      RenewCountDown();
    }
  } else {
    --fiveMinLeft_;
    DisplayPowerCountDown(fiveMinLeft_);
  }
  CPowerData::Instance()->SetRemainTimeForFiveToXML(fiveMinLeft_);
}

void CSliderRoad::DisplayPowerCountDown(int seconds) {
  if (Label* l = getLabelAddPower())
    l->setString(FormatText(mainInterfaceText_["add_power"].asString(), {CPowerData::GetFiveMinCountTimeString(seconds)}));
}

void CSliderRoad::UpdateTotalPowerCountDown() {
  totalLeft_ = CPowerData::Instance()->GetRemainCountTime();
  if (totalLeft_ <= 0) return;
  totalRunning_ = true;
  schedule(&CSliderRoad::TotalPowerCountDown, 1.0f);
}

// The close time moves with the stored total, so the pair stays true to each other however the
// game is left: a total counted down here is never counted again from an older close time.
void CSliderRoad::TotalPowerCountDown(float) {
  const int before = totalLeft_;
  totalLeft_ = std::max(0, totalLeft_ - 1);
  if (before <= 1) {
    unschedule(&CSliderRoad::TotalPowerCountDown);
    return;
  }
  CPowerData* data = CPowerData::Instance();
  data->SetRemainCountTime(totalLeft_);
  data->SetCloseTime();
}

void CSliderRoad::StopFiveMinCountDown() {
  fiveMinRunning_ = false;
  unschedule(&CSliderRoad::PowerCountDown);
}

void CSliderRoad::StopTotalCountDown() {
  totalRunning_ = false;
  unschedule(&CSliderRoad::TotalPowerCountDown);
}

bool CSliderRoad::IsTotalCountDownRunning() const { return isScheduled(&CSliderRoad::TotalPowerCountDown); }

void CSliderRoad::RenewCountDown() {
  CPowerData* data = CPowerData::Instance();
  data->SetRemainCountTime(data->GetCountDownTime());
  data->SetCloseTime();
  UpdatePowerCountDown();
  UpdateTotalPowerCountDown();
}

void CSliderRoad::UpdateTotalRemainTime(int n, int sign) {
  if (totalRunning_) StopTotalCountDown();
  CPowerData* data = CPowerData::Instance();
  int remaining = data->GetRemainCountTime();
  if (sign == 1) remaining -= n * CPowerData::kSecondsPerPoint;
  if (sign == -1) remaining += n * CPowerData::kSecondsPerPoint;
  // A potion that filled the stamina leaves nothing to wait for, not a negative wait.
  remaining = std::max(0, remaining);
  data->SetRemainCountTime(remaining);
  data->SetCloseTime();
  totalLeft_ = remaining;
  totalRunning_ = true;
  schedule(&CSliderRoad::TotalPowerCountDown, 1.0f);
}
