// The in-level tip panel is not built yet; this keeps its creation linked.
#include "lobby/Tip.h"

#include "engine/base/Log.h"

CTip* CTip::create() {
  engine::log("CTip::create() - not built yet");
  return nullptr;
}
