#include "lobby/PowerData.h"

#include <string>

#include "data/UserDefaultTest.h"
#include "engine/base/Clock.h"

CPowerData* CPowerData::Instance() {
  static CPowerData instance;
  return &instance;
}

CPowerData::CPowerData() { initPlist("plist/power.plist"); }

void CPowerData::SetCloseTime() {
  UserDefaultTest::Instance()->SetPowerCloseTime(std::to_string(engine::Clock::instance().nowSeconds()));
}
