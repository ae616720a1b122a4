/*
 * Tests the HTTP client against a real server on loopback that runs on a thread of its own. The
 * test thread doubles as the game thread: it starts requests, then runs frames, during which
 * completions are delivered. A mutex, a condition variable and a flag hold back the answer of one
 * slow route until a test or the teardown releases it. Between them the tests cover success,
 * redirects, failures, size and time limits, cancellation, chained requests and lockstep mode.
 */
#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "Frames.h"
#include "engine/base/GameThread.h"
#include "engine/base/Log.h"

using engine::HttpClient;
using engine::HttpResponse;
using services_test::runFramesUntil;
using namespace std::chrono_literals;

namespace {

// A TCP port on 127.0.0.1 that nothing listens on.
int closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 makes the system pick a free port, which getsockname then reads back. Closing the
  // socket leaves the port without a listener.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

// A real HTTP server on loopback, serving a handful of fixed answers.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GoogleTest runs SetUp and the test body on the same thread, so the mark holds for the whole
    // test.
    engine::markGameThread();
    engine::setLogToStderr(false);
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello body", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nope", "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      // The size matters to BodyOverTheCapFails: 5000 bytes exceed its first cap of 4096 and
      // exactly meet its second.
      res.set_content(std::string(5000, 'x'), "application/octet-stream");
    });
    server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      // No length announced up front: the cap has to catch it while receiving.
      res.set_chunked_content_provider("application/octet-stream",
                                       [](size_t, httplib::DataSink& sink) {
                                         const std::string part(1000, 'y');
                                         // Five parts of 1000 bytes add up to the same 5000 as
                                         // /big.
                                         for (int i = 0; i < 5; ++i) sink.write(part.data(), part.size());
                                         sink.done();
                                         return true;
                                       });
    });
    server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/hello");
    });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(slowMutex_);
      // Waits for the release, five seconds at most. The predicate also covers a release that came
      // before the wait began, and spurious wakeups.
      slowRelease_.wait_for(lock, 5s, [this] { return released_; });
      res.set_content("late", "text/plain");
    });
    // Binding is separate from listening so that the port is known before the thread starts;
    // listen_after_bind then blocks that thread until stop().
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is lost on a server that has not started listening yet; wait for it (bounded).
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!server_.is_running() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    ASSERT_TRUE(server_.is_running());
  }

  void TearDown() override {
    {
      std::lock_guard<std::mutex> lock(slowMutex_);
      // Set under the mutex, so a handler cannot check the flag, miss the change and then sleep
      // through the notification.
      released_ = true;
    }
    slowRelease_.notify_all();
    // Handlers are released before this, because the listening thread finishes only after its
    // workers do; a held /slow answer would otherwise delay the join.
    server_.stop();
    thread_.join();
    engine::setLogToStderr(true);
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Runs one GET through `client` and frames until it completes (at most 10 s).
  std::optional<HttpResponse> fetch(HttpClient& client, const std::string& address) {
    // Stays empty if nothing completes in time. The callers assert on that, which is why the
    // result of runFramesUntil is not checked here.
    std::optional<HttpResponse> result;
    int calls = 0;
    client.get(address, "t", [&](const HttpResponse& r) {
      result = r;
      ++calls;
    });
    EXPECT_FALSE(result) << "the completion ran inside get()";
    runFramesUntil([&] { return result.has_value(); }, 10s);
    // No second completion in later frames.
    for (int i = 0; i < 5; ++i) services_test::runOneFrame();
    // Zero completions are already visible as an empty result, so only a repeat has to be caught
    // here.
    EXPECT_LE(calls, 1);
    return result;
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex slowMutex_;
  std::condition_variable slowRelease_;
  // Guarded by slowMutex_; once set it stays set, so later /slow requests in the same test answer
  // at once.
  bool released_ = false;
};

TEST_F(HttpClientTest, SuccessDeliversTagBodyAndStatusOnTheGameThread) {
  HttpClient client;
  std::optional<HttpResponse> result;
  bool onGameThread = false;
  const auto testThread = std::this_thread::get_id();
  client.get(url("/hello"), "remote-config", [&](const HttpResponse& r) {
    result = r;
    // Compares the real thread id as well, so the check does not rest on the engine's own idea of
    // the game thread.
    onGameThread = engine::isGameThread() && std::this_thread::get_id() == testThread;
  });
  ASSERT_TRUE(runFramesUntil([&] { return result.has_value(); }, 10s));
  EXPECT_TRUE(onGameThread);
  EXPECT_TRUE(result->succeeded);
  EXPECT_EQ(result->tag, "remote-config");
  EXPECT_EQ(result->body, "hello body");
  EXPECT_EQ(result->statusCode, 200);
  // A delivered request no longer counts as pending.
  EXPECT_EQ(client.pendingCount(), 0);
}

TEST_F(HttpClientTest, RedirectIsFollowed) {
  HttpClient client;
  auto r = fetch(client, url("/redirect"));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->succeeded);
  EXPECT_EQ(r->body, "hello body");
  // The status is that of the final answer, not of the redirect.
  EXPECT_EQ(r->statusCode, 200);
}

struct FailureCase {
  const char* name;
  std::string path;  // on the test server, unless `address` is set
  std::string address;
  // The expected status code: that of the last HTTP answer received, or 0 when there was none.
  long status;
};

