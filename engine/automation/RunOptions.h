#pragma once
// The program's command line: how the automation runner and the desktop build are driven.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct RunOptions {
  bool headless = false;
  uint64_t frames = 0;     // --frames N: stop after N frames (0: not given)
  double seconds = 0;      // --seconds S: stop after S seconds of game time (0: not given)
  std::string dataDir;     // --data DIR: the writable folder
  std::string resources;   // --resources DIR: searched before the packaged resources
  std::string script;      // --script FILE
  std::string dumpPath;    // --dump FILE: scene dump when the run ends
  std::string screenshot;  // --screenshot FILE: picture when the run ends
  std::optional<uint64_t> seed;  // --seed N
  std::optional<double> clock;   // --clock SECONDS: wall-clock start (headless default is fixed)
  uint64_t level = 0;            // --level N: the game opens straight on its level N (0: as usual)
  bool help = false;
};

// Parses argv; false with a message in `error` on a bad or unknown option: a count or time that
// is not a number above 0 (or is over a year of game time), a --resources folder that is not
// there, a --script that is not a readable file.
bool parseRunOptions(int argc, const char* const* argv, RunOptions& out, std::string& error);
std::string runOptionsUsage();

// Sets up files, random sources, clock and headless mode from the options. False (with a log
// line) when the data folder cannot be made.
bool applyRunOptions(const RunOptions& options);

// The fixed wall-clock start of headless runs: 2026-01-01 12:00:00 UTC.
constexpr double kHeadlessClockStart = 1767268800.0;

}  // namespace engine
