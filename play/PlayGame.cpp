// The play scene is not built yet; this keeps the hub's call linked.
#include "play/PlayGame.h"

#include "engine/base/Log.h"

engine::Scene* PlayGame::createScene() {
  engine::log("PlayGame::createScene() - not built yet");
  return nullptr;
}
