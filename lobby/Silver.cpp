// The silver panel: no button opens it, so there is nothing to show; this keeps the hub's call
// linked.
#include "lobby/Silver.h"

#include "engine/base/Log.h"

CSilver* CSilver::create() {
  engine::log("CSilver::create() - the silver panel has no look");
  return nullptr;
}
