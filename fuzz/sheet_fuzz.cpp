// Sprite sheets come packaged and with downloaded match pictures. Whatever the property list
// holds, reading it as a sheet must neither crash nor hang, and a sheet it accepts keeps the
// bounds the frame cache relies on: positive sizes, origins inside the picture's quarter, and
// a texture name that stays in the sheet's folder.
// fuzz-sources: engine/render/SheetInfo.cpp engine/render/NumberList.cpp engine/data/PlistReader.cpp engine/data/Plist.cpp engine/data/Value.cpp engine/data/FileUtils.cpp engine/base/Log.cpp engine/base/Types.cpp
// fuzz-libs: libplist-2.0
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/PlistReader.h"
#include "engine/render/SheetInfo.h"
#include "fuzz/FuzzLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzLogScope quiet;
  engine::Value root;
  if (!engine::parsePlist(std::string(reinterpret_cast<const char*>(data), size), root)) return 0;
  engine::SheetInfo sheet;
  if (!engine::parseSheet(root, "fuzz.plist", sheet)) return 0;
  for (const engine::SheetFrameInfo& f : sheet.frames) {
    const engine::Rect& r = f.rect;
    if (!(r.origin.x >= 0 && r.origin.y >= 0 && r.size.width > 0 && r.size.height > 0)) __builtin_trap();
    if (!(f.sourceSize.width > 0 && f.sourceSize.height > 0)) __builtin_trap();
  }
  const std::string& tex = sheet.textureFile;
  if (!tex.empty() && (tex[0] == '/' || tex == ".." || tex.rfind("../", 0) == 0 ||
                       tex.find("/../") != std::string::npos ||
                       (tex.size() >= 3 && tex.compare(tex.size() - 3, 3, "/..") == 0)))
    __builtin_trap();
  return 0;
}
