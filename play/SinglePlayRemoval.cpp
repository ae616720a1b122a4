// The run pass and the swap combinations as the player sees them: the rules mark and fire in
// board/core, and this file shows their beams, explosions, swirls, flights and removals.
#include <algorithm>

#include "board/core/RunPass.h"
#include "board/core/Runs.h"
#include "board/core/Swap.h"
#include "data/AnimalData.h"
#include "data/StateMachine.h"
#include "app/HostBridge.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "play/Effect.h"
#include "play/SinglePlay.h"

using namespace engine;

// ---- The rules

void CSinglePlay::checkAndRemoveChain() {
  // The busy marks are refreshed before the rules run, and the sprites are redrawn after them so
  // that they show what the pass changed in the model.
  MarkBusyPieces();
  BoardContext ctx = context();
  RunPass(ctx);
  animating_ = true;  // every pass counts as movement: the driver looks again next frame
  ShowAllPieces();
}

void CSinglePlay::checkSpecialSwap() {
  MarkBusyPieces();
  // This must be cleared before the rules run, because OnKingConversion raises it during
  // CheckSpecialSwap. Still 0 afterwards means that no conversion was started and no timer is
  // needed.
  conversionsEnd_ = 0;
  BoardContext ctx = context();
  CheckSpecialSwap(ctx);
  ShowAllPieces();
  // A king + special combination: everything fires once the last conversion has landed.
  if (conversionsEnd_ > 0) scheduleOnce([this](float dt) { markCleanTimer(dt); }, conversionsEnd_, "markCleanTimer");
}

// Second half of a king and special swap: by now the converted pieces carry their new modes, and
// the rules can fire them together.
void CSinglePlay::markCleanTimer(float) {
  BoardContext ctx = context();
  FirePendingSpecials(ctx);
  ShowAllPieces();
}

bool CSinglePlay::isAutoExplode() const { return IsAutoExplode(board_); }
bool CSinglePlay::isStableStructure() const { return IsStableStructure(board_); }

// Common end of a removal, reached after the shrinking as well as after the flight into a king.
// Until this runs the piece keeps its place in matrix_.
void CSinglePlay::actionEndCallback(Node* node) {
  auto* piece = static_cast<ElimentSprite*>(node);
  const int cell = CellIndex(piece->getRow(), piece->getCol());
  // Holds the sprite through the rest of the function, as the lines below give up other references
  // to it.
  RefPtr<ElimentSprite> keep(piece);
  // The cell is released only if it still belongs to this sprite. If another piece has taken it
  // over, the old sprite just leaves the screen and the model is not touched.
  if (matrix_[cell] == piece) {
    matrix_[cell] = nullptr;
    FinishRemoval(board_, cell);
  }
  piece->removeFromParentAndCleanup(true);
}

// ---- Events of the rules

void CSinglePlay::OnVibrate() {
  if (CStateMachine::Instance()->GetVibrateSt()) SetVibrate(1);
  if (observer_) observer_->OnVibrate();
}

// No sound is played here: the beam functions raise lineCount_, and MonitorLineMusic turns that
// into one sound for the whole burst.
void CSinglePlay::OnLineBeam(int cell, bool vertical) {
  if (vertical) {
    explodeSpecialV(piecePosition(cell));
  } else {
    explodeSpecialH(piecePosition(cell));
  }
  if (observer_) observer_->OnLineBeam(cell, vertical);
}

void CSinglePlay::OnBombBlast(int cell) {
  CEffect::getInstance()->AddBomb(this, 100, piecePosition(cell));
  if (observer_) observer_->OnBombBlast(cell);
}

void CSinglePlay::OnKingSwirl(int cell) {
  AddKingEffect(piecePosition(cell));
  if (observer_) observer_->OnKingSwirl(cell);
}

void CSinglePlay::OnPieceChanged(int cell) {
  ShowPiece(cell);
  if (observer_) observer_->OnPieceChanged(cell);
}

// Starts the exit of a piece, either drawn into a king or shrunk on the spot. Both ways end in
// actionEndCallback, which frees the cell. If the cell has no sprite, only the observer is told.
void CSinglePlay::OnPieceLeaving(int cell) {
  ElimentSprite* piece = matrix_[cell];
  const BoardPiece& p = board_.piece(cell);
  if (piece) {
    ShowPiece(cell);
    IsElimentOfGoal(piece);
    // Copied before the flight or shrinking starts, since the star streak and the burst belong
    // where the piece stood.
    const Vec2 at = piece->getPosition();
    if (p.blowFly) {
      AddElimentAbsorbByKing(piece);
      AddKingAbsorbElimentWithStarEffect(at, piece->getFlyPoint());
    } else {
      piece->runAction(Sequence::create(ScaleTo::create(0.3f, 0), CallFuncN::create([this](Node* n) { actionEndCallback(n); })));
    }
    AddRemoveElimentAnimation(p.kind, at);
  }
  if (observer_) observer_->OnPieceLeaving(cell);
}

// Shows a king turning another piece into a special one. The new mode reaches the model and the
// sprite in the callback, so the two change at the same moment.
void CSinglePlay::OnKingConversion(int kingCell, int cell, int mode, int order) {
  ElimentSprite* target = matrix_[cell];
  const int music = mode == DisplayBomb ? kMusicFormBomb : kMusicFormLine;
  const float end =
      ShowKingConversion(this, starParticles_, piecePosition(kingCell), piecePosition(cell), order, target, [this, target, mode, music] {
        // The model takes the kind when the sprite shows it.
        const int at = CellIndex(target->getRow(), target->getCol());
        // The cell is looked up again from the sprite, and the model changes only if the sprite
        // still owns it. Otherwise the mode would go to a different piece.
        if (matrix_[at] == target) SetPieceMode(board_.piece(at), mode);
        target->setDisplayMode(mode);
        EffectMusicCallback(music);
      });
  // Keeps the latest end: conversions ending after 0.5, 0.8 and 0.7 seconds leave 0.8, the delay
  // checkSpecialSwap gives markCleanTimer.
  conversionsEnd_ = std::max(conversionsEnd_, end);
  if (observer_) observer_->OnKingConversion(kingCell, cell, mode, order);
}

// ---- Effects

void CSinglePlay::explodeSpecialH(Vec2 point) {
  ShowLineBeam(this, point, false);
  ++lineCount_;
}

void CSinglePlay::explodeSpecialV(Vec2 point) {
  ShowLineBeam(this, point, true);
  ++lineCount_;
}

void CSinglePlay::AddKingEffect(Vec2 point) {
  CEffect::getInstance()->AddCyclone(this, 100, point);
  CEffect::getInstance()->AddAbsorb(this, 200, point);
}

void CSinglePlay::AddElimentAbsorbByKing(ElimentSprite* piece) {
  // Passes the same end callback as the shrinking does, so a piece that flies away also frees its
  // cell.
  FlyIntoKing(piece, [this](Node* n) { actionEndCallback(n); });
}

void CSinglePlay::AddKingAbsorbElimentWithStarEffect(Vec2 from, Vec2 to) { ShowStarStreak(this, starParticles_, from, to); }

void CSinglePlay::AddRemoveElimentAnimation(int colour, Vec2 point) { ShowRemovalBurst(this, colour, point); }
