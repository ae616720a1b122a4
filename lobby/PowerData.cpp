#include "lobby/PowerData.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>

#include "data/SingleData.h"
#include "data/UserDefaultTest.h"
#include "engine/base/Clock.h"

CPowerData* CPowerData::Instance() {
  static CPowerData instance;
  return &instance;
}

CPowerData::CPowerData() { initPlist("plist/power.plist"); }

int CPowerData::GetCountDownTime() const {
  const int power = CSingleData::Instance()->GetPowerNumb();
  return power < kMaxPower ? (kMaxPower - power) * kSecondsPerPoint : 0;
}

std::string CPowerData::GetCountDownTimeString(int seconds) {
  seconds = std::max(0, seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
  return text;
}

std::string CPowerData::GetFiveMinCountTimeString(int seconds) {
  seconds = std::max(0, seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

void CPowerData::SetRemainCountTime(int seconds) {
  remainingTotal_ = seconds;
  UserDefaultTest::Instance()->SetPowerRemainTime(seconds);
}

int CPowerData::GetRemainCountTime() {
  remainingTotal_ = UserDefaultTest::Instance()->GetPowerRemainTime();
  return remainingTotal_;
}

void CPowerData::SetCloseTime() {
  closeTime_ = engine::Clock::instance().nowSeconds();
  UserDefaultTest::Instance()->SetPowerCloseTime(std::to_string(closeTime_));
}

int64_t CPowerData::GetCloseTime() const {
  const std::string text = UserDefaultTest::Instance()->GetPowerCloseTime();
  int64_t seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  return error == std::errc() ? seconds : 0;
}

void CPowerData::SetRemainTimeForFiveToXML(int seconds) { UserDefaultTest::Instance()->SetRemainTimeForFive(seconds); }

int CPowerData::GetRemainTimeForFiveToXML() const { return UserDefaultTest::Instance()->GetRemainTimeForFive(); }

void CPowerData::GetDifferAndRemainTime(int& elapsed, int& remaining) {
  const int64_t since = engine::Clock::instance().nowSeconds() - GetCloseTime();
  // A clock set back before the close time counts as no time at all.
  elapsed = static_cast<int>(std::clamp<int64_t>(since, 0, INT_MAX));
  remaining = GetRemainCountTime();
}

int CPowerData::GetCountDownStatus() {
  int elapsed = 0, remaining = 0;
  GetDifferAndRemainTime(elapsed, remaining);
  if (elapsed >= remaining) {
    SetRemainCountTime(0);
    SetCloseTime();
    return 1;
  }
  return remaining >= 0 ? 2 : 0;
}

// The first point comes when the countdown the road last showed ("rt_f_5" seconds) has run
// out, every further one after another 300 s. Nothing is granted for no time at all: with
// "rt_f_5" at 0 a reopened road would otherwise hand out a point each time.
int CPowerData::GetIncreaseHowManyPower() {
  int elapsed = 0, remaining = 0;
  GetDifferAndRemainTime(elapsed, remaining);
  if (elapsed >= remaining || remaining < 0) return 0;
  const int toFirst = std::clamp(GetRemainTimeForFiveToXML(), 0, kSecondsPerPoint);
  int points = 0;
  if (elapsed > 0 && elapsed >= toFirst) points = 1 + (elapsed - toFirst) / kSecondsPerPoint;
  SetRemainCountTime(remaining - elapsed);
  SetCloseTime();
  return points;
}

int CPowerData::GetFiveMinRemainTime() {
  int elapsed = 0, remaining = 0;
  GetDifferAndRemainTime(elapsed, remaining);
  const int left = remaining - elapsed;
  if (left <= 0) return 0;
  const int part = left % kSecondsPerPoint;
  return part == 0 ? kSecondsPerPoint : part;
}

void CPowerData::RecordPowerSpent(int powerBefore, int cost) {
  if (powerBefore >= kMaxPower) {
    SetRemainCountTime(GetCountDownTime());
    SetCloseTime();
    SetRemainTimeForFiveToXML(kSecondsPerPoint);
    return;
  }
  // The stored wait still counts from its own close time, so the points earned since then keep
  // coming when the road next reads it.
  SetRemainCountTime(GetRemainCountTime() + cost * kSecondsPerPoint);
}
