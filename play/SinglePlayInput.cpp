// The board layer's touches: grabbing and dragging a piece onto a neighbour, tap selection, and
// the swap itself.
#include "board/MatrixData.h"
#include "board/core/Swap.h"
#include "engine/actions/IntervalActions.h"
#include "data/SingleData.h"
#include "play/SinglePlay.h"
#include "play/SingleUI.h"

using namespace engine;

bool CSinglePlay::neighbourArea(const ElimentSprite* piece, Vec2 point, int& neighbour, bool& vertical) const {
  return NeighbourArea(piece, point, neighbour, vertical);
}

// Handles a tap or the start of a drag. Returning false ends the engine's interest in this touch,
// so no drag follows; true lets onTouchMoved go on with firstId.
bool CSinglePlay::onTouchBegan(Touch* touch, Event*) {
  // Once every goal is met the steps left belong to the bonus time.
  if (!touchAllowed_ || stuck_ || CSingleData::Instance()->GetTaskFinishStatus()) return false;
  if (!idle_ || moveInProgress_ || stepsLeft_ <= 0) {
    touchStart_ = Vec2(-1, -1);
    clearSwapPair();
    return false;
  }
  touchStart_ = Vec2(-1, -1);
  clearSwapPair();
  const Vec2 location = touch->getLocation();
  if (PlayData::shareData()->getOnSkill() != SkillNone) return toolTouchBegan(location);
  ElimentSprite* first = sushiOfPoint(&location);
  if (!first || first->getIsLock()) return false;
  board_.firstId = board_.piece(CellIndex(first->getRow(), first->getCol())).id;
  board_.cascade = 0;
  // A piece is selected already. A tap on its neighbour swaps the two; a tap on the selected piece
  // drops the selection but can still become a drag; a tap elsewhere moves the selection to the
  // new piece.
  if (haveClick_) {
    const Vec2 selected = pointClick_;
    ElimentSprite* chosen = sushiOfPoint(&selected);
    if (!chosen) return false;
    const int chosenCell = CellIndex(chosen->getRow(), chosen->getCol());
    board_.firstId = board_.piece(chosenCell).id;
    int neighbour = -1;
    bool vertical = true;
    if (neighbourArea(chosen, location, neighbour, vertical)) {
      SetPieceMode(board_.piece(chosenCell), DisplayNormal);
      ShowPiece(chosenCell);
      // Id 0 means that the neighbouring cell holds no piece.
      board_.secondId = board_.hasPiece(neighbour) ? board_.piece(neighbour).id : 0;
      board_.verticalSwap = vertical;
      swapSushi();
      DeleteClick(selected);
      return false;
    }
    ElimentSprite* tapped = sushiOfPoint(&location);
    if (tapped && ComparePointToPoint(tapped->getPosition(), selected)) {
      DeleteClick(selected);
      return true;
    }
    DeleteClick(selected);
  }
  if (ElimentSprite* piece = sushiOfPoint(&location)) {
    board_.firstId = board_.piece(CellIndex(piece->getRow(), piece->getCol())).id;
    setPointClick(piece->getPosition());
    CreateClick(pointClick_);
  }
  return true;
}

// The swap starts as soon as the finger reaches a neighbour, not on release. swapSushi clears
// idle_, so further moves of the same touch do nothing while the board is busy.
void CSinglePlay::onTouchMoved(Touch* touch, Event*) {
  if (PlayData::shareData()->getOnSkill() == SkillMagicWand && idle_) return;
  ElimentSprite* first = firstPiece();
  if (!first || !idle_) return;
  int neighbour = -1;
  bool vertical = true;
  if (!neighbourArea(first, touch->getLocation(), neighbour, vertical)) return;
  const int firstCell = CellIndex(first->getRow(), first->getCol());
  SetPieceMode(board_.piece(firstCell), DisplayNormal);
  ShowPiece(firstCell);
  board_.secondId = board_.hasPiece(neighbour) ? board_.piece(neighbour).id : 0;
  DeleteClick(pointClick_);
  board_.verticalSwap = vertical;
  swapSushi();
}

