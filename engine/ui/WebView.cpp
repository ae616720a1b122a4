/*
 * Opens web addresses in the desktop's browser instead of drawing a page. loadURL only queues an
 * address; the scheduled loadPending later passes the queue to load, which checks each address,
 * asks shouldStart_, starts the browser where there is a display, and reports through didFinish_
 * or didFail_.
 */
#include "engine/ui/WebView.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {
namespace {

constexpr size_t kMaxAddressLength = 8192;
const char* const kLoadKey = "WebView.load";

// The prefix must be in lower case, since only the characters of s are folded.
bool startsWithNoCase(const std::string& s, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= s.size()) return false;
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Addresses in logs and dumps lose their query and fragment: shop links carry the player's keys.
std::string withoutQuery(const std::string& url) {
  const size_t cut = url.find_first_of("?#");
  // Without a query or fragment cut is npos, so the text is limited to 200 characters.
  return url.substr(0, std::min<size_t>(cut, 200));
}

bool hasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// Hands the address to the desktop's opener as one argument, without a shell. A grandchild
// runs it so that the game neither waits for the browser nor leaves a zombie behind.
bool openInSystemBrowser(const std::string& url) {
  char program[] = "xdg-open";
  std::string arg = url;
  char* const argv[] = {program, arg.data(), nullptr};
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    const pid_t opener = fork();
    if (opener == 0) {
      setsid();
      const int devnull = open("/dev/null", O_RDONLY);
      if (devnull >= 0) dup2(devnull, STDIN_FILENO);
      execvp(program, argv);
      // _exit skips the exit handlers and stream buffers copied from the game, which must not run
      // a second time here.
      _exit(127);
    }
    _exit(opener < 0 ? 1 : 0);
  }
  int status = 0;
  // The child exits right after its own fork, so this wait is short; a signal may interrupt it,
  // hence the retry.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  // Tells whether the second fork worked, not whether the opener then succeeded.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool WebView::init() {
  if (!Node::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool WebView::isWebAddress(const std::string& url) {
  if (url.size() > kMaxAddressLength) return false;
  size_t hostStart = 0;
  if (startsWithNoCase(url, "https://")) hostStart = 8;
  else if (startsWithNoCase(url, "http://")) hostStart = 7;
  else return false;
  if (hostStart >= url.size()) return false;
  const char first = url[hostStart];
  if (first == '/' || first == '?' || first == '#' || first == '@' || first == ':') return false;
  // Unsigned matters: as signed char, bytes from 0x80 up would be negative and fail the first
  // test.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F || c == '\\') return false;
  return true;
}

void WebView::loadURL(const std::string& url) {
  url_ = url;
  pending_.push_back(url);
  scheduleOnce([this](float dt) { loadPending(dt); }, 0, kLoadKey);
}

void WebView::loadPending(float) {
  RefPtr<WebView> keep(this);
  std::vector<std::string> urls;
  // Callbacks may call loadURL during the loop; their addresses land in the emptied pending_ for a
  // later run, leaving this list untouched.
  urls.swap(pending_);
  for (const std::string& url : urls) load(url);
}

void WebView::load(const std::string& url) {
  if (!isWebAddress(url)) {
    log("WebView: refused to open %s (only http and https addresses)", withoutQuery(url).c_str());
    if (didFail_) didFail_(this, url);
    return;
  }
  if (shouldStart_ && !shouldStart_(this, url)) return;
  Director* d = Director::getInstance();
  // When headless or without a display no browser is started, yet the request is still recorded
  // and reported as finished.
  if (!d->isHeadless() && hasDisplay()) {
    if (!openInSystemBrowser(url)) {
      log("WebView: could not start the system browser for %s", withoutQuery(url).c_str());
      if (didFail_) didFail_(this, url);
      return;
    }
  }
  requests_.push_back(url);
  if (didFinish_) didFinish_(this, url);
}

void WebView::dumpFields(nlohmann::ordered_json& out) const { out["url"] = withoutQuery(url_); }

}  // namespace engine
