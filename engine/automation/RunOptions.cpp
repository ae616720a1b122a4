#include "engine/automation/RunOptions.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/data/FileUtils.h"

namespace engine {
namespace {

bool parseU64(const std::string& s, uint64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool parseDouble(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && out >= 0;
}

}  // namespace

std::string runOptionsUsage() {
  return "usage: match3 [--headless] [--frames N | --seconds S] [--data DIR] [--resources DIR]\n"
         "              [--seed N] [--clock SECONDS] [--script FILE] [--dump FILE] [--screenshot FILE]\n"
         "              [--level N]\n";
}

bool parseRunOptions(int argc, const char* const* argv, RunOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--frames") {
      if (!value(v) || !parseU64(v, out.frames)) return error.empty() ? (error = "--frames takes a whole number", false) : false;
    } else if (a == "--seconds") {
      if (!value(v) || !parseDouble(v, out.seconds)) return error.empty() ? (error = "--seconds takes a number", false) : false;
    } else if (a == "--seed") {
      uint64_t s = 0;
      if (!value(v) || !parseU64(v, s)) return error.empty() ? (error = "--seed takes a whole number", false) : false;
      out.seed = s;
    } else if (a == "--clock") {
      double c = 0;
      if (!value(v) || !parseDouble(v, c)) return error.empty() ? (error = "--clock takes seconds since 1970", false) : false;
      out.clock = c;
    } else if (a == "--level") {
      if (!value(v) || !parseU64(v, out.level) || out.level == 0 || out.level > 100000)
        return error.empty() ? (error = "--level takes a level number from 1", false) : false;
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
  return true;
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
  if (o.clock)
    Clock::instance().setFixed(*o.clock);
  else if (o.headless)
    Clock::instance().setFixed(kHeadlessClockStart);
  return true;
}

}  // namespace engine
