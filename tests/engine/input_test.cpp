// Touch routing: front-most first, claims, swallowing switched at run time; the back key.
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "support/Headless.h"

using namespace engine;

namespace {

// Sends made-up touches and keys through the dispatcher and checks which listeners hear them and
// in what order. The listeners set up by `addLayer` append to `heard` as they are called, so one
// comparison covers both who was reached and the order. `tap` plays a whole began, moved, ended
// sequence, and a test that taps again clears `heard` first where it checks the next tap by
// itself. `layers` keeps the layers in the order they were added, so a test can pause or remove
// one by its index.
class InputTest : public testing_support::HeadlessTest {
 protected:
  // A full-screen layer at z whose listener claims when `claim` and records what it hears.
  EventListenerTouchOneByOne* addLayer(const std::string& name, int z, bool claim, bool swallow) {
    Layer* l = Layer::create();
    scene->addChild(l, z);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    // Name and claim are captured by value: the listener is called after addLayer has returned,
    // when a string built for the argument is already gone.
    listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
      heard.push_back(name + ":began");
      return claim;
    };
    listener->onTouchMoved = [this, name](Touch*, Event*) { heard.push_back(name + ":moved"); };
    listener->onTouchEnded = [this, name](Touch*, Event*) { heard.push_back(name + ":ended"); };
    // Tying the listener to the layer makes its turn follow the layer's place in the scene, and
    // silences it when the layer is paused or off stage.
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, l);
    layers.push_back(l);
    return listener;
  }
  void tap() {
    input()->touchBegan(0, {100, 100});
    input()->touchMoved(0, {101, 100});
    input()->touchEnded(0, {101, 100});
  }
  std::vector<std::string> heard;
  std::vector<Layer*> layers;
};

TEST_F(InputTest, SwallowingPopupHidesTheTouchFromTheScreenBehind) {
  addLayer("screen", 1, true, false);
  addLayer("popup", 2, true, true);
  tap();
  // The popup at z 2 is asked first. Its claim together with swallowing ends the search, so the
  // screen does not even hear began.
  EXPECT_EQ(heard, (std::vector<std::string>{"popup:began", "popup:moved", "popup:ended"}));
}

TEST_F(InputTest, NonSwallowingClaimLetsTheTouchThroughAndBothHearTheRest) {
  addLayer("screen", 1, true, false);
  addLayer("menu", 2, true, false);
  tap();
  EXPECT_EQ(heard, (std::vector<std::string>{"menu:began", "screen:began", "menu:moved", "screen:moved", "menu:ended",
                                             "screen:ended"}));
}

TEST_F(InputTest, RefusedBeganHearsNothingMore) {
  addLayer("screen", 1, true, true);
  // Swallowing is on here but the listener refuses, and a refused touch is not swallowed: the
  // screen behind still gets it.
  addLayer("label", 2, false, true);
  tap();
  EXPECT_EQ(heard, (std::vector<std::string>{"label:began", "screen:began", "screen:moved", "screen:ended"}));
}

TEST_F(InputTest, SameZUsesArrivalOrderAndSwallowingCanChangeAtRunTime) {
  addLayer("first", 1, true, false);
  auto* second = addLayer("second", 1, true, true);
  tap();
  // With equal z the layer added later is in front.
  EXPECT_EQ(heard.front(), "second:began");
  // Three entries are the began, moved and ended of "second" alone; once swallowing is off, both
  // layers hear all three and the count is six.
  EXPECT_EQ(heard.size(), 3u);
  heard.clear();
  second->setSwallowTouches(false);
  tap();
  EXPECT_EQ(heard.size(), 6u);
}

TEST_F(InputTest, ChildrenAreInFrontOfTheirParentAndNegativeZBehindIt) {
  Layer* parent = Layer::create();
  scene->addChild(parent);
  Node* back = Node::create();
  Node* front = Node::create();
  parent->addChild(back, -1);
  parent->addChild(front, 0);
  for (auto [node, name] : {std::pair<Node*, std::string>{parent, "parent"}, {back, "back"}, {front, "front"}}) {
    auto* l = EventListenerTouchOneByOne::create();
    // The copy `name = name` gives the lambda a string of its own, as the loop's binding ends with
    // each pass. Returning false lets the touch go on to the next node, so one tap lists all
    // three.
    l->onTouchBegan = [this, name = name](Touch*, Event*) {
      heard.push_back(name);
      return false;
    };
    input()->addEventListenerWithSceneGraphPriority(l, node);
  }
  tap();
  EXPECT_EQ(heard, (std::vector<std::string>{"front", "parent", "back"}));
}

TEST_F(InputTest, NodesOffStageOrPausedHearNothingAndRemovalInsideBeganIsSafe) {
  auto* popup = addLayer("popup", 2, true, true);
  addLayer("screen", 1, true, false);
  // A paused layer's listener is skipped altogether, so its swallowing does not hide the touch
  // from the screen.
  layers[0]->pause();
  tap();
  EXPECT_EQ(heard.front(), "screen:began");
  layers[0]->resume();
  heard.clear();
  // This replaces the recording callback, so `heard` stays empty unless the popup's moved or
  // ended, or the screen, is reached. `layers` holds plain pointers, so nothing may use layers[0]
  // once the layer is removed.
  popup->onTouchBegan = [this](Touch*, Event*) {
    layers[0]->removeFromParent();  // the popup closes itself on the touch
    return true;
  };
  tap();
  EXPECT_EQ(heard.size(), 0u);  // claimed and swallowed, then gone: its end is not heard
  heard.clear();
  tap();
  EXPECT_EQ(heard.front(), "screen:began");
}

TEST_F(InputTest, TouchLocationsAndDelta) {
  Layer* l = Layer::create();
  scene->addChild(l);
  Vec2 start, delta;
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [](Touch*, Event*) { return true; };
  // Both values are overwritten on each move, so the checks see the second one: the start is still
  // (10, 20), while the delta is measured from the previous point, (25 - 15, 18 - 18) = (10, 0).
  listener->onTouchMoved = [&](Touch* t, Event*) {
    start = t->getStartLocation();
    delta = t->getDelta();
  };
  input()->addEventListenerWithSceneGraphPriority(listener, l);
  input()->touchBegan(0, {10, 20});
  input()->touchMoved(0, {15, 18});
  input()->touchMoved(0, {25, 18});
  input()->touchEnded(0, {25, 18});
  EXPECT_EQ(start, Vec2(10, 20));
  EXPECT_EQ(delta, Vec2(10, 0));
}

TEST_F(InputTest, BackKeyReachesKeyboardListenersOnStage) {
  Layer* l = Layer::create();
  scene->addChild(l);
  int released = 0;
  auto* k = EventListenerKeyboard::create();
  k->onKeyReleased = [&](KeyCode key, Event*) { released += key == KeyCode::Back; };
  input()->addEventListenerWithSceneGraphPriority(k, l);
  input()->keyPressed(KeyCode::Back);
  input()->keyReleased(KeyCode::Back);
  // Off stage the listener no longer hears keys, so the second release leaves the count at 1.
  l->removeFromParent();
  input()->keyReleased(KeyCode::Back);
  EXPECT_EQ(released, 1);
}

}  // namespace
