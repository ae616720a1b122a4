// The menu of buttons inside lists (taps only, never swallowing, limited to a window) and the
// breathing control button (its looks and its one call on release inside).
#include <gmock/gmock.h>

#include <functional>

#include "ScreenFixture.h"
#include "engine/ui/Menu.h"
#include "ui/ControlButton.h"
#include "ui/CustomTableViewCell.h"
#include "ui/MineMenu.h"
#include "ui/SpriteFromPlist.h"

using namespace engine;

namespace {

class MineMenuTest : public screen_testing::ScreenTest {
 protected:
  // A 100 x 40 button centred at (200, 300) in a CMineMenu on the scene.
  CMineMenu* addMenu(int tag = 1) {
    Node* image = Node::create();
    image->setContentSize({100, 40});
    MenuItemSprite* item = MenuItemSprite::create(image, nullptr, [this, tag](Ref*) { activated.push_back(tag); });
    item->setPosition(200, 300);
    CMineMenu* menu = CMineMenu::create(item, nullptr);
    menu->setPosition(0, 0);
    scene->addChild(menu, 2);
    return menu;
  }
  // A listener behind the menus, standing in for the list that scrolls under them.
  void addListBehind() {
    Layer* list = Layer::create();
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this](Touch*, Event*) {
      ++listTouches;
      return true;
    };
    input()->addEventListenerWithSceneGraphPriority(l, list);
    scene->addChild(list, 0);
  }
  std::vector<int> activated;
  int listTouches = 0;
};

TEST_F(MineMenuTest, ATapActivatesTheButtonAndTheListUnderneathStillHearsIt) {
  addListBehind();
  addMenu();
  tap({200, 300});
  EXPECT_THAT(activated, testing::ElementsAre(1));
  EXPECT_EQ(listTouches, 1);
}

TEST_F(MineMenuTest, ADragOfMoreThanFifteenPointsOnEitherAxisIsNotATap) {
  struct Case {
    Vec2 to;
    bool activates;
  } cases[] = {
      {{215, 315}, true},     // exactly 15 on both axes
      {{215.5f, 300}, false}, // just beyond on x
      {{200, 284.5f}, false}, // just beyond on y
      {{230, 300}, false},
  };
  addMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to.x);
    activated.clear();
    down({200, 300});
    move(c.to);
    up(c.to);
    EXPECT_EQ(activated.size(), c.activates ? 1u : 0u);
  }
  // A drag that went too far and came back still does not tap; the next touch starts afresh.
  activated.clear();
  down({200, 300});
  move({240, 300});
  move({200, 300});
  up({200, 300});
  EXPECT_TRUE(activated.empty());
  tap({200, 300});
  EXPECT_EQ(activated.size(), 1u);
}

TEST_F(MineMenuTest, TouchesOutsideTheLimitNodeAreRefusedAndLeftToTheList) {
  addListBehind();
  CMineMenu* menu = addMenu();
  // The list's window covers y 290 to 400: the lower part of the button has scrolled out.
  Node* window = Node::create();
  window->setContentSize({540, 110});
  window->setPosition(0, 290);
  scene->addChild(window);
  menu->setTouchlimit(window);

  tap({200, 285});  // on the button, outside the window
  EXPECT_TRUE(activated.empty());
  EXPECT_EQ(listTouches, 1);
  tap({200, 310});  // on the button, inside the window
  EXPECT_THAT(activated, testing::ElementsAre(1));
  EXPECT_EQ(listTouches, 2);

  menu->setTouchlimit(nullptr);
  tap({200, 285});
  EXPECT_EQ(activated.size(), 2u);
}

TEST_F(MineMenuTest, TwoOverlappingMenusBothAnswerOneTap) {
  addMenu(1);
  addMenu(2);
  tap({200, 300});
  EXPECT_THAT(activated, testing::UnorderedElementsAre(1, 2));
}

TEST_F(MineMenuTest, ACancelledTouchActivatesNothing) {
  addMenu();
  down({200, 300});
  input()->touchCancelled(0, {200, 300});
  EXPECT_TRUE(activated.empty());
  tap({200, 300});
  EXPECT_EQ(activated.size(), 1u);
}

TEST_F(MineMenuTest, ATableCellDrawsOnlyWhatItHolds) {
  CustomTableViewCell* cell = CustomTableViewCell::create();
  cell->addChild(Sprite::createWithSpriteFrameName("com_pink_bt.png"));
  scene->addChild(cell);
  frames(1);
  EXPECT_EQ(cell->getChildrenCount(), 1u);
}

// ---- CControlButton

class ControlButtonLookTest : public screen_testing::ScreenTest {
 protected:
  // The factory's "begin" entry (tag 2, at ratio (0.5, 0.79)) calling the owner through a screen.
  CControlButton* addBegin() {
    screen = addScreen();
    CControlButton* b = CSpriteFromPlist::Instance()->GetCtrlButton("begin");
    b->Setcallback(&CCommonLayer::ControlButtonCallback, screen);
    screen->addChild(b, b->getLocalZOrder());
    where = b->getControlPos();
    return b;
  }
  screen_testing::Screen* screen = nullptr;
  Vec2 where;
};

