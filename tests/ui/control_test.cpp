// Control buttons and switches: the control events of a finger's path, sizes and looks per
// state, and the switch's tap and drag.
#include "UiFixture.h"
#include "engine/automation/Dump.h"
#include "engine/render/Label.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ControlSwitch.h"
#include "engine/ui/NodeText.h"

using namespace engine;

namespace {

using E = ControlEvent;

// Collects every touch event of one button in order, so that a test can compare a finger's whole
// path with a list.
class ControlButtonTest : public ui_testing::UiTest {
 protected:
  // A 100 x 40 button centred at (200, 200): x 150 to 250, y 180 to 220.
  ControlButton* addButton() {
    // Added at z 1, above the layer at 0 that one of the tests puts behind the button.
    ControlButton* b = ControlButton::create(box(100, 40));
    b->setPosition(200, 200);
    scene->addChild(b, 1);
    b->addHandler(E::AllTouchEvents, [this](Ref*, ControlEvent e) { events.push_back(e); });
    return b;
  }
  std::vector<ControlEvent> events;
};

TEST_F(ControlButtonTest, ATapReportsTouchDownThenUpInsideOnly) {
  ControlButton* b = addButton();
  down({200, 200});
  EXPECT_TRUE(b->isHighlighted());
  EXPECT_TRUE(b->isPushed());
  up({200, 200});
  EXPECT_EQ(events, (std::vector<ControlEvent>{E::TouchDown, E::TouchUpInside}));
  EXPECT_FALSE(b->isHighlighted());
}

TEST_F(ControlButtonTest, ADragAwayReportsExitThenUpOutside) {
  addButton();
  // The right edge is at x = 250. 210 is still inside (DragInside), 300 has just left (DragExit),
  // 320 was outside already (DragOutside), and the lift there counts as outside.
  runScript("down 200 200\nmove 210 200\nmove 300 200\nmove 320 200\nup 320 200\n");
  EXPECT_EQ(events, (std::vector<ControlEvent>{E::TouchDown, E::DragInside, E::DragExit, E::DragOutside,
                                               E::TouchUpOutside}));
}

TEST_F(ControlButtonTest, ComingBackOntoTheButtonReportsEnterAndItStillFires) {
  ControlButton* b = addButton();
  down({200, 200});
  move({300, 200});
  EXPECT_FALSE(b->isHighlighted());
  // Crossing back is reported as DragEnter and not as DragInside. What decides the final event is
  // where the finger is lifted, not that it had left in between.
  move({210, 205});
  EXPECT_TRUE(b->isHighlighted());
  up({210, 205});
  EXPECT_EQ(events, (std::vector<ControlEvent>{E::TouchDown, E::DragExit, E::DragEnter, E::TouchUpInside}));
}

TEST_F(ControlButtonTest, ACancelledTouchReportsCancel) {
  addButton();
  down({200, 200});
  input()->touchCancelled(0, {200, 200});
  EXPECT_EQ(events, (std::vector<ControlEvent>{E::TouchDown, E::TouchCancel}));
}

TEST_F(ControlButtonTest, ADisabledOrHiddenButtonLetsTheTouchThrough) {
  int behind = 0;
  Layer* layer = Layer::create();
  scene->addChild(layer, 0);
  auto* l = EventListenerTouchOneByOne::create();
  // Counts the touch and returns true in one expression, as the counter is above 0 after the
  // increment. The layer therefore claims every touch that gets past the button.
  l->onTouchBegan = [&](Touch*, Event*) { return ++behind > 0; };
  input()->addEventListenerWithSceneGraphPriority(l, layer);

  ControlButton* b = addButton();
  b->setEnabled(false);
  tap({200, 200});
  b->setEnabled(true);
  b->setVisible(false);
  tap({200, 200});
  b->setVisible(true);
  tap({200, 200});  // the button swallows this one
  // The disabled and the hidden button each let one tap through; the third tap reached the button
  // alone.
  EXPECT_EQ(behind, 2);
  EXPECT_EQ(events, (std::vector<ControlEvent>{E::TouchDown, E::TouchUpInside}));
}

// A screen that listens to each event with a member function of its own.
struct Screen {
  void down(Ref*, ControlEvent) { heard += "d"; }
  void upInside(Ref* sender, ControlEvent) {
    heard += "u";
    // The button leaves the scene while it is still sending this very event, so it must stay alive
    // until the sending is over.
    static_cast<Node*>(sender)->removeFromParent();  // a close button
  }
  std::string heard;
};

// Each member function is registered for one event, so "du" means that each was heard once and in
// order, without the other's event.
TEST_F(ControlButtonTest, MemberHandlersHearTheirOwnEventsAndMayRemoveTheButton) {
  Screen screen;
  ControlButton* b = ControlButton::create(box(100, 40));
  b->setPosition(200, 200);
  scene->addChild(b);
  b->addTargetWithActionForControlEvents(&screen, &Screen::down, E::TouchDown);
  b->addTargetWithActionForControlEvents(&screen, &Screen::upInside, E::TouchUpInside);
  tap({200, 200});
  frames(1);
  EXPECT_EQ(screen.heard, "du");
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ControlButtonTest, RemovedHandlersHearNothing) {
  ControlButton* b = addButton();
  int ups = 0;
  // The two events are joined in one mask under a single id, and that id removes the handler from
  // both.
  const int id = b->addHandler(E::TouchUpInside | E::TouchUpOutside, [&](Ref*, ControlEvent) { ++ups; });
  tap({200, 200});
  b->removeHandler(id);
  // Takes TouchDown away from the fixture's recorder, which was added for all touch events and
  // keeps the others. The second tap therefore adds only a TouchUpInside.
  b->removeHandlersForEvents(E::TouchDown);
  tap({200, 200});
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(events, (std::vector<ControlEvent>{E::TouchDown, E::TouchUpInside, E::TouchUpInside}));
}

TEST_F(ControlButtonTest, TheBackgroundFitsTheTitleOrThePreferredSize) {
  Node* title = box(50, 20);
  Node* bg = box(10, 10);
  ControlButton* b = ControlButton::create(title, bg);
  // Without a preferred size the background is the title plus the margin on both sides, which is
  // why each margin counts twice.
  EXPECT_EQ(bg->getContentSize(), Size(50 + 2 * ControlButton::kMarginHorizontal, 20 + 2 * ControlButton::kMarginVertical));
  b->setPreferredSize({100, 40});
  EXPECT_EQ(bg->getContentSize(), Size(100, 40));
  EXPECT_EQ(b->getContentSize(), Size(100, 40));
  // The title sits in the middle of the 100 x 40 button.
  EXPECT_EQ(title->getPosition(), Vec2(50, 20));
  // Turning the adjustment off does not stop a preferred size from being applied to the background
  // and the button.
  b->setAdjustBackgroundImage(false);
  b->setPreferredSize({80, 30});
  EXPECT_EQ(bg->getContentSize(), Size(80, 30));
  EXPECT_EQ(b->getContentSize(), Size(80, 30));

  Node* scaled = box(120, 60);
  // The button takes the size as shown, scale included: 120 x 60 at 0.5 is 60 x 30.
  scaled->setScale(0.5f);
  EXPECT_EQ(ControlButton::create(scaled)->getContentSize(), Size(60, 30));
}

TEST_F(ControlButtonTest, EachStateShowsItsOwnBackgroundAndTitleColour) {
  Node* normal = box(100, 40);
  Node* pressed = box(100, 40);
  // Scaled so that the change of state can be seen in the button's size too: 100 x 40 at 0.9 is 90
  // x 36.
  pressed->setScale(0.9f);
  ControlButton* b = ControlButton::create(box(40, 20), normal);
  b->setBackgroundSpriteForState(pressed, ControlState::Highlighted);
  b->setTitleColorForState(Color3B::RED, ControlState::Normal);
  b->setTitleColorForState(Color3B::WHITE, ControlState::Highlighted);
  b->setPreferredSize({100, 40});
  b->setPosition(200, 200);
  scene->addChild(b);

  EXPECT_TRUE(normal->isVisible());
  EXPECT_FALSE(pressed->isVisible());
  EXPECT_EQ(b->getTitleLabel()->getColor(), Color3B::RED);
  down({200, 200});
  EXPECT_FALSE(normal->isVisible());
  EXPECT_TRUE(pressed->isVisible());
  EXPECT_EQ(b->getBackgroundSprite(), pressed);
  EXPECT_EQ(b->getTitleLabel()->getColor(), Color3B::WHITE);
  EXPECT_EQ(b->getContentSize(), Size(90, 36));
  up({200, 200});
  EXPECT_TRUE(normal->isVisible());
  EXPECT_EQ(b->getTitleLabel()->getColor(), Color3B::RED);
}

TEST_F(ControlButtonTest, TheTitleTextChangesWithTheStateAndTheButtonFitsIt) {
  ControlButton* b = ControlButton::create(createTextNode("OK", "", 20), box(10, 10));
  // No text is set for the normal state; after the lift the button must go back to the "OK" it was
  // created with.
  b->setTitleForState("Wait...", ControlState::Highlighted);
  b->setPosition(200, 200);
  scene->addChild(b);
  // The getter returns a plain node, so the cast also checks that the title really is a label.
  auto* title = dynamic_cast<Label*>(b->getTitleLabel());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), "OK");
  const float narrow = b->getContentSize().width;
  EXPECT_EQ(narrow, title->getContentSize().width + 2 * ControlButton::kMarginHorizontal);
  down({200, 200});
  EXPECT_EQ(title->getString(), "Wait...");
  EXPECT_GT(b->getContentSize().width, narrow);
  // The dump has to show the text of the current state, not the one from creation.
  EXPECT_EQ(dumpNode(b)["title"], "Wait...");
  up({200, 200});
  EXPECT_EQ(title->getString(), "OK");
}

