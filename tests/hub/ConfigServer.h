#pragma once
// A real HTTP server of ours on 127.0.0.1 serving remote configurations: each path answers with
// the status and body it was given (404 otherwise), and every request's raw target is kept.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hub_testing {

class ConfigServer {
 public:
  ConfigServer() {
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      targets_.push_back(req.target);
      auto it = answers_.find(req.path);
      if (it == answers_.end()) {
        res.status = 404;
        return;
      }
      res.status = it->second.first;
      res.set_content(it->second.second, "application/xml");
    });
    // One request per connection: the game's client keeps none open that would hold up stop().
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_.is_running() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
  }
  ~ConfigServer() {
    server_.stop();
    thread_.join();
  }
  ConfigServer(const ConfigServer&) = delete;
  ConfigServer& operator=(const ConfigServer&) = delete;

  bool running() const { return port_ > 0 && server_.is_running(); }
  // "http://127.0.0.1:<port>", the download host to store.
  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The configuration path of an upline.
  static std::string configPath(const std::string& upline) {
    return "/brivault/kqtm/ZPK_RES/" + upline + "/res_config.plist";
  }
  void answer(const std::string& path, int status, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[path] = {status, body};
  }
  std::vector<std::string> targets() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return targets_;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  std::map<std::string, std::pair<int, std::string>> answers_;
  std::vector<std::string> targets_;
};

// A configuration property list. `extra` is inserted into the root dictionary as it stands.
inline std::string ConfigPlist(const std::string& version, const std::string& extra = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
         "<key>version</key><string>" + version + "</string>\n<key>upline</key><string>u7</string>\n" + extra +
         "</dict>\n</plist>\n";
}

}  // namespace hub_testing
