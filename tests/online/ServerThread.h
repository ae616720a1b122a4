#pragma once
// A scripted server (tools/servers) running its scenario on a thread of its own, for tests that
// pump a game client against it on the test's thread.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tools/servers/ScriptedServer.h"

namespace online_testing {

class ServerThread {
 public:
  ~ServerThread() { Finish(); }
  // `baseDir`: where the relative folder of an http step lies.
  bool Start(const std::string& scenario, const std::string& password, int stepTimeoutMs = 5000,
             const std::string& baseDir = "") {
    std::string error;
    if (!servers::ParseScenario(scenario, steps_, error)) {
      ADD_FAILURE() << error;
      return false;
    }
    servers::ServerOptions options;
    options.password = password;
    options.stepTimeoutMs = stepTimeoutMs;
    options.baseDir = baseDir;
    if (!server_.Start(options, error)) {
      ADD_FAILURE() << error;
      return false;
    }
    thread_ = std::thread([this] {
      met_ = server_.Run(steps_, report_);
      done_ = true;
    });
    return true;
  }
  uint16_t Port() const { return server_.Port(); }
  // True once the server has run its last step (or failed one).
  bool Done() const { return done_; }
  // Waits for the last step; true when every step was met.
  bool Finish() {
    if (thread_.joinable()) thread_.join();
    server_.Stop();
    return met_;
  }
  const std::string& Report() const { return report_; }
  // The HTTP side of an http step: what "{http}" stood for, and the paths asked of it.
  std::string HttpAddress() const { return server_.HttpAddress(); }
  std::vector<std::string> HttpRequests() const { return server_.HttpRequests(); }

 private:
  servers::ScriptedServer server_;
  std::vector<servers::Step> steps_;
  std::thread thread_;
  std::atomic<bool> done_{false};
  bool met_ = false;
  std::string report_;
};

}  // namespace online_testing
