/*
 * Builds one board piece as a small tree of sprites and changes its look on request. Both
 * factories end in initPiece, which stores the cell and kind and then hangs the pictures under an
 * otherwise invisible sprite. Later calls either animate the inner picture or add children under
 * fixed tags, and the matching delete methods find those children by tag again. imgIndex_ chooses
 * the frame names and displayMode_ records the special look, so the methods that change a piece's
 * look keep these fields in step with the pictures.
 */
#include "board/ElimentSprite.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstdio>

#include "board/MatrixData.h"
#include "data/AnimalData.h"
#include "data/PlayerData.h"
#include "app/HostBridge.h"
#include "data/StateMachine.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Random.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Animation.h"
#include "engine/render/NodeGrid.h"

using namespace engine;

namespace {

const char* const kTransparent = "eliment_transparent.png";
constexpr int kDropFrames = 13;
// With 13 frames this makes the drop animation about 0.91 seconds long.
constexpr float kDropFrameDelay = 0.07f;

// Falls back to an empty sprite when the frame is missing, so callers can place and add the result
// without a null check.
Sprite* spriteOf(const std::string& frame) {
  Sprite* s = Sprite::createWithSpriteFrameName(frame);
  return s ? s : Sprite::create();
}

}  // namespace

ElimentSprite* ElimentSprite::create(int row, int col) { return createWithKind(row, col, DrawColour()); }

// The piece is handed over autoreleased: the caller must add it to a parent or retain it, or it
// goes when the pool is drained. A piece that fails to initialise is deleted directly, before the
// pool knows of it.
ElimentSprite* ElimentSprite::createWithKind(int row, int col, int kind) {
  auto* piece = new ElimentSprite();
  if (!piece->initPiece(row, col, kind)) {
    delete piece;
    return nullptr;
  }
  piece->autorelease();
  return piece;
}

ElimentSprite::~ElimentSprite() = default;

float ElimentSprite::getContentWidth() {
  // The first call fixes the width for the rest of the run, so the sprite frames must be loaded by
  // then; otherwise the fallback of 60 stays.
  static float width = [] {
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(kTransparent);
    return s ? s->getContentSize().width : 60.0f;
  }();
  return width;
}

ActionInterval* ElimentSprite::GetKingAnimation() { return RotateBy::create(1.0f, 360); }

int ElimentSprite::DrawColour() {
  const int n = GameInit::shareData()->getImgSum();
  // The sixth draw picks the colour; the first five are thrown away.
  int draw = 0;
  // The draws advance a shared random source, so a different number of them would change the
  // colours that the same random sequence gives.
  for (int i = 0; i < 6; ++i) draw = randomInt(0, INT_MAX);
  // The result lies in 0 to n - 1: a draw of 17 with five colours gives 2. n must be above zero,
  // as a remainder by zero is undefined.
  return draw % n;
}

bool ElimentSprite::initPiece(int row, int col, int colour) {
  row_ = row;
  col_ = col;
  imgIndex_ = colour;
  // A missing frame falls back to a plain sprite; creation fails only when both ways fail.
  if (!initWithSpriteFrameName(kTransparent) && !init()) return false;
  // Hides only the piece's own frame; what the player sees hangs below it as children.
  setOpacity(0);
  AddElimentToScence(colour);
  return true;
}

// Runs once per piece, from initPiece, and fills the slots the other methods rely on. With a cell
// width of 60 the grid rectangle starts at -30 and is 120 wide, so it spans -30 to 90 on both
// axes.
void ElimentSprite::AddElimentToScence(int colour) {
  const float w = getContentWidth();
  // The container's grid reaches half a cell past each side, so a rippling picture is not cut.
  gridContainer_ = NodeGrid::create(Rect(-w / 2, -w / 2, 2 * w, 2 * w));
  addChild(gridContainer_, 0);
  Sprite* base = spriteOf(kTransparent);
  base->setAnchorPoint({0, 0});
  base->setPosition(0, 0);
  gridContainer_->addChild(base);
  setSpriteEliment(base);
  Sprite* picture = spriteOf(GetElimentName(colour));
  picture->setPosition(w / 2, 0);
  // Anchored at the middle of its lower edge, the picture keeps its foot on the cell's floor when
  // an action scales it.
  picture->setAnchorPoint({0.5f, 0});
  picture->setScale(GetElimentRatio());
  base->addChild(picture, 2);
  setSpriteElimentSon(picture);
  schedule([this](float dt) { checkAnim(dt); }, "checkAnim");
}

// Frame numbers start at 1 while kinds start at 0: kind 0 is "eliment_1_n.png" and kind 5 is
// "eliment_6_n.png".
std::string ElimentSprite::GetElimentName(int kind) const {
  if (kind == 6) return "king_1.png";
  if (kind == 7) return "ad_gift_box_1.png";
  char name[32];
  std::snprintf(name, sizeof name, "eliment_%d_n.png", kind + 1);
  return name;
}

