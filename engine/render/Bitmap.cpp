/*
 * Decodes PNG and JPEG pictures into premultiplied ARGB bitmaps, and converts, shrinks, greys,
 * scans and saves them. Loading from a file and from memory meet in decode(), which checks the
 * size in the header before SDL_image decodes anything; bitmapFromSurface() then premultiplies the
 * pixels and works out the opaque flag. Output in straight colour, such as getPixel() and the PNG
 * writer, divides by alpha again. The opaque flag is stored, so code that changes alpha must
 * refresh it with updateOpaque().
 */
#include "engine/render/Bitmap.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

namespace engine {

Color4B Bitmap::getPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  uint32_t p = pixels[static_cast<size_t>(y) * width + x];
  uint32_t a = p >> 24;
  if (a == 0) return {0, 0, 0, 0};
  // Undoes the premultiplication with rounding: at a = 128, a stored 64 gives (64 * 255 + 64) /
  // 128 = 128. The cap covers a channel larger than its alpha, which would otherwise wrap in the
  // uint8_t.
  auto un = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
  return {un((p >> 16) & 255), un((p >> 8) & 255), un(p & 255), static_cast<uint8_t>(a)};
}

Bitmap makeBitmap(int width, int height) {
  Bitmap b;
  if (width <= 0 || height <= 0) return b;
  b.width = width;
  b.height = height;
  // Widened to size_t before multiplying, so the pixel count is not computed in int.
  b.pixels.assign(static_cast<size_t>(width) * height, 0);
  return b;
}

void initImageDecoders() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

bool bitmapFromSurface(SDL_Surface* surface, Bitmap& out) {
  if (!surface) return false;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) {
    log("bitmapFromSurface() cannot convert: %s", SDL_GetError());
    return false;
  }
  out = makeBitmap(argb->w, argb->h);
  bool opaque = true;
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    // The pitch is in bytes and may include padding, so each source row is found through it rather
    // than through the width.
    const uint32_t* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    uint32_t* dst = out.row(y);
    for (int x = 0; x < argb->w; ++x) {
      uint32_t p = src[x];
      uint32_t a = p >> 24;
      if (a == 255) {
        dst[x] = p;
      } else {
        opaque = false;
        // A straight 255 at alpha 128 is stored as 128. Fully clear pixels become plain 0,
        // whatever colour they carried, which visibleRowSpans() relies on.
        dst[x] = a == 0 ? 0 : packARGB(a, div255(((p >> 16) & 255) * a), div255(((p >> 8) & 255) * a), div255((p & 255) * a));
      }
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  out.opaque = opaque && !out.empty();
  return true;
}

