#pragma once
// The numbers of the short texts in sheets and emitter files: "{{1,2},{3,4}}", "{0.5, -2}".
#include <string>
#include <vector>

namespace engine {

// The numbers of the text, in order. Only digits, signs, points, exponents, braces, commas and
// blanks are accepted; false (and `out` emptied) for anything else.
bool parseNumberList(const std::string& text, std::vector<double>& out);

}  // namespace engine
