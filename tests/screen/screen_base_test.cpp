// The screen base: ratio positions, one owner callback for every widget kind (also when the
// owner closes the screen inside it), and the widget factory's looks.
#include <gmock/gmock.h>

#include "ScreenFixture.h"
#include "ui/CommonCode.h"
#include "ui/ControlButton.h"
#include "ui/SpriteFromPlist.h"

using namespace engine;
using screen_testing::Owner;
using screen_testing::Screen;

namespace {

// ---- Ratio positions

struct RatioCase {
  // The ratio to convert, and the lower left corner of the visible rectangle it refers to.
  Vec2 ratio, origin;
  Size size;
  // The expected points: ps reads the ratio from the top left corner, cs from the bottom left.
  // Only y differs between them.
  Vec2 ps, cs;
};

TEST(RatioToScene, TopLeftAndBottomLeftRatiosOfTheVisibleRectangle) {
  const Size design(540, 960);
  // The last case has a shifted rectangle: x is 10 + 0.25 * 400 = 110 for both, y is 20 + (1 -
  // 0.75) * 800 = 220 from the top and 20 + 0.75 * 800 = 620 from the bottom.
  const RatioCase cases[] = {
      {{0.5f, 0.5f}, {}, design, {270, 480}, {270, 480}},
      {{0, 0}, {}, design, {0, 960}, {0, 0}},
      {{1, 1}, {}, design, {540, 0}, {540, 960}},
      {{0.25f, 0.75f}, {10, 20}, {400, 800}, {110, 220}, {110, 620}},
  };
  for (const RatioCase& c : cases) {
    const Vec2 ps = CCommonCode::PsRatioToScene(c.ratio, c.origin, c.size);
    const Vec2 cs = CCommonCode::CsRatioToScene(c.ratio, c.origin, c.size);
    EXPECT_FLOAT_EQ(ps.x, c.ps.x);
    EXPECT_FLOAT_EQ(ps.y, c.ps.y);
    EXPECT_FLOAT_EQ(cs.x, c.cs.x);
    EXPECT_FLOAT_EQ(cs.y, c.cs.y);
  }
}

class ScreenBaseTest : public screen_testing::ScreenTest {};

TEST_F(ScreenBaseTest, PositionFlagZeroIsARatioAnyOtherFlagIsAPoint) {
  Screen* s = addScreen();
  EXPECT_EQ(CCommonCode::Instance()->PsRatio({0.5f, 0.5f}), Vec2(270, 480));
  EXPECT_EQ(s->PointFromCoorTag({0.5f, 0.5f}, 0), Vec2(270, 480));
  EXPECT_EQ(s->PointFromCoorTag({0.5f, 0.5f}, 1), Vec2(0.5f, 0.5f));
  EXPECT_EQ(s->PointFromCoorTag({100, 200}, 7), Vec2(100, 200));
  // Before InitFunc the rectangle is empty: every ratio lands on the origin.
  auto* bare = engine::createAutoreleased<CCommonLayer>();
  EXPECT_EQ(bare->PointFromCoorTag({0.5f, 0.5f}, 0), Vec2(0, 0));
  // The shared menu, too, does not exist until InitFunc has run.
  EXPECT_EQ(bare->getMenuButton(), nullptr);
}

// ---- Click dispatch

// Every widget kind the base builds, as a player taps it.
struct WidgetCase {
  const char* name;
  std::function<Node*(Screen*)> build;  // returns the node the owner should receive
};

// Each widget is centred on (270, 480), given as a ratio or as a point depending on the call, so
// one tap position serves them all. A new kind of widget added here is covered by both dispatch
// tests.
std::vector<WidgetCase> AllWidgets() {
  return {
      {"sprite button in the shared menu",
       [](Screen* s) { return s->AddButton("com_green_middle_bt.png", "com_pink_bt.png", {0.5f, 0.5f}, "Go", 25, 31, 0); }},
      {"sprite button in a menu of its own",
       [](Screen* s) {
         return s->AddButtonToNode(s, "com_green_middle_bt.png", "com_green_middle_bt.png", {270, 480}, "Go", 25, 32, 1);
       }},
      {"toggle", [](Screen* s) {
         return s->AddToggleButton("com_hook_normal.png", "com_hook_down.png", {0.5f, 0.5f}, "", "", 20, 33, 0);
       }},
      {"engine control button", [](Screen* s) {
         ControlButton* b = s->AddCtrlBt("com_green_middle_bt.png", 1, "com_green_middle_bt.png", 0.95f, "OK",
                                          {0.5f, 0.5f}, 25, 34, 2);
         // AddCtrlBt returns the button without a parent, so it is added here; the CControlButton
         // below needs no such step.
         s->addChild(b, 2);
         return b;
       }},
      {"CControlButton", [](Screen* s) {
         return s->AddSpecCtrlBt("com_green_middle_bt.png", "OK", {270, 480}, 25, Color3B(255, 255, 255),
                                 Color3B(255, 0, 0), 35, 2);
       }},
      {"factory button", [](Screen* s) {
         Value dict = Value::dict();
         Value entry = Value::dict();
         entry.set("normal", "com_green_middle_bt.png");
         entry.set("select", "com_green_middle_bt.png");
         entry.set("pos", "{0.5,0.5}");
         entry.set("tag", "36");
         entry.set("order", "3");
         dict.set("go", entry);
         CMineMenu* menu = CSpriteFromPlist::Instance()->GetButton(dict, "go", s->ClickToOwner());
         s->addChild(menu, menu->getLocalZOrder());
         // The item inside the menu is what reports a tap, so it is returned and not the menu.
         return menu->getChildByTag(36);
       }},
  };
}

TEST_F(ScreenBaseTest, EveryWidgetReportsItselfToTheOwnerOncePerTap) {
  for (const WidgetCase& c : AllWidgets()) {
    SCOPED_TRACE(c.name);
    Screen* s = addScreen();
    Node* widget = c.build(s);
    ASSERT_NE(widget, nullptr);
    frames(1);
    // The owner is shared by all the cases and still holds the taps of the previous widget.
    owner->tags.clear();
    owner->nodes.clear();
    tap({270, 480});
    // Compares the node itself, not just its tag, and allows exactly one report.
    EXPECT_THAT(owner->nodes, testing::ElementsAre(widget));
    tap({270, 480});
    EXPECT_EQ(owner->nodes.size(), 2u);
    // The next widget sits at the same spot, so this screen has to go first.
    s->removeFromParent();
  }
}

TEST_F(ScreenBaseTest, TheOwnerMayCloseTheScreenInsideItsCallback) {
  // Run under the address sanitizer: nothing of the closed screen may be touched afterwards.
  for (const WidgetCase& c : AllWidgets()) {
    SCOPED_TRACE(c.name);
    Screen* s = addScreen();
    c.build(s);
    frames(1);
    owner->tags.clear();
    // Removes the screen while its widget is still reporting the tap, the moment at which the
    // widget's own code could touch freed memory.
    owner->onClick = [s](Node*) { s->removeFromParent(); };
    tap({270, 480});
    EXPECT_EQ(owner->tags.size(), 1u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The function holds a bare pointer to the removed screen, so it is dropped before the next
    // tap.
    owner->onClick = nullptr;
    tap({270, 480});
    frames(2);
    // Tapping the place where the widget was reaches nobody.
    EXPECT_EQ(owner->tags.size(), 1u);
  }
}

TEST_F(ScreenBaseTest, AClickWithoutARegisteredOwnerIsIgnored) {
  // Created directly, because the other tests get their screen from addScreen with the owner
  // already registered.
  auto* s = Screen::create();
  scene->addChild(s);
  s->AddButton("com_green_middle_bt.png", "com_green_middle_bt.png", {0.5f, 0.5f}, "", 0, 5, 0);
  tap({270, 480});  // nothing to reach, nothing breaks
  // The button was built before this call and still reports afterwards, so the owner is looked up
  // at the tap and not stored when the widget is made.
  s->setCallbackFunc(owner.get(), &Owner::Clicked);
  tap({270, 480});
  EXPECT_THAT(owner->tags, testing::ElementsAre(5));
}

TEST_F(ScreenBaseTest, OnlyTheOwnerRegisteredLastHearsClicks) {
  Screen* s = addScreen();
  engine::RefPtr<Owner> second(new Owner());
  // The new object starts with a reference of its own and RefPtr took another. Giving up the first
  // leaves RefPtr as the sole holder.
  second->release();
  s->AddButton("com_green_middle_bt.png", "com_green_middle_bt.png", {0.5f, 0.5f}, "", 0, 5, 0);
  s->setCallbackFunc(second.get(), &Owner::Clicked);
  tap({270, 480});
  EXPECT_TRUE(owner->tags.empty());
  EXPECT_THAT(second->tags, testing::ElementsAre(5));
}

// A screen that keeps its menu in storage of its own, as some screens do.
class OwnMenuScreen : public CCommonLayer {
 public:
  // The base init alone sets up neither the rectangle nor the menu, so a screen has to call
  // InitFunc itself.
  bool init() override {
    if (!CCommonLayer::init()) return false;
    InitFunc();
    return true;
  }
  // Getter and setter belong together: the setter receives the menu InitFunc makes, and AddButton
  // puts its items into the menu the getter returns. Overriding just one would split the two.
  engine::Menu* getMenuButton() const override { return own_.get(); }
  void setMenuButton(engine::Menu* m) override { own_ = m; }
  engine::RefPtr<engine::Menu> own_;
};

TEST_F(ScreenBaseTest, AnOverriddenMenuPropertyReceivesTheSharedMenuAndItsButtons) {
  auto* s = engine::createAutoreleased<OwnMenuScreen>();
  // Already filled during creation, which shows that the base stores its menu through the
  // overridden setter.
  ASSERT_NE(s->own_.get(), nullptr);
  MenuItemSprite* item = s->AddButton("com_pink_bt.png", "com_pink_bt.png", {0.5f, 0.5f}, "", 0, 9, 0);
  EXPECT_EQ(item->getParent(), s->own_.get());
  EXPECT_EQ(s->own_->getParent(), s);
}

TEST_F(ScreenBaseTest, AToggleReportsItsNewStateAndShowsTheRedSecondTitle) {
  Screen* s = addScreen();
  MenuItemToggle* t = s->AddToggleButton("com_hook_normal.png", "com_hook_down.png", {0.5f, 0.5f}, "on", "off", 20, 15, 0);
  std::vector<unsigned> seen;
  // Reads the index inside the callback. The values 1 and then 0 show that the toggle has switched
  // before the owner hears of it.
  owner->onClick = [&](Node* n) { seen.push_back(static_cast<MenuItemToggle*>(n)->getSelectedIndex()); };
  tap({270, 480});
  tap({270, 480});
  EXPECT_EQ(seen, (std::vector<unsigned>{1, 0}));
  // The two taps left the first state showing, so the second is selected to look at its title.
  t->setSelectedIndex(1);
  auto* title = dynamic_cast<Label*>(t->getSelectedItem()->getChildren().back());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), "off");
  EXPECT_EQ(title->getTextColor(), Color4B(255, 0, 0, 255));
  EXPECT_FLOAT_EQ(title->getScaleX(), 1.777f);
}