namespace {

// Reads n bytes, at most 4, highest first: 0x01 0x2C gives 300. The caller must have checked that
// at + n lies inside b.
uint32_t bigEndian(std::string_view b, size_t at, size_t n) {
  uint32_t v = 0;
  for (size_t i = 0; i < n; ++i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
  return v;
}

// A PNG starts with its signature and then, always first, the IHDR chunk with the size.
bool pngSize(std::string_view b, int& width, int& height) {
  static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
  // The 24 bytes are the signature (8), the chunk length (4), its type (4), then width and height
  // (4 each), which is why the size is read at 16 and 20.
  if (b.size() < 24 || b.substr(0, 8) != std::string_view(kSignature, 8) || b.substr(12, 4) != "IHDR") return false;
  const uint32_t w = bigEndian(b, 16, 4), h = bigEndian(b, 20, 4);
  // The decoder refuses sizes past 2^31 - 1 itself; above that they would not fit an int.
  if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// A JPEG gives its size in the first start-of-frame segment, which the decoder reads before
// any picture data; the segments before it are walked by their lengths, as the decoder does.
bool jpegSize(std::string_view b, int& width, int& height) {
  if (b.size() < 4 || static_cast<uint8_t>(b[0]) != 0xFF || static_cast<uint8_t>(b[1]) != 0xD8) return false;
  size_t at = 2;
  for (;;) {
    if (at >= b.size() || static_cast<uint8_t>(b[at]) != 0xFF) return false;
    while (at < b.size() && static_cast<uint8_t>(b[at]) == 0xFF) ++at;  // fill bytes
    if (at >= b.size()) return false;
    const uint8_t marker = static_cast<uint8_t>(b[at++]);
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    // Another start of picture, the end of it, or its data before any frame: broken.
    if (marker == 0x00 || marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return false;
    if (at + 2 > b.size()) return false;
    const uint32_t length = bigEndian(b, at, 2);
    // The length counts its own two bytes, so anything below 2 is malformed and would stop the
    // walk from moving past the field.
    if (length < 2 || at + length > b.size()) return false;
    // C4, C8 and CC lie inside the frame range but mark other kinds of segment, so they are
    // skipped by length.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // Length (2), precision (1), height (2), width (2) and component count (1) make 8 bytes,
      // which puts height at offset 3 and width at offset 5.
      if (length < 8) return false;
      height = static_cast<int>(bigEndian(b, at + 3, 2));
      width = static_cast<int>(bigEndian(b, at + 5, 2));
      return true;
    }
    at += length;
  }
}

// Checks the header, then decodes.
bool decode(std::string_view bytes, const std::string& name, Bitmap& out) {
  // SDL takes the size as an int, so larger input is refused before the cast below.
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
  int w = 0, h = 0;
  const char* type = nullptr;
  if (!readPictureSize(bytes, w, h, type)) {
    log("loadBitmap() %s is not a PNG or JPEG picture", name.c_str());
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
    log("loadBitmap() %s claims %dx%d pixels, outside the %dx%d allowed", name.c_str(), w, h, kMaxPictureSide,
        kMaxPictureSide);
    return false;
  }
  initImageDecoders();
  // Decoded as the type its header was checked for, never as whatever the decoder guesses.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_image close rw, even when decoding fails, so it must not be closed here.
  SDL_Surface* s = rw ? IMG_LoadTyped_RW(rw, 1, type) : nullptr;
  if (!s) {
    log("loadBitmap() cannot decode %s: %s", name.c_str(), IMG_GetError());
    return false;
  }
  // The size limit was applied to the header's numbers, so a decoded surface of another size is
  // refused.
  bool ok = s->w == w && s->h == h;
  if (!ok) log("loadBitmap() %s decodes to %dx%d, not the %dx%d of its header", name.c_str(), s->w, s->h, w, h);
  ok = ok && bitmapFromSurface(s, out);
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace

bool readPictureSize(std::string_view bytes, int& width, int& height, const char*& type) {
  if (pngSize(bytes, width, height)) {
    type = "PNG";
    return true;
  }
  if (jpegSize(bytes, width, height)) {
    type = "JPG";
    return true;
  }
  return false;
}

bool decodeBitmap(std::string_view bytes, const std::string& name, Bitmap& out) {
  if (bytes.size() > kMaxDownloadedPictureBytes) {
    log("loadBitmap() %s is %s", name.c_str(), FileUtils::tooLargeText(kMaxDownloadedPictureBytes).c_str());
    return false;
  }
  return decode(bytes, name, out);
}

bool loadBitmap(const std::string& path, Bitmap& out, size_t maxBytes) {
  std::string bytes;
  switch (FileUtils::readWholeFile(path, bytes, maxBytes)) {
    case FileUtils::ReadResult::Ok: return decode(bytes, path, out);
    case FileUtils::ReadResult::Missing: log("loadBitmap() cannot read %s", path.c_str()); return false;
    case FileUtils::ReadResult::TooLarge:
      log("loadBitmap() %s is %s", path.c_str(), FileUtils::tooLargeText(maxBytes).c_str());
      return false;
  }
  return false;
}

// Pixels are visited in storage order and written as R, G, B, A bytes. It expects b.pixels to hold
// exactly width * height entries, as makeBitmap() sets up.
void bitmapToRGBA(const Bitmap& b, std::vector<uint8_t>& rgba) {
  rgba.resize(static_cast<size_t>(b.width) * b.height * 4);
  uint8_t* o = rgba.data();
  for (uint32_t p : b.pixels) {
    uint32_t a = p >> 24;
    if (a == 255) {
      o[0] = (p >> 16) & 255;
      o[1] = (p >> 8) & 255;
      o[2] = p & 255;
    } else if (a == 0) {
      o[0] = o[1] = o[2] = 0;
    } else {
      auto un = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
      o[0] = un((p >> 16) & 255);
      o[1] = un((p >> 8) & 255);
      o[2] = un(p & 255);
    }
    o[3] = static_cast<uint8_t>(a);
    o += 4;
  }
}

bool saveBitmapPNG(const Bitmap& b, const std::string& path) {
  if (b.empty()) return false;
  std::vector<uint8_t> rgba;
  bitmapToRGBA(b, rgba);
  // The surface borrows the memory of rgba instead of copying it, so rgba must outlive it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), b.width, b.height, 32, b.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  // Written beside the file and renamed over it, so a killed write never leaves half a picture.
  const std::string tmp = FileUtils::temporaryPathFor(path);
  // The rename runs only after a successful write; if either step fails, the temporary file is
  // removed below.
  bool ok = IMG_SavePNG(s, tmp.c_str()) == 0 && std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) {
    log("saveBitmapPNG() cannot write %s: %s", path.c_str(), IMG_GetError());
    std::remove(tmp.c_str());
  }
  SDL_FreeSurface(s);
  return ok;
}

// A 5 x 3 picture becomes 3 x 2. Channels can be averaged separately because they are
// premultiplied, so clear pixels add no colour.
Bitmap halfSize(const Bitmap& b) {
  Bitmap h = makeBitmap((b.width + 1) / 2, (b.height + 1) / 2);
  for (int y = 0; y < h.height; ++y) {
    const int y0 = 2 * y, y1 = std::min(2 * y + 1, b.height - 1);
    uint32_t* out = h.row(y);
    for (int x = 0; x < h.width; ++x) {
      const int x0 = 2 * x, x1 = std::min(2 * x + 1, b.width - 1);
      // Edge pixels of odd sizes average what exists, so borders do not darken.
      const uint32_t p[4] = {b.row(y0)[x0], b.row(y0)[x1], b.row(y1)[x0], b.row(y1)[x1]};
      uint32_t sum[4] = {0, 0, 0, 0};
      for (uint32_t q : p)
        for (int c = 0; c < 4; ++c) sum[c] += (q >> (8 * c)) & 255;
      uint32_t v = 0;
      // Adding 2 rounds to nearest: 0, 0, 255, 255 sum to 510 and give 512 / 4 = 128.
      for (int c = 0; c < 4; ++c) v |= ((sum[c] + 2) / 4) << (8 * c);
      out[x] = v;
    }
  }
  // Still true after averaging, since four alphas of 255 give (1020 + 2) / 4 = 255.
  h.opaque = b.opaque;
  return h;
}

// Alpha is untouched, so the copied opaque flag stays right. The weights add up to 256, so white
// stays 255, and opaque pure red becomes 255 * 77 >> 8 = 76.
Bitmap grayCopy(const Bitmap& b) {
  Bitmap g = b;
  for (uint32_t& p : g.pixels) {
    // Rec. 601 weights in 1/256; premultiplied channels stay premultiplied under a weighted sum.
    uint32_t l = (((p >> 16) & 255) * 77 + ((p >> 8) & 255) * 150 + (p & 255) * 29) >> 8;
    p = (p & 0xFF000000u) | l << 16 | l << 8 | l;
  }
  return g;
}

void updateOpaque(Bitmap& b) {
  bool opaque = !b.empty();
  for (uint32_t p : b.pixels)
    if ((p >> 24) != 255) {
      opaque = false;
      break;
    }
  b.opaque = opaque;
}

}  // namespace engine

namespace engine {

std::vector<uint32_t> visibleRowSpans(const Bitmap& b, int x, int y, int w, int h) {
  std::vector<uint32_t> out;
  // The corner is clamped first because the room left for w and h depends on it. The result has
  // one entry per row of the clamped part, starting at the clamped y.
  x = std::clamp(x, 0, b.width);
  y = std::clamp(y, 0, b.height);
  w = std::clamp(w, 0, b.width - x);
  h = std::clamp(h, 0, b.height - y);
  out.reserve(static_cast<size_t>(h));
  for (int row = y; row < y + h; ++row) {
    const uint32_t* p = b.row(row);
    int first = x, last = x + w;
    while (first < last && p[first] == 0) ++first;
    while (last > first && p[last - 1] == 0) --last;
    // Both columns are in bitmap coordinates and must fit 16 bits. Texels 3 to 6 visible give 3 |
    // 7 << 16; clear texels between the two ends are not reported.
    out.push_back(static_cast<uint32_t>(first) | static_cast<uint32_t>(last) << 16);
  }
  return out;
}

}  // namespace engine
