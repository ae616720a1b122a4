// The match board's chain pass, swap combinations and removals as the player sees them: the
// rules mark and fire in board/core; this file shows their beams, circles, swirls, flights and
// removals, and offers every removed piece to the mirror.
#include "app/HostBridge.h"
#include "board/core/RunPass.h"
#include "board/core/Swap.h"
#include "data/StateMachine.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "match/AdMode.h"
#include "play/BoardShow.h"
#include "play/Effect.h"

using namespace engine;

// ---- The rules

void CAdMode::checkAndRemoveChain() {
  MarkBusyPieces();
  BoardContext ctx = context();
  RunPass(ctx);
  isAnimating = true;  // every pass counts as movement: the driver looks again next frame
  ShowAllPieces();
}

void CAdMode::checkSpecialSwap() {
  MarkBusyPieces();
  // OnKingConversion raises this to the latest landing time, so it must start at zero or an
  // earlier swap's time would schedule the timer again.
  conversionsEnd_ = 0;
  BoardContext ctx = context();
  CheckSpecialSwap(ctx);
  ShowAllPieces();
  // A king + special combination: everything fires once the last conversion has landed.
  if (conversionsEnd_ > 0) scheduleOnce([this](float dt) { markCleanTimer(dt); }, conversionsEnd_, "markCleanTimer");
}

void CAdMode::markCleanTimer(float) {
  // This runs later than the swap, so it builds a context of its own instead of keeping the one
  // from checkSpecialSwap.
  BoardContext ctx = context();
  FirePendingSpecials(ctx);
  ShowAllPieces();
}

void CAdMode::markRemove(ElimentSprite* piece) {
  if (!piece) return;
  BoardContext ctx = context();
  MarkRemove(ctx, cellOfSprite(piece));
  ShowAllPieces();
}

void CAdMode::markCleanWindRemove(ElimentSprite* king, int colour) {
  if (!king) return;
  BoardContext ctx = context();
  MarkCleanWindRemove(ctx, cellOfSprite(king), colour);
  ShowAllPieces();
}

bool CAdMode::IsCanClickTool() const {
  // A tool needs all four conditions at once: no wait on a dead board, a stable structure, no
  // refill due and touch enabled.
  return !deadBoardWait_ && isStableStructure() && !board_.needRefill && isTouchEnable;
}

void CAdMode::actionEndCallback(Node* node) {
  auto* piece = static_cast<ElimentSprite*>(node);
  const int cell = cellOfSprite(piece);
  // This reference keeps the sprite alive to the end of the callback, since clearing its matrix
  // slot and detaching it from its parent may release the others.
  RefPtr<ElimentSprite> keep(piece);
  // The model's removal is finished only while this sprite still holds the cell. If another has
  // taken the slot, only the old sprite is detached and the newcomer's piece stays.
  if (matrix[cell] == piece) {
    matrix[cell] = nullptr;
    FinishRemoval(board_, cell);
  }
  if (board_.rules.removalStopsActions) {
    piece->stopAllActions();
    piece->setSpriteEliment(nullptr);
  }
  piece->removeFromParentAndCleanup(true);
}

// ---- Events of the rules

void CAdMode::OnVibrate() {
  if (CStateMachine::Instance()->GetVibrateSt()) SetVibrate(1);
  if (observer_) observer_->OnVibrate();
}

void CAdMode::OnLineBeam(int cell, bool vertical) {
  if (vertical) {
    explodeSpecialV(piecePosition(cell));
  } else {
    explodeSpecialH(piecePosition(cell));
  }
  if (observer_) observer_->OnLineBeam(cell, vertical);
}

void CAdMode::OnBombBlast(int cell) {
  CEffect::getInstance()->AddBomb(this, 100, piecePosition(cell));
  if (observer_) observer_->OnBombBlast(cell);
}

void CAdMode::OnKingSwirl(int cell) {
  AddKingEffect(piecePosition(cell));
  if (observer_) observer_->OnKingSwirl(cell);
}

void CAdMode::OnPieceChanged(int cell) {
  ShowPiece(cell);
  if (observer_) observer_->OnPieceChanged(cell);
}

