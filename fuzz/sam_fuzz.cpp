// ".sam" frame animations come packaged and with downloaded match pictures. Whatever the text,
// parsing it must neither crash nor hang, and an animation it accepts keeps what the player
// relies on: every section has frames of positive, finite length, and its events are in time
// order within the section.
// fuzz-sources: engine/anim/SamData.cpp engine/data/FileUtils.cpp engine/base/Log.cpp
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/anim/SamData.h"
#include "fuzz/FuzzLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzLogScope quiet;
  engine::SamData sam;
  std::string error;
  if (!engine::parseSamData(std::string(reinterpret_cast<const char*>(data), size), sam, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  for (const engine::SamSection& s : sam.sections) {
    if (s.frames.empty() || s.name.empty()) __builtin_trap();
    for (const engine::SamFrame& f : s.frames)
      if (!(f.duration > 0) || !std::isfinite(f.duration)) __builtin_trap();
    float last = 0;
    for (const engine::SamEvent& e : s.events) {
      if (e.time < last || e.time > s.length) __builtin_trap();
      last = e.time;
    }
    if (sam.findSection(s.name) != &s) __builtin_trap();  // names are unique
  }
  return 0;
}
