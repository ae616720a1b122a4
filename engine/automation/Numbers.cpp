/*
 * Parses numbers with std::from_chars, which ignores the locale; `out` is written only on success.
 */
#include "engine/automation/Numbers.h"

#include <charconv>
#include <cmath>

namespace engine {

bool readFiniteNumber(std::string_view text, double& out) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  // The end check refuses trailing text: "12x" parses as 12 but stops before the "x".
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool readWholeNumber(std::string_view text, uint64_t& out) {
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  out = v;
  return true;
}

}  // namespace engine
