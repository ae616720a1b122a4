/*
 * Describes a rectangle of a texture, possibly stored turned, and derives the geometry needed to
 * draw it. The file-based create calls get their texture from TextureCache and, like clone, end in
 * the longest createWithTexture, so init alone fills in the geometry. Row spans are worked out on
 * demand and tied to the texture's version.
 */
#include "engine/render/SpriteFrame.h"

#include <cmath>

#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& file) {
  Texture2D* tex = TextureCache::getInstance()->addImage(file);
  if (!tex) return nullptr;
  SpriteFrame* f = createWithTexture(tex, Rect(Vec2(0, 0), tex->getContentSize()));
  if (f) f->setName(file);
  return f;
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
  Texture2D* tex = TextureCache::getInstance()->addImage(file);
  if (!tex) return nullptr;
  SpriteFrame* f = createWithTexture(tex, rect);
  if (f) f->setName(file);
  return f;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  return createWithTexture(texture, rect, false, Vec2(0, 0), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
  return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize) {
  if (!texture) return false;
  texture_ = texture;
  rect_ = rect;
  rotated_ = rotated;
  offset_ = offset;
  originalSize_ = originalSize;
  return true;
}

SpriteFrame* SpriteFrame::clone() const {
  SpriteFrame* f = createWithTexture(texture_.get(), rect_, rotated_, offset_, originalSize_);
  if (f) f->setName(name_);
  return f;
}

void SpriteFrame::getTexelCorners(Vec2 out[4]) const {
  const float x = rect_.origin.x, y = rect_.origin.y, w = rect_.size.width, h = rect_.size.height;
  if (!rotated_) {
    out[0] = {x, y + h};
    out[1] = {x + w, y + h};
    out[2] = {x + w, y};
    out[3] = {x, y};
  } else {
    // Turned clockwise in the texture: the picture's top edge is the region's right edge.
    out[0] = {x, y};
    // A 30x50 picture turned at (10, 20) covers x 10 to 60 and y 20 to 50: its bottom-left is (10,
    // 20), bottom-right (10, 50), top-right (60, 50).
    out[1] = {x, y + w};
    out[2] = {x + h, y + w};
    out[3] = {x + h, y};
  }
}

const uint32_t* SpriteFrame::getRowSpans(int level) const {
  if (rotated_ || level < 0 || level > 1) return nullptr;
  RowSpans& cache = rowSpans_[level];
  // The made flag is needed because a new cache and an unchanged texture both have version 0.
  if (!cache.made || cache.version != texture_->getVersion()) {
    // The rows and columns the renderer samples for this frame at that level.
    const float k = level == 0 ? 1.0f : 0.5f;
    // Rounds outwards to whole texels; the 1e-3 keeps float noise from adding one. At level 1, x 5
    // and width 4 become 2.5 to 4.5, so x is 2 and w is 3.
    const int x = static_cast<int>(std::floor(rect_.origin.x * k + 1e-3f));
    const int y = static_cast<int>(std::floor(rect_.origin.y * k + 1e-3f));
    const int w = static_cast<int>(std::ceil(rect_.getMaxX() * k - 1e-3f)) - x;
    const int h = static_cast<int>(std::ceil(rect_.getMaxY() * k - 1e-3f)) - y;
    const Bitmap& b = level == 0 ? texture_->getBitmap() : texture_->getHalfBitmap();
    cache.spans = visibleRowSpans(b, x, y, w, h);
    cache.version = texture_->getVersion();
    cache.made = true;
  }
  return cache.spans.empty() ? nullptr : cache.spans.data();
}

Rect SpriteFrame::getTrimmedBox() const {
  // Centres the trimmed size, then shifts it: 60x40 in 100x80 with offset (5, -10) starts at (20 +
  // 5, 20 - 10) = (25, 10).
  const Size& s = rect_.size;
  return Rect((originalSize_.width - s.width) / 2 + offset_.x, (originalSize_.height - s.height) / 2 + offset_.y, s.width,
              s.height);
}

}  // namespace engine
