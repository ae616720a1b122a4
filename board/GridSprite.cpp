/*
 * Implements the sprites that lie around the pieces: board cells, the dividers between two cells
 * and the ice or snow covers. A cell holds the layer counts and a hidden record picture, while a
 * CFloatSprite holds its own count and is the cover the player sees. Neither updates the other
 * here, so whoever takes off a layer must tell both. Both take their frames from the same helper
 * and constant, which keeps their pictures alike.
 */
#include "board/GridSprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "board/ElimentSprite.h"
#include "data/AnimalData.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/render/Animation.h"

using namespace engine;

namespace {

// Clamps the count so that the name stays within the numbered frames; a count of 0 still names
// "play_ice_1.png".
std::string iceFrame(int layers) { return "play_ice_" + std::to_string(std::clamp(layers, 1, kMaxCoverLayers)) + ".png"; }
// Snow looks the same at any depth, so its count alone tells how many layers are left.
const char* const kSnowFrame = "play_snow_3.png";

}  // namespace

// ---- GridSprite

GridSprite* GridSprite::create(int row, int col) {
  auto* cell = new GridSprite();
  if (!cell->initWithSpriteFrameName("grid.png") && !cell->init()) {
    delete cell;
    return nullptr;
  }
  cell->row_ = row;
  cell->col_ = col;
  cell->autorelease();
  return cell;
}

// Turns the cell into a hole. From then on the ice and snow methods return at once, so a hole
// takes no new cover.
void GridSprite::setGridInvalid() {
  iceSum_ = 0;
  isInvalid_ = true;
  isCane_ = false;
  inEddy_ = 0;
  outEddy_ = 0;
  setVisible(false);
}

void GridSprite::coverRecord(int tag, const std::string& frame) {
  // Reuses the record if there is one, so setting a cover twice does not add a second child. The
  // cast also gives null when no child has the tag.
  if (auto* record = dynamic_cast<Sprite*>(getChildByTag(tag))) {
    record->setSpriteFrame(frame);
    return;
  }
  Sprite* record = Sprite::createWithSpriteFrameName(frame);
  if (!record) record = Sprite::create();
  record->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  record->setScale(ElimentSprite::GetElimentRatio());
  record->setVisible(false);  // the cover the player sees is the board's CFloatSprite
  addChild(record, 0, tag);
}

void GridSprite::updateCoverRecord(int tag, int left, bool ice) {
  Node* record = getChildByTag(tag);
  // The record may already have gone through one of the direct removals; the count has been
  // lowered by then.
  if (!record) return;
  if (left <= 0) {
    record->removeFromParentAndCleanup(true);
    return;
  }
  if (auto* s = dynamic_cast<Sprite*>(record)) s->setSpriteFrame(ice ? iceFrame(left) : kSnowFrame);
}

void GridSprite::setCoverIce(int n) {
  if (isInvalid_ || n < 1) return;
  // Sets the count rather than adding to it, and caps it at kMaxCoverLayers. Counts below 1 are
  // ignored above, so this cannot be used to clear ice.
  iceSum_ = std::min(n, kMaxCoverLayers);
  coverRecord(kTagIce, iceFrame(iceSum_));
}

void GridSprite::removeIce() {
  if (isInvalid_ || iceSum_ <= 0) return;
  // The count drops first, because the record's new picture, or its removal at zero, follows from
  // what is left.
  --iceSum_;
  updateCoverRecord(kTagIce, iceSum_, true);
}

void GridSprite::removeIceDirect() {
  if (isInvalid_ || iceSum_ < 1) return;
  --iceSum_;
  // Unlike removeIce, this takes the record away whatever count is left.
  if (Node* record = getChildByTag(kTagIce)) record->removeFromParentAndCleanup(true);
}

void GridSprite::setCoverSnow(int n) {
  if (isInvalid_ || n < 1) return;
  snowSum_ = std::min(n, kMaxCoverLayers);
  coverRecord(kTagSnow, kSnowFrame);
}

void GridSprite::removeSnow() {
  if (isInvalid_ || snowSum_ <= 0) return;
  --snowSum_;
  updateCoverRecord(kTagSnow, snowSum_, false);
}

void GridSprite::removeSnowDirect() {
  if (isInvalid_ || snowSum_ < 1) return;
  --snowSum_;
  if (Node* record = getChildByTag(kTagSnow)) record->removeFromParentAndCleanup(true);
}

// A cell is an entrance or an exit, not both. The two marks share one tag, so the opposite one
// must go before a new one is added. Zero stands for no portal, so ids should be non-zero.
void GridSprite::setInEddy(int id) {
  const Size s = getContentSize();
  if (outEddy_ != 0) {
    outEddy_ = 0;
    removeChildByTag(kTagPortal, true);
  }
  // Only the first id adds a mark; changing from one entrance id to another keeps the picture.
  if (inEddy_ == 0) {
    Sprite* mark = Sprite::createWithSpriteFrameName("transfer.png");
    if (!mark) mark = Sprite::create();
    // An entrance is marked near the cell's lower edge and an exit near its upper edge: at 6 and
    // 54 in a cell 60 high.
    mark->setPosition(s.width / 2, s.height / 10);
    addChild(mark, 0, kTagPortal);
  }
  inEddy_ = id;
}

