/*
 * Draws one sprite frame as up to nine textured rectangles that together fill the node's content
 * size. The create functions find a frame by file, by cached name or directly, and end in
 * initWithSpriteFrame, which stores the cap insets and hands the frame to setSpriteFrame. Nothing
 * is cut in advance: draw works out the slices afresh from the frame, the insets and the content
 * size, so a change to one of them shows the next time the node is drawn.
 */
#include "engine/render/Scale9Sprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Create.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
  SpriteFrame* f = SpriteFrame::create(file);
  if (!f) return nullptr;
  Scale9Sprite* s = createWithSpriteFrame(f, capInsets);
  // Set after the init, because setSpriteFrame has already put the frame's own name in label_.
  if (s) s->label_ = file;
  return s;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
  SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (!f) {
    log("Scale9Sprite: no sprite frame \"%s\"", name.c_str());
    return nullptr;
  }
  return createWithSpriteFrame(f, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  return createInitialised<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

bool Scale9Sprite::init() {
  if (!Node::init()) return false;
  anchor_ = {0.5f, 0.5f};
  return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  if (!frame || !init()) return false;
  capInsets_ = capInsets;
  setSpriteFrame(frame);
  return true;
}

// A null frame leaves the old one in place. A new frame resets the content size to its own, so a
// preferred size has to be set again after this call.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  frame_ = frame;
  label_ = frame->getName();
  setContentSize(frame->getRect().size);
}

// The default is worked out on each call, so it follows a change of frame: a 60x30 frame gives
// (20, 10, 20, 10). Insets with a zero width or height count as not given.
Rect Scale9Sprite::getCapInsets() const {
  const Size s = getOriginalSize();
  if (capInsets_.size.width > 0 && capInsets_.size.height > 0) return capInsets_;
  return Rect(s.width / 3, s.height / 3, s.width / 3, s.height / 3);
}

void Scale9Sprite::draw(Renderer& renderer, const VisitState& state) {
  if (!frame_) return;
  const Rect& fr = frame_->getRect();
  const float fw = fr.size.width, fh = fr.size.height;
  const Rect in = getCapInsets();
  // Slice lines in the frame (x right, y down) ...
  const float sx[4] = {0, std::clamp(in.getMinX(), 0.0f, fw), std::clamp(in.getMaxX(), 0.0f, fw), fw};
  const float sy[4] = {0, std::clamp(in.getMinY(), 0.0f, fh), std::clamp(in.getMaxY(), 0.0f, fh), fh};
  // ... and in the node (x right, y up), corners shrunk together when they do not fit.
  const float cw = contentSize_.width, ch = contentSize_.height;
  const float left = sx[1], right = fw - sx[2], top = sy[1], bottom = fh - sy[2];
  // With left and right of 10 each and a content width of 15, kx is 0.75 and dx becomes 0, 7.5,
  // 7.5, 15: the corners meet and the centre column has no width.
  const float kx = left + right > cw && left + right > 0 ? cw / (left + right) : 1;
  const float ky = top + bottom > ch && top + bottom > 0 ? ch / (top + bottom) : 1;
  const float dx[4] = {0, left * kx, cw - right * kx, cw};
  const float dy[4] = {ch, ch - top * ky, bottom * ky, 0};  // frame rows top to bottom

  // A point of the upright frame to its texel; a sheet may store the frame turned clockwise.
  auto texel = [&](float x, float y) -> Vec2 {
    // A 40x20 frame stored turned at (100, 50) takes up 20x40 texels: its upright top-left (0, 0)
    // is at (120, 50) and its bottom-right (40, 20) at (100, 90).
    if (frame_->isRotated()) return {fr.origin.x + (fh - y), fr.origin.y + x};
    return {fr.origin.x + x, fr.origin.y + y};
  };
  TexturedQuad quads[9];
  int n = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Slices without area in the node or in the frame are left out, so n may end below nine.
      if (dx[col + 1] <= dx[col] || dy[row] <= dy[row + 1] || sx[col + 1] <= sx[col] || sy[row + 1] <= sy[row]) continue;
      TexturedQuad& q = quads[n++];
      q.corners[0] = {dx[col], dy[row + 1]};
      q.corners[1] = {dx[col + 1], dy[row + 1]};
      q.corners[2] = {dx[col + 1], dy[row]};
      q.corners[3] = {dx[col], dy[row]};
      q.texels[0] = texel(sx[col], sy[row + 1]);
      q.texels[1] = texel(sx[col + 1], sy[row + 1]);
      q.texels[2] = texel(sx[col + 1], sy[row]);
      q.texels[3] = texel(sx[col], sy[row]);
    }
  }
  Texture2D* tex = frame_->getTexture();
  renderer.drawQuads(gray_ ? tex->getGrayBitmap() : tex->getBitmap(), state.toScene, quads, n,
                     Color4B(state.color, state.opacity));
}

void Scale9Sprite::dumpFields(nlohmann::ordered_json& out) const {
  if (!label_.empty()) out["frame"] = label_;
}

}  // namespace engine
