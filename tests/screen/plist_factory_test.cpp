// Nodes built from property-list entries: the element factory's own lists and the sections of
// a screen's layout list.
#include <gmock/gmock.h>

#include "ScreenFixture.h"
#include "engine/data/Plist.h"
#include "enginedata/TempDir.h"
#include "ui/FatherPlistData.h"
#include "ui/SpriteFromPlist.h"

using namespace engine;

namespace {

// Feeds property-list entries to the element factory and to a screen's layout data, then checks
// the nodes that come back: tags, draw order, positions, scales and taps. Entry builds one element
// as a dictionary whose values are text, numbers and points included, so their parsing is
// exercised too. Such entries go either straight to the factory inside a section, or into a layout
// that writeLayout saves to disk for TestLayoutData to load. Other tests read the packaged lists,
// so their expected numbers must follow that data when it changes.
Value Entry(std::initializer_list<std::pair<const char*, const char*>> keys) {
  Value e = Value::dict();
  for (auto [k, v] : keys) e.set(k, v);
  return e;
}

// A screen's layout data over a list written by the test.
class TestLayoutData : public CFatherPlistData {
 public:
  explicit TestLayoutData(const std::string& path) { initPlist(path); }
};

class PlistFactoryTest : public screen_testing::ScreenTest {
 protected:
  std::string writeLayout(const Value& layout) {
    // The name is fixed, so a test that needs two different layouts at once has to write the
    // second under another name.
    const std::string path = dir.file("layout.plist");
    // EXPECT and not ASSERT, because ASSERT macros need a function returning void. After a failed
    // write the path is still returned and the test goes on.
    EXPECT_TRUE(writePlistAtomic(path, layout));
    return path;
  }
  testing_support::TempDir dir;
};

TEST_F(PlistFactoryTest, AButtonEntryIsAOneItemMenuTagged1500AroundTheEntrysTag) {
  Value section = Value::dict();
  // The tag 7.9 is expected back as 7, cut and not rounded to 8. The point {0.5,0.5} on the 540 by
  // 960 screen is (270, 480).
  section.set("go", Entry({{"normal", "com_green_middle_bt.png"}, {"select", "com_pink_bt.png"},
                           {"pos", "{0.5,0.5}"}, {"tag", "7.9"}, {"order", "3"}, {"coor_tag", "1"}}));
  screen_testing::Screen* s = addScreen();
  CMineMenu* menu = CSpriteFromPlist::Instance()->GetButton(section, "go", s->ClickToOwner());
  EXPECT_EQ(menu->getTag(), CSpriteFromPlist::kButtonMenuTag);
  EXPECT_EQ(menu->getTag(), 1500);
  EXPECT_EQ(menu->getLocalZOrder(), 3);
  EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
  ASSERT_EQ(menu->getChildrenCount(), 1u);
  auto* item = dynamic_cast<MenuItemSprite*>(menu->getChildren()[0]);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getTag(), 7);
  // A button's point is a ratio whatever its coor_tag says.
  EXPECT_EQ(item->getPosition(), Vec2(270, 480));
  // The pressed picture grows here although it is a different frame from the normal one.
  EXPECT_FLOAT_EQ(item->getSelectedImage()->getScale(), 1.025f);
  // The menu comes back without a parent and hears no taps until it is added. The entry's order
  // travels on the menu itself.
  s->addChild(menu, menu->getLocalZOrder());

  tap({270, 480});
  // The owner receives the item's tag 7, not the 1500 of the menu around it.
  EXPECT_THAT(owner->tags, testing::ElementsAre(7));
  tap({270, 480});
  EXPECT_THAT(owner->tags, testing::ElementsAre(7, 7));
}

