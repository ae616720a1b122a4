/*
 * Shows one sprite frame as a single textured quad. Files and bare textures are first wrapped in a
 * SpriteFrame, so the ways of giving a sprite its picture meet in setSpriteFrame, which also sets
 * the content size and often label_, the name written to dumps. At draw time getQuad turns the
 * frame and the flip flags into corners and texels, and draw picks the full, half-size or grey
 * bitmap to sample. The file also holds the batch node's setup and a helper that greys a whole
 * tree.
 */
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/Create.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

// ---- Creation

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
  return createInitialised<Sprite>([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  return createInitialised<Sprite>([&](Sprite* s) {
    Texture2D* tex = TextureCache::getInstance()->addImage(file);
    if (!tex || !s->initWithTexture(tex, rect)) return false;
    // Comes last because the init goes through setSpriteFrame, which may put a frame name in
    // label_.
    s->label_ = file;
    return true;
  });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  return createInitialised<Sprite>([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return createInitialised<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return createInitialised<Sprite>([&](Sprite* s) {
    // The null test has to come first, since the texture's size is read while the arguments are
    // built.
    return texture && s->initWithTexture(texture, Rect(Vec2(0, 0), texture->getContentSize()));
  });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  return createInitialised<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

bool Sprite::init() {
  if (!Node::init()) return false;
  anchor_ = {0.5f, 0.5f};
  return true;
}

bool Sprite::initWithFile(const std::string& file) {
  Texture2D* tex = TextureCache::getInstance()->addImage(file);
  if (!tex || !initWithTexture(tex, Rect(Vec2(0, 0), tex->getContentSize()))) return false;
  label_ = file;
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
  SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (!f) {
    log("Sprite: no sprite frame \"%s\"", name.c_str());
    return false;
  }
  return initWithSpriteFrame(f);
}

// Sprite::init is called by its qualified name, so an override of init in a derived class is not
// run from here.
bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame || !Sprite::init()) return false;
  setSpriteFrame(frame);
  return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
  if (!texture || !Sprite::init()) return false;
  setSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
  return true;
}

// ---- Frame and texture

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  // Assigned before the null test on purpose of the rule that null takes the picture away: getQuad
  // then fails and nothing is drawn, while the content size and label_ stay as they were.
  frame_ = frame;
  if (!frame) return;
  if (!frame->getName().empty()) label_ = frame->getName();
  // The original size is used rather than the trimmed box, which getQuad places inside this area.
  setContentSize(frame->getOriginalSize());
}

// An unknown name leaves the current frame showing and returns false.
bool Sprite::setSpriteFrame(const std::string& name) {
  SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (!f) {
    log("Sprite::setSpriteFrame() no sprite frame \"%s\"", name.c_str());
    return false;
  }
  setSpriteFrame(f);
  return true;
}

// Frames made separately still match when texture, rectangle and rotation agree, as setTexture and
// setTextureRect build a new SpriteFrame on each call. Names and offsets are not compared.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
  if (!frame || !frame_) return false;
  return frame == frame_.get() ||
         (frame->getTexture() == frame_->getTexture() && frame->getRect() == frame_->getRect() &&
          frame->isRotated() == frame_->isRotated());
}

void Sprite::setTexture(Texture2D* texture) {
  if (!texture) {
    frame_.reset();
    return;
  }
  setSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2(0, 0), texture->getContentSize())));
  label_ = texture->getPath();
}

// When the image cannot be loaded, the sprite keeps its present picture, size and label.
void Sprite::setTexture(const std::string& file) {
  if (Texture2D* tex = TextureCache::getInstance()->addImage(file)) {
    setTexture(tex);
    label_ = file;
  }
}

void Sprite::setTextureRect(const Rect& rect) {
  if (!frame_) return;
  // A copy is needed because setSpriteFrame may overwrite label_; a new rectangle of the same
  // texture keeps the old name.
  std::string label = label_;
  setSpriteFrame(SpriteFrame::createWithTexture(frame_->getTexture(), rect));
  label_ = label;
}