void CSinglePlay::onTouchEnded(Touch* touch, Event*) { toolTouchEnded(touch->getLocation()); }

void CSinglePlay::CreateClick(Vec2 point) {
  setBoolHaveClick(true);
  if (ElimentSprite* piece = sushiOfPoint(&point)) piece->SetElimentClickStatus(1);
  PlayEffectMusic(kMusicElementPress);
}

// The point is taken by value, so a caller may pass pointClick_ itself although it is zeroed
// before the piece is looked up.
void CSinglePlay::DeleteClick(Vec2 point) {
  setBoolHaveClick(false);
  setPointClick(Vec2(0, 0));
  if (ElimentSprite* piece = sushiOfPoint(&point)) piece->SetElimentClickStatus(0);
}

void CSinglePlay::DeleteTipForEliminateWayTwo() {
  for (ElimentSprite* piece : matrix_)
    if (piece && piece->GetTipForEliminateStatus()) piece->DeleteTipForEliminate();
}

// Charges one step per move. With 12 left the first call gives 11 and sets moveInProgress_;
// another call in the same move returns 11 unchanged, and onTouchBegan refuses new touches while
// the flag is set.
int CSinglePlay::SetStep() {
  if (moveInProgress_) return stepsLeft_;
  moveInProgress_ = true;
  --stepsLeft_;
  if (g_pSingleUI) g_pSingleUI->SetStep(stepsLeft_);
  return stepsLeft_;
}

void CSinglePlay::swapSushi() {
  animating_ = true;
  // Cleared before the result is known, so even a refused swap shuts out new touches until idle_
  // is set again.
  idle_ = false;
  // Cells and sprites are read before TrySwap, which may exchange the pieces on the board. pa
  // keeps naming the sprite that stood on a, so it is the one that runs to posB.
  const int a = board_.cellOf(board_.firstId);
  const int b = board_.cellOf(board_.secondId);
  ElimentSprite* pa = pieceAt(a);
  ElimentSprite* pb = pieceAt(b);
  if (pa && pb && !pb->getIsLock()) DeleteTipForEliminateWayTwo();
  const SwapResult result = TrySwap(board_, a, b);
  if (result == SwapResult::None) return;  // off the edge, or onto a locked piece
  const Vec2 posA = positionOfItem(RowOf(a), ColOf(a)), posB = positionOfItem(RowOf(b), ColOf(b));
  const float t = board_.rules.swapSeconds;
  switch (result) {
    case SwapResult::Blocked:
      // A blocked swap charges no step here: both pieces shrink to 0.9 and return within 0.2
      // seconds.
      for (ElimentSprite* p : {pa, pb})
        p->runAction(Sequence::create(ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1.0f)));
      PlayEffectMusic(kMusicJellySwap);
      break;
    case SwapResult::King: SetStep(); break;
    case SwapResult::Specials:
    case SwapResult::Run:
      // The board holds the exchange already; the sprites follow.
      std::swap(matrix_[a], matrix_[b]);
      ShowPiece(a);
      ShowPiece(b);
      pa->runAction(MoveTo::create(t, posB));
      pb->runAction(MoveTo::create(t, posA));
      SetStep();
      break;
    case SwapResult::Bounce:
      // The sprites go across and back, taking twice t. matrix_ stays as it was, since both end
      // where they began, and no step is charged.
      pa->runAction(Sequence::create(MoveTo::create(t, posB), MoveTo::create(t, posA)));
      pb->runAction(Sequence::create(MoveTo::create(t, posA), MoveTo::create(t, posB)));
      CMuisc::Instance()->PlayEffectWithId(kMusicJellySwap);
      break;
    case SwapResult::None: break;
  }
}