std::string ElimentSprite::GetElimentLightName(int kind) const {
  if (kind == 6) return "king_1_light.png";
  // The gift box uses one frame for both its normal and its light picture.
  if (kind == 7) return "ad_gift_box_1.png";
  char name[40];
  std::snprintf(name, sizeof name, "eliment_%d_n_light.png", kind + 1);
  return name;
}

Vec2 ElimentSprite::centre() const {
  const float w = getContentWidth();
  return {w / 2, w / 2};
}

// Writes displayMode_ directly, because setDisplayMode would refuse to turn a line clearer or bomb
// back to normal. Arrows and special background are not touched here; DeleteArrow and
// DeleteEffectBg take those away.
void ElimentSprite::UpdateDisplayMode(int colour) {
  if (colour < 0 || colour >= GameInit::shareData()->getImgSum()) return;
  if (elimentSon_) elimentSon_->setSpriteFrame(GetElimentName(colour));
  imgIndex_ = colour;
  displayMode_ = DisplayNormal;
}

void ElimentSprite::setDisplayMode(int mode) {
  const bool special = displayMode_ == DisplayColumnClearer || displayMode_ == DisplayRowClearer || displayMode_ == DisplayBomb;
  // Returns before anything is deleted, so the special keeps its arrows and background. A change
  // from one special to another still goes through.
  if (special && (mode == DisplayNormal || mode == DisplayHighlighted)) return;
  displayMode_ = mode;
  // The old look goes first, so that the new parts do not pile up beside old ones under the same
  // tags.
  DeleteArrow();
  DeleteEffectBg();
  switch (mode) {
    case DisplayNormal:
      if (imgIndex_ == getKingImgIndex()) {
        displayMode_ = DisplayKing;  // a king stays a king
      } else if (elimentSon_) {
        elimentSon_->setSpriteFrame(GetElimentName(imgIndex_));
      }
      setScale(1.0f);
      break;
    case DisplayColumnClearer:
      // The angle only chooses the pair of arrows: any value but 0 gives the vertical pair.
      AddArrow(centre(), 90, kTagArrows);
      AddEffectBg(DisplayColumnClearer, kTagEffectBg);
      break;
    case DisplayRowClearer:
      AddArrow(centre(), 0, kTagArrows);
      AddEffectBg(DisplayRowClearer, kTagEffectBg);
      break;
    case DisplayBomb:
      AddArrowForBomb(centre(), 0, kTagArrows);
      AddEffectBg(DisplayBomb, kTagEffectBg);
      break;
    case DisplayKing: {
      setImgIndex(getKingImgIndex());
      if (CStateMachine::Instance()->GetVibrateSt()) SetVibrate(1);
      AddEffectBg(DisplayKing, kTagEffectBg);
      if (elimentSon_) {
        const float w = getContentWidth();
        // The picture normally stands on its lower edge. It has to be centred before the next
        // call, both to turn about its middle and because SetKingAnimation ignores a picture with
        // any other anchor.
        elimentSon_->setAnchorPoint({0.5f, 0.5f});
        elimentSon_->setPosition(w / 2, w / 2);
        SetKingAnimation(elimentSon_.get());
      }
      break;
    }
    default: break;  // highlighted, plain: nothing more
  }
}

void ElimentSprite::SetKingAnimation(Sprite* picture) {
  if (!picture || picture->getAnchorPoint() != Vec2(0.5f, 0.5f)) return;
  picture->setSpriteFrame("king_1.png");
  picture->runAction(RepeatForever::create(GetKingAnimation()));
}

void ElimentSprite::setIsLock(bool locked) {
  isLock_ = locked;
  if (locked) {
    // Locking a locked piece again must not stack a second lock picture.
    if (getChildByTag(kTagLock)) return;
    Sprite* lock = spriteOf("play_lock.png");
    lock->setPosition(centre());
    lock->setScale(GetElimentRatio());
    addChild(lock, 10, kTagLock);
    return;
  }
  Node* lock = getChildByTag(kTagLock);
  if (!lock) return;
  lock->setScale(0.5f);
  // The flag is already false here, while the picture stays for 17 frames of 0.035 seconds, about
  // 0.6 seconds, and then removes itself.
  Animation* opening = CAnimalData::getInstance()->imageAnimation("ef_lock_d_%d.png", 17, 0.035f);
  lock->runAction(Sequence::create(Animate::create(opening), RemoveSelf::create()));
}

void ElimentSprite::setFlyPoint(const Vec2& p) {
  // The fly mark must be set before the point; a point given earlier is dropped.
  if (isBlowFly_) flyPoint_ = p;
}

