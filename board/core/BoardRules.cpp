/*
 * Holds the two fixed rule sets a board can be played under, one for levels and one for online
 * matches. The level set is simply BoardRules' own defaults, and the match set is those defaults
 * with the differences written over them.
 */
#include "board/core/BoardRules.h"

namespace {

constexpr BoardRules kLevel{};

// A rule not assigned here keeps the level's value, so changing a default in BoardRules changes
// matches too.
constexpr BoardRules Match() {
  BoardRules r;
  r.giftBoxes = true;
  r.hitTakesGiftBoxes = true;
  r.giftBoxBonus = true;
  r.kingOnSpecialCloses = true;
  r.rowClearStopsGrowth = false;
  r.dividerEndsCellSearch = true;
  r.deadBoardRegenerates = true;
  r.hintKingByFreeNeighbour = true;
  r.bandByPosition = false;
  r.checkEnableGate = true;
  r.refillSetsVerticalSwap = true;
  r.bonusStep = false;
  r.settleAfterStepOnly = false;
  r.hammerTouchTaken = false;
  r.hintWaitsForTool = false;
  r.realignmentStaysArmed = true;
  r.swapSeconds = 0.2f;
  r.swapLook = SwapLook::Lift;
  r.brushSeconds = 1.5f;
  r.caneGrowSoundFrames = 120;
  r.mascotFrom[0] = 2;
  r.mascotFrom[1] = 4;
  r.mascotFrom[2] = 6;
  r.bannerBlockedByTaskFinish = false;
  r.clipZ = 2;
  r.scoreLabelZ = 99;
  r.landedLabelGuard = false;
  r.protectedCounters = true;
  r.removalCircle = true;
  r.removalStopsActions = true;
  return r;
}

constexpr BoardRules kMatch = Match();

}  // namespace

const BoardRules& LevelRules() { return kLevel; }
const BoardRules& MatchRules() { return kMatch; }
