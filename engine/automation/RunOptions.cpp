/*
 * Turns the command line into a RunOptions and then applies it to the engine's shared objects.
 * parseRunOptions walks the arguments once, checks each value as it is read and ends with
 * checkPaths; it touches no engine state. applyRunOptions does the setup afterwards, and has to
 * come before the first use of the audio engine, because silent mode is fixed at that point.
 */
#include "engine/automation/RunOptions.h"

#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/automation/Numbers.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/data/FileUtils.h"

namespace engine {
namespace {

// The last second of the year 9999: later clocks break the calendar the game shows.
constexpr double kMaxClock = 253402300799.0;

// `out` may already hold the refused number when this returns false, so callers must not use it
// then.
bool readCount(const std::string& s, uint64_t most, uint64_t& out) {
  return readWholeNumber(s, out) && out >= 1 && out <= most;
}

bool readPositive(const std::string& s, double most, double& out) {
  return readFiniteNumber(s, out) && out > 0 && out <= most;
}

// The folders and files named on the command line must be there before anything starts.
bool checkPaths(const RunOptions& o, std::string& error) {
  namespace fs = std::filesystem;
  // The error_code overloads report a failed lookup as false instead of throwing.
  std::error_code ec;
  if (!o.resources.empty() && !fs::is_directory(o.resources, ec)) {
    error = "--resources: no folder " + o.resources;
    return false;
  }
  // The file type is tested first because on some platforms opening a folder as a stream succeeds.
  if (!o.script.empty() && (!fs::is_regular_file(o.script, ec) || !std::ifstream(o.script, std::ios::binary))) {
    error = "--script: " + o.script + " is not a readable file";
    return false;
  }
  return true;
}

}  // namespace

std::string runOptionsUsage() {
  return "usage: match3 [--headless] [--frames N] [--seconds S] [--data DIR] [--resources DIR]\n"
         "              [--seed N] [--clock SECONDS] [--script FILE] [--dump FILE] [--screenshot FILE]\n"
         "              [--level N]\n";
}

// Options are stored as they are met, so a repeated one overwrites the earlier value, and `out` is
// partly filled when a later argument fails.
bool parseRunOptions(int argc, const char* const* argv, RunOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves `i` past it, whatever it looks like: in "--dump
    // --headless" the second word becomes the dump path.
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string v;
    // Quotes `v`, so it must be called after value(v) has filled it.
    auto bad = [&](const char* why) {
      error = std::string(why) + ", not " + v;
      return false;
    };
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      if (!readCount(v, kMaxGameFrames, out.frames)) return bad("--frames takes a whole number of frames, from 1 to a year's");
    } else if (a == "--seconds") {
      if (!value(v)) return false;
      if (!readPositive(v, kMaxGameSeconds, out.seconds)) return bad("--seconds takes a number of seconds above 0, up to a year");
    } else if (a == "--seed") {
      uint64_t s = 0;
      if (!value(v)) return false;
      // Zero is a valid seed; the optional in RunOptions tells it apart from no seed at all.
      if (!readWholeNumber(v, s)) return bad("--seed takes a whole number from 0");
      out.seed = s;
    } else if (a == "--clock") {
      double c = 0;
      if (!value(v)) return false;
      if (!readFiniteNumber(v, c) || c < 0 || c > kMaxClock)
        return bad("--clock takes seconds since 1970, before the year 10000");
      out.clock = c;
    } else if (a == "--level") {
      if (!value(v)) return false;
      if (!readWholeNumber(v, out.level) || out.level == 0 || out.level > 100000)
        return bad("--level takes a level number from 1");
    } else if (a == "--data") {
      if (!value(out.dataDir)) return false;
    } else if (a == "--resources") {
      if (!value(out.resources)) return false;
    } else if (a == "--script") {
      if (!value(out.script)) return false;
    } else if (a == "--dump") {
      if (!value(out.dumpPath)) return false;
    } else if (a == "--screenshot") {
      if (!value(out.screenshot)) return false;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  // Asking for help succeeds even when the folders or files named beside it do not exist.
  return out.help || checkPaths(out, error);
}

bool applyRunOptions(const RunOptions& o) {
  Director::getInstance()->setHeadless(o.headless);
  // Headless runs never open a sound device, whatever driver the machine offers.
  if (o.headless) AudioEngine::setSilent(true);
  FileUtils* fu = FileUtils::getInstance();
  if (!o.resources.empty()) fu->addResourceRootFront(std::filesystem::absolute(o.resources).string());
  if (!o.dataDir.empty() && !fu->setWritablePath(o.dataDir)) return false;
  if (o.dataDir.empty()) fu->setWritablePath(fu->getWritablePath());
  if (o.seed) seedRandom(*o.seed);
  // A clock given on the command line wins over the fixed headless start; with neither, the clock
  // is left as it is.
  if (o.clock)
    Clock::instance().setFixed(*o.clock);
  else if (o.headless)
    Clock::instance().setFixed(kHeadlessClockStart);
  return true;
}

}  // namespace engine
