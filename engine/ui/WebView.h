#pragma once
// A web page on screen. There is no browser engine inside the game: on the desktop the page is
// handed to the system browser (xdg-open) when a display is present; headless the request is
// only recorded. Only http and https addresses are ever opened; anything else is refused and
// reported through did-fail without asking should-start.
//
// Loading runs on the frame after loadURL (the web view must be on stage): should-start may
// stop it; then the page is handed over and did-finish (or did-fail) follows.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class WebView : public Node {
 public:
  using ShouldStartCallback = std::function<bool(WebView* view, const std::string& url)>;
  using UrlCallback = std::function<void(WebView* view, const std::string& url)>;

  static WebView* create() { return createAutoreleased<WebView>(); }
  bool init() override;

  void loadURL(const std::string& url);
  // The address asked for last.
  const std::string& getURL() const { return url_; }
  void setScalesPageToFit(bool on) { scalesPageToFit_ = on; }
  bool getScalesPageToFit() const { return scalesPageToFit_; }

  void setOnShouldStartLoading(ShouldStartCallback fn) { shouldStart_ = std::move(fn); }
  void setOnDidFinishLoading(UrlCallback fn) { didFinish_ = std::move(fn); }
  void setOnDidFailLoading(UrlCallback fn) { didFail_ = std::move(fn); }

  // The addresses handed over (headless: recorded instead), oldest first.
  const std::vector<std::string>& getRequests() const { return requests_; }

  // An http or https address with a host and no spaces or control characters.
  static bool isWebAddress(const std::string& url);

  void dumpFields(nlohmann::ordered_json& out) const override;

 private:
  void loadPending(float dt);
  void load(const std::string& url);

  std::string url_;
  std::vector<std::string> pending_;
  std::vector<std::string> requests_;
  bool scalesPageToFit_ = false;
  ShouldStartCallback shouldStart_;
  UrlCallback didFinish_;
  UrlCallback didFail_;
};

}  // namespace engine
