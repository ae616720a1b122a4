/*
 * Walks the text once, skipping braces, commas and blanks as separators and giving each other
 * stretch to strtod; nesting is not checked, and an empty text succeeds with no numbers.
 */
#include "engine/render/NumberList.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace engine {

bool parseNumberList(const std::string& text, std::vector<double>& out) {
  out.clear();
  size_t i = 0;
  while (i < text.size()) {
    const char ch = text[i];
    if (ch == '{' || ch == '}' || ch == ',' || std::isspace(static_cast<unsigned char>(ch))) {
      ++i;
      continue;
    }
    if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '-' || ch == '+' || ch == '.')) {
      out.clear();
      return false;
    }
    const char* start = text.c_str() + i;
    char* end = nullptr;
    const double v = std::strtod(start, &end);
    // A lone "-" consumes nothing and "1e999" overflows to infinity; both refuse the whole text.
    if (end == start || !std::isfinite(v)) {
      out.clear();
      return false;
    }
    out.push_back(v);
    i += static_cast<size_t>(end - start);
  }
  return true;
}

}  // namespace engine
