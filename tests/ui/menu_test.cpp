// Menus: which touches a menu claims, how the selected item follows the finger, when an item
// fires, toggles, swallowing against the layers behind, and a list menu built on the open parts.
#include <cmath>
#include <cstdarg>

#include "UiFixture.h"
#include "engine/ui/Menu.h"

using namespace engine;

namespace {

// Plays touches against menus and records the outcome in two lists: fired holds the names of
// activated items, heard the touches that reached plain layers in the same scene. The z orders
// given to addMenu and addListeningLayer decide who hears a touch first, and the menu's swallow
// setting decides whether those behind hear it at all. The later tests put the same recording
// under ListMenu, a subclass that replaces the began and ended steps of a touch and adds to the
// moved step.
class MenuTest : public ui_testing::UiTest {
 protected:
  // An 80 x 40 item centred at `at`, counting its activations under `name`.
  MenuItemSprite* makeItem(const std::string& name, Vec2 at) {
    // The name is captured by value because the callback runs long after this call has returned.
    auto* item = MenuItemSprite::create(box(80, 40), box(80, 40), [this, name](Ref*) { fired.push_back(name); });
    item->setPosition(at);
    return item;
  }
  MenuItemSprite* addItem(Menu* menu, const std::string& name, Vec2 at) {
    MenuItemSprite* item = makeItem(name, at);
    menu->addChild(item);
    return item;
  }
  Menu* addMenu(int z = 1) {
    Menu* menu = Menu::create();
    menu->setPosition(0, 0);  // items placed in scene coordinates
    scene->addChild(menu, z);
    return menu;
  }
  // A full-screen layer at z that claims every touch without swallowing and records it.
  void addListeningLayer(const std::string& name, int z) {
    Layer* layer = Layer::create();
    scene->addChild(layer, z);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this, name](Touch*, Event*) {
      heard.push_back(name + ":began");
      // Claiming the touch is what makes the ended callback arrive later.
      return true;
    };
    l->onTouchEnded = [this, name](Touch*, Event*) { heard.push_back(name + ":ended"); };
    // Tied to the layer's place in the scene, so a layer with a higher z hears the touch earlier.
    input()->addEventListenerWithSceneGraphPriority(l, layer);
  }

  std::vector<std::string> fired;
  std::vector<std::string> heard;
};

TEST_F(MenuTest, ATapOnAnItemActivatesItOnce) {
  Menu* menu = addMenu();
  MenuItemSprite* ok = addItem(menu, "ok", {100, 100});
  down({110, 105});
  EXPECT_TRUE(ok->isSelected());
  EXPECT_TRUE(ok->getSelectedImage()->isVisible());
  EXPECT_FALSE(ok->getNormalImage()->isVisible());
  up({110, 105});
  EXPECT_EQ(fired, std::vector<std::string>{"ok"});
  EXPECT_FALSE(ok->isSelected());
  EXPECT_TRUE(ok->getNormalImage()->isVisible());
  EXPECT_EQ(menu->getState(), Menu::State::Waiting);
}

TEST_F(MenuTest, AScriptedTapActivatesTheItemUnderIt) {
  Menu* menu = addMenu();
  addItem(menu, "ok", {270, 480});
  runScript("tap 270 480\nwait 2f\n");
  EXPECT_EQ(fired, std::vector<std::string>{"ok"});
}

TEST_F(MenuTest, DraggingOffTheItemCancelsAndTheSelectionFollowsTheFinger) {
  Menu* menu = addMenu();
  MenuItemSprite* a = addItem(menu, "a", {100, 100});
  MenuItemSprite* b = addItem(menu, "b", {300, 100});
  down({100, 100});
  // Item a covers x 60 to 140 and b 260 to 340, so x 200 lies on neither.
  move({200, 100});  // between the two
  EXPECT_FALSE(a->isSelected());
  EXPECT_FALSE(b->isSelected());
  up({200, 100});
  EXPECT_TRUE(fired.empty());

  down({100, 100});
  // The touch began on a, yet b fires: what counts is the item under the finger when it lifts, not
  // the one it started on.
  move({300, 110});
  EXPECT_FALSE(a->isSelected());
  EXPECT_TRUE(b->isSelected());
  up({300, 110});
  EXPECT_EQ(fired, std::vector<std::string>{"b"});
}

TEST_F(MenuTest, ACancelledTouchActivatesNothing) {
  Menu* menu = addMenu();
  MenuItemSprite* a = addItem(menu, "a", {100, 100});
  down({100, 100});
  // A cancel clears the selection and puts the menu back to Waiting as a lift does, but skips the
  // activation.
  input()->touchCancelled(0, {100, 100});
  EXPECT_TRUE(fired.empty());
  EXPECT_FALSE(a->isSelected());
  EXPECT_EQ(menu->getState(), Menu::State::Waiting);
}

