// The level road: where the table opens, how its offsets are kept, what each level button,
// star and box shows and reports, where the portrait stands, and the portrait's walk to the
// next level after "next", with what it opens at the end.
#include <gmock/gmock.h>

#include "LobbyFixture.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/RoadData.h"
#include "data/SingleData.h"
#include "engine/ui/MenuItem.h"

using engine::Node;
using engine::Vec2;
using lobby_testing::LobbyTest;
using lobby_testing::SpritesShowing;
using testing::ElementsAre;

namespace {

// Fixture for the road tests. The hub's two openings are replaced by recorders, so a test can tell
// which one the portrait's walk ended in, and the helpers look up buttons, stars and the portrait
// in the live node tree instead of keeping pointers that go stale when a cell is rebuilt.
class RoadTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // Read from the same CRoadData the road uses, so expected offsets and positions follow the
    // level tables rather than copied numbers.
    tables = RoadTables::Read(*CRoadData::Instance());
    CSingleData::Instance()->SetPower(30);
    GetLobbyLinks().hub.AddEntry = [this] { ++entries; };
    GetLobbyLinks().hub.OpenTreasureBox = [this](int lv) { boxes.push_back(lv); };
  }
  // The road as the hub rebuilds it after a level: `passed` levels behind the player, the
  // next-level flag as given.
  CSliderRoad* BackFromLevel(int passed, bool nextLv, float savedOffset = 0) {
    // All four values have to be stored before AddRoad, because the road picks its opening offset
    // and starts the walk while it is being added. Scene value 1 stands for coming back from play;
    // savedOffset matters only for a replay or once every level is passed.
    CSingleData::Instance()->SetLevel(passed);
    CMatchData::Instance()->SetSceneToScene(1);
    CRoadData::Instance()->SetClickNextLv(nextLv);
    CRoadData::Instance()->SetRoadOffset(savedOffset);
    return AddRoad();
  }
  // The offset is 0 at the bottom of the road and grows more negative the higher the view goes.
  static float Offset(CSliderRoad* road) { return road->getTableMatchArea()->getContentOffset().y; }
  // The button of a level, or null while its cell is not built.
  static engine::MenuItem* Button(CSliderRoad* road, int lv) {
    // Boxes and levels are both menu items told apart by tag, so this finds a box as well when
    // given its tag.
    std::vector<const Node*> found;
    lobby_testing::Collect(road->getTableMatchArea(), [lv](const Node* n) {
      return dynamic_cast<const engine::MenuItem*>(n) && n->getTag() == lv;
    }, found);
    return found.empty() ? nullptr : const_cast<engine::MenuItem*>(static_cast<const engine::MenuItem*>(found[0]));
  }
  // A button that is not built gives an empty string, since the cast of null stays null.
  static std::string ButtonPicture(CSliderRoad* road, int lv) {
    auto* item = dynamic_cast<engine::MenuItemSprite*>(Button(road, lv));
    return item ? screen_testing::frameOf(item->getNormalImage()) : "";
  }
  // The stars drawn over a level's button, left to right.
  static std::vector<std::string> Stars(CSliderRoad* road, int lv) {
    // Needs the level's cell to be built, as the button is used unchecked. The stars hang beside
    // the menu, not under the button, so they are recognised by sharing the button's exact
    // position and having three children; a menu that happens to match is ruled out by type.
    const Vec2 at = Button(road, lv)->getPosition();
    std::vector<std::string> out;
    for (const Node* n : Button(road, lv)->getParent()->getParent()->getChildren())
      if (n->getPosition() == at && n->getChildrenCount() == 3 && !dynamic_cast<const engine::Menu*>(n))
        for (const Node* star : n->getChildren()) out.push_back(screen_testing::frameOf(star));
    return out;
  }
  // Where the portrait stands in its cell, bobbing aside (at most 5 points up or down).
  void ExpectPortraitAt(CSliderRoad* road, int cell, Vec2 ratio) {
    // The parent is checked before the position because positions are local to a cell: the same
    // numbers in another cell would be another place on the road. The 5.5 allowed in y is the 5
    // points of bobbing plus half a point of rounding.
    engine::Sprite* portrait = road->getSpritePortrait();
    ASSERT_NE(portrait, nullptr);
    ASSERT_EQ(portrait->getParent(), road->GetCellFromIdx(cell));
    const Vec2 want = CSliderRoad::CellPoint(ratio);
    EXPECT_NEAR(portrait->getPosition().x, want.x, 0.5f);
    EXPECT_NEAR(portrait->getPosition().y, want.y, 5.5f);
  }
  // The position is a ratio of the cell with y counted from the top, so subtracting from y means
  // higher up. The level must exist in the tables.
  Vec2 PointOf(int lv) const { return tables.Level(lv)->pos; }

  RoadTables tables;
  int entries = 0;
  std::vector<int> boxes;
};

