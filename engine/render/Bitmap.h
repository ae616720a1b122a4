#pragma once
// A picture in memory, the one pixel store of the drawing layer.
//
// Pixels are premultiplied ARGB, one uint32_t each (a << 24 | r << 16 | g << 8 | b), rows top
// first and tightly packed. Premultiplied colour makes "draw this over that" one formula for
// every source, including layers drawn offscreen and put back later.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  bool opaque = false;  // every pixel has alpha 255 (lets a plain copy replace blending)

  bool empty() const { return width <= 0 || height <= 0; }
  uint32_t* row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
  const uint32_t* row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
  // Straight-alpha colour of one pixel; transparent black outside the picture.
  Color4B getPixel(int x, int y) const;
};

// A transparent picture of the given size (an empty one for sizes of zero or less).
Bitmap makeBitmap(int width, int height);

// The largest picture decoded on either side: the biggest packaged sheet allows for 4096.
constexpr int kMaxPictureSide = 4096;
// The largest picture file read: packaged pictures are under 1 MB, and a picture saved from a
// download (or the game's screenshot) in the writable folder is under a few.
constexpr size_t kMaxPictureFileBytes = 32 << 20;
constexpr size_t kMaxDownloadedPictureBytes = 8 << 20;

// The size a PNG or JPEG header claims, read without decoding. False when the bytes are not
// the start of a PNG or JPEG picture; `type` is then untouched, else "PNG" or "JPG".
bool readPictureSize(std::string_view bytes, int& width, int& height, const char*& type);

// Decodes a PNG or JPEG file of at most `maxBytes`. The header's size is checked first, so a
// picture over kMaxPictureSide fails at once, like a broken one: false and a log line naming
// the file and the reason. Safe to call from worker threads once initImageDecoders() ran on the
// game thread.
bool loadBitmap(const std::string& path, Bitmap& out, size_t maxBytes = kMaxPictureFileBytes);
// The same for bytes in memory (a download); `name` names them in the log.
bool decodeBitmap(std::string_view bytes, const std::string& name, Bitmap& out);
// Converts any SDL surface; false when SDL cannot convert it.
bool bitmapFromSurface(SDL_Surface* surface, Bitmap& out);
// Loads the decoders once; called before the first load on any thread.
void initImageDecoders();

// Straight RGBA bytes (what PNG files and read-backs hold), rows top first.
void bitmapToRGBA(const Bitmap& b, std::vector<uint8_t>& rgba);
bool saveBitmapPNG(const Bitmap& b, const std::string& path);

// The picture at half the size (rounded up), each pixel the mean of the 2 x 2 it covers; drawn
// for sprites shown at half size or less, where it is both faster and smoother.
Bitmap halfSize(const Bitmap& b);
// The same picture desaturated (luminance kept), for greyed-out buttons.
Bitmap grayCopy(const Bitmap& b);
// Recomputes the opaque flag.
void updateOpaque(Bitmap& b);
// For each row of the part (x, y, w, h) of b, the texels [first, last) outside which the row is
// transparent, packed first | last << 16 (first == last for a transparent row).
std::vector<uint32_t> visibleRowSpans(const Bitmap& b, int x, int y, int w, int h);

// ---- Pixel arithmetic shared by the rasteriser and the compositors

inline uint32_t packARGB(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// x / 255 rounded, for x in [0, 255 * 255].
inline uint32_t div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Every channel of p times k / 255.
inline uint32_t scalePixel(uint32_t p, uint32_t k) {
  uint32_t rb = (p & 0x00FF00FFu) * k + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  uint32_t ag = ((p >> 8) & 0x00FF00FFu) * k + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return rb | ag;
}

// Premultiplied source over destination.
inline uint32_t blendOver(uint32_t s, uint32_t d) {
  const uint32_t sa = s >> 24;
  if (sa == 255) return s;
  if (sa == 0) return d;  // premultiplied: no alpha means no colour either
  return s + scalePixel(d, 255 - sa);
}

// Channel by channel saturating sum (additive light).
inline uint32_t blendAdd(uint32_t s, uint32_t d) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t c = ((s >> shift) & 255) + ((d >> shift) & 255);
    out |= (c > 255 ? 255 : c) << shift;
  }
  return out;
}

// Channel by channel product with a premultiplied modulator m (tint and opacity).
inline uint32_t modulatePixel(uint32_t p, uint32_t m) {
  return packARGB(div255((p >> 24) * (m >> 24)), div255(((p >> 16) & 255) * ((m >> 16) & 255)),
                  div255(((p >> 8) & 255) * ((m >> 8) & 255)), div255((p & 255) * (m & 255)));
}

// The premultiplied modulator of a straight colour.
inline uint32_t premultiply(Color4B c) {
  return packARGB(c.a, div255(c.r * c.a), div255(c.g * c.a), div255(c.b * c.a));
}

}  // namespace engine
