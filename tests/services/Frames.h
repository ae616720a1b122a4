#pragma once
// Frame driving for service tests: the game thread's queue, then the frame pumps, as the
// director does once per frame.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/base/GameThread.h"

namespace services_test {

inline void runOneFrame() {
  engine::drainGameThreadQueue();
  engine::runFramePumps();
}

// Runs frames until `done` holds or `limit` of wall time has passed; returns done(). Frames
// are a millisecond apart so the servers' own threads get the CPU.
inline bool runFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    runOneFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace services_test
