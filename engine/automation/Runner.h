#pragma once
// Runs an application under the command-line options: the automation script, frame and time
// limits, and the dump and screenshot at the end.
#include "engine/automation/RunOptions.h"

namespace engine {

class Application;

// The exit code of a run whose waitfor or waitgone was not met in time.
constexpr int kExitWaitTimedOut = 3;

// Returns the process exit code: 0 on a clean run, 1 when the application fails to launch or a
// script output could not be written, 2 on an unreadable or malformed script, 3
// (kExitWaitTimedOut) when a wait for a condition ran out of time.
int runApplication(Application& app, const RunOptions& options);

// The frames the run may last: the first of --frames and --seconds to end; with neither, no
// limit (0), except a headless run without a script, which lasts kDefaultHeadlessFrames.
unsigned long long runFrameLimit(const RunOptions& options, double frameInterval, bool hasScript);

// Frames a headless run without script or limit lasts.
constexpr unsigned long long kDefaultHeadlessFrames = 600;

}  // namespace engine