// ---- Widget looks

TEST_F(ScreenBaseTest, ASameFrameButtonShrinksWhenPressedAnOtherFrameDoesNot) {
  Screen* s = addScreen();
  // With two different frames the change of picture marks the press and the scale stays 1. With
  // one frame for both, the pressed picture shrinks, to 0.95 through AddButton and 0.9 through
  // AddButtonToNode.
  struct Case {
    MenuItemSprite* item;
    float selectedScale;
  } cases[] = {
      {s->AddButton("com_pink_bt.png", "com_green_middle_bt.png", {0.2f, 0.2f}, "", 0, 1, 0), 1.0f},
      {s->AddButton("com_pink_bt.png", "com_pink_bt.png", {0.2f, 0.4f}, "", 0, 2, 0), 0.95f},
      {s->AddButtonToNode(s, "com_pink_bt.png", "com_pink_bt.png", {0.2f, 0.6f}, "", 0, 3, 0), 0.9f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.item->getNormalImage()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(c.item->getSelectedImage()->getScale(), c.selectedScale);
    // These tags mark the normal and the pressed picture and are the same on every button,
    // whatever the button's own tag.
    EXPECT_EQ(c.item->getNormalImage()->getTag(), 1);
    EXPECT_EQ(c.item->getSelectedImage()->getTag(), 2);
    // Centred images shrink about the middle of the button.
    EXPECT_EQ(c.item->getSelectedImage()->getAnchorPoint(), Vec2(0.5f, 0.5f));
  }
  // An empty title at size 0, as the picture buttons pass, is an empty label on the item.
  MenuItemSprite* pic = s->AddButtonWithPicture("com_green_big_bt.png", {0.5f, 0.5f}, "tip_text_4.png", {99, 38}, 8, 0);
  EXPECT_EQ(screen_testing::textUnder(pic->getNormalImage()), "");
  // The one child is the small picture; the empty title is not a child of the normal image.
  ASSERT_EQ(pic->getNormalImage()->getChildrenCount(), 1u);
  EXPECT_EQ(pic->getNormalImage()->getChildren()[0]->getPosition(), Vec2(99, 38));
}

TEST_F(ScreenBaseTest, ControlButtonsConvertTheirPointsAsTheirKindSays) {
  Screen* s = addScreen();
  ControlButton* ratio = s->AddCtrlBt("com_pink_bt.png", 1, "com_pink_bt.png", 1, "", {0.5f, 0.25f}, 20, 1, 1);
  // The ratio counts from the top: (1 - 0.25) * 960 = 720.
  EXPECT_EQ(ratio->getPosition(), Vec2(270, 720));
  CControlButton* absolute = s->AddSpecCtrlBt("com_pink_bt.png", "", {0.5f, 0.25f}, 20, {}, {}, 2, 1);
  // This kind takes its point as it stands, so a ratio passed by mistake would put the button in
  // the bottom left corner.
  EXPECT_EQ(absolute->getControlPos(), Vec2(0.5f, 0.25f));
}

TEST_F(ScreenBaseTest, GreyBackgroundsStackBehindEverythingAndFade) {
  Screen* s = addScreen();
  LayerColor* first = s->AddGrayBg();
  LayerColor* second = s->AddGrayBg();
  // The screen remembers the background added last; the first one stays on screen beneath it.
  EXPECT_EQ(s->getLabelColor(), second);
  EXPECT_EQ(first->getLocalZOrder(), -1);
  EXPECT_EQ(second->getLocalZOrder(), -1);
  EXPECT_EQ(first->getContentSize(), Size(1080, 1920));
  // The fade takes time, so the opacity is read only after it has run its course.
  frames(31);
  EXPECT_EQ(second->getOpacity(), 150);
  s->DeleteGrayBg();
  frames(31);
  EXPECT_EQ(second->getOpacity(), 0);
  // DeleteGrayBg fades the latest background out but leaves it attached to the screen.
  EXPECT_EQ(second->getParent(), s);
}

TEST_F(ScreenBaseTest, ATtfLabelIsOutlinedAndPlacedByItsFlag) {
  Screen* s = addScreen();
  _TTFConfigStr cfg;
  cfg.text = "Go";
  cfg.fontFile = "fonts/tengxiangjialidayuanjian.ttf";
  cfg.fontSize = 25;
  cfg.position = {0.5f, 0.5f};
  // The flag means the same as in PointFromCoorTag: 0 for a ratio, 1 for a point.
  cfg.coorTag = 0;
  EXPECT_EQ(s->GetLabelTTF(cfg)->getPosition(), Vec2(270, 480));
  cfg.coorTag = 1;
  EXPECT_EQ(s->GetLabelTTF(cfg)->getPosition(), Vec2(0.5f, 0.5f));
}

}  // namespace
