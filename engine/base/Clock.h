#pragma once
// The wall clock, behind one object that tests and the headless runner can set.
//
// In a window it reads the real time. Headless it starts at a fixed moment and the director
// advances it by exactly one frame step per frame, so a run is repeatable.
#include <cstdint>
#include <ctime>

namespace engine {

class Clock {
 public:
  static Clock& instance();

  // Seconds since the epoch, whole.
  int64_t nowSeconds() const;
  // Seconds since the epoch with the fraction (fixed mode advances by frame steps).
  double now() const;
  // The local calendar date and time of now().
  std::tm localTime() const;

  // Freezes the clock at `seconds`; from then on only advance() moves it.
  void setFixed(double seconds);
  void advance(double seconds);
  void useRealTime();
  bool isFixed() const { return fixed_; }

 private:
  bool fixed_ = false;
  double fixedNow_ = 0;
};

}  // namespace engine
