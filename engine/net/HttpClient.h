#pragma once
// HTTP GET over libcurl's multi interface, driven once per frame from a frame pump.
//
// Nothing blocks: get() only queues the transfer, and the pump moves every transfer forward
// without waiting. Each request ends in exactly one call of its completion, on the game thread,
// in a later frame than the get() that started it (a request that cannot even start fails in
// the next frame), unless cancelAll() drops it first.
//
// Only http and https are spoken, for the first address and for every redirect.
//
// Lockstep (headless runs): the pump waits for every transfer in flight, so each request
// completes exactly in the frame after the one that started it, whatever the network's speed,
// and two runs of the same script see the same frames. The wait is bounded by the time-outs.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef void CURL;
typedef void CURLM;

namespace engine {

struct HttpResponse {
  bool succeeded = false;  // a 2xx status and the whole body within the size cap
  std::string tag;         // as given to get()
  std::string body;        // the bytes received (also for a non-2xx answer); empty when cut
  long statusCode = 0;     // of the last answer after redirects; 0 when none arrived
  std::string error;       // why it failed, for the log; empty on success
};

class HttpClient {
 public:
  using Completion = std::function<void(const HttpResponse&)>;

  static constexpr double kDefaultConnectTimeout = 30;           // seconds
  static constexpr double kDefaultTotalTimeout = 120;            // seconds, connect included
  static constexpr size_t kDefaultMaxBodyBytes = 16u << 20;      // 16 MiB
  static constexpr long kMaxRedirects = 8;

  // The game's client. Tests may make their own; each instance has its own pump.
  static HttpClient* getInstance();

  HttpClient();
  // Drops every transfer without calling its completion.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET of `url`. `done` runs on the game thread in a later frame.
  void get(const std::string& url, const std::string& tag, Completion done);

  // Settings for transfers started from now on. Time-outs in seconds (0 means none).
  void setConnectTimeout(double seconds) { connectTimeout_ = seconds; }
  void setTotalTimeout(double seconds) { totalTimeout_ = seconds; }
  // A body larger than this fails the transfer ("body too large").
  void setMaxBodyBytes(size_t bytes) { maxBodyBytes_ = bytes; }
  double getConnectTimeout() const { return connectTimeout_; }
  double getTotalTimeout() const { return totalTimeout_; }
  size_t getMaxBodyBytes() const { return maxBodyBytes_; }
  void setLockstep(bool on) { lockstep_ = on; }
  bool isLockstep() const { return lockstep_; }

  // Stops every transfer; none of their completions runs (for shutdown).
  void cancelAll();
  // Transfers started and not yet completed.
  int pendingCount() const;

 private:
  struct Transfer;
  struct Finished {
    Completion done;
    HttpResponse response;
  };

  void pump();
  void finish(CURL* easy, int result);
  static size_t onBody(char* data, size_t size, size_t count, void* user);

  CURLM* multi_ = nullptr;
  int pumpId_ = 0;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers_;
  std::vector<Finished> finished_;  // delivered by the next pump
  unsigned generation_ = 0;         // bumped by cancelAll, so a running delivery stops
  double connectTimeout_ = kDefaultConnectTimeout;
  double totalTimeout_ = kDefaultTotalTimeout;
  size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
  bool lockstep_ = false;
};

}  // namespace engine