void GridSprite::setOutEddy(int id) {
  const Size s = getContentSize();
  if (inEddy_ != 0) {
    inEddy_ = 0;
    removeChildByTag(kTagPortal, true);
  }
  if (outEddy_ == 0) {
    Sprite* mark = Sprite::createWithSpriteFrameName("transfer.png");
    if (!mark) mark = Sprite::create();
    mark->setPosition(s.width / 2, 9 * s.height / 10);
    addChild(mark, 0, kTagPortal);
  }
  outEddy_ = id;
}

void GridSprite::dumpFields(nlohmann::ordered_json& out) const {
  Sprite::dumpFields(out);
  out["cell"] = row_ * 9 + col_;
  out["hole"] = isInvalid_;
  out["spawn"] = isCreate_;
  out["ice"] = iceSum_;
  out["snow"] = snowSum_;
  // Portal ids are written only when set, so a missing key means no portal.
  if (inEddy_) out["portal_in"] = inEddy_;
  if (outEddy_) out["portal_out"] = outEddy_;
}

// ---- DividerSprite

int DividerSprite::GetScoreTag(int mode) { return DividerScoreTag(mode); }

const char* DividerSprite::FrameForMode(int mode) {
  switch (mode) {
    case LineMotherVine: return "ef_mon_cane.png";
    case LineSonVine: return "ef_son_cane.png";
    case LineRope: return "ef_rope.png";
    // Any mode not named above gets the ordinary vine.
    default: return "ef_nor_cane.png";
  }
}

// Stores the two cells in the order given and sets no position; the caller has to place the
// divider.
DividerSprite* DividerSprite::create(int firRow, int firCol, int secRow, int secCol, LineMode mode) {
  auto* d = new DividerSprite();
  d->firRow_ = firRow;
  d->firCol_ = firCol;
  d->secRow_ = secRow;
  d->secCol_ = secCol;
  d->lineMode_ = mode;
  d->scoreTag_ = GetScoreTag(mode);
  if (!d->initWithSpriteFrameName(FrameForMode(mode)) && !d->init()) {
    delete d;
    return nullptr;
  }
  d->setScale(ElimentSprite::GetElimentRatio());
  d->autorelease();
  return d;
}

void DividerSprite::dumpFields(nlohmann::ordered_json& out) const {
  Sprite::dumpFields(out);
  out["cells"] = {firRow_ * 9 + firCol_, secRow_ * 9 + secCol_};
  out["line"] = lineMode_;
}

// ---- CFloatSprite

CFloatSprite* CFloatSprite::create(int row, int col) {
  // A new cover has no picture and no position: the caller places it and calls SetImage.
  auto* f = new CFloatSprite();
  if (!f->init()) {
    delete f;
    return nullptr;
  }
  f->intRow_ = row;
  f->intCol_ = col;
  f->setScale(ElimentSprite::GetElimentRatio());
  f->autorelease();
  return f;
}

std::string CFloatSprite::LayerFrame(int mode, int layers) { return mode == FloatSnow ? kSnowFrame : iceFrame(layers); }

void CFloatSprite::SetImage(FloatMode mode, int layers) {
  floatSpriteMode_ = mode;
  // A negative count becomes 0 and hides the cover, but the sprite stays in its parent and can be
  // given layers again.
  intNumb_ = std::clamp(layers, 0, kMaxCoverLayers);
  // A cover of no layers is no cover: the cell under it ignores a count of 0 as well.
  if (intNumb_ == 0) {
    setSpriteFrame(nullptr);
    setVisible(false);
    return;
  }
  setSpriteFrame(LayerFrame(mode, intNumb_));
  setVisible(true);
}

void CFloatSprite::removeIce() { removeLayer(true); }
void CFloatSprite::removeSnow() { removeLayer(false); }

// Which pictures are used depends on the method called, not on the stored mode, so the caller must
// pick the one that fits the cover.
void CFloatSprite::removeLayer(bool ice) {
  if (intNumb_ < 1) return;
  --intNumb_;
  if (intNumb_ == 0) {
    if (Node* parent = getParent()) {
      Sprite* broken = Sprite::create();
      broken->setPosition(getPosition());
      broken->setScale(0.9f);
      // The breaking effect hangs on the parent because this sprite is removed below and would
      // take its children along. Both versions last about 0.9 seconds: 9 frames of 0.1 or 6 of
      // 0.15.
      parent->addChild(broken);
      Animation* a = ice ? CAnimalData::getInstance()->imageAnimation("ef_ice_broken_%d.png", 9, 0.1f)
                         : CAnimalData::getInstance()->imageAnimation("ef_snow_broken_%d.png", 6, 0.15f);
      broken->runAction(Sequence::create(Animate::create(a), RemoveSelf::create()));
    }
    AudioEngine::getInstance()->playEffect("music/icebroken.ogg", false, 1.0f, 0.0f, 1.0f);
    // Removal may free this object, so no member is touched after it.
    removeFromParentAndCleanup(true);
    return;
  }
  setSpriteFrame(ice ? iceFrame(intNumb_) : kSnowFrame);
  AudioEngine::getInstance()->playEffect("music/icebroken.ogg", false, 1.0f, 0.0f, 1.0f);
}

void CFloatSprite::dumpFields(nlohmann::ordered_json& out) const {
  Sprite::dumpFields(out);
  out["cell"] = intRow_ * 9 + intCol_;
  // Any mode other than FloatSnow is written as ice.
  out["cover"] = floatSpriteMode_ == FloatSnow ? "snow" : "ice";
  out["layers"] = intNumb_;
}
