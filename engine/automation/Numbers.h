#pragma once
// The numbers of the command line and of scripts. A number is the whole text, read the same in
// every locale: no blanks, no '+', no hex; "inf" and "nan" are refused.
#include <cstdint>
#include <string_view>

namespace engine {

// The longest run, wait or drag the runner takes: a year of game time. Anything longer is a
// typo, and would overflow the frame counters.
constexpr double kMaxGameSeconds = 365.0 * 24 * 3600;
constexpr uint64_t kMaxGameFrames = 365ull * 24 * 3600 * 60;

// A finite decimal number ("1.5", "-2", "1e3"). False on anything else.
bool readFiniteNumber(std::string_view text, double& out);
// A whole number from 0 up ("30"). False on a sign, a fraction, an exponent or overflow.
bool readWholeNumber(std::string_view text, uint64_t& out);

}  // namespace engine