void ElimentSprite::SetElimentClickStatus(int n) {
  if (elimentSon_) {
    // The hint copies are only hidden while the piece is selected, and deselecting shows them
    // again if they still exist.
    for (int tag : {kTagHintCopy, kTagHintLight})
      if (Node* hint = elimentSon_->getChildByTag(tag)) hint->setVisible(n == 0);
  }
  isSelect_ = n != 0;
  if (n == 0) {
    if (clickSelect_) {
      clickSelect_->removeFromParent();
      // The slot holds its own reference, so the marker outlives the removal from its parent and
      // is let go here.
      setSpriteClickSelect(nullptr);
    }
    return;
  }
  if (n != 1) return;
  Sprite* marker = spriteOf(GetElimentLightName(imgIndex_));
  marker->setPosition(centre());
  marker->setScale(GetElimentRatio());
  marker->setOpacity(0);
  addChild(marker, 0);
  // ScaleBy multiplies the present scale, so the marker grows from about 0.405 to 0.486 while it
  // fades in.
  marker->runAction(Spawn::create(ScaleBy::create(0.1f, 1.2f), FadeIn::create(0.1f)));
  if (imgIndex_ == getKingImgIndex() && elimentSon_) {
    // Starting at the king's present angle and turning at the same speed keeps the marker lined up
    // with the picture.
    marker->setRotation(elimentSon_->getRotation());
    marker->runAction(RepeatForever::create(GetKingAnimation()));
  }
  // A repeated select replaces the old marker, so one marker at most remains.
  if (clickSelect_) clickSelect_->removeFromParent();
  setSpriteClickSelect(marker);
}

// The copy is a child of the picture and takes on its scale and turning, so it needs no ratio of
// its own. Callers must have checked that elimentSon_ is set.
Sprite* ElimentSprite::addHintCopy(const std::string& frame, int tag) {
  Sprite* copy = spriteOf(frame);
  Size s = elimentSon_->getContentSize();
  copy->setPosition(s.width / 2, s.height / 2);
  elimentSon_->addChild(copy, 0, tag);
  return copy;
}

// Two copies pulse together for three rounds of one second. The light one then ends the hint
// status and removes itself; the plain one rests at scale 1 until DeleteTipForEliminate clears it.
// The status is reset before RemoveSelf because removing a node stops its actions.
void ElimentSprite::TipForEliminate() {
  if (!elimentSon_) return;
  tipStatus_ = true;
  Sprite* copy = addHintCopy(GetElimentName(imgIndex_), kTagHintCopy);
  copy->runAction(Repeat::create(Sequence::create(ScaleTo::create(0.5f, 1.15f), ScaleTo::create(0.5f, 1.0f)), 3));
  Sprite* light = addHintCopy(GetElimentLightName(imgIndex_), kTagHintLight);
  light->setOpacity(0);
  light->runAction(Sequence::create(
      Repeat::create(Sequence::create(Spawn::create(ScaleTo::create(0.5f, 1.15f), FadeIn::create(0.5f)),
                                      Spawn::create(ScaleTo::create(0.5f, 1.0f), FadeOut::create(0.5f))),
                     3),
      CallFunc::create([this] { tipStatus_ = false; }), RemoveSelf::create()));
}

void ElimentSprite::DeleteTipForEliminate() {
  if (!elimentSon_) return;
  tipStatus_ = false;
  // A king's endless turn runs on this same picture and must survive the end of a hint.
  if (imgIndex_ != getKingImgIndex()) elimentSon_->stopAllActions();
  // An action stopped halfway can leave the picture at another scale, so the normal one is put
  // back.
  elimentSon_->setScale(GetElimentRatio());
  elimentSon_->removeAllChildrenWithCleanup(true);
}

void ElimentSprite::SetDropAnimation() {
  if (imgIndex_ < 0 || imgIndex_ > 5 || !elimentSon_) return;
  char format[40];
  // The doubled percent sign leaves a "%d" for the frame number: kind 2 gives
  // "xiao1-xiao1-3_%d.png".
  std::snprintf(format, sizeof format, "xiao1-xiao1-%d_%%d.png", imgIndex_ + 1);
  Animation* drop = CAnimalData::getInstance()->imageAnimation(format, kDropFrames, kDropFrameDelay);
  // Brings back the picture shown before the animation, instead of leaving its last frame.
  drop->setRestoreOriginalFrame(true);
  elimentSon_->runAction(Animate::create(drop));
}

void ElimentSprite::SetMoveFinishAction() {
  if (imgIndex_ < 0 || imgIndex_ > 5 || !elimentSon_) return;
  // Without a sequence for this kind the piece simply lands without a bounce.
  if (Sequence* bounce = CPlayerData::Instance()->GetElimentDropActionSequence(imgIndex_)) elimentSon_->runAction(bounce);
}

