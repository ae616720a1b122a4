// The match board's touches: grabbing and dragging a piece onto a neighbour, tap selection, the
// armed tool's touch, and the swap with its lifted look.
#include "board/core/Hint.h"
#include "board/core/Swap.h"
#include "board/core/Tools.h"
#include "data/MatchData.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "match/AdMode.h"
#include "play/BoardShow.h"

using namespace engine;

bool CAdMode::neighbourArea(const ElimentSprite* piece, Vec2 point, int& neighbour, bool& vertical) const {
  return NeighbourArea(piece, point, neighbour, vertical);
}

bool CAdMode::IsElementNormalAndUnlock(const ElimentSprite* piece) const {
  if (!piece) return false;
  // The piece is read through the sprite's cell, so the answer comes from the board's state and
  // not from how the sprite looks.
  const BoardPiece& p = board_.piece(cellOfSprite(piece));
  return !p.locked && p.mode == DisplayNormal && !board_.isGiftBox(p);
}

bool CAdMode::GetUpDownLeftRightElimentStatus(const ElimentSprite* piece) const {
  return piece && HasFreeNeighbour(board_, cellOfSprite(piece));
}

bool CAdMode::onTouchBegan(Touch* touch, Event*) {
  // stepShown_ stays set from SetStep() until SettleMatchMove() ends the move, so no new move
  // starts before the last one is counted.
  if (deadBoardWait_ || stepShown_ || getIntStepForShow() < 1) return false;
  // The old pair is forgotten before the checks below, so a touch they refuse leaves no piece
  // chosen.
  board_.firstId = board_.secondId = 0;
  if (!isTouchEnable) return false;
  const Vec2 location = touch->getLocation();
  // An armed tool takes the touch before selection and swapping see it.
  if (PlayData::shareData()->getOnSkill() != SkillNone) return toolTouchBegan(location);
  ElimentSprite* first = sushiOfPoint(&location);
  if (!first) return false;
  const BoardPiece& touched = board_.piece(cellOfSprite(first));
  if (touched.locked || board_.isGiftBox(touched)) return false;
  board_.firstId = touched.id;
  // The cascade count starts afresh with the touch; SettleMatchMove() reads it to choose the
  // congratulation and the mascot's reaction.
  board_.cascade = 0;
  if (haveClick_) {
    const Vec2 selected = pointClick_;
    if (ElimentSprite* chosen = sushiOfPoint(&selected)) {
      const int chosenCell = cellOfSprite(chosen);
      int neighbour = -1;
      bool vertical = true;
      if (neighbourArea(chosen, location, neighbour, vertical)) {
        // The swap runs from the selected piece to the touched side, so the selected piece
        // replaces the one just stored as first.
        board_.firstId = board_.piece(chosenCell).id;
        SetPieceMode(board_.piece(chosenCell), DisplayNormal);
        ShowPiece(chosenCell);
        if (board_.hasPiece(neighbour) && board_.isGiftBox(board_.piece(neighbour))) return false;
        board_.secondId = board_.hasPiece(neighbour) ? board_.piece(neighbour).id : 0;
        board_.verticalSwap = vertical;
        swapSushi();
        DeleteClick(selected);
        // swapSushi() has turned isTouchEnable off, so this returns false and the same touch
        // cannot go on to drag a second swap.
        return isTouchEnable;
      }
    }
    // A second tap on the selected piece takes the selection back.
    if (ComparePointToPoint(first->getPosition(), selected)) {
      DeleteClick(selected);
      return isTouchEnable;
    }
    DeleteClick(selected);
  }
  // Reached with no selection, or after a tap too far off to swap, when the touched piece becomes
  // the new selection. The point is set after DeleteClick(), which resets it to zero.
  setPointClick(first->getPosition());
  CreateClick(pointClick_);
  return isTouchEnable;
}

void CAdMode::onTouchMoved(Touch* touch, Event*) {
  // A stroke of the wand must not swap pieces; toolTouchEnded() measures it when the finger lifts.
  if (PlayData::shareData()->getOnSkill() == SkillMagicWand && isTouchEnable) return;
  ElimentSprite* first = srcEliment();
  if (!first || !isTouchEnable) return;
  int neighbour = -1;
  bool vertical = true;
  // Until the finger reaches a neighbour's area the drag does nothing.
  if (!neighbourArea(first, touch->getLocation(), neighbour, vertical)) return;
  const int firstCell = cellOfSprite(first);
  SetPieceMode(board_.piece(firstCell), DisplayNormal);
  ShowPiece(firstCell);
  if (board_.hasPiece(neighbour) && board_.isGiftBox(board_.piece(neighbour))) return;
  board_.secondId = board_.hasPiece(neighbour) ? board_.piece(neighbour).id : 0;
  DeleteClick(pointClick_);
  board_.verticalSwap = vertical;
  // This turns isTouchEnable off, so the remaining moves of the same drag stop at the check above.
  swapSushi();
}

