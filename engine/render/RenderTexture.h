#pragma once
// A texture that nodes are drawn into, shown by its own sprite child.
//
//   rt->beginWithClear(0, 0, 0, 0);
//   rt->renderNode(node);   // node's position is in the texture's points, origin bottom-left
//   rt->end();
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

class RenderTexture : public Node {
 public:
  // A transparent w x h texture (one pixel per point); null for sizes below 1.
  static RenderTexture* create(int width, int height);
  bool init(int width, int height);

  // Drawing goes into the texture until end().
  void begin();
  // Channels from 0 to 1.
  void beginWithClear(float r, float g, float b, float a);
  void clear(float r, float g, float b, float a);
  // Draws a node (and its children) into the texture; only between begin() and end().
  void renderNode(Node* node);
  void end();

  Sprite* getSprite() const { return sprite_.get(); }
  Texture2D* getTexture() const { return texture_.get(); }
  // Straight RGBA rows, top row first; false before anything was drawn into the texture.
  bool readPixels(std::vector<uint8_t>& rgba) const;
  // The texel at (x, y), origin bottom-left like the points drawn into it.
  Color4B getPixel(int x, int y) const;
  // Writes a PNG; a plain file name goes into the writable folder. False when it cannot.
  bool saveToFile(const std::string& file) const;

 private:
  RefPtr<Texture2D> texture_;
  RefPtr<Sprite> sprite_;
  bool drawing_ = false;
};

}  // namespace engine
