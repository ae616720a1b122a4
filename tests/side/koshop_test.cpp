// The web shop: the page of the host's address in its frame, a failure line instead of a blank
// panel when the page cannot open, and the two-phase close.
#include <gmock/gmock.h>

#include "SideFixture.h"
#include "lobby/KoShop.h"

using namespace engine;
using side_testing::contains;
using side_testing::textsUnder;
using side_testing::withTag;

namespace {

// Opens the shop the way its owner does and keeps the panel at hand for the checks.
class KoShopTest : public side_testing::SideTest {
 protected:
  CKoShop* open(const std::string& url) {
    // create() takes only the background's name; the address travels through the player data and
    // so has to be set first.
    CPlayerData::Instance()->SetKoShopUrl(url);
    shop = CKoShop::create("slider_bg_1.png");
    shop->setCallbackFunc(owner.get(), &screen_testing::Owner::Clicked);
    scene->addChild(shop, 2);
    // Lets the opening effect finish, so that the panel is back at scale 1 before sizes are
    // checked or buttons tapped.
    frames(20);
    return shop;
  }
  // Set anew by each open(); once the panel has been removed, it may be compared but not followed.
  CKoShop* shop = nullptr;
};

TEST_F(KoShopTest, TheHostsPageOpensInAFrameOf466By720) {
  open("https://shop.example.invalid/store?player=7");
  WebView* page = shop->GetWebView();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getContentSize(), Size(466, 720));
  // Heights count from the bottom: 960 * 0.499 is about 479.
  EXPECT_EQ(page->getPosition(), Vec2(270, 960 * (1 - 0.501f)));
  EXPECT_TRUE(page->getScalesPageToFit());
  EXPECT_THAT(page->getRequests(), testing::ElementsAre("https://shop.example.invalid/store?player=7"));
  EXPECT_EQ(shop->GetFailureLabel(), nullptr);
  EXPECT_EQ(shop->getSpriteBackGround()->getContentSize(), Size(491, 755));
  EXPECT_NEAR(shop->getScale(), 1.0f, 1e-3);
}

TEST_F(KoShopTest, AnAddressThatIsNotAWebPageShowsWhyInsteadOfABlankPanel) {
  for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://shop.example.invalid/"}) {
    SCOPED_TRACE(url);
    open(url);
    EXPECT_TRUE(shop->GetWebView()->getRequests().empty());
    ASSERT_NE(shop->GetFailureLabel(), nullptr);
    EXPECT_EQ(shop->GetFailureLabel()->getString(), "The shop cannot be opened right now. Please try again later.");
    // Clears the scene for the next address, so panels don't pile up.
    shop->removeFromParent();
  }
}

TEST_F(KoShopTest, ClosingIsTwoPhases) {
  open("http://127.0.0.1:8088/shop");
  // The owner starts the close effect on tag 0 and removes the panel once it reports itself
  // with the flag set, as the hub does.
  owner->onClick = [this](Node* n) {
    // The flag is tested first: the tap finds it clear and starts the effect, and the panel's own
    // report at the end finds it set and leads to the removal.
    if (shop->getCloseUiEffectTag()) {
      shop->setCloseUiEffectTag(false);
      shop->removeFromParent();
    } else if (n->getTag() == CKoShop::kCloseTag) {
      shop->CloseUiEffect();
    }
  };
  tap(screen_testing::centreOf(withTag<MenuItemSprite>(shop, CKoShop::kCloseTag)));
  EXPECT_TRUE(shop->getCloseUiEffectTag());
  EXPECT_EQ(shop->getParent(), scene);
  frames(6);
  EXPECT_LT(shop->getScale(), 1.0f);
  frames(8);
  // One entry is the tap on the close button, the other the panel reporting itself.
  EXPECT_EQ(owner->tags.size(), 2u);
  EXPECT_EQ(owner->nodes[1], shop);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// The press still reaches the owner during the effect. An owner written like the one above would
// then remove the panel at once, without waiting for the effect to end.
TEST_F(KoShopTest, ASecondPressWhileClosingFindsTheFlagSet) {
  open("http://127.0.0.1:8088/shop");
  shop->CloseUiEffect();
  frames(3);
  EXPECT_TRUE(shop->getCloseUiEffectTag());
  tap(screen_testing::centreOf(withTag<MenuItemSprite>(shop, CKoShop::kCloseTag)));
  ASSERT_EQ(owner->tags.size(), 1u);
  EXPECT_EQ(owner->tags[0], CKoShop::kCloseTag);
}

TEST_F(KoShopTest, ThePanelTakesEveryTouch) {
  // The point is near the screen's bottom edge, away from the page in the middle, so the cover has
  // to reach beyond the visible panel.
  ExpectCoversTouchesAt({270, 28}, [this] { open("http://127.0.0.1:8088/shop"); });
}

}  // namespace