class ControlSwitchTest : public ui_testing::UiTest {
 protected:
  // A 100 x 40 switch centred at (200, 200), thumb 40 wide: the track travels 60 points.
  void SetUp() override {
    UiTest::SetUp();
    sw = ControlSwitch::create(box(100, 40), box(100, 40), box(100, 40), box(40, 40), box(30, 20), box(30, 20));
    sw->setPosition(200, 200);
    scene->addChild(sw);
    // Notes the value as it stands when the event is sent, so the list also shows that the switch
    // has changed before it tells its listeners.
    sw->addHandler(E::ValueChanged, [this](Ref* s, ControlEvent) { values.push_back(static_cast<ControlSwitch*>(s)->isOn()); });
  }
  // The thumb slides over several frames; its final place can be checked only once they have
  // passed.
  void settle() { frames(30); }
  ControlSwitch* sw = nullptr;
  std::vector<bool> values;
};

TEST_F(ControlSwitchTest, ATapFlipsTheSwitchAndTheThumbSlidesOver) {
  ASSERT_TRUE(sw->isOn());
  // The thumb is placed by its centre: 100 - 20 = 80 when on, 20 when off. The slider position
  // counts the same way from 0 down to -60.
  EXPECT_EQ(sw->getThumbSprite()->getPosition(), Vec2(80, 20));
  runScript("tap 200 200\n");
  EXPECT_FALSE(sw->isOn());
  // Checked before settling: the value and its event come with the tap and do not wait for the
  // slide to end.
  EXPECT_EQ(values, std::vector<bool>{false});
  settle();
  EXPECT_EQ(sw->getSliderPosition(), -60);
  EXPECT_EQ(sw->getThumbSprite()->getPosition(), Vec2(20, 20));
  tap({200, 200});
  EXPECT_EQ(values, (std::vector<bool>{false, true}));
}

