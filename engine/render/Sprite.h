#pragma once
// A node that shows a sprite frame: a picture file, a frame of a sheet, or a part of a texture.
//
// The content size is the frame's untrimmed size; a trimmed frame is drawn where it sat in the
// untrimmed picture. Tint and opacity multiply the picture. Sprites are drawn with their whole
// transform, so rotation, skew and flips work at any angle.
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
 public:
  // An empty sprite (shows nothing until given a frame).
  static Sprite* create();
  // Null (and a log line) when the file is missing or cannot be decoded.
  static Sprite* create(const std::string& file);
  static Sprite* create(const std::string& file, const Rect& rect);
  // Null when the sprite-frame cache has no such frame.
  static Sprite* createWithSpriteFrameName(const std::string& name);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

  bool init() override;
  virtual bool initWithFile(const std::string& file);
  virtual bool initWithSpriteFrameName(const std::string& name);
  virtual bool initWithSpriteFrame(SpriteFrame* frame);
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect);

  // Shows another frame in place (position, scale and the rest stay); null shows nothing.
  virtual void setSpriteFrame(SpriteFrame* frame);
  // False, and the frame unchanged, when the cache has no frame of that name.
  bool setSpriteFrame(const std::string& name);
  void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  bool isFrameDisplayed(const SpriteFrame* frame) const;

  // Shows the whole of another texture.
  virtual void setTexture(Texture2D* texture);
  void setTexture(const std::string& file);
  Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
  // Shows `rect` (texture pixels, origin top-left) of the current texture.
  void setTextureRect(const Rect& rect);

  void setFlippedX(bool flipped) { flipX_ = flipped; }
  void setFlippedY(bool flipped) { flipY_ = flipped; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }

  void setBlendFunc(const BlendFunc& f) { blend_ = f; }
  const BlendFunc& getBlendFunc() const { return blend_; }

  // Drawn desaturated (a greyed-out button) while set.
  void setGray(bool gray) { gray_ = gray; }
  bool isGray() const { return gray_; }

  // The picture's corners in node space and their texels, flips applied; false when empty.
  bool getQuad(TexturedQuad& out) const;

  void draw(Renderer& renderer, const VisitState& state) override;
  void dumpFields(nlohmann::ordered_json& out) const override;

 protected:
  // What the dump calls the picture: the frame name, else the file.
  std::string label_;

 private:
  RefPtr<SpriteFrame> frame_;
  bool flipX_ = false;
  bool flipY_ = false;
  bool gray_ = false;
  BlendFunc blend_;
};

// Groups sprites drawn from one texture (batching is not needed by our rasteriser).
class SpriteBatchNode : public Node {
 public:
  // Null when the texture cannot be loaded.
  static SpriteBatchNode* create(const std::string& file, int capacity = 29);
  bool init(const std::string& file, int capacity);
  Texture2D* getTexture() const { return texture_.get(); }

 private:
  RefPtr<Texture2D> texture_;
};

// Sets the grey-out flag of every sprite (and nine-slice sprite) in a subtree.
void setTreeGray(Node* root, bool gray);

}  // namespace engine