// One tagged parent lets DeleteArrow take away all the arrows at once, and lets their positions be
// given relative to its own point.
Node* ElimentSprite::addArrowContainer(const Vec2& at, int tag) {
  Node* arrows = Node::create();
  arrows->setPosition(at);
  addChild(arrows, 2, tag);
  setLocalZOrder(1);  // a special is drawn above plain pieces
  return arrows;
}

// The three moves add up to zero, so the arrow does not drift however long it repeats. A first
// move of (0, -5) goes to -5, then to +5, then back to 0, in one second altogether.
void ElimentSprite::addArrowTo(Node* arrows, const char* frame, const Vec2& pos, float rotation, Vec2 firstMove) {
  Sprite* a = spriteOf(frame);
  a->setScale(0.4f);
  a->setPosition(pos);
  a->setRotation(rotation);
  arrows->addChild(a, 0, arrows->getTag());
  // Out, back past the start, and home again: the breathing of a special's arrows.
  a->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.25f, firstMove), MoveBy::create(0.5f, firstMove * -2),
                                                      MoveBy::create(0.25f, firstMove))));
}

void ElimentSprite::AddArrow(const Vec2& at, float angle, int tag) {
  Node* arrows = addArrowContainer(at, tag);
  // Arrows sit at 80 percent of the half width: 24 from the centre in a cell 60 wide.
  const float r = 0.8f * getContentWidth() / 2;
  if (angle != 0) {
    addArrowTo(arrows, "arrow_upright.png", {0, -r}, 0, {0, -5});
    addArrowTo(arrows, "arrow_upright.png", {0, r}, 180, {0, 5});
  } else {
    addArrowTo(arrows, "arrow_horizontal.png", {r, 0}, 0, {-5, 0});
    addArrowTo(arrows, "arrow_horizontal.png", {-r, 0}, 180, {5, 0});
  }
}

// All four arrows move inward first, so the cross closes and opens as one. The angle is not used.
void ElimentSprite::AddArrowForBomb(const Vec2& at, float, int tag) {
  Node* arrows = addArrowContainer(at, tag);
  const float r = 0.8f * getContentWidth() / 2;
  addArrowTo(arrows, "arrow_horizontal.png", {r, 0}, 0, {-5, 0});
  addArrowTo(arrows, "arrow_horizontal.png", {-r, 0}, 180, {5, 0});
  addArrowTo(arrows, "arrow_upright.png", {0, -r}, 0, {0, 5});
  addArrowTo(arrows, "arrow_upright.png", {0, r}, 180, {0, -5});
}

void ElimentSprite::DeleteArrow() {
  // Looks only for kTagArrows, so arrows added under another tag stay.
  if (Node* arrows = getChildByTag(kTagArrows)) arrows->removeFromParentAndCleanup(true);
}

void ElimentSprite::AddEffectBg(int kind, int tag) {
  const char* frame = nullptr;
  switch (kind) {
    case DisplayColumnClearer: frame = "boost_upright.png"; break;
    case DisplayRowClearer: frame = "boost_horizontal.png"; break;
    case DisplayBomb: frame = "boost_cross.png"; break;
    case DisplayKing: frame = "boost_rainbow_frame.png"; break;
    // Other modes, such as normal and highlighted, have no background.
    default: return;
  }
  if (!eliment_) return;
  Sprite* bg = spriteOf(frame);
  bg->setPosition(getContentWidth() / 2, 0);
  bg->setAnchorPoint({0.5f, 0});
  bg->setScale(GetElimentRatio());
  // Goes under the base at z 0, behind the picture at z 2.
  eliment_->addChild(bg, 0, tag);
}

void ElimentSprite::DeleteEffectBg() {
  if (!eliment_) return;
  if (Node* bg = eliment_->getChildByTag(kTagEffectBg)) bg->removeFromParentAndCleanup(true);
}

void ElimentSprite::checkAnim(float) {
  // Grid effects (the board's ripple) end with their action; the mesh goes with them.
  if (gridContainer_->getNumberOfRunningActions() == 0 && !gridContainer_->isFlat()) gridContainer_->resetGrid();
}

void ElimentSprite::dumpFields(nlohmann::ordered_json& out) const {
  Sprite::dumpFields(out);
  // Cells are numbered along rows of nine: row 2, column 4 is 22.
  out["cell"] = row_ * 9 + col_;
  out["row"] = row_;
  out["col"] = col_;
  out["kind"] = imgIndex_;
  out["mode"] = displayMode_;
  out["lock"] = isLock_;
  out["selected"] = isSelect_;
  out["hint"] = tipStatus_;
  if (elimentSon_ && elimentSon_->getSpriteFrame()) out["picture"] = elimentSon_->getSpriteFrame()->getName();
}
