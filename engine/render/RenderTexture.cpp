/*
 * Draws nodes into a texture's own bitmap and shows the result through a sprite child. begin()
 * pushes that bitmap on the renderer's target stack, renderNode() visits nodes while it is there,
 * and end() pops it and reports the changed pixels. drawing_ ties the calls together, so begin()
 * and end() have to come in pairs around the drawing.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Raster.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) { return createAutoreleased<RenderTexture>(width, height); }

bool RenderTexture::init(int width, int height) {
  if (width < 1 || height < 1 || !Node::init()) return false;
  texture_ = Texture2D::createWithBitmap(makeBitmap(width, height));
  if (!texture_) return false;
  sprite_ = Sprite::createWithTexture(texture_.get());
  if (!sprite_) return false;
  anchor_ = {0.5f, 0.5f};
  setContentSize(texture_->getContentSize());
  sprite_->setPosition(width / 2.0f, height / 2.0f);
  addChild(sprite_.get());
  return true;
}

void RenderTexture::begin() {
  Renderer* r = Director::getInstance()->getRenderer();
  // A second begin() does nothing, so a single end() still matches the one pushed target.
  if (!r || drawing_) return;
  r->pushTarget(texture_->getMutableBitmap(), Rect(Vec2(0, 0), texture_->getContentSize()));
  drawing_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
  // Clamps first, then rounds: 0.5 becomes 127.5 + 0.5 = 128.
  auto c = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  Bitmap& bm = texture_->getMutableBitmap();
  fillPixels(bm.pixels.data(), bm.pixels.size(), premultiply(Color4B(c(r), c(g), c(b), c(a))));
  texture_->pixelsChanged();
}

void RenderTexture::renderNode(Node* node) {
  Renderer* r = Director::getInstance()->getRenderer();
  if (!node || !r || !drawing_) return;
  node->visit(*r, VisitState{});
}

void RenderTexture::end() {
  if (!drawing_) return;
  if (Renderer* r = Director::getInstance()->getRenderer()) r->popTarget();
  drawing_ = false;
  texture_->pixelsChanged();
}

bool RenderTexture::readPixels(std::vector<uint8_t>& rgba) const {
  bitmapToRGBA(texture_->getBitmap(), rgba);
  return !rgba.empty();
}

Color4B RenderTexture::getPixel(int x, int y) const {
  // Bitmap rows start at the top: in a texture 100 pixels high, y = 0 reads row 99.
  return texture_->getBitmap().getPixel(x, texture_->getPixelsHigh() - 1 - y);
}

bool RenderTexture::saveToFile(const std::string& file) const {
  // A name with a slash is used as given.
  const std::string path = file.find('/') == std::string::npos ? writablePathFor(file) : file;
  if (path.empty()) return false;
  return saveBitmapPNG(texture_->getBitmap(), path);
}

}  // namespace engine