// ---- Offsets

TEST_F(RoadTest, WhereTheTableOpens) {
  // The saved offset is always passed as -777, so getting -777 back shows that it was chosen. With
  // 9 levels passed, the first hub opens at level 10, and the next-level flag turns that into
  // level 9. With 51 passed there is no next level, so the flag no longer counts.
  struct Case {
    const char* name;
    int passed;
    bool nextLv, fromPlay;
    float want;
  } cases[] = {
      {"nothing passed", 0, false, false, 0},
      {"first hub: the next level", 9, false, false, tables.LvPos(10)},
      {"first hub with the flag: the level passed", 9, true, false, tables.LvPos(9)},
      {"back from a replay: where the player left", 9, false, true, -777},
      {"back through next: the level passed", 9, true, true, tables.LvPos(9)},
      {"all passed, first hub", 51, false, false, tables.LvPos(51)},
      {"all passed, back from play", 51, true, true, -777},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CSliderRoad::GetStartOffset(tables, c.passed, c.nextLv, c.fromPlay, -777), c.want) << c.name;
}

// The table clamps to the range from -2985 to 0, while the stored offset takes the raw value. The
// lower end is five cell heights of 597, which brings cell 5, the one with level 51, into view.
TEST_F(RoadTest, OffsetsStayOnTheRoadWhileTheSavedOneKeepsWhatCame) {
  CSliderRoad* road = AddRoad();
  road->getTableMatchArea()->setContentOffset({0, 50});
  EXPECT_FLOAT_EQ(Offset(road), 0);
  EXPECT_FLOAT_EQ(CRoadData::Instance()->GetRoadOffset(), 50);
  road->getTableMatchArea()->setContentOffset({0, -3100});
  EXPECT_FLOAT_EQ(Offset(road), -2985);
  EXPECT_FLOAT_EQ(CRoadData::Instance()->GetRoadOffset(), -3100);
  road->getTableMatchArea()->setContentOffset({0, -1200});
  EXPECT_FLOAT_EQ(Offset(road), -1200);
  EXPECT_FLOAT_EQ(CRoadData::Instance()->GetRoadOffset(), -1200);
}

TEST_F(RoadTest, ANewPlayerStartsAtTheBottomWithThePortraitOnLevelOne) {
  CSliderRoad* road = AddRoad();
  EXPECT_FLOAT_EQ(Offset(road), 0);
  EXPECT_FALSE(road->IsWalking());
  ExpectPortraitAt(road, 0, CSliderRoad::RestingPlace(PointOf(1)));
  EXPECT_THAT(SpritesShowing(road->GetCellFromIdx(0), "lv_ef_1.png"), testing::SizeIs(1)) << "the next level glows";
  EXPECT_EQ(ButtonPicture(road, 1), "slider_bt_blue.png");
  EXPECT_EQ(ButtonPicture(road, 2), "slider_bt_gray.png");
  EXPECT_EQ(g_pSliderRoad, road);
  EXPECT_THAT(lobby_testing::MissingPictures(), ElementsAre());
}

