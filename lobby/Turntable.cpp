// The lucky-wheel popup is not built yet; these keep the hub's calls linked.
#include "lobby/Turntable.h"

#include "engine/base/Log.h"

CTurntable* CTurntable::create(const char*) {
  engine::log("CTurntable::create() - not built yet");
  return nullptr;
}

bool CTurntable::getCloseUiEffectTag() const { return false; }
void CTurntable::CloseUiEffect() {}
bool CTurntable::getCloseUiQuick() const { return false; }
void CTurntable::setCloseUiQuick(bool) {}
void CTurntable::SetHookToPosByLv(int) {}
void CTurntable::UpdateAward() {}
void CTurntable::StartTurntable(int) {}
void CTurntable::AddTip(const std::string&, const std::string&, engine::Vec2, int, float) {}
void CTurntable::AddTipNotBindCell(const std::string&, const std::string&, engine::Vec2, int, float) {}
void CTurntable::AddTipAlreadyGetLottery(const std::string&, const std::string&, engine::Vec2, int, float) {}
void CTurntable::AddTipForNoEnoughLevel(const std::string&, const std::string&, engine::Vec2, int, float) {}
