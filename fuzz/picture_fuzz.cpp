// Pictures come packaged and downloaded. Their size is read from the header before anything
// is decoded, so that check is only sound if the decoder reads the same size: whatever the
// bytes, reading the header must neither crash nor hang, and a picture the decoder accepts
// after the check has exactly the size the header gave.
// fuzz-sources: engine/render/Bitmap.cpp engine/data/FileUtils.cpp engine/base/Log.cpp engine/base/Types.cpp
// fuzz-libs: sdl2 SDL2_image
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/Bitmap.h"
#include "fuzz/FuzzLog.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::initImageDecoders();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzLogScope quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  int w = 0, h = 0;
  const char* type = nullptr;
  if (!engine::readPictureSize(bytes, w, h, type)) return 0;
  engine::Bitmap b;
  if (w <= 0 || h <= 0 || w > engine::kMaxPictureSide || h > engine::kMaxPictureSide) {
    if (engine::decodeBitmap(bytes, "fuzz", b)) __builtin_trap();  // refused before decoding
    return 0;
  }
  // Small pictures only: the point is the agreement, and big decodes only slow the search.
  if (static_cast<int64_t>(w) * h > 256 * 256) return 0;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, type);
  if (!s) return 0;
  const bool same = s->w == w && s->h == h;
  SDL_FreeSurface(s);
  if (!same) __builtin_trap();
  if (!engine::decodeBitmap(bytes, "fuzz", b) || b.width != w || b.height != h) __builtin_trap();
  return 0;
}