// The stored star value is one more than the stars lit: "4" lights three, "3" two and "1" none.
// Level 4 counts as passed but its entry is not marked finished, so its button stays grey: the
// colour follows the entry, not the level count.
TEST_F(RoadTest, FinishedLevelsShowTheirStars) {
  CRoadData* road = CRoadData::Instance();
  road->SaveLvStarData("1", "1", "4");
  road->SaveLvStarData("2", "1", "1");
  road->SaveLvStarData("3", "1", "3");
  road->SaveLvStarData("4", "", "2");  // an entry that is not finished
  CSingleData::Instance()->SetLevel(4);
  CSliderRoad* r = AddRoad();
  // Scrolls to the bottom so that cell 0, which holds all the levels looked at here, is sure to be
  // built.
  r->getTableMatchArea()->setContentOffset({0, 0});
  const std::string lit = "slider_start_light.png", grey = "slider_star_gray.png";
  EXPECT_THAT(Stars(r, 1), ElementsAre(lit, lit, lit));
  EXPECT_THAT(Stars(r, 2), ElementsAre(grey, grey, grey));
  EXPECT_THAT(Stars(r, 3), ElementsAre(lit, lit, grey));
  EXPECT_THAT(Stars(r, 5), ElementsAre()) << "never finished: no stars";
  EXPECT_EQ(ButtonPicture(r, 1), "slider_bt_blue.png");
  EXPECT_EQ(ButtonPicture(r, 4), "slider_bt_gray.png");
  EXPECT_EQ(ButtonPicture(r, 5), "slider_bt_blue.png") << "the next level";
  EXPECT_EQ(ButtonPicture(r, 6), "slider_bt_gray.png");
}

// ---- Clicks

TEST_F(RoadTest, LevelsPlusAndBoxesReportTheirTags) {
  // Level 3 is still out of reach for a new player, yet its tap is reported too: the road passes
  // on the tag and leaves the decision to its owner.
  CSliderRoad* road = AddRoad();
  seconds(0.1);
  tap(screen_testing::centreOf(Button(road, 1)));
  tap(screen_testing::centreOf(Button(road, 3)));
  tap(road->PointFromCoorTag({0.356f, 0.147f}, 0));
  tap(screen_testing::centreOf(Button(road, CSliderRoad::kTagFirstBox)));
  EXPECT_THAT(owner->tags, ElementsAre(1, 3, CSliderRoad::kTagPlus, CSliderRoad::kTagFirstBox));
}

// The press lands where a plain tap does click in the test above, so the two moves of 10 points
// are what must cancel it.
TEST_F(RoadTest, ADraggedButtonDoesNotClick) {
  CSliderRoad* road = AddRoad();
  const Vec2 at = screen_testing::centreOf(Button(road, 1));
  down(at);
  move(at + Vec2(0, 10));
  move(at + Vec2(0, 20));
  up(at + Vec2(0, 20));
  EXPECT_THAT(owner->tags, ElementsAre());
}

TEST_F(RoadTest, AButtonUnderTheFrameOutsideTheTableCannotBeClicked) {
  CSliderRoad* road = AddRoad();
  road->getTableMatchArea()->setContentOffset({0, -100});
  engine::MenuItem* hidden = Button(road, 11);  // built with its cell, but above the view
  ASSERT_NE(hidden, nullptr);
  const engine::Rect view = road->getTableMatchArea()->getBoundingBoxInScene();
  // Without this check the test could pass with the button in plain view. The tap on level 10
  // afterwards shows that touches do still arrive at this offset.
  ASSERT_GT(screen_testing::centreOf(hidden).y, view.getMaxY());
  tap(screen_testing::centreOf(hidden));
  tap(screen_testing::centreOf(Button(road, 10)));
  EXPECT_THAT(owner->tags, ElementsAre(10));
}

