/*
 * Shows a web page inside a framed panel with a close button. Everything is built on the first
 * entry, ending with the opening animation. Closing runs in two stages: CloseUiEffect() shrinks
 * the panel, and only then reports to the button callback. The page address is read from the
 * player data when the page is added, not when the panel is created.
 */
#include "lobby/KoShop.h"

#include "data/PlayerData.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "ui/UiLinks.h"

using namespace engine;

namespace {

constexpr Size kFrameSize{491, 755};
constexpr Vec2 kClosePoint{0.87f, 0.089f};
constexpr Vec2 kPagePoint{0.5f, 0.501f};
constexpr Color3B kFailureColor{110, 60, 20};
constexpr const char* kFailureKey = "ko_shop_fail";

}  // namespace

// The string argument is ignored.
CKoShop* CKoShop::create(const char*) { return createAutoreleased<CKoShop>(); }

bool CKoShop::init() {
  if (!CCommonLayer::init()) return false;
  // The visible rectangle without InitFunc's menu: the panel makes its own as it enters.
  Director* d = Director::getInstance();
  visibleSize_ = d->getVisibleSize();
  visibleOrigin_ = d->getVisibleOrigin();
  CentreOnScreen();
  SwallowAllTouches();
  return true;
}

void CKoShop::setMenuButton(Menu* menu) {
  if (menuButton_.get() != menu) menuButton_ = menu;
}

void CKoShop::onEnter() {
  CCommonLayer::onEnter();
  // Stands before the built_ check so that every entry starts with the closing flag cleared, even
  // when the panel is already built.
  setCloseUiEffectTag(false);
  if (built_) return;
  built_ = true;
  Menu* menu = Menu::create();
  menu->setPosition(0, 0);
  setMenuButton(menu);
  addChild(menu, 1);
  setSpriteBackGround(AddScale9Sprite("ko_bg_1.png", {0.5f, 0.5f}, kFrameSize, 0, -1, 0));
  AddButton("ko_close.png", "ko_close.png", kClosePoint, "", 0, kCloseTag, 0);
  AddWebView();
  OpenUiEffect();
}

void CKoShop::AddWebView() {
  log("CKoShop::AddWebView():begin");
  Node* holder = Node::create();
  addChild(holder, -1);
  const std::string url = CPlayerData::Instance()->GetKoShopUrl();
  WebView* page = WebView::create();
  page->setPosition(PointFromCoorTag(kPagePoint, 0));
  page->setContentSize({kPageWidth, kPageHeight});
  page->setScalesPageToFit(true);
  page->setOnShouldStartLoading([](WebView*, const std::string&) { return true; });
  page->setOnDidFailLoading([this](WebView*, const std::string&) { ShowFailure(); });
  holder->addChild(page, -1);
  webView_ = page;
  // Loading starts only after the callbacks are set, so that an early failure still reaches
  // ShowFailure().
  page->loadURL(url);
  log("CKoShop::AddWebView():end");
}

void CKoShop::ShowFailure() {
  // Loading may fail more than once; the first failure adds the label and later ones leave it as
  // it is.
  if (failureLabel_) return;
  const std::string text = GetSceneTextDict()[kFailureKey].asString();
  failureLabel_ = AddLabelWithAlign(text, "", kPagePoint, Size(kPageWidth - 60, 0), kFailureColor, 24, 1,
                                    TextHAlignment::CENTER, TextVAlignment::CENTER, 0);
}

void CKoShop::OpenUiEffect() {
  AddGrayBg();
  setScale(0.7f);
  // Grows from 0.7 past full size to 1.1, then settles at 1.0, in 0.3 seconds altogether.
  runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.1f, 1.0f)));
}

void CKoShop::CloseUiEffect() {
  DeleteGrayBg();
  setCloseUiEffectTag(true);
  // The callback gets the panel itself as sender, and only once the 0.2 second shrink is over, so
  // the animation is seen to its end before the owner reacts.
  runAction(Sequence::create(ScaleTo::create(0.2f, 0.5f), CallFunc::create([this] { buttonCallback(this); })));
}
