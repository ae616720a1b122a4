// The level road is not built yet; these keep the hub's calls linked.
#include "lobby/SliderRoad.h"

#include "engine/base/Log.h"

CSliderRoad* CSliderRoad::create(const char*) {
  engine::log("CSliderRoad::create() - not built yet");
  return nullptr;
}

void CSliderRoad::OpenUiEffect(AllUiStartTag) {}
void CSliderRoad::CloseUiEffect(AllUiStartTag) {}
bool CSliderRoad::getCloseUiEffectTag() const { return false; }
void CSliderRoad::SetPowerNumb(int) {}
void CSliderRoad::FillFullPowerForPlayer() {}
void CSliderRoad::RenewCountDown() {}
void CSliderRoad::UpdateTotalRemainTime(int, int) {}
