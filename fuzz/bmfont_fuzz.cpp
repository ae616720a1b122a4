// Bitmap fonts (.fnt text) are packaged files. Whatever one holds, parsing it must neither crash
// nor hang, and a font it accepts names only pages inside the font's own folder, with every
// glyph on one of them.
// fuzz-sources: engine/render/BMFont.cpp engine/data/FileUtils.cpp engine/base/Log.cpp
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/BMFont.h"
#include "fuzz/FuzzLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzLogScope quiet;
  const std::string folder = "/game/fonts/";
  engine::BMFontConfig font;
  if (!engine::parseBMFont(std::string(reinterpret_cast<const char*>(data), size), folder, font)) return 0;
  if (font.pages.empty()) __builtin_trap();
  for (const std::string& page : font.pages) {
    if (page.compare(0, folder.size(), folder) != 0) __builtin_trap();
    // Inside the folder: relative, and no part of it climbs out.
    const std::string name = "/" + page.substr(folder.size()) + "/";
    if (name == "//" || name[1] == '/' || name.find("/../") != std::string::npos) __builtin_trap();
  }
  for (const auto& [c, g] : font.glyphs)
    if (g.width < 0 || g.height < 0 || g.page < 0 || static_cast<size_t>(g.page) >= font.pages.size()) __builtin_trap();
  return 0;
}
