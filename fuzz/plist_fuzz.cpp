// Property lists come from the packaged files, from downloads and from saved files that a disk
// or a second user may have touched. Whatever the bytes, XML or binary, reading them must
// neither crash nor hang nor exhaust memory; what it gives is never deeper than the limit; and
// what the game writes back from it reads back the same.
// fuzz-sources: engine/data/PlistReader.cpp engine/data/Plist.cpp engine/data/Value.cpp engine/data/FileUtils.cpp engine/base/Log.cpp
// fuzz-libs: libplist-2.0
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/Plist.h"
#include "fuzz/FuzzLog.h"

namespace {

int depthOf(const engine::Value& v) {
  int deepest = 0;
  if (v.isArray())
    for (size_t i = 0; i < v.size(); ++i) deepest = std::max(deepest, depthOf(v.at(i)));
  if (v.isDict())
    for (const auto& [key, child] : v.items()) deepest = std::max(deepest, depthOf(child));
  return (v.isArray() || v.isDict()) ? deepest + 1 : deepest;
}

// The writer keeps C strings: a text with a NUL in it (only binary files can hold one) is cut.
bool holdsNul(const engine::Value& v) {
  if (v.isString()) return v.asString().find('\0') != std::string::npos;
  for (size_t i = 0; v.isArray() && i < v.size(); ++i)
    if (holdsNul(v.at(i))) return true;
  for (const auto& [key, child] : v.items())
    if (key.find('\0') != std::string::npos || holdsNul(child)) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzLogScope quiet;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  engine::Value v;
  std::string why;
  if (!engine::parsePlist(bytes, v, &why)) {
    if (why.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  if (depthOf(v) > engine::kMaxPlistDepth) __builtin_trap();
  if (!holdsNul(v)) {
    engine::Value back;
    if (!engine::parsePlist(engine::toPlistXml(v), back, &why)) __builtin_trap();
    if (back != v) __builtin_trap();
  }
  return 0;
}
