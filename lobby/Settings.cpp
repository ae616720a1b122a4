// The settings panel is not built yet; these keep the hub's calls linked.
#include "lobby/Settings.h"

#include "engine/base/Log.h"

CSettings* CSettings::create(const char*) {
  engine::log("CSettings::create() - not built yet");
  return nullptr;
}

void CSettings::CloseEffect() {}