TEST_F(PlistFactoryTest, ThePackagedListsAreRead) {
  CSpriteFromPlist* f = CSpriteFromPlist::Instance();
  Sprite* brush = f->GetSprite("brush");  // com_rearrange.png at {0.276,0.673}, scale 0.9, order 3
  EXPECT_FLOAT_EQ(brush->getScale(), 0.9f);
  EXPECT_EQ(brush->getLocalZOrder(), 3);
  EXPECT_NEAR(brush->getPositionX(), 0.276f * 540, 0.01f);
  // The list counts y from the top and the scene from the bottom, so 0.673 becomes (1 - 0.673) *
  // 960 = 313.92.
  EXPECT_NEAR(brush->getPositionY(), (1 - 0.673f) * 960, 0.01f);
  Label* level = f->GetLabelFromPlist("level_label");
  EXPECT_EQ(level->getString(), "Level");
  EXPECT_EQ(f->GetFntLabelFromPlist("score_fnt")->getString(), "0");
  EXPECT_FLOAT_EQ(f->GetFntLabelFromPlist("score_fnt")->getScale(), 0.8f);
  const _NorButtonStr ok = f->GetNorButtonStr("ok");
  EXPECT_EQ(ok.title, "OK");
  EXPECT_FLOAT_EQ(ok.selScale, 0.95f);
  EXPECT_EQ(ok.tag, 1);
  CMineMenu* pause = f->GetButton("pause", nullptr);
  EXPECT_EQ(pause->getTag(), 1500);
  EXPECT_EQ(pause->getChildrenCount(), 1u);
}

TEST_F(PlistFactoryTest, AnAnimationEntryLoopsItsFrames) {
  // The sheet goes into the frame cache before the factory is asked for the animation. ASSERT ends
  // the test here if it cannot be loaded.
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI/ui_23_other.plist"));
  Sprite* glow = CSpriteFromPlist::Instance()->GetSpriteOfAnimate("lv_glow");  // lv_ef_1..14, 0.15 s
  scene->addChild(glow);
  EXPECT_EQ(glow->getPosition(), Vec2(270, 480));
  EXPECT_EQ(glow->getLocalZOrder(), 2);
  EXPECT_EQ(glow->getNumberOfRunningActions(), 1u);
  // At 60 frames a second 0.15 s is 9 frames, so one pass of 14 pictures takes 126. The 156 run
  // here end inside the second pass, where a one-shot animation would have no action left.
  frames(14 * 9 + 30);  // past one whole pass: it keeps going
  EXPECT_EQ(glow->getNumberOfRunningActions(), 1u);
}

TEST_F(PlistFactoryTest, TheTitledAndPictureButtonsGrowALittleLess) {
  CSpriteFromPlist* f = CSpriteFromPlist::Instance();
  CMineMenu* titled =
      f->AddBtMenu("com_pink_bt.png", "com_pink_bt.png", "Go", nullptr, {0.5f, 0.5f}, 25, 0.8f, 4, 2, 0);
  auto* item = static_cast<MenuItemSprite*>(titled->getChildByTag(4));
  EXPECT_FLOAT_EQ(item->getScale(), 0.8f);
  EXPECT_FLOAT_EQ(item->getSelectedImage()->getScale(), 1.01f);
  EXPECT_EQ(screen_testing::textUnder(item), "Go");
  CMineMenu* pic = f->AddBtMenuWithPic("com_green_big_bt.png", {270, 480}, 2, "tip_text_4.png", {99, 38}, 0.5f,
                                       nullptr, 5, 2, 1);
  auto* picItem = static_cast<MenuItemSprite*>(pic->getChildByTag(5));
  EXPECT_EQ(picItem->getPosition(), Vec2(270, 480));
  // Here the scale argument 2 sits in the pressed picture itself, 2 * 1.01 = 2.02. The titled
  // button above carries its 0.8 on the item and leaves the picture at 1.01.
  EXPECT_FLOAT_EQ(picItem->getSelectedImage()->getScale(), 2 * 1.01f);
  ASSERT_EQ(picItem->getNormalImage()->getChildrenCount(), 1u);
  EXPECT_FLOAT_EQ(picItem->getNormalImage()->getChildren()[0]->getScale(), 0.5f);
}

// Callers may use what a lookup returns without a null check. A missing button still gives a menu
// with the usual tag, just without items.
TEST_F(PlistFactoryTest, ANameTheListLacksGivesAnEmptyNodeOfItsKind) {
  CSpriteFromPlist* f = CSpriteFromPlist::Instance();
  EXPECT_NE(f->GetSprite("no such sprite"), nullptr);
  CMineMenu* menu = f->GetButton("no such button", nullptr);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getTag(), 1500);
  EXPECT_EQ(menu->getChildrenCount(), 0u);
  EXPECT_NE(f->GetLabelFromPlist("no such label"), nullptr);
  EXPECT_NE(f->GetCtrlButton("no such control"), nullptr);
  EXPECT_EQ(f->GetNorButtonStr("no such").title, "");
}