// ---- Drawing

bool Sprite::getQuad(TexturedQuad& q) const {
  if (!frame_) return false;
  Rect box = frame_->getTrimmedBox();
  Vec2 t[4];
  frame_->getTexelCorners(t);
  // Flipping mirrors the trimmed box within the content area as well as the texels within the box.
  // In a content width of 100, a box at x 10 and 30 wide moves to 100 - 10 - 30 = 60, so uneven
  // trimming ends up on the other side.
  if (flipX_) {
    box.origin.x = contentSize_.width - box.origin.x - box.size.width;
    std::swap(t[0], t[1]);
    std::swap(t[2], t[3]);
  }
  if (flipY_) {
    box.origin.y = contentSize_.height - box.origin.y - box.size.height;
    std::swap(t[0], t[3]);
    std::swap(t[1], t[2]);
  }
  q.corners[0] = {box.getMinX(), box.getMinY()};
  q.corners[1] = {box.getMaxX(), box.getMinY()};
  q.corners[2] = {box.getMaxX(), box.getMaxY()};
  q.corners[3] = {box.getMinX(), box.getMaxY()};
  for (int i = 0; i < 4; ++i) q.texels[i] = t[i];
  q.rowSpans = frame_->getRowSpans();
  return true;
}

void Sprite::draw(Renderer& renderer, const VisitState& state) {
  TexturedQuad q;
  if (!getQuad(q)) return;
  Texture2D* tex = frame_->getTexture();
  const Color4B color(state.color, state.opacity);
  if (!gray_) {
    // Shown at half size or less: sample the half-size copy.
    const AffineTransform px = renderer.toPixels(state.toScene);
    // The lengths of the node's x and y axes in pixels, so rotation does not disturb the test: a =
    // 0.3 and b = 0.4 give 0.5, which still qualifies. Both axes must be at half size or less; 0.4
    // by 0.8 samples the full bitmap, as do grey sprites and frames stored rotated.
    const float sx = std::sqrt(px.a * px.a + px.b * px.b), sy = std::sqrt(px.c * px.c + px.d * px.d);
    if (sx <= 0.5f && sy <= 0.5f && !frame_->isRotated()) {
      // Texels are in units of the bitmap sampled, so they are halved along with it, and the row
      // spans are swapped for those of level 1.
      for (Vec2& t : q.texels) t = t * 0.5f;
      q.rowSpans = frame_->getRowSpans(1);
      renderer.drawQuads(tex->getHalfBitmap(), state.toScene, &q, 1, color, toBlendMode(blend_));
      return;
    }
  }
  renderer.drawQuads(gray_ ? tex->getGrayBitmap() : tex->getBitmap(), state.toScene, &q, 1, color, toBlendMode(blend_));
}

void Sprite::dumpFields(nlohmann::ordered_json& out) const {
  if (!label_.empty()) out["frame"] = label_;
}

// ---- Batch node

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, int capacity) {
  return createAutoreleased<SpriteBatchNode>(file, capacity);
}

// Fails when the image cannot be loaded, so a successful init means texture_ is set.
bool SpriteBatchNode::init(const std::string& file, int capacity) {
  if (!Node::init()) return false;
  texture_ = TextureCache::getInstance()->addImage(file);
  return texture_ != nullptr;
}

// Walks the tree depth first and passes through nodes that are neither kind of sprite.
// Scale9Sprite derives from Node and not from Sprite, hence the two casts. Each sprite's own flag
// is overwritten, so switching grey off also clears sprites that were greyed one by one.
void setTreeGray(Node* root, bool gray) {
  if (!root) return;
  if (auto* s = dynamic_cast<Sprite*>(root)) s->setGray(gray);
  if (auto* s = dynamic_cast<Scale9Sprite*>(root)) s->setGray(gray);
  for (Node* child : root->getChildren()) setTreeGray(child, gray);
}

}  // namespace engine
