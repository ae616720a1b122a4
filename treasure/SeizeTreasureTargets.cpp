/*
 * Keeps the process's one set of slots, created on first use.
 */
#include "treasure/SeizeTreasureTargets.h"

SeizeTreasureTargets& GetSeizeTreasureTargets() {
  static SeizeTreasureTargets targets;
  return targets;
}
