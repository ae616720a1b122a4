// Skeletons (JSON) and their atlases are packaged files. Whatever the text, parsing it as either
// must neither crash nor hang, however deep its nesting; an atlas it accepts names sheets by
// non-empty texts.
// fuzz-sources: engine/anim/SkeletonData.cpp engine/data/FileUtils.cpp engine/base/Log.cpp engine/base/Types.cpp
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "fuzz/FuzzLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzLogScope quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  engine::SkeletonData skeleton;
  if (!engine::parseSkeletonData(text, skeleton, error) && error.empty()) __builtin_trap();
  std::vector<std::string> sheets;
  error.clear();
  if (engine::parseSkeletonAtlas(text, sheets, error)) {
    for (const std::string& s : sheets)
      if (s.empty()) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();
  }
  return 0;
}
