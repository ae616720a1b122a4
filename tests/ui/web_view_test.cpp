// Web views: which addresses are ever opened, the order of the callbacks, and what a headless
// run records.
#include "UiFixture.h"
#include "engine/automation/Dump.h"
#include "engine/ui/WebView.h"

using namespace engine;

namespace {

// Follows an address from loadURL to its end by noting each callback in heard and reading the
// view's list of recorded requests. Loading waits for a frame with the view on stage, so tests
// call frames(1) between asking and checking. An address that is not a web address fails before
// the should-start callback is asked; that callback can then stop the load, and what passes is
// recorded and reported as finished.
class WebViewTest : public ui_testing::UiTest {
 protected:
  WebView* addView() {
    WebView* v = WebView::create();
    v->setPosition(270, 481);
    v->setContentSize({466, 720});
    v->setScalesPageToFit(true);
    v->setOnShouldStartLoading([this](WebView*, const std::string& url) {
      heard.push_back("start? " + url);
      // Read when the question comes, not when the view is made, so a test can change it up to
      // that frame.
      return allow;
    });
    v->setOnDidFinishLoading([this](WebView*, const std::string& url) { heard.push_back("finished " + url); });
    v->setOnDidFailLoading([this](WebView*, const std::string& url) { heard.push_back("failed " + url); });
    scene->addChild(v);
    return v;
  }
  std::vector<std::string> heard;
  bool allow = true;
};

TEST_F(WebViewTest, AFileAddressIsRefusedWithoutAskingAndReportedAsFailed) {
  WebView* v = addView();
  v->loadURL("file:///etc/passwd");
  EXPECT_TRUE(heard.empty());  // loading runs on the next frame
  frames(1);
  EXPECT_EQ(heard, std::vector<std::string>{"failed file:///etc/passwd"});
  EXPECT_TRUE(v->getRequests().empty());
}

TEST_F(WebViewTest, AWebAddressIsAskedAboutThenRecordedHeadless) {
  WebView* v = addView();
  v->loadURL("https://shop.example.com/ko?uid=42");
  frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"start? https://shop.example.com/ko?uid=42",
                                             "finished https://shop.example.com/ko?uid=42"}));
  EXPECT_EQ(v->getRequests(), std::vector<std::string>{"https://shop.example.com/ko?uid=42"});
  // The dump leaves out the query, so values such as the uid do not show up in it.
  EXPECT_EQ(dumpNode(v)["url"], "https://shop.example.com/ko");
}

TEST_F(WebViewTest, ShouldStartCanStopTheLoad) {
  allow = false;
  WebView* v = addView();
  v->loadURL("http://example.com/");
  frames(1);
  // A load stopped by the callback is silent: neither "finished" nor "failed" follows.
  EXPECT_EQ(heard, std::vector<std::string>{"start? http://example.com/"});
  EXPECT_TRUE(v->getRequests().empty());
}

TEST_F(WebViewTest, AViewLoadedBeforeItIsOnStageLoadsWhenItGetsThere) {
  // No parent holds the view yet, so this reference keeps it alive through the frame below.
  RefPtr<WebView> v = WebView::create();
  v->loadURL("http://example.com/");
  frames(1);
  EXPECT_TRUE(v->getRequests().empty());
  scene->addChild(v.get());
  // The address was kept while the view was off stage. No callbacks are set here, and without a
  // should-start callback the load goes ahead.
  frames(1);
  EXPECT_EQ(v->getRequests(), std::vector<std::string>{"http://example.com/"});
}

struct Address {
  const char* url;
  bool web;
};

class WebAddressTable : public testing::TestWithParam<Address> {};

TEST_P(WebAddressTable, OnlyHttpAndHttpsWithAHostAreWebAddresses) {
  EXPECT_EQ(WebView::isWebAddress(GetParam().url), GetParam().web) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddressTable,
    testing::Values(Address{"http://example.com", true}, Address{"https://example.com/a?b=c#d", true},
                    Address{"HTTPS://Example.com", true}, Address{"http://127.0.0.1:8080/", true},
                    Address{"file:///etc/passwd", false}, Address{"javascript:alert(1)", false},
                    Address{"ftp://example.com", false}, Address{"http://", false}, Address{"http:///x", false},
                    Address{"http:/example.com", false}, Address{"https://a b", false},
                    Address{" http://example.com", false}, Address{"http://x\n--help", false},
                    Address{"-http://x", false}, Address{"", false}));

}  // namespace
