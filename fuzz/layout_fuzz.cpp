// Layout texts come from level files and from the game server's match board: cell lists, pair
// lists, maps and points must parse any text without crashing or hanging, and keep their
// shape (pairs from even counts only, maps no larger than their pairs).
// fuzz-sources: data/ParseText.cpp engine/data/Value.cpp
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/ParseText.h"
#include "engine/data/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);

  std::vector<int> cells;
  splitdou(text, cells);
  if (text.empty() != cells.empty()) __builtin_trap();

  const auto pairs = ParsePairList(text);
  const auto map = ParseNumberMap(text);
  size_t commas = 0;
  for (char c : text) commas += c == ',';
  if (!pairs.empty() && (commas + 1) != pairs.size() * 2) __builtin_trap();
  if (map.size() * 2 > commas + 1) __builtin_trap();

  const engine::Vec2 p = ParsePoint(text);
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) __builtin_trap();

  (void)ReadAtoi(text);
  if (ReadLeadingDigits(text) < 0) __builtin_trap();
  const engine::Value v(text);
  (void)v.asInt();
  if (!std::isfinite(v.asFloat())) __builtin_trap();
  return 0;
}
