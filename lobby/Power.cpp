// The stamina panel is not built yet; these keep the hub's calls linked.
#include "lobby/Power.h"

#include "engine/base/Log.h"

CPower* CPower::create() {
  engine::log("CPower::create() - not built yet");
  return nullptr;
}

void CPower::CloseEffect() {}
void CPower::updateBtStatus() {}
void CPower::DisplayRedHeartFly(int) {}
