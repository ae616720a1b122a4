#pragma once
// The real program, headless, with the desktop host, driven by the automation runner and read
// through its scene dump.
//
//   const GameRun r = run("wait 3\ndump " + dir.file("hub.json") + "\nquit\n");
//   REQUIRE_HOST(r);
//   EXPECT_EQ(Nodes(dump("hub.json"), "CMainInterface").size(), 1u);
//
// A script cannot look before it taps, so a walk through the screens (PlayerWalk) runs the game
// again from the start for every step, on a fresh copy of the same data folder: with the same
// seed and script each run repeats the last one frame for frame, and its final dump tells
// where the next tap goes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/Plist.h"
#include "enginedata/TempDir.h"
#include "ui/ControlButton.h"

namespace hub_testing {

using nlohmann::json;

struct GameRun {
  int exitCode = -1;
  std::string log;  // standard error: the game's and the host's log lines
};

// Every node of a dump whose class is `cls`, depth first.
inline void FindAll(const json& node, const std::string& cls, std::vector<json>& out) {
  if (node.value("class", "") == cls) out.push_back(node);
  if (node.contains("children")) {
    for (const json& c : node["children"]) FindAll(c, cls, out);
  }
}

inline std::vector<json> Nodes(const json& dump, const std::string& cls) {
  std::vector<json> out;
  FindAll(dump["scene"], cls, out);
  return out;
}

// Whether a shown node at or under `node` shows `frame`.
inline bool HasFrame(const json& node, const std::string& frame) {
  if (node.value("frame", "") == frame && node.value("shown", false)) return true;
  if (node.contains("children")) {
    for (const json& c : node["children"]) {
      if (HasFrame(c, frame)) return true;
    }
  }
  return false;
}

// The first shown node of class `cls` with `tag` at or under `node`; null when there is none.
inline const json* FindShown(const json& node, const std::string& cls, int tag) {
  if (node.value("class", "") == cls && node.value("tag", -1) == tag && node.value("shown", false)) return &node;
  if (node.contains("children")) {
    for (const json& c : node["children"]) {
      if (const json* found = FindShown(c, cls, tag)) return found;
    }
  }
  return nullptr;
}

// The texts of the shown labels at or under `node`, in drawing order.
inline std::vector<std::string> ShownTexts(const json& node) {
  std::vector<std::string> out;
  if (node.contains("text") && node.value("shown", false)) out.push_back(node["text"].get<std::string>());
  if (node.contains("children")) {
    for (const json& c : node["children"]) {
      for (std::string& t : ShownTexts(c)) out.push_back(std::move(t));
    }
  }
  return out;
}

inline bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Where a finger taps a node of a dump: the centre of its box.
inline std::string TapOn(const json& node) {
  const json& b = node["box"];
  const double x = b[0].get<double>() + b[2].get<double>() / 2, y = b[1].get<double>() + b[3].get<double>() / 2;
  return "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// A point of `node`'s box that `cover`'s box does not hold (the centre when it can be), where a
// finger taps a button that a larger neighbour's box overlaps; the centre when every point of
// a 5 x 5 grid is covered.
inline std::string TapClearOf(const json& node, const json& cover) {
  const json& b = node["box"];
  const json& c = cover["box"];
  auto covered = [&](double x, double y) {
    return x >= c[0].get<double>() && x <= c[0].get<double>() + c[2].get<double>() && y >= c[1].get<double>() &&
           y <= c[1].get<double>() + c[3].get<double>();
  };
  const double x0 = b[0].get<double>(), y0 = b[1].get<double>(), w = b[2].get<double>(), h = b[3].get<double>();
  for (double fx : {0.5, 0.7, 0.3, 0.9, 0.1}) {
    for (double fy : {0.5, 0.3, 0.7, 0.1, 0.9}) {
      if (!covered(x0 + fx * w, y0 + fy * h))
        return "tap " + std::to_string(x0 + fx * w) + " " + std::to_string(y0 + fy * h) + "\n";
    }
  }
  return TapOn(node);
}

class ProgramTest : public ::testing::Test {
 protected:
  // Runs the game on the data folder with the script; the settings given are stored first.
  GameRun run(const std::string& script, const std::map<std::string, std::string>& settings = {},
              const std::string& dataDir = "data") {
    std::filesystem::create_directories(dir.file(dataDir));
    if (!settings.empty()) {
      engine::Value v = engine::Value::dict();
      for (const auto& [k, val] : settings) v.set(k, val);
      EXPECT_TRUE(engine::writePlistAtomic(dir.file(dataDir + "/settings.plist"), v));
    }
    std::ofstream(dir.file("script.txt")) << script;
    const std::string cmd = std::string(M3_BINARY_DIR) + "/match3 --headless --seed 5 --data " + dir.file(dataDir) +
                            options + " --script " + dir.file("script.txt") + " 2> " + dir.file("log.txt");
    GameRun r;
    const int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.log = testing_support::readText(dir.file("log.txt"));
    return r;
  }
  json dump(const std::string& name) {
    std::ifstream in(dir.file(name));
    return json::parse(in, nullptr, false);
  }
  static bool HostRan(const GameRun& r) { return r.log.find("the game runs without a host") == std::string::npos; }
  static size_t Where(const GameRun& r, const std::string& line) { return r.log.find(line); }

  testing_support::TempDir dir;
  std::string options;  // more of the command line, each option with a blank before it
};

#define REQUIRE_HOST(r)                                                        \
  if (!HostRan(r)) GTEST_SKIP() << "no desktop host in this build: " << (r).log

// A player's way through the screens: a script that grows by a step at a time, each step run
// from the start on a fresh copy of the prepared data folder "start" (which the test may fill
// before the first step).
class PlayerWalk : public ProgramTest {
 protected:
  // A player the desktop host has made, in the folder every step starts from. Without the host
  // (a sanitizer build does not start it) there is nothing to walk through: the test is skipped.
  void SetUp() override {
    last = run("wait 2f\nquit\n", {}, "start");
    REQUIRE_HOST(last);
    ASSERT_EQ(last.exitCode, 0) << last.log;
  }

  // Runs the script so far and returns the dump at its end (discarded json when the run
  // failed, with the failure recorded).
  json look() {
    const std::string run_dir = "run";
    std::filesystem::remove_all(dir.file(run_dir));
    std::filesystem::create_directories(dir.file("start"));
    std::filesystem::copy(dir.file("start"), dir.file(run_dir), std::filesystem::copy_options::recursive);
    last = run(script + "dump " + dir.file("look.json") + "\nquit\n", {}, run_dir);
    EXPECT_EQ(last.exitCode, 0) << last.log;
    return dump("look.json");
  }
  // Looks, then taps the shown node of class `cls` with `tag` and waits `seconds`; false (with
  // a failure) when no such node is shown.
  // With `within`, only under the first shown node of that class.
  bool tap(const std::string& cls, int tag, double seconds, const std::string& within = "") {
    const json now = look();
    const json* root = now.is_discarded() ? nullptr : &now["scene"];
    if (root && !within.empty()) root = FindShown(*root, within, -1);
    const json* node = root ? FindShown(*root, cls, tag) : nullptr;
    if (!node) {
      ADD_FAILURE() << "no " << cls << " with tag " << tag << " is shown";
      return false;
    }
    script += TapOn(*node) + "wait " + std::to_string(seconds) + "\n";
    return true;
  }
  // The same for a node's button that a larger one's box (class `coverCls`, `coverTag`)
  // overlaps: the tap goes where the other's box does not reach.
  bool tapClearOf(const std::string& cls, int tag, const std::string& coverCls, int coverTag, double seconds) {
    const json now = look();
    const json* node = now.is_discarded() ? nullptr : FindShown(now["scene"], cls, tag);
    const json* cover = now.is_discarded() ? nullptr : FindShown(now["scene"], coverCls, coverTag);
    if (!node || !cover) {
      ADD_FAILURE() << "no " << cls << " " << tag << " or " << coverCls << " " << coverTag << " is shown";
      return false;
    }
    script += TapClearOf(*node, *cover) + "wait " + std::to_string(seconds) + "\n";
    return true;
  }
  // Taps the control button (CControlButton) with `tag`: its touch area inside.
  bool tapControl(int tag, double seconds) {
    const json now = look();
    const json* holder = now.is_discarded() ? nullptr : FindShown(now["scene"], "CControlButton", tag);
    const json* area = holder ? FindShown(*holder, "ControlButton", CControlButton::kTouchAreaTag) : nullptr;
    if (!area) {
      ADD_FAILURE() << "no control button " << tag << " is shown";
      return false;
    }
    script += TapOn(*area) + "wait " + std::to_string(seconds) + "\n";
    return true;
  }
  void wait(double seconds) { script += "wait " + std::to_string(seconds) + "\n"; }
  // The data folder the last run left.
  std::string runFile(const std::string& name) { return dir.file("run/" + name); }

  std::string script;
  GameRun last;
};

}  // namespace hub_testing