TEST_F(MenuTest, DisabledHiddenOrOffStageItemsLetTheTouchThrough) {
  addListeningLayer("screen", 0);
  Menu* menu = addMenu();
  MenuItemSprite* disabled = addItem(menu, "disabled", {100, 100});
  disabled->setEnabled(false);
  MenuItemSprite* hidden = addItem(menu, "hidden", {300, 100});
  hidden->setVisible(false);

  tap({100, 100});
  tap({300, 100});
  // Now the item is visible and its menu is not: an item's own flag is not enough when its parent
  // is hidden.
  menu->setVisible(false);
  hidden->setVisible(true);
  tap({300, 100});
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(heard, (std::vector<std::string>{"screen:began", "screen:ended", "screen:began", "screen:ended",
                                             "screen:began", "screen:ended"}));
}

TEST_F(MenuTest, ADisabledItemShowsItsDisabledImage) {
  Menu* menu = addMenu();
  auto* item = MenuItemSprite::create(box(80, 40), box(80, 40), box(80, 40));
  menu->addChild(item);
  item->setEnabled(false);
  EXPECT_TRUE(item->getDisabledImage()->isVisible());
  EXPECT_FALSE(item->getNormalImage()->isVisible());
  item->setEnabled(true);
  EXPECT_TRUE(item->getNormalImage()->isVisible());
}

TEST_F(MenuTest, AToggleSwitchesBeforeItsCallback) {
  Menu* menu = addMenu();
  std::vector<unsigned> seen;
  MenuItem* off = MenuItemSprite::create(box(80, 40), box(80, 40));
  MenuItem* on = MenuItemSprite::create(box(80, 40), box(80, 40));
  // The null pointer ends the argument list. The callback notes the index it sees, so a first
  // entry of 1 shows that the switch came before the call.
  auto* toggle = MenuItemToggle::createWithCallback(
      [&](Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); }, off, on, nullptr);
  toggle->setPosition(200, 200);
  menu->addChild(toggle);
  ASSERT_EQ(toggle->getSelectedItem(), off);
  EXPECT_EQ(off->getParent(), toggle);

  tap({200, 200});
  EXPECT_EQ(seen, std::vector<unsigned>{1});
  EXPECT_EQ(toggle->getSelectedItem(), on);
  EXPECT_EQ(on->getParent(), toggle);
  // Just the selected item is a child of the toggle. The other is taken out but kept alive, since
  // the next tap brings it back.
  EXPECT_EQ(off->getParent(), nullptr);
  tap({200, 200});
  EXPECT_EQ(seen, (std::vector<unsigned>{1, 0}));
}

TEST_F(MenuTest, ALayerUnderASwallowingPopupHearsNothing) {
  addListeningLayer("screen", 0);
  // At z 2 the popup stands in front of the layer at 0 and hears the touch first; it swallows
  // without being told to.
  Menu* popup = addMenu(2);
  addItem(popup, "close", {100, 100});
  tap({100, 100});
  EXPECT_EQ(fired, std::vector<std::string>{"close"});
  EXPECT_TRUE(heard.empty());
}

TEST_F(MenuTest, ALayerUnderANonSwallowingMenuHearsTheTouchToo) {
  addListeningLayer("list", 0);
  Menu* menu = addMenu(2);
  menu->setSwallowTouches(false);
  addItem(menu, "cell", {100, 100});
  addListeningLayer("hint", 3);  // in front of the menu: hears first either way
  tap({100, 100});
  EXPECT_EQ(fired, std::vector<std::string>{"cell"});
  // Each phase runs from front to back, 3 before 0, and the menu at 2 fires without stopping the
  // touch.
  EXPECT_EQ(heard, (std::vector<std::string>{"hint:began", "list:began", "hint:ended", "list:ended"}));
}

TEST_F(MenuTest, AnItemThatClosesItsMenuSurvivesItsOwnCallback) {
  Menu* menu = addMenu();
  auto* item = MenuItemSprite::create(box(80, 40), box(80, 40), [&](Ref*) {
    // This drops the scene's hold on the menu, and with it the item, while the item is still
    // inside its own activation.
    menu->removeFromParent();
    fired.push_back("closed");
  });
  item->setPosition(100, 100);
  menu->addChild(item);
  tap({100, 100});
  frames(1);  // the pool lets go of the menu
  EXPECT_EQ(fired, std::vector<std::string>{"closed"});
}

TEST_F(MenuTest, AMenuTakenOffStageMidTouchAnswersAgainWhenBack) {
  Menu* menu = addMenu();
  MenuItemSprite* a = addItem(menu, "a", {100, 100});
  down({100, 100});
  // Removal gives up the scene's reference; this one keeps the menu alive until it is added again.
  RefPtr<Menu> keep(menu);
  menu->removeFromParentAndCleanup(false);
  up({100, 100});
  EXPECT_FALSE(a->isSelected());
  scene->addChild(menu);
  // The lift above came while the menu was off stage. Had the menu stayed in its tracking state,
  // this tap could be refused and fired would stay empty.
  tap({100, 100});
  EXPECT_EQ(fired, std::vector<std::string>{"a"});
}