TEST_F(RoadTest, ACellThatComesBackIsBuiltAnew) {
  CSliderRoad* road = AddRoad();
  // Holding a reference keeps the old cell's memory from being reused, so comparing the pointers
  // below really proves that a new cell was made.
  engine::RefPtr<engine::TableViewCell> first(road->GetCellFromIdx(0));
  road->getTableMatchArea()->setContentOffset({0, -2000});
  EXPECT_EQ(road->GetCellFromIdx(0), nullptr);
  road->getTableMatchArea()->setContentOffset({0, 0});
  ASSERT_NE(road->GetCellFromIdx(0), nullptr);
  EXPECT_NE(road->GetCellFromIdx(0), first.get());
  ExpectPortraitAt(road, 0, CSliderRoad::RestingPlace(PointOf(1)));
}

// ---- The walk after "next"

TEST(RoadGeometry, TheWalkCrossesTheTopOfTheLowerCellOnTheStraightLine) {
  // From 500 points up in the lower cell to 100 points up in the one above.
  EXPECT_NEAR(CSliderRoad::GetCrossingX({100, 500}, {300, 100}), 100 + 200.0f * 97 / 197, 1e-3);
  // The first conversion scales by 460 and 597 and flips y. The second is not its mirror image:
  // plain scaling would give 299 and about 70.4 here, but 298.08 and about 127.2 are expected.
  const Vec2 one = CSliderRoad::GetCPointForCoorOne({0.65f, 0.118f});
  EXPECT_NEAR(one.x, 299, 1e-3);
  EXPECT_NEAR(one.y, 0.882f * 597, 1e-3);
  const Vec2 two = CSliderRoad::GetCPointForCoorTwo({0.65f, 0.882f});
  EXPECT_NEAR(two.x, 0.648f * 460, 1e-3);
  EXPECT_NEAR(two.y, 0.213f * 597, 1e-3);
}

// In the first case the climb of 92.16 points at 90 a second takes 1.024 s, longer than the whole
// way of about 260 points at 300 a second, so the climb decides. The second case has no climb, and
// its 324 points sideways take 1.08 s.
TEST(RoadGeometry, TheWalkWithinACellTakesTheLongerOfItsTwoPaces) {
  // 300 points a second along the way, 90 a second upwards, measured on the screen.
  EXPECT_NEAR(CSliderRoad::GetWalkDuration({0.8f, 0.787f}, {0.35f, 0.691f}), 0.096f * 960 / 90, 1e-4);
  EXPECT_NEAR(CSliderRoad::GetWalkDuration({0.2f, 0.5f}, {0.8f, 0.5f}), 0.6f * 540 / 300, 1e-4);
}

TEST_F(RoadTest, NextLevelInTheSameCellWalksThereAndOpensTheEntry) {
  CSliderRoad* road = BackFromLevel(2, true);
  EXPECT_FALSE(CRoadData::Instance()->GetClickNextLv()) << "the flag is taken";
  EXPECT_TRUE(road->IsWalking());
  // The walk starts a little above the level just passed, not at the resting place used for the
  // next level.
  ExpectPortraitAt(road, 0, {PointOf(2).x, PointOf(2).y - 0.07f});
  seconds(1.1);
  EXPECT_FALSE(road->IsWalking());
  ExpectPortraitAt(road, 0, CSliderRoad::RestingPlace(PointOf(3)));
  EXPECT_EQ(entries, 1);
  EXPECT_THAT(boxes, ElementsAre());
  EXPECT_EQ(CPlayerData::Instance()->GetEnterWhichLv(), 3);
  EXPECT_EQ(CPlayerData::Instance()->GetModuelTag(), 0);
}

