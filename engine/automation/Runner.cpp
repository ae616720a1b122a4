/*
 * Runs the application with an optional script driven from the Director's frame hook. The script
 * is parsed before the application starts, so a bad one ends the run with code 2 and nothing
 * launched. After the run the exit code is settled from the script's results, then the dump and
 * screenshot are written.
 */
#include "engine/automation/Runner.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <memory>

#include "engine/automation/Dump.h"
#include "engine/automation/Script.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/data/FileUtils.h"

namespace engine {

// With --frames 100 and --seconds 1 at 1/60 s a frame, the seconds give 60 frames and the smaller
// count, 60, is the limit.
unsigned long long runFrameLimit(const RunOptions& options, double frameInterval, bool hasScript) {
  unsigned long long limit = options.frames;
  if (options.seconds > 0) {
    // A limit under one frame still runs one.
    unsigned long long forSeconds = std::max(1LL, std::llround(options.seconds / frameInterval));
    limit = limit == 0 ? forSeconds : std::min(limit, forSeconds);
  }
  if (limit == 0 && options.headless && !hasScript) limit = kDefaultHeadlessFrames;
  return limit;
}

int runApplication(Application& app, const RunOptions& options) {
  std::unique_ptr<ScriptRunner> script;
  if (!options.script.empty()) {
    std::ifstream in(options.script, std::ios::binary);
    if (!in) {
      log("runner: cannot read script %s", options.script.c_str());
      return 2;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    std::string source = buf.str();
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!parseScript(source, commands, error)) {
      log("runner: %s: %s", options.script.c_str(), error.c_str());
      return 2;
    }
    script = std::make_unique<ScriptRunner>(std::move(commands));
  }

  Director* director = Director::getInstance();
  const unsigned long long frameLimit = runFrameLimit(options, director->getAnimationInterval(), script != nullptr);
  // Only a headless run without a frame limit ends with its script; a windowed run stays open, and
  // a limited one lasts until its limit.
  const bool stopWithScript = options.headless && frameLimit == 0 && script;

  director->setFrameHook([&](float dt) {
    if (script) {
      script->step(dt);
      if (stopWithScript && script->finished()) director->end();
    }
  });

  int code = app.run(frameLimit);
  // The hook refers to locals of this function, so it must be removed before they go out of scope.
  director->setFrameHook(nullptr);
  if (code != 0) return code;
  if (script && !script->ok()) code = 1;
  // Checked after ok() so that a timeout replaces the general failure code.
  if (script && script->timedOut()) code = kExitWaitTimedOut;
  if (!options.dumpPath.empty() && !writeSceneDump(options.dumpPath)) {
    log("runner: cannot write dump %s", options.dumpPath.c_str());
    code = 1;
  }
  if (!options.screenshot.empty() && !director->saveScreenshot(options.screenshot)) {
    log("runner: cannot write screenshot %s", options.screenshot.c_str());
    code = 1;
  }
  return code;
}

}  // namespace engine
