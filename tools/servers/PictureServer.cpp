/*
 * Runs a small HTTP server on loopback that answers GET requests with files of one folder or with
 * fixed replies under /_/. Start binds a free port, then runs the blocking accept loop on thread_;
 * the handler it installs records the path, picks a reply by path prefix and falls back to a file
 * or a 404. That handler runs on the HTTP library's threads, so folder_ and requests_ are shared
 * under mutex_. Stop ends the loop, joins the thread and then frees the server, and the destructor
 * calls it.
 */
#include "tools/servers/PictureServer.h"

#include <httplib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/data/FileUtils.h"

namespace servers {
namespace {

constexpr size_t kOversizeBytes = 3u << 20;
constexpr long kMaxSlowMs = 30000;
constexpr size_t kMaxServedFileBytes = 64 << 20;

// Splits "/a/b.png" into its segments; false for one that could leave the folder or name it
// ("", ".", "..").
bool FolderPathOf(const std::string& path, std::string& relative) {
  if (path.empty() || path[0] != '/') return false;
  relative.clear();
  size_t start = 1;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string segment = path.substr(start, end - start);
    // Doubled and trailing slashes give an empty segment, so "/a//b", "/a/" and "/" are refused,
    // while "/a/b.png" yields "a/b.png".
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (!relative.empty()) relative += '/';
    relative += segment;
    start = end + 1;
  }
  return !relative.empty();
}

const char* ContentTypeOf(const std::string& path) {
  auto ends = [&](const char* ext) {
    const std::string e(ext);
    return path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
  };
  if (ends(".png")) return "image/png";
  if (ends(".jpg") || ends(".jpeg")) return "image/jpeg";
  return "application/octet-stream";
}

bool ReadServedFile(const std::string& path, std::string& out) {
  // The regular-file test keeps directories and devices from being opened; a read result other
  // than Ok counts as not found too.
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         engine::FileUtils::readWholeFile(path, out, kMaxServedFileBytes) == engine::FileUtils::ReadResult::Ok;
}

}  // namespace

const std::string& SmallPicture() {
  // The length is passed because the picture contains zero bytes, and a string built from the bare
  // literal would end at the first one.
  static const std::string png(
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02\x08\x06\x00"
      "\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x11\x49\x44\x41\x54\x78\xda\x63\x38\xa1\xa1\xf1\x1f\x84\x19\x60\x0c\x00"
      "\x4a\x04\x08\x5d\x61\x68\xd8\x5a\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
      74);
  return png;
}

PictureServer::PictureServer() = default;

PictureServer::~PictureServer() { Stop(); }

bool PictureServer::IsRunning() const { return server_ && server_->is_running(); }

std::string PictureServer::Address() const {
  return port_ > 0 ? "http://127.0.0.1:" + std::to_string(port_) : std::string();
}

std::vector<std::string> PictureServer::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

bool PictureServer::Start(const std::string& folder, std::string& error) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = "http: " + folder + " is not a folder";
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    folder_ = folder;
  }
  // While a server exists, a further Start just swaps the folder: the port stays, and later
  // requests read the new folder_.
  if (server_) return true;

  server_ = std::make_unique<httplib::Server>();
  server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    // The folder is copied under the lock so that slow replies and file reads do not hold up other
    // requests or Requests().
    std::string folder;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(req.path);
      folder = folder_;
    }
    const std::string& path = req.path;
    if (path.rfind("/_/picture/", 0) == 0) {
      res.set_content(SmallPicture(), "image/png");
    } else if (path == "/_/oversize.png") {
      std::string body(kOversizeBytes, '\0');
      body.replace(0, SmallPicture().size(), SmallPicture());
      res.set_content(body, "image/png");
    } else if (path == "/_/not-a-picture.png") {
      res.set_content("this is not a picture\n", "text/plain");
    } else if (path.rfind("/_/slow/", 0) == 0) {
      // The 8 skips "/_/slow/". strtol stops at the first non-digit, so "/_/slow/200/x" waits 200
      // ms; no number gives 0, and the clamp bounds negative or huge values.
      const long ms = std::strtol(path.c_str() + 8, nullptr, 10);
      std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp(ms, 0L, kMaxSlowMs)));
      res.set_content(SmallPicture(), "image/png");
    } else {
      std::string relative, body;
      // The /_/ prefix is reserved: an unknown name under it gets the 404 even if the folder has a
      // "_" subfolder.
      if (path.rfind("/_/", 0) != 0 && FolderPathOf(path, relative) && ReadServedFile(folder + "/" + relative, body)) {
        res.set_content(body, ContentTypeOf(relative));
      } else {
        res.status = 404;
        res.set_content("not found\n", "text/plain");
      }
    }
  });
  // One request per connection, so stopping never waits for a client's idle connection.
  server_->set_keep_alive_max_count(1);
  // Binding happens before the thread starts, so the port is known here and a failure can still be
  // reported to the caller.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    server_.reset();
    port_ = 0;
    error = "http: cannot open a port on 127.0.0.1";
    return false;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() is lost on a server that has not started listening yet: wait for it (bounded).
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server_->is_running() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
  if (!server_->is_running()) {
    error = "http: the server did not start";
    return false;
  }
  return true;
}

void PictureServer::Stop() {
  if (!server_) return;
  server_->stop();
  // The thread uses server_ inside its loop, so it must have ended before the server is freed.
  if (thread_.joinable()) thread_.join();
  server_.reset();
  port_ = 0;
}

}  // namespace servers