TEST_F(PlistFactoryTest, ALayoutListsPicturesStackByTheirOrderWhateverTheirNames) {
  Value pics = Value::dict();
  // By name a_top comes first, by order it comes second, so stacking by dictionary order would
  // fail the checks below. The two entries also cover both position flags: 0 makes the point a
  // ratio, 1 takes it as it stands.
  pics.set("a_top", Entry({{"image", "com_pink_bt.png"}, {"pos", "{0.5,0.5}"}, {"scale", "1"}, {"order", "1"},
                           {"coor_tag", "0"}}));
  pics.set("b_bottom", Entry({{"image", "com_green_middle_bt.png"}, {"pos", "{100,200}"}, {"scale", "0.5"},
                              {"order", "0"}, {"coor_tag", "1"}}));
  Value texts = Value::dict();
  texts.set("title", "Stamina");
  Value buttons = Value::dict();
  buttons.set("close", Entry({{"normal", "com_close_blue.png"}, {"select", "com_close_blue.png"},
                              {"pos", "{0.9,0.1}"}, {"tag", "5"}, {"order", "4"}}));
  Value layout = Value::dict();
  layout.set("base_pic", pics);
  layout.set("text", texts);
  layout.set("base_bt", buttons);
  TestLayoutData data(writeLayout(layout));

  Node* screen = Node::create();
  data.AddPicToUI(screen);
  const auto& sorted = screen->getSortedChildren();
  ASSERT_EQ(sorted.size(), 2u);
  EXPECT_EQ(sorted[0]->getLocalZOrder(), 0);  // drawn first, below
  EXPECT_EQ(sorted[0]->getPosition(), Vec2(100, 200));
  EXPECT_FLOAT_EQ(sorted[0]->getScale(), 0.5f);
  EXPECT_EQ(sorted[1]->getLocalZOrder(), 1);
  EXPECT_EQ(sorted[1]->getPosition(), Vec2(270, 480));

  // Starts with a value of its own, so a GetText that left its output untouched would be noticed.
  std::string text = "stale";
  data.GetText("title", text);
  EXPECT_EQ(text, "Stamina");
  data.GetText("no such text", text);
  EXPECT_EQ(text, "");

  CMineMenu* close = data.GetButton("close", nullptr);
  EXPECT_EQ(close->getTag(), 1500);
  EXPECT_EQ(close->getLocalZOrder(), 4);
  EXPECT_EQ(close->getChildByTag(5)->getTag(), 5);
  // Sections the list lacks: nothing to add, and empty nodes to ask for.
  EXPECT_NE(data.GetSprite("x"), nullptr);
  EXPECT_NE(data.GetLabelFromPlist("x"), nullptr);
}

TEST_F(PlistFactoryTest, ALayoutWithoutPicturesAddsNone) {
  Value layout = Value::dict();
  layout.set("text", Value::dict());
  TestLayoutData data(writeLayout(layout));
  Node* screen = Node::create();
  data.AddPicToUI(screen);
  EXPECT_EQ(screen->getChildrenCount(), 0u);
  // This file was never written: a list that cannot be read behaves like one without pictures.
  TestLayoutData missing(dir.file("missing.plist"));
  missing.AddPicToUI(screen);
  EXPECT_EQ(screen->getChildrenCount(), 0u);
}

TEST_F(PlistFactoryTest, TheSameListReadTwiceGivesTheSameTexts) {
  // Two layout-data classes may share one list (stamina and the treasure leaderboard do).
  TestLayoutData power("plist/power.plist"), rank("plist/power.plist");
  for (const auto& [key, value] : power.GetLayout()["text"].items()) {
    std::string a, b;
    power.GetText(key, a);
    rank.GetText(key, b);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, value.asString());
  }
  // With an empty section the loop above would check nothing and still pass.
  EXPECT_GT(power.GetLayout()["text"].size(), 0u);
}

}  // namespace
