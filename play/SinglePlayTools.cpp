// The tools on the board: an armed hammer or wand takes the next board touch, plays its
// animation and then acts through the rules (Tools.h); the brush reshuffles at once.
#include "board/MatrixData.h"
#include "board/core/Runs.h"
#include "board/core/Tools.h"
#include "data/AnimalData.h"
#include "data/SingleData.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Animation.h"
#include "play/SinglePlay.h"
#include "play/SingleUI.h"

using namespace engine;

// A tool may act only on a board at rest: it has a move, nothing is under way, no refill is
// waiting and the structure is stable. CSingleUI also asks this before it starts the bonus time.
bool CSinglePlay::IsCanClickTool() const { return !stuck_ && idle_ && !board_.needRefill && isStableStructure(); }

bool CSinglePlay::ClickReTool() {
  if (!IsCanClickTool()) return false;
  if (haveClick_) DeleteClick(pointClick_);
  // Marks the board as stuck so that no further tool is accepted. The timer below clears it when
  // the move check succeeds, which it can't while the pieces are still being reshuffled.
  stuck_ = true;
  reshuffleEliment();
  schedule([this](float dt) { CheckHaveEliminateGroupTimer(dt); }, "CheckHaveEliminateGroupTimer");
  return true;
}

void CSinglePlay::RecoverBtClickState() {
  feedback_.push_back("tool back");
  if (g_pSingleUI) g_pSingleUI->RecoverBtClickState();
}

// ---- Touches

bool CSinglePlay::toolTouchBegan(Vec2 location) {
  PlayData* play = PlayData::shareData();
  GridSprite* grid = gridOfPoint(&location);
  // A touch off the board or on an invalid cell disarms the tool. The miss is remembered, so that
  // the end of the touch gives the button back.
  if (!grid || grid->getIsInvalid()) {
    play->setOnSkill(SkillNone);
    toolMissed_ = true;
    return true;
  }
  switch (play->getOnSkill()) {
    case SkillHammer:
      if (haveClick_) DeleteClick(pointClick_);
      if (HammerCanHit(board_, CellIndex(grid->getRow(), grid->getCol()))) {
        AddSmashEffect(grid->getPosition());
        // Disarmed as soon as the swing starts, so a second touch during the animation can't swing
        // again.
        play->setOnSkill(SkillNone);
        if (!board_.rules.hammerTouchTaken) return false;
      } else {
        toolMissed_ = true;  // the hammer stays armed until the touch ends
      }
      break;
    // The wand waits for the end of the touch, because the drag decides what it makes.
    case SkillMagicWand: touchStart_ = location; break;
    default: break;
  }
  return true;
}

void CSinglePlay::toolTouchEnded(Vec2 location) {
  PlayData* play = PlayData::shareData();
  if (play->getOnSkill() == SkillMagicWand && idle_) {
    // The place where the touch began picks the piece; the end point serves only to measure the
    // drag.
    const Vec2 start = touchStart_;
    GridSprite* grid = gridOfPoint(&start);
    ElimentSprite* piece = sushiOfPoint(&start);
    if (!grid || !piece || piece->getIsLock()) {
      toolMissed_ = true;
    } else {
      // Only the size of the drag counts, not its sense. From (100, 100) to (160, 110) gives dx 60
      // and dy 10, the same as a drag to (40, 90).
      const float dx = std::abs(start.x - location.x), dy = std::abs(start.y - location.y);
      AddMagicWandEffect(grid->getPosition(), MagicWandKind(dx, dy));
    }
  }
  play->setOnSkill(SkillNone);
  if (toolMissed_) {
    toolMissed_ = false;
    RecoverBtClickState();
  }
}

// ---- Hammer

void CSinglePlay::AddSmashEffect(Vec2 point) {
  CSingleData::Instance()->TD_TOOL2();
  ShowHammerSwing(this, point, [this, point] { HammerHit(point); });
}

void CSinglePlay::HammerHit(Vec2 point) {
  // Finds the cell again from the point, since this runs from the swing's callback and not from
  // the touch.
  GridSprite* grid = gridOfPoint(&point);
  if (!grid || grid->getIsInvalid()) return;
  BoardContext ctx = context();
  // The leading colons call the rule and not this method itself. If the rule refuses the hit, the
  // tool is not counted as used.
  if (!::HammerHit(ctx, CellIndex(grid->getRow(), grid->getCol()))) return;
  ShowAllPieces();
  RecoverBtClickState();
  ++hammerUses_;
  feedback_.push_back("hammer used");
  if (g_pSingleUI) {
    g_pSingleUI->UseHammerAndSaveItNumb();
    g_pSingleUI->SetUseHmCount();
  }
}

// ---- Magic wand

void CSinglePlay::AddMagicWandEffect(Vec2 point, int kind) {
  CSingleData::Instance()->TD_TOOL3();
  ShowWandFlash(this, point, [this, point, kind] { MagicWandSwap(point, kind); });
}

void CSinglePlay::MagicWandSwap(Vec2 point, int kind) {
  GridSprite* grid = gridOfPoint(&point);
  BoardContext ctx = context();
  // The null test comes first and keeps the rule from being asked about a cell that isn't there.
  // On a refusal the button comes back and nothing is counted.
  if (!grid || !::MagicWandSwap(ctx, CellIndex(grid->getRow(), grid->getCol()), kind)) {
    RecoverBtClickState();
    return;
  }
  RecoverBtClickState();
  ++wandUses_;
  feedback_.push_back("wand used");
  if (g_pSingleUI) {
    g_pSingleUI->UseMagicWandAndSaveItNumb();
    g_pSingleUI->SetUseMwCount();
  }
}