TEST_F(ControlButtonLookTest, PressingShowsTheGreySmallLookAndReleasingOutsideNeverCalls) {
  CControlButton* b = addBegin();
  EXPECT_EQ(b->getTag(), 2);
  EXPECT_EQ(where, Vec2(270, 960 * (1 - 0.79f)));
  ASSERT_NE(b->getSpriteNormalBt(), nullptr);
  EXPECT_EQ(b->getSpriteSelectBt(), nullptr);
  EXPECT_EQ(b->getSpriteNormalBt()->getColor(), Color3B(255, 255, 255));

  down(where);
  ASSERT_NE(b->getSpriteSelectBt(), nullptr);
  EXPECT_EQ(b->getSpriteNormalBt(), nullptr);
  EXPECT_EQ(b->getSpriteSelectBt()->getColor(), Color3B(150, 150, 150));
  frames(60);  // the wobble is over; the breath stays within 0.02 of the base scale
  EXPECT_NEAR(b->getSpriteSelectBt()->getScaleY(), 0.9f, 0.021f);
  // Its title is red on the pressed look, white on the normal one.
  auto* title = dynamic_cast<Label*>(b->getSpriteSelectBt()->getChildren().at(0));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getTextColor(), Color4B(255, 0, 0, 255));

  move({where.x + 200, where.y});  // leaving the button: still pressed
  EXPECT_NE(b->getSpriteSelectBt(), nullptr);
  move({where.x + 210, where.y});  // dragging outside: normal again
  ASSERT_NE(b->getSpriteNormalBt(), nullptr);
  EXPECT_EQ(b->getSpriteSelectBt(), nullptr);
  up({where.x + 210, where.y});
  EXPECT_TRUE(owner->tags.empty());
  // Exactly one look, the normal one, on the layer.
  int looks = 0;
  for (Node* c : b->getChildren()) looks += dynamic_cast<Sprite*>(c) != nullptr;
  EXPECT_EQ(looks, 1);
}

TEST_F(ControlButtonLookTest, ReleasingInsideCallsOnceWithTheButtonAfterTheNormalLookIsBack) {
  CControlButton* b = addBegin();
  bool normalLookShown = false;
  owner->onClick = [&](Node*) { normalLookShown = b->getSpriteNormalBt() && !b->getSpriteSelectBt(); };
  Sprite* before = b->getSpriteNormalBt();
  down(where);
  up(where);
  EXPECT_THAT(owner->nodes, testing::ElementsAre(b));
  EXPECT_THAT(owner->tags, testing::ElementsAre(2));
  EXPECT_TRUE(normalLookShown);
  // A fresh look, wobbling again.
  EXPECT_NE(b->getSpriteNormalBt(), before);
  EXPECT_GE(b->getSpriteNormalBt()->getNumberOfRunningActions(), 2u);
}

// The looks shown on the button's layer.
int LooksOn(const CControlButton* b) {
  int looks = 0;
  for (Node* c : b->getChildren()) looks += dynamic_cast<Sprite*>(c) != nullptr;
  return looks;
}

// Someone else takes the shown look off the layer (a screen clearing its nodes, say); the look
// is freed at once. The button forgets it, shows nothing, and the next touch builds afresh.
TEST_F(ControlButtonLookTest, ALookTakenOffTheLayerIsForgottenAndAPressStillCallsOnce) {
  struct Case {
    const char* name;
    bool whilePressed;
    std::function<void(CControlButton*, Sprite*)> takeOff;
  };
  const Case cases[] = {
      {"removed from its parent", false, [](CControlButton*, Sprite* look) { look->removeFromParent(); }},
      {"removed by the layer", false, [](CControlButton* b, Sprite* look) { b->removeChild(look, false); }},
      {"pressed look removed", true, [](CControlButton*, Sprite* look) { look->removeFromParent(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner->tags.clear();
    CControlButton* b = addBegin();
    frames(1);  // the layer holds the only reference to its look now
    if (c.whilePressed) down(where);
    Sprite* shown = c.whilePressed ? b->getSpriteSelectBt() : b->getSpriteNormalBt();
    ASSERT_NE(shown, nullptr);
    c.takeOff(b, shown);
    EXPECT_EQ(b->getSpriteNormalBt(), nullptr);
    EXPECT_EQ(b->getSpriteSelectBt(), nullptr);
    EXPECT_EQ(LooksOn(b), 0);
    frames(2);

    if (!c.whilePressed) {
      down(where);
      ASSERT_NE(b->getSpriteSelectBt(), nullptr);
      EXPECT_EQ(LooksOn(b), 1);
    }
    up(where);
    EXPECT_THAT(owner->tags, testing::ElementsAre(2));
    ASSERT_NE(b->getSpriteNormalBt(), nullptr);
    EXPECT_EQ(b->getSpriteSelectBt(), nullptr);
    EXPECT_EQ(LooksOn(b), 1);
    screen->removeFromParent();
  }
}

TEST_F(ControlButtonLookTest, ClearingTheLayerForgetsBothLooks) {
  CControlButton* b = addBegin();
  frames(1);
  b->removeAllChildren();
  EXPECT_EQ(b->getSpriteNormalBt(), nullptr);
  EXPECT_EQ(b->getSpriteSelectBt(), nullptr);
  b->AddNormalBtToControlBt();
  EXPECT_EQ(LooksOn(b), 1);
}

TEST_F(ControlButtonLookTest, TheFactoryKeepsOnlyItsLastControlButton) {
  CControlButton* first = CSpriteFromPlist::Instance()->GetCtrlButton("begin");
  EXPECT_EQ(CSpriteFromPlist::Instance()->getSpecControlButton(), first);
  CControlButton* second = CSpriteFromPlist::Instance()->GetCtrlButton("tip_close");
  EXPECT_EQ(CSpriteFromPlist::Instance()->getSpecControlButton(), second);
}

TEST(ControlButtonActions, TheWobbleAndTheBreathTakeTheirTimes) {
  engine::RefPtr<ActionInterval> wobble(CControlButton::GetFirstAction(1));
  engine::RefPtr<ActionInterval> breath(CControlButton::GetSecondAction(0.9f));
  EXPECT_NEAR(wobble->getDuration(), 0.7f, 1e-5);
  EXPECT_NEAR(breath->getDuration(), 1.0f, 1e-5);
}

}  // namespace
