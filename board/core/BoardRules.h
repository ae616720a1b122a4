#pragma once
// The two rule sets the one board is played under: a single level and an online match.
//
// A match plays the level's rules with a handful of differences that the player (and the game
// server, which checks every reported score) notices at once. Each difference is one knob here,
// read where its rule stands; everything the two share is written once, in the core.
//
//   BoardRules     the knobs: plain values, read, never called
//   LevelRules()   what a single level plays (CSinglePlay)
//   MatchRules()   what an online match plays (CAdMode)
//   BoardHooks     what a policy does at a few fixed points outside the run pass: extra random
//                  draws before a new piece, the work of a settled move, a tool's use, a removed
//                  piece or cleared obstacle (the level's goals, the match's mirror), a gift box's
//                  bubble
//
// The board model carries its rules (BoardModel::rules), so every rule function finds them on
// the board it is given. A default board plays the level's.
#include <cstdint>

// How a standing swap moves its two pieces.
enum class SwapLook : int8_t {
  Slide,  // both slide to the other's cell
  Lift,   // the grabbed piece is lifted above the other, both pulse (1.2 and 0.6) as they go
};

struct BoardRules {
  // ---- The board's rules

  // Kind 7 is a gift box: it cannot be grabbed or be a swap partner, takes no part in runs,
  // move searches, hints or shuffles, and ends a piece's free neighbours (a gift box beside a
  // king leaves it none). Besides, it is treated like any normal piece: swept by specials and
  // bombs, a king's fallback colour, a band's piece, taken by king plus king. Otherwise kind 7
  // is one more colour.
  bool giftBoxes = false;
  // A hit at a cell (a run member, a special forming, an empty cell swept) takes the gift boxes
  // on its four neighbours (a snowy cell takes none).
  bool hitTakesGiftBoxes = false;
  // A gift box scores 2 x {30, 40, ..., 120} (one 48-bit draw), shows a bubble with one of four
  // portraits (a second draw) and lowers the match's gift-box counter; otherwise 10 like any piece.
  bool giftBoxBonus = false;
  // A special dragged onto a king closes the combination at once: the pair is forgotten, the
  // king's sound plays and the phone vibrates. Otherwise that pair stays and makes no sound.
  bool kingOnSpecialCloses = false;
  // A row clearer cutting a vine keeps the mother vines from growing after the move (a column
  // clearer and a son vine's cut always do).
  bool rowClearStopsGrowth = true;
  // The strict move search (set-up, reshuffle, no-move check): a divider on a piece's left edge
  // ends the search at that cell, so its pair with the piece below is not tried either.
  bool dividerEndsCellSearch = false;
  // A dead board that no rearrangement can save is regenerated, after the no-move tip, and play
  // goes on; otherwise the level is lost, without a tip.
  bool deadBoardRegenerates = false;
  // The hint's king: one that is unlocked with a free neighbour, whatever dividers stand between
  // (the match); otherwise one that can be swapped with a neighbour across no divider.
  bool hintKingByFreeNeighbour = false;
  // Band firing finds each line's piece by the position of the pieces on screen; otherwise from
  // the board's cells. (On a still board the two agree.)
  bool bandByPosition = true;

  // ---- The driver (the board layer's per-frame update)

  // The driver looks for runs and refills only while the refill allows it (cleared while the
  // pieces of a vertical fall are on their way).
  bool checkEnableGate = false;
  // The refill's phases make the next line special of a run of four a column clearer.
  bool refillSetsVerticalSwap = false;
  // Bonus time: once the goals are met, the steps left turn into specials (the level layer's
  // driver runs it).
  bool bonusStep = true;
  // A settled board runs the end-of-move work only when a step was used since the level began;
  // otherwise every settled board runs it (the policy's settle work decides).
  bool settleAfterStepOnly = true;

  // ---- Touches and tools

  // A hammer touch that strikes keeps the touch; otherwise the touch is let go.
  bool hammerTouchTaken = true;
  // No hint while a tool is armed.
  bool hintWaitsForTool = true;
  // The realignment tool is armed while it works: the next board touch is swallowed.
  bool realignmentStaysArmed = false;
  float swapSeconds = 0.1f;     // one leg of a swap's movement
  SwapLook swapLook = SwapLook::Slide;
  float brushSeconds = 1.0f;    // the realignment reshuffle's wait before the move check
  int caneGrowSoundFrames = 70;  // son vines grown within these frames share one sound

  // ---- Feedback

  // The first mascot's reaction to a move of n cascades: track 1 from mascotFrom[0], 2 from
  // mascotFrom[1], 3 from mascotFrom[2] cascades.
  int mascotFrom[3] = {2, 4, 5};
  // The cascade banner is kept back once the level's goals are met (both policies keep it back
  // when no step is left).
  bool bannerBlockedByTaskFinish = true;

  // ---- Scores and looks

  int clipZ = 1;         // the board's clipping node on its layer
  int scoreLabelZ = 9;   // the flying score numbers
  // A flying number that lands while the score is below 1 (a level started again) counts nothing.
  bool landedLabelGuard = true;
  // The move and total scores and the steps are held in the match's protected form.
  bool protectedCounters = false;
  // A plainly removed piece shows the expanding circle.
  bool removalCircle = false;
  // The end of a removal also stops the piece's actions and lets go of its picture.
  bool removalStopsActions = false;
};

// The single level's rules.
const BoardRules& LevelRules();
// The online match's rules.
const BoardRules& MatchRules();

// What a policy does at fixed points of the board layer, outside the run pass. The level's layer
// does its own (goals, steps, tips); the match layer calls these, and its next parts (the score
// reports, the mirror, the bubble) fill them in. Every hook may read the board; none may change
// it but the settle work.
class BoardHooks {
 public:
  virtual ~BoardHooks() = default;
  // Before the colour of every new piece is drawn (set-up, refill, regeneration): the match
  // makes its extra engine draws here.
  virtual void BeforeNewPiece() {}
  // The board has settled after a move (or a tool's work): the policy's end-of-move work.
  virtual void OnMoveSettled() {}
  // A tool's use counted (_SkillProp: 1 realignment, 2 hammer, 3 magic wand).
  virtual void OnToolUsed(int skill) {}
  // A piece of `kind` starts leaving from `cell`; `delay` is its place in its run.
  virtual void OnPieceRemoved(int kind, int cell, int delay) {}
  // An obstacle was cleared (ScoreTag 4 to 9) at a cell, or between two (a divider).
  virtual void OnObstacleCleared(int scoreTag, int cell, int other) {}
  // A gift box scored `points` at `cell`; its bubble shows portrait `portrait` (1 to 4).
  virtual void OnGiftBoxScored(int points, int portrait, int cell) {}
};