// A menu for buttons in a scrolling list: lets the touch through to the list, does not fire
// after the finger travelled more than 15 points, and answers only inside a window node.
class ListMenu : public Menu {
 public:
  // Items ended by a null item.
  static ListMenu* create(MenuItem* item, ...) {
    va_list args;
    va_start(args, item);
    // Reads arguments until the null item; without that null at the end of the call the read would
    // run past the arguments.
    const std::vector<MenuItem*> items = itemsFromList(item, args);
    va_end(args);
    auto* menu = new ListMenu();
    if (!menu->initWithArray(items)) {
      // Not yet autoreleased, so a failed menu has to be deleted here.
      delete menu;
      return nullptr;
    }
    menu->autorelease();
    return menu;
  }
  bool initWithArray(const std::vector<MenuItem*>& items) override {
    if (!Menu::initWithArray(items)) return false;
    // Off, so that the list behind gets the same touch and can scroll while the finger is on a
    // button.
    setSwallowTouches(false);
    return true;
  }
  void setTouchLimit(Node* limit) { limit_ = limit; }

 protected:
  bool onTouchBegan(Touch* touch, Event* event) override {
    // Reset before any early return, so a long drag in the last touch does not block this one.
    moved_ = false;
    began_ = touch->getLocation();
    if (!canTrackTouch()) return false;
    if (limit_) {
      // The test is made in the window's own space, where its area starts at (0, 0). The bounding
      // box has its origin in the parent's space, so just its size is used.
      const Vec2 p = limit_->convertToNodeSpace(touch->getLocation());
      const Rect box = limit_->getBoundingBox();
      if (!Rect(0, 0, box.size.width, box.size.height).containsPoint(p)) return false;
    }
    MenuItem* item = getItemForTouch(touch);
    // Refusing here means no moved or ended call follows for this touch.
    if (!item) return false;
    state_ = State::TrackingTouch;
    selectItem(item);
    return true;
  }
  void onTouchMoved(Touch* touch, Event* event) override {
    const Vec2 d = touch->getLocation() - began_;
    // Each axis is measured alone and the limit itself is allowed: (15, 15) still clicks, (15.5,
    // 0) does not. The flag stays set even if the finger comes back.
    if (std::fabs(d.x) > 15 || std::fabs(d.y) > 15) moved_ = true;
    Menu::onTouchMoved(touch, event);
  }
  void onTouchEnded(Touch* touch, Event* event) override {
    if (state_ != State::TrackingTouch) return;
    // Set before the activation, so a callback finds the menu ready for a new touch.
    state_ = State::Waiting;
    // Null when the finger lifted off every item. The reference keeps the item alive if its
    // callback removes the menu.
    RefPtr<MenuItem> item = unselectItem();
    if (item && !moved_) item->activate();
  }

 private:
  // Not owned: the window must live as long as the menu can get touches. Null means no limit.
  Node* limit_ = nullptr;
  Vec2 began_;
  bool moved_ = false;
};

class ListMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    // Must run first, since the lines below add to the scene it prepares.
    MenuTest::SetUp();
    addListeningLayer("list", 0);
    window = box(200, 200);
    window->setPosition(0, 0);
    scene->addChild(window);
    menu = ListMenu::create(makeItem("in", {100, 100}), makeItem("out", {300, 100}), nullptr);
    menu->setPosition(0, 0);
    menu->setTouchLimit(window);
    scene->addChild(menu, 1);
  }
  Node* window = nullptr;
  ListMenu* menu = nullptr;
};

TEST_F(ListMenuTest, ItemsGivenAtCreationAreStackedInTheirOrder) {
  ASSERT_EQ(menu->getChildrenCount(), 2u);
  EXPECT_EQ(menu->getChildren()[0]->getLocalZOrder(), 0);
  EXPECT_EQ(menu->getChildren()[1]->getLocalZOrder(), 1);
  EXPECT_FALSE(menu->isSwallowTouches());
}

TEST_F(ListMenuTest, ADragOfFifteenPointsStillClicksButALongerOneDoesNot) {
  down({90, 95});
  // Exactly 15 on both axes, which the strict comparison lets through.
  move({105, 110});
  up({105, 110});
  EXPECT_EQ(fired, std::vector<std::string>{"in"});
  down({90, 95});
  // Still on the item, which reaches to x 140, so the distance alone prevents the click.
  move({105.5f, 95});
  up({105.5f, 95});
  EXPECT_EQ(fired, std::vector<std::string>{"in"});
  EXPECT_EQ(heard.size(), 4u);  // the list under the menu heard both touches
}

TEST_F(ListMenuTest, AButtonOutsideTheWindowIsRefusedWhileTheListStillHearsTheTouch) {
  tap({300, 100});
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(heard, (std::vector<std::string>{"list:began", "list:ended"}));
}

}  // namespace
