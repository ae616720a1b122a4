#pragma once
// The real program, headless, with the desktop host, against the scripted game server on
// loopback: a flow is built up step by step, and each run plays it from the start with the
// server's scenario so far, then dumps the scene. The places to tap come from the dumps of
// earlier runs, so the flow follows the screens wherever they draw their buttons.
//
//   MatchFlowRun flow(dir);
//   flow.Script("wait 4\n");
//   json d = flow.Run("hub");              // plays, dumps "hub.json"
//   flow.Tap(Find(d, "MenuItemSprite", 1016));
//   flow.Server("accept\n...");
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/data/Plist.h"
#include "enginedata/TempDir.h"

namespace mscreens_testing {

using nlohmann::json;

// ---- Reading dumps

// The first shown node of class `cls` (and tag `tag`, unless it is kAnyTag) under `node`,
// depth first; null when there is none.
inline constexpr int kAnyTag = -1000000;
inline const json* Find(const json& node, const std::string& cls, int tag = kAnyTag) {
  if (node.value("class", "") == cls && node.value("shown", false) && (tag == kAnyTag || node.value("tag", -1) == tag))
    return &node;
  if (node.contains("children")) {
    for (const json& c : node["children"]) {
      if (const json* f = Find(c, cls, tag)) return f;
    }
  }
  return nullptr;
}
inline const json* FindIn(const json& dump, const std::string& cls, int tag = kAnyTag) {
  return dump.contains("scene") ? Find(dump["scene"], cls, tag) : nullptr;
}

// Every shown label text under `node`, in drawing order.
inline void Texts(const json& node, std::vector<std::string>& out) {
  if (node.value("shown", false) && node.contains("text")) out.push_back(node["text"].get<std::string>());
  if (node.contains("children")) {
    for (const json& c : node["children"]) Texts(c, out);
  }
}
inline std::vector<std::string> TextsOf(const json* node) {
  std::vector<std::string> out;
  if (node) Texts(*node, out);
  return out;
}
inline bool HasText(const json* node, const std::string& text) {
  for (const std::string& t : TextsOf(node)) {
    if (t == text) return true;
  }
  return false;
}

// The hex of a record's little-endian image, as a scenario's `rec` field takes it.
template <class Record>
std::string RecHex(const Record& r) {
  static const char* digits = "0123456789abcdef";
  const auto* bytes = reinterpret_cast<const unsigned char*>(&r);
  std::string out;
  for (size_t i = 0; i < sizeof r; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// The login reply of kind 3: 5 challenges to buy at 100 gold each, 4 settlements, six texts.
inline const char* kLoginReply =
    "send u8:136 i32:1 i32:2 i64:3 i64:4 i32:5 i32:3 i32:7 i32:8"
    " i32:9 i32:5 i32:1 i32:100 i32:13 i32:2 i32:15 str:\"Gold ticket(red)\" i32:17 i64:600 i32:19 i32:20"
    " bool:0 i32:25 i32:0 i32:24 i32:25 i32:26"
    " str:\"Spring Cup\" str:\"1st: 5000 gold\" str:\"2nd: 2000 gold\" str:\"3rd: 1000 gold\" str:\"4th-10th: 200\""
    " str:\"Play as often as you like; your best score counts.\""
    " i32:3 i32:50 i32:1 i32:10 i32:4 str:t1 str:t2 str:t3\n";

// ---- One scripted server process

class ServerProcess {
 public:
  ~ServerProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  // Starts `scripted-server` on the scenario; false when it did not report a port in time.
  bool Start(const testing_support::TempDir& dir, const std::string& tag, const std::string& scenario,
             const std::string& password) {
    scenarioFile_ = dir.file(tag + "-scenario.txt");
    portFile_ = dir.file(tag + "-port");
    reportFile_ = dir.file(tag + "-server.txt");
    testing_support::writeText(scenarioFile_, scenario);
    testing_support::writeText(dir.file("password.txt"), password + "\n");
    const std::string exe = std::string(M3_BINARY_DIR) + "/scripted-server";
    const std::string passwordFile = dir.file("password.txt");
    pid_ = ::fork();
    if (pid_ == 0) {
      std::FILE* out = std::freopen(reportFile_.c_str(), "w", stderr);
      (void)out;
      ::execl(exe.c_str(), exe.c_str(), scenarioFile_.c_str(), "--password-file", passwordFile.c_str(), "--port-file",
              portFile_.c_str(), "--step-timeout", "8000", "--linger", "300", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int i = 0; i < 500; ++i) {
      const std::string text = testing_support::readText(portFile_);
      if (!text.empty() && text.back() == '\n') {
        port_ = std::atoi(text.c_str());
        return port_ > 0;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // Waits for the server to end; its exit code (-1 when it did not exit by itself).
  int Finish() {
    if (pid_ <= 0) return -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int Port() const { return port_; }
  std::string Report() const { return testing_support::readText(reportFile_); }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string scenarioFile_, portFile_, reportFile_;
};

// ---- A flow played again from the start on every run

struct RunResult {
  int gameExit = -1;
  int serverExit = -1;
  std::string log;     // the game's standard error
  std::string report;  // the server's standard error
  json dump;
};

class MatchFlowRun {
 public:
  static constexpr const char* kPassword = "loopback-match-flow";

  explicit MatchFlowRun(const testing_support::TempDir& dir) : dir_(dir) {}

  void Script(const std::string& lines) { script_ += lines; }
  void Server(const std::string& steps) { scenario_ += steps; }
  // A tap at the centre of a dumped node, and half a second for what it starts.
  void Tap(const json* node) {
    ASSERT_NE(node, nullptr) << "nothing to tap";
    const json& box = (*node)["box"];
    const double x = box[0].get<double>() + box[2].get<double>() / 2;
    const double y = box[1].get<double>() + box[3].get<double>() / 2;
    script_ += "tap " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.5\n";
  }

  // Plays the flow so far on a fresh data folder, with a server when it has steps (the server
  // is held open after its last step until the game has gone); ends with a dump.
  RunResult Run(const std::string& name) {
    RunResult r;
    const std::string data = dir_.file(name + "-data");
    ServerProcess server;
    int port = 9;  // nothing answers there
    if (!scenario_.empty()) {
      EXPECT_TRUE(server.Start(dir_, name, scenario_ + "wait 1500\n", kPassword));
      port = server.Port();
    }
    WriteHostFiles(data, port);
    const std::string dumpFile = dir_.file(name + ".json");
    testing_support::writeText(dir_.file(name + "-script.txt"), script_ + "dump " + dumpFile + "\nquit\n");
    const std::string cmd = std::string(M3_BINARY_DIR) + "/match3 --headless --seed 5 --data " + data +
                            " --script " + dir_.file(name + "-script.txt") + " 2> " + dir_.file(name + "-log.txt");
    const int status = std::system(cmd.c_str());
    r.gameExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.log = testing_support::readText(dir_.file(name + "-log.txt"));
    if (!scenario_.empty()) {
      r.serverExit = server.Finish();
      r.report = server.Report();
    }
    std::ifstream in(dumpFile);
    r.dump = json::parse(in, nullptr, false);
    return r;
  }

 private:
  // The server password in the settings, and one room on the server's port (match key 1).
  static void WriteHostFiles(const std::string& data, int port) {
    engine::Value settings = engine::Value::dict();
    settings.set("server_password", std::string(kPassword));
    std::filesystem::create_directories(data);
    engine::writePlistAtomic(data + "/settings.plist", settings);
    testing_support::writeText(data + "/desktop_host/host_config.properties",
                               "upline=desktop\n"
                               "treasure_server=127.0.0.1:9\n"
                               "shop_url=http://127.0.0.1:9/shop\n"
                               "room.count=1\n"
                               "room.1.name=Newcomer\n"
                               "room.1.ip=127.0.0.1\n"
                               "room.1.port=" + std::to_string(port) + "\n"
                               "room.1.match=1\n"
                               "room.1.fee=100\n");
  }

  const testing_support::TempDir& dir_;
  std::string script_;
  std::string scenario_;
};

// The flow from the hub through the match rooms and a room to the login reply's sign-up dialog,
// played up to there; `hostRan` is false when the build has no desktop host (nothing else is
// meaningful then).
inline RunResult ReachSignUpDialog(MatchFlowRun& flow, bool& hostRan) {
  flow.Script("wait 4\n");
  RunResult hub = flow.Run("hub");
  EXPECT_EQ(hub.gameExit, 0) << hub.log;
  hostRan = hub.log.find("the game runs without a host") == std::string::npos;
  if (!hostRan) return hub;
  flow.Tap(FindIn(hub.dump, "MenuItemSprite", 1016));
  flow.Script("wait 2\n");
  RunResult rooms = flow.Run("rooms");
  const json* list = FindIn(rooms.dump, "CMatch");
  EXPECT_NE(list, nullptr) << "the match button opens the room list";
  if (!list) return rooms;
  EXPECT_TRUE(HasText(list, "Newcomer"));
  flow.Tap(Find(*list, "MenuItemSprite", 1));
  flow.Script("waitfor CSignUp\nwait 1\n");
  flow.Server(std::string("accept\nexpect u8:136 i32:* str:* str:*\n") + kLoginReply);
  RunResult signUp = flow.Run("signup");
  EXPECT_EQ(signUp.gameExit, 0) << signUp.log;
  return signUp;
}

}  // namespace mscreens_testing
