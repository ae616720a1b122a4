#pragma once
// A named part of a texture: what a sprite shows.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
 public:
  // The whole texture of a picture file, or `rect` of it; null when the file cannot be loaded.
  static SpriteFrame* create(const std::string& file);
  static SpriteFrame* create(const std::string& file, const Rect& rect);
  // `rect` in texture pixels, origin top-left; null without a texture.
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
  // A frame of a sheet: stored turned 90 degrees clockwise when `rotated` (then `rect` keeps the
  // upright size and covers rect.h x rect.w texels); `offset` moves the trimmed picture's centre
  // from the centre of the untrimmed `originalSize` (y up).
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                        const Size& originalSize);
  bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);
  SpriteFrame* clone() const;

  Texture2D* getTexture() const { return texture_.get(); }
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const Vec2& getOffset() const { return offset_; }
  // The untrimmed size: a sprite of this frame has this content size.
  const Size& getOriginalSize() const { return originalSize_; }
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }

  // The texels under the upright picture's bottom-left, bottom-right, top-right and top-left.
  void getTexelCorners(Vec2 out[4]) const;
  // Where the trimmed picture sits inside the untrimmed box (node space, y up).
  Rect getTrimmedBox() const;
  // The visible span of each texel row of an upright frame (see RasterTexture::rowSpans) in the
  // full-size texture (level 0) or its half-size copy (level 1), made on first use; null for
  // turned frames.
  const uint32_t* getRowSpans(int level = 0) const;

 private:
  RefPtr<Texture2D> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
  std::string name_;
  struct RowSpans {
    std::vector<uint32_t> spans;
    uint32_t version = 0;
    bool made = false;
  };
  mutable RowSpans rowSpans_[2];
};

}  // namespace engine