// Ordinary touches end here too. Their swap has already begun in an earlier handler, and a
// selection stays for the next tap.
void CAdMode::onTouchEnded(Touch* touch, Event*) { toolTouchEnded(touch->getLocation()); }

void CAdMode::CreateClick(Vec2 point) {
  setBoolHaveClick(true);
  if (ElimentSprite* piece = sushiOfPoint(&point)) piece->SetElimentClickStatus(1);
  PlayEffectMusic(kMusicElementPress);
}

void CAdMode::DeleteClick(Vec2 point) {
  setBoolHaveClick(false);
  // Callers pass pointClick_ itself. The parameter is a copy, so the lookup below still finds the
  // piece at the old place after this reset.
  setPointClick(Vec2(0, 0));
  if (ElimentSprite* piece = sushiOfPoint(&point)) piece->SetElimentClickStatus(0);
}

void CAdMode::SetStep() {
  CMatchData* match = CMatchData::Instance();
  // SettleMatchMove() takes no step off while this flag is set, so a swap clears it to be counted
  // as a move.
  if (match->GetUseTool()) match->SetUseTool(0);
  if (stepShown_) return;
  stepShown_ = true;
  // This lowers the shown number at once, while the player's stored counter waits for
  // SettleMatchMove(). From 10, both arrive at 9, and the label is not set a second time.
  setIntStepForShow(getIntStepForShow() - 1);
  SetStepNumb(getIntStepForShow());
}

bool CAdMode::checkSwap(RunList& list) {
  const bool found = CheckSwap(board_, board_.cellOf(board_.firstId), board_.cellOf(board_.secondId), &list);
  // An unsuccessful check hands back an empty list, whatever the search left in it.
  if (!found) list = {};
  return found;
}

// ---- The swap

namespace {

// One leg of a lifted swap: the piece goes to `to` while it pulses to `peak` and on to `rest`.
FiniteTimeAction* LiftLeg(float seconds, Vec2 to, float peak, float rest) {
  // The two halves of the scaling last as long as the move, so the piece peaks midway and is at
  // its rest scale on arrival.
  return Spawn::create(Sequence::create(ScaleTo::create(seconds / 2, peak), ScaleTo::create(seconds / 2, rest)),
                       MoveTo::create(seconds, to));
}

// A piece's place among the pieces once it rests: a line special or bomb above the others.
int RestingZ(const ElimentSprite* piece) { return IsFiringSpecial(piece->getDisplayMode()) ? 1 : 0; }

FiniteTimeAction* SetZ(ElimentSprite* piece, int z) {
  // As an action, the change of order waits for its turn in the sequence instead of happening
  // while the sequence is built.
  return CallFunc::create([piece, z] { piece->setLocalZOrder(z); });
}

}  // namespace