TEST_F(ControlSwitchTest, ADragTakesTheSideTheThumbIsLetGoOn) {
  // The halfway point is at -30. Moving 40 to the left passes it, so the switch goes off and the
  // thumb travels on to -60.
  runScript("drag 220 200 180 200 0.2\nwait 30f\n");  // 40 of 60 points towards off
  EXPECT_FALSE(sw->isOn());
  EXPECT_EQ(sw->getSliderPosition(), -60);
  // From -60 a move of 20 reaches -40, still on the off side, so the thumb slides back. No event
  // is sent for it, as the value did not change.
  runScript("drag 180 200 200 200 0.2\nwait 30f\n");  // 20 back: not past half
  EXPECT_FALSE(sw->isOn());
  EXPECT_EQ(sw->getSliderPosition(), -60);
  EXPECT_EQ(values, std::vector<bool>{false});
}

TEST_F(ControlSwitchTest, SettingTheSameValueReportsNothing) {
  sw->setOn(true);
  EXPECT_TRUE(values.empty());
  sw->setOn(false);
  EXPECT_EQ(values, std::vector<bool>{false});
  // No frames have run since the call, so setOn puts the thumb in place at once.
  EXPECT_EQ(sw->getSliderPosition(), -60);
}

TEST_F(ControlSwitchTest, ASwitchFromTheGamesImageFilesTakesTheMasksSize) {
  ControlSwitch* files = ControlSwitch::create("pic/switch-mask.png", "pic/switch-on.png", "pic/switch-off.png",
                                               "pic/switch-thumb.png");
  ASSERT_NE(files, nullptr);
  EXPECT_EQ(files->getContentSize(), Size(120, 46));
  // The track is the mask's width less the thumb's, 120 - 46 = 74, and off lies at its negative
  // end.
  EXPECT_EQ(files->getOffPosition(), -(120 - 46));
  // One missing picture is enough to get no switch at all, so callers have to check for null.
  EXPECT_EQ(ControlSwitch::create("pic/switch-mask.png", "pic/no-such.png", "pic/switch-off.png", "pic/switch-thumb.png"),
            nullptr);
}

TEST_F(ControlSwitchTest, ADisabledSwitchIgnoresTaps) {
  sw->setEnabled(false);
  tap({200, 200});
  EXPECT_TRUE(sw->isOn());
  EXPECT_TRUE(values.empty());
  // Half of 255, rounded up: the switch is drawn dimmed while it is disabled.
  EXPECT_EQ(sw->getOpacity(), 128);
}

}  // namespace
