#pragma once
// The engine's log while fuzzing: silent, and emptied after every input. The readers log each
// input they refuse, and lines kept in memory from one input to the next look to the fuzzer
// like a leak, which it then hunts after every input.
#include "engine/base/Log.h"

// Made first thing in LLVMFuzzerTestOneInput.
struct FuzzLogScope {
  FuzzLogScope() { engine::setLogToStderr(false); }
  ~FuzzLogScope() { engine::clearLog(); }
  FuzzLogScope(const FuzzLogScope&) = delete;
  FuzzLogScope& operator=(const FuzzLogScope&) = delete;
};