void CAdMode::OnPieceLeaving(int cell) {
  ElimentSprite* piece = matrix[cell];
  const BoardPiece& p = board_.piece(cell);
  if (piece) {
    ShowPiece(cell);
    // The position is copied before any action starts, so the streak, circle and burst all begin
    // where the piece stood.
    const Vec2 at = piece->getPosition();
    // Both ways out end in actionEndCallback, which frees the cell: a blowFly piece when its
    // flight to the king is over, another once it has shrunk to nothing in 0.3 seconds.
    if (p.blowFly) {
      AddElimentAbsorbByKing(piece);
      AddKingAbsorbElimentWithStarEffect(at, piece->getFlyPoint());
    } else {
      piece->runAction(Sequence::create(ScaleTo::create(0.3f, 0), CallFuncN::create([this](Node* n) { actionEndCallback(n); })));
      if (board_.rules.removalCircle) AddCircleEffect(at);
    }
    AddRemoveElimentAnimation(p.kind, at);
    // The offer to the mirror has to come while the sprite is still in matrix, because CAdMode's
    // own OnPieceRemoved looks it up again by cell.
    IsElimentOfGoal(piece);
  }
  if (observer_) observer_->OnPieceLeaving(cell);
}

void CAdMode::OnKingConversion(int kingCell, int cell, int mode, int order) {
  ElimentSprite* target = matrix[cell];
  const int music = mode == DisplayBomb ? kMusicFormBomb : kMusicFormLine;
  const float end =
      ShowKingConversion(this, starParticles_, piecePosition(kingCell), piecePosition(cell), order, target, [this, target, mode, music] {
        // The model takes the kind when the sprite shows it.
        const int at = cellOfSprite(target);
        // By the time the conversion lands the sprite may have left its cell. The model is changed
        // only if it is still there, so a different piece never takes this mode.
        if (matrix[at] == target) SetPieceMode(board_.piece(at), mode);
        target->setDisplayMode(mode);
        EffectMusicCallback(music);
      });
  // The latest end wins: conversions ending at 0.8, 1.1 and 0.9 seconds leave 1.1, and
  // checkSpecialSwap fires the specials after that delay.
  conversionsEnd_ = std::max(conversionsEnd_, end);
  if (observer_) observer_->OnKingConversion(kingCell, cell, mode, order);
}

// ---- Effects

void CAdMode::explodeSpecialH(Vec2 point) {
  ShowLineBeam(this, point, false);
  // MonitorMusicTimer reads this count and plays the line sound once for a burst, so three beams
  // together are heard as one.
  ++lineCount;
}

void CAdMode::explodeSpecialV(Vec2 point) {
  ShowLineBeam(this, point, true);
  ++lineCount;
}

void CAdMode::AddCircleEffect(Vec2 point) {
  Sprite* circle = Sprite::createWithSpriteFrameName("circle.png");
  // If the frame is not found an empty sprite takes its place, so the calls below have an object
  // to work on.
  if (!circle) circle = Sprite::create();
  circle->setPosition(point);
  circle->setScale(0);
  addChild(circle, 10);
  circle->runAction(Sequence::create(ScaleTo::create(0.3f, 1.0f), RemoveSelf::create()));
}

void CAdMode::AddKingEffect(Vec2 point) {
  CEffect::getInstance()->AddCyclone(this, 100, point);
  CEffect::getInstance()->AddAbsorb(this, 200, point);
}

void CAdMode::AddElimentAbsorbByKing(ElimentSprite* piece) {
  FlyIntoKing(piece, [this](Node* n) { actionEndCallback(n); });
}

void CAdMode::AddKingAbsorbElimentWithStarEffect(Vec2 from, Vec2 to) { ShowStarStreak(this, starParticles_, from, to); }

void CAdMode::AddRemoveElimentAnimation(int colour, Vec2 point) { ShowRemovalBurst(this, colour, point); }

void CAdMode::IsElimentOfGoal(ElimentSprite* piece) {
  // Kings and gift boxes never fly into the mirror.
  if (piece->getImgIndex() > 5) return;
  feedback_.push_back("mirror " + std::to_string(piece->getImgIndex()));
  // The delay is counted in steps. ElimentFlyToBottle waits 0.2 seconds for each, so a value of 3
  // holds the fly-in back by 0.6 seconds.
  hooks_->OnPieceRemoved(piece->getImgIndex(), cellOfSprite(piece), piece->getMarkFlyDelayTime());
}

void CAdMode::IsEliminateGoal(int scoreTag, Vec2) {
  // The test relies on the obstacle tags lying together in the enum, from ScoreLockOpened to
  // ScoreSnowCleared. Tags outside that range leave no feedback entry, though OnObstacleGoal still
  // passes them to the hook, which starts the fly-in.
  if (scoreTag < ScoreLockOpened || scoreTag > ScoreSnowCleared) return;
  feedback_.push_back("mirror tag " + std::to_string(scoreTag));
}
