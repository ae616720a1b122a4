/*
 * Holds one picture along with grey and half-size copies that are built on first request.
 */
#include "engine/render/Texture2D.h"

namespace engine {

Texture2D* Texture2D::createWithBitmap(Bitmap bitmap) { return createAutoreleased<Texture2D>(std::move(bitmap)); }

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface) {
  Bitmap b;
  if (!bitmapFromSurface(surface, b)) return nullptr;
  return createWithBitmap(std::move(b));
}

bool Texture2D::init(Bitmap bitmap) {
  if (bitmap.empty()) return false;
  bitmap_ = std::move(bitmap);
  return true;
}

// Must follow every edit of the pixels: the new version outdates caches such as a frame's row
// spans, and references returned earlier by getHalfBitmap or getGrayBitmap become invalid.
void Texture2D::pixelsChanged() {
  ++version_;
  gray_.reset();
  half_.reset();
  updateOpaque(bitmap_);
}

const Bitmap& Texture2D::getHalfBitmap() {
  if (!half_) half_ = std::make_unique<Bitmap>(halfSize(bitmap_));
  return *half_;
}

const Bitmap& Texture2D::getGrayBitmap() {
  if (!gray_) gray_ = std::make_unique<Bitmap>(grayCopy(bitmap_));
  return *gray_;
}

}  // namespace engine
