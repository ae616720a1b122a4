/*
 * Owns the process-wide slot table, created empty on first use.
 */
#include "online/GameServerTargets.h"

GameServerTargets& GetGameServerTargets() {
  static GameServerTargets targets;
  return targets;
}
