// The silver panel is not built yet; this keeps the hub's call linked.
#include "lobby/Silver.h"

#include "engine/base/Log.h"

CSilver* CSilver::create() {
  engine::log("CSilver::create() - not built yet");
  return nullptr;
}
