#pragma once
// A picture that nodes draw from. Textures made from files are shared through the TextureCache;
// render textures and labels own theirs.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Bitmap.h"

namespace engine {

class Texture2D : public Ref {
 public:
  // Null when the picture is empty.
  static Texture2D* createWithBitmap(Bitmap bitmap);
  // Null when the surface is null or cannot be converted.
  static Texture2D* createWithSurface(SDL_Surface* surface);
  bool init(Bitmap bitmap);

  int getPixelsWide() const { return bitmap_.width; }
  int getPixelsHigh() const { return bitmap_.height; }
  // One point per pixel.
  Size getContentSize() const { return {static_cast<float>(bitmap_.width), static_cast<float>(bitmap_.height)}; }

  const Bitmap& getBitmap() const { return bitmap_; }
  // For pictures drawn into (render textures); call pixelsChanged() afterwards.
  Bitmap& getMutableBitmap() { return bitmap_; }
  void pixelsChanged();
  // Counts changes of the pixels, so caches made from them know when they are stale.
  uint32_t getVersion() const { return version_; }
  // Straight-alpha colour of the texel at (x, y), origin top-left.
  Color4B getPixel(int x, int y) const { return bitmap_.getPixel(x, y); }

  // The desaturated copy, made on first use and kept with the texture (greyed-out buttons).
  const Bitmap& getGrayBitmap();
  // The half-size copy (see halfSize), made on first use and kept with the texture.
  const Bitmap& getHalfBitmap();

  // The file it was loaded from ("" for pictures made in memory).
  const std::string& getPath() const { return path_; }
  void setPath(const std::string& path) { path_ = path; }

 private:
  Bitmap bitmap_;
  std::unique_ptr<Bitmap> gray_;
  std::unique_ptr<Bitmap> half_;
  std::string path_;
  uint32_t version_ = 0;
};

}  // namespace engine