TEST_F(RoadTest, NextLevelInTheCellAboveScrollsAPointAFrameWhileThePortraitCrosses) {
  CSliderRoad* road = BackFromLevel(9, true);
  EXPECT_FLOAT_EQ(Offset(road), tables.LvPos(9));
  ExpectPortraitAt(road, 0, {PointOf(9).x, PointOf(9).y - 0.07f});
  frames(10);
  // Ten frames bring nine points, so one of them does not scroll.
  EXPECT_NEAR(Offset(road), tables.LvPos(9) - 9, 1e-3) << "one point per frame";
  seconds(1.8);  // over the top of cell 0
  ASSERT_NE(road->getSpritePortrait(), nullptr);
  // The portrait has to change parents halfway, as its position is local to a cell. It is fetched
  // again from the road here rather than kept from before the crossing.
  EXPECT_EQ(road->getSpritePortrait()->getParent(), road->GetCellFromIdx(1));
  EXPECT_EQ(entries, 0);
  seconds(2);
  // A full point of tolerance, because the scroll moves in whole points and the target need not be
  // a whole number away.
  EXPECT_NEAR(Offset(road), tables.LvPos(10), 1.0f);
  ExpectPortraitAt(road, 1, CSliderRoad::RestingPlace(PointOf(10)));
  EXPECT_THAT(SpritesShowing(road->GetCellFromIdx(0), "portrait_bg_1.png"), ElementsAre()) << "one portrait only";
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(CPlayerData::Instance()->GetEnterWhichLv(), 10);
}

// The wheel is given the level just passed, 10, while the level to enter is already set to 11.
TEST_F(RoadTest, AfterATreasureBoxLevelTheWheelOpensInstead) {
  BackFromLevel(10, true);
  seconds(4);
  EXPECT_EQ(entries, 0);
  EXPECT_THAT(boxes, ElementsAre(10));
  EXPECT_EQ(CPlayerData::Instance()->GetEnterWhichLv(), 11);
}

TEST_F(RoadTest, AfterTheLastLevelThePortraitStaysAndNothingOpens) {
  // With every level passed and a return from play, the road opens at the saved offset, so level
  // 51's own offset is handed in to have cell 5 built.
  CSliderRoad* road = BackFromLevel(51, true, tables.LvPos(51));
  EXPECT_FLOAT_EQ(Offset(road), tables.LvPos(51));
  EXPECT_FALSE(road->IsWalking());
  ExpectPortraitAt(road, 5, {PointOf(51).x, PointOf(51).y - 0.07f});
  EXPECT_THAT(SpritesShowing(road->GetCellFromIdx(5), "lv_ef_1.png"), ElementsAre());
  seconds(5);
  EXPECT_EQ(entries, 0);
  EXPECT_THAT(boxes, ElementsAre());
  EXPECT_TRUE(CRoadData::Instance()->GetClickNextLv()) << "the flag stays from then on";
}

TEST_F(RoadTest, AReplayReopensWhereThePlayerLeft) {
  CSliderRoad* road = BackFromLevel(20, false, -555);
  EXPECT_FLOAT_EQ(Offset(road), -555);
  EXPECT_FALSE(road->IsWalking());
  seconds(3);
  EXPECT_EQ(entries, 0);
}

// ---- Slide in and out

TEST_F(RoadTest, SlidesInThenOutAndReportsItselfAtTheEnd) {
  // The next screen is started as soon as closing begins, while the road hands itself to its owner
  // only after the slide out has ended.
  int started = 0;
  GetLobbyLinks().hub.StartUiWithTag = [&] { ++started; };
  CSliderRoad* road = AddRoad();
  road->OpenUiEffect(StartTagSliderRoad);
  EXPECT_FALSE(CStateMachine::Instance()->GetOpenUiFinish());
  EXPECT_FLOAT_EQ(road->getPositionX(), 540);
  seconds(1);
  EXPECT_TRUE(CStateMachine::Instance()->GetOpenUiFinish());
  EXPECT_NEAR(road->getPositionX(), 0, 1e-3);

  road->CloseUiEffect(StartTagTreasureRank);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(road->getCloseUiEffectTag());
  seconds(0.6);
  ASSERT_EQ(owner->nodes.size(), 1u);
  EXPECT_EQ(owner->nodes[0], road);
}

TEST_F(RoadTest, TheGlobalPointerGoesWithTheRoad) {
  CSliderRoad* road = AddRoad();
  EXPECT_EQ(g_pSliderRoad, road);
  road->removeFromParent();
  // The pointer is checked only after a frame has run, and the removed road is not used again.
  frames(1);
  EXPECT_EQ(g_pSliderRoad, nullptr);
}

}  // namespace