void CAdMode::swapSushi() {
  isAnimating = true;
  isTouchEnable = false;
  const int a = board_.cellOf(board_.firstId);
  const int b = board_.cellOf(board_.secondId);
  // Cells and sprites are looked up before TrySwap() works on the board, so pa and pb remain the
  // sprites that stood at a and b before the swap.
  ElimentSprite* pa = pieceAt(a);
  ElimentSprite* pb = pieceAt(b);
  if (pa && pb && !pb->getIsLock()) DeleteTipForEliminateWayTwo();
  const SwapResult result = TrySwap(board_, a, b);
  if (result == SwapResult::None) return;
  const float t = board_.rules.swapSeconds;
  const bool lift = board_.rules.swapLook == SwapLook::Lift;
  // The targets are worked out from the cells and not read from the sprites, which may be off
  // their places.
  const Vec2 posA = positionOfItem(RowOf(a), ColOf(a)), posB = positionOfItem(RowOf(b), ColOf(b));
  switch (result) {
    case SwapResult::Blocked:
      for (ElimentSprite* p : {pa, pb}) p->runAction(Sequence::create(ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1.0f)));
      PlayEffectMusic(kMusicJellySwap);
      break;
    case SwapResult::King: SetStep(); break;
    case SwapResult::Specials:
      // Where the exchange stands, the sprite table has to follow the pieces before ShowPiece()
      // looks at the two cells. A bounce leaves the table alone, as both sprites return home.
      std::swap(matrix[a], matrix[b]);
      ShowPiece(a);
      ShowPiece(b);
      pa->runAction(MoveTo::create(t, posB));
      pb->runAction(MoveTo::create(t, posA));
      SetStep();
      break;
    case SwapResult::Run:
      std::swap(matrix[a], matrix[b]);
      ShowPiece(a);
      ShowPiece(b);
      SetStep();
      if (lift) {
        // The piece that was moved passes above the other one.
        pa->setLocalZOrder(3);
        pb->setLocalZOrder(2);
        pa->runAction(Sequence::create(LiftLeg(t, posB, 1.2f, 1.0f), SetZ(pa, RestingZ(pa))));
        pb->runAction(Sequence::create(LiftLeg(t, posA, 0.6f, 1.0f), SetZ(pb, RestingZ(pb))));
      } else {
        pa->runAction(MoveTo::create(t, posB));
        pb->runAction(MoveTo::create(t, posA));
      }
      break;
    case SwapResult::Bounce:
      if (lift) {
        pa->setLocalZOrder(3);
        pb->setLocalZOrder(2);
        // A bounce costs no step, as SetStep() is not called. At the turn the two pieces trade
        // order, 2 for 3, so the one that went out beneath comes back on top; the whole trip lasts
        // twice t.
        pa->runAction(Sequence::create(LiftLeg(t, posB, 1.2f, 0.9f), SetZ(pa, 2), LiftLeg(t, posA, 0.6f, 1.0f),
                                       SetZ(pa, RestingZ(pa))));
        pb->runAction(Sequence::create(LiftLeg(t, posA, 0.6f, 0.9f), SetZ(pb, 3), LiftLeg(t, posB, 1.2f, 1.0f),
                                       SetZ(pb, RestingZ(pb))));
      } else {
        pa->runAction(Sequence::create(MoveTo::create(t, posB), MoveTo::create(t, posA)));
        pb->runAction(Sequence::create(MoveTo::create(t, posA), MoveTo::create(t, posB)));
      }
      PlayEffectMusic(kMusicJellySwap);
      break;
    case SwapResult::None: break;
  }
}

// ---- The armed tool's touch

bool CAdMode::toolTouchBegan(Vec2 location) {
  PlayData* play = PlayData::shareData();
  GridSprite* grid = gridOfPoint(&location);
  if (!grid || grid->getIsInvalid()) {
    // A touch off the board or on an invalid cell puts the tool away. Returning true keeps the
    // touch, so that toolTouchEnded() gets to restore the button.
    play->setOnSkill(SkillNone);
    needRecoverToolButton = true;
    return true;
  }
  switch (play->getOnSkill()) {
    case SkillMagicWand: wandStart_ = location; return true;
    case SkillHammer:
      if (haveClick_) DeleteClick(pointClick_);
      if (HammerCanHit(board_, CellIndex(grid->getRow(), grid->getCol()))) {
        AddSmashEffect(grid->getPosition());
        play->setOnSkill(SkillNone);
        // A hit has already disarmed the tool, so the rules may decide whether the rest of this
        // touch is wanted.
        return board_.rules.hammerTouchTaken;
      }
      // After a miss the hammer stays armed until the finger lifts, when toolTouchEnded() disarms
      // it and restores the button.
      needRecoverToolButton = true;
      return true;
    default: return true;  // an armed realignment swallows the touch
  }
}

void CAdMode::toolTouchEnded(Vec2 location) {
  PlayData* play = PlayData::shareData();
  if (play->getOnSkill() == SkillMagicWand && isTouchEnable) {
    // The cell where the stroke began is the target, wherever the finger lifts.
    const Vec2 start = wandStart_;
    GridSprite* grid = gridOfPoint(&start);
    ElimentSprite* piece = sushiOfPoint(&start);
    if (!grid || !piece || piece->getIsLock()) {
      needRecoverToolButton = true;
    } else {
      // The distances carry no sign. A stroke from (100, 100) to (130, 90) gives 30 and 10, the
      // same as its reverse.
      const float dx = std::abs(start.x - location.x), dy = std::abs(start.y - location.y);
      AddMagicWandEffect(grid->getPosition(), MagicWandKind(dx, dy));
    }
  }
  // Lifting the finger disarms the tool whether or not it was used.
  play->setOnSkill(SkillNone);
  // The flag may come from toolTouchBegan() or from the wand's check above, and it is cleared so
  // that the button is restored once.
  if (needRecoverToolButton) {
    needRecoverToolButton = false;
    RecoverBtClickState();
  }
}