// Every way a GET can fail ends in one completion with succeeded == false, on the game thread.
TEST_F(HttpClientTest, FailuresCompleteOnceOnTheGameThread) {
  // The file redirect reports 302 because the client got that answer but did not follow it to
  // another scheme. The closed port and the direct file address never produce an HTTP answer, so
  // they report 0.
  const FailureCase cases[] = {
      {"not found", "/missing", "", 404},
      {"closed port", "", "http://127.0.0.1:" + std::to_string(closedPort()) + "/x", 0},
      {"redirect to a file", "/to-file", "", 302},
      {"other scheme", "", "file:///etc/hostname", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpClient client;
    std::optional<HttpResponse> result;
    bool onGameThread = false;
    client.get(c.address.empty() ? url(c.path) : c.address, c.name, [&](const HttpResponse& r) {
      result = r;
      onGameThread = engine::isGameThread();
    });
    // Must be an ASSERT: the lines below dereference the result.
    ASSERT_TRUE(runFramesUntil([&] { return result.has_value(); }, 10s));
    EXPECT_TRUE(onGameThread);
    EXPECT_FALSE(result->succeeded);
    EXPECT_EQ(result->tag, c.name);
    EXPECT_EQ(result->statusCode, c.status);
    EXPECT_FALSE(result->error.empty());
  }
}

TEST_F(HttpClientTest, NotFoundKeepsItsBodyForTheLog) {
  HttpClient client;
  auto r = fetch(client, url("/missing"));
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->succeeded);
  EXPECT_EQ(r->body, "nope");
}

TEST_F(HttpClientTest, BodyOverTheCapFails) {
  // The two routes reach the cap differently: /big announces its length in a header, while
  // /big-chunked is only found too long as data arrives.
  for (const char* path : {"/big", "/big-chunked"}) {
    SCOPED_TRACE(path);
    HttpClient client;
    client.setMaxBodyBytes(4096);
    auto r = fetch(client, url(path));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->succeeded);
    EXPECT_EQ(r->error, "body too large");
    // What was received before the cap struck is not handed over.
    EXPECT_TRUE(r->body.empty());

    client.setMaxBodyBytes(5000);  // exactly the size is still fine
    auto fits = fetch(client, url(path));
    ASSERT_TRUE(fits);
    EXPECT_TRUE(fits->succeeded);
    EXPECT_EQ(fits->body.size(), 5000u);
  }
}

TEST_F(HttpClientTest, TotalTimeOutEndsASlowAnswer) {
  HttpClient client;
  // The handler holds its answer for up to five seconds, so the 0.2 second limit strikes before
  // any status line arrives and the status stays 0.
  client.setTotalTimeout(0.2);
  auto r = fetch(client, url("/slow"));
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->succeeded);
  EXPECT_EQ(r->statusCode, 0);
}

TEST_F(HttpClientTest, CancelAllDropsEveryCompletion) {
  HttpClient client;
  int completions = 0;
  client.get(url("/slow"), "a", [&](const HttpResponse&) { ++completions; });
  client.get(url("/slow"), "b", [&](const HttpResponse&) { ++completions; });
  services_test::runOneFrame();  // both in flight
  client.get(url("/hello"), "c", [&](const HttpResponse&) { ++completions; });  // not yet
  // Catches requests in both stages: two that a frame has already started and one that no frame
  // has seen yet.
  client.cancelAll();
  EXPECT_EQ(client.pendingCount(), 0);
  // Gives a completion that survived the cancel a chance to run and be counted.
  for (int i = 0; i < 20; ++i) services_test::runOneFrame();
  EXPECT_EQ(completions, 0);
}

// A completion may start the next request (the picture list, then each picture).
TEST_F(HttpClientTest, CompletionCanStartTheNextRequest) {
  HttpClient client;
  std::vector<std::string> tags;
  client.get(url("/hello"), "first", [&](const HttpResponse& r) {
    tags.push_back(r.tag);
    // Calls get() while the client is still delivering the first completion, so the client has to
    // accept new requests at that point.
    client.get(url("/redirect"), "second", [&](const HttpResponse& r2) { tags.push_back(r2.tag); });
  });
  ASSERT_TRUE(runFramesUntil([&] { return tags.size() == 2; }, 10s));
  EXPECT_EQ(tags, (std::vector<std::string>{"first", "second"}));
}

// Headless runs: a request completes in the very next frame, even when the answer is late.
TEST_F(HttpClientTest, LockstepCompletesInTheNextFrame) {
  HttpClient client;
  client.setLockstep(true);
  // The release needs another thread, because in lockstep the single frame below holds up the test
  // thread until the answers are in.
  std::thread release([this] {
    std::this_thread::sleep_for(100ms);
    {
      std::lock_guard<std::mutex> lock(slowMutex_);
      released_ = true;
    }
    slowRelease_.notify_all();
  });
  std::vector<std::string> bodies;
  client.get(url("/slow"), "late", [&](const HttpResponse& r) { bodies.push_back(r.body); });
  client.get(url("/hello"), "quick", [&](const HttpResponse& r) { bodies.push_back(r.body); });
  // Even in lockstep, get() itself does not run the completion.
  EXPECT_TRUE(bodies.empty());
  services_test::runOneFrame();
  release.join();
  // Both must be here after one frame; their order is left open.
  EXPECT_EQ(bodies.size(), 2u);
  EXPECT_EQ(client.pendingCount(), 0);
}

TEST(HttpClientDefaults, GameSettings) {
  HttpClient client;
  EXPECT_EQ(client.getConnectTimeout(), 30);
  // The total limit includes connecting, so it has to leave time beyond the connect limit for the
  // answer itself.
  EXPECT_GT(client.getTotalTimeout(), client.getConnectTimeout());
  EXPECT_GT(client.getMaxBodyBytes(), 1u << 20);
}

}  // namespace
