/*
 * Every reading goes through now(), where one flag picks the system clock or a stored number.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

Clock& Clock::instance() {
  static Clock clock;
  return clock;
}

double Clock::now() const {
  if (fixed_) return fixedNow_;
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Floors instead of just casting, so times before the epoch round down: -0.5 gives -1, not 0.
int64_t Clock::nowSeconds() const { return static_cast<int64_t>(std::floor(now())); }

std::tm Clock::localTime() const {
  std::time_t t = static_cast<std::time_t>(nowSeconds());
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

void Clock::setFixed(double seconds) {
  fixed_ = true;
  fixedNow_ = seconds;
}

// Does nothing in real-time mode, so the director can call it without checking.
void Clock::advance(double seconds) {
  if (fixed_) fixedNow_ += seconds;
}

void Clock::useRealTime() { fixed_ = false; }

}  // namespace engine
