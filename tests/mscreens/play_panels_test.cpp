// The play scene's match panels on a bare scene with a recording owner, until the play scene
// opens them itself: the match-end panel, the rank-change banner and the top-ten board.
#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "data/MatchData.h"
#include "data/StateMachine.h"
#include "engine/render/SpriteFrameCache.h"
#include "mscreens/MatchScreensFixture.h"
#include "online/FinishGame.h"
#include "online/MatchScreenRules.h"
#include "online/RankTenTop.h"
#include "online/RankUp.h"
#include "screen/ScreenFixture.h"

namespace {

using namespace mscreens_testing;
using screen_testing::centreOf;

// Gives the panels what they would find in the play scene: its picture sheets, the playing flag
// and an owner for their callbacks. The owner records the clicks, so a test can tell what a panel
// reports from what it does by itself.
class PlayPanels : public screen_testing::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The panels name their pictures by frame, so the sheets must be loaded before one is created.
    for (const char* sheet : GameScene::kSheets) {
      engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(sheet) + ".plist");
    }
    CStateMachine::Instance()->SetPlayGameSt(true);
  }
  // Sets the owner before the panel enters the scene, so no click can come before there is someone
  // to receive it. Returns the same pointer, which lets a call to create be wrapped in it. The
  // scene owns the panel from then on.
  template <class Panel>
  Panel* Add(Panel* p, int z = 1) {
    p->setCallbackFunc(owner.get(), &screen_testing::Owner::Clicked);
    scene->addChild(p, z);
    return p;
  }
  // A listener under the panels that counts the touches it hears.
  int* CountTouchesUnder() {
    // The node lies at height 0 and the panels at 1 by default, so a panel hears a touch first and
    // this listener gets what the panel lets through.
    auto* under = engine::Node::create();
    scene->addChild(under, 0);
    auto* l = engine::EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this](engine::Touch*, engine::Event*) {
      ++heard_;
      return true;
    };
    input()->addEventListenerWithSceneGraphPriority(l, under);
    // Hands out the address of the counter, so the caller sees later touches too. It stays valid
    // as long as the fixture.
    return &heard_;
  }
  // Finds a label by its text; the position plays no part.
  static engine::Label* NumberAt(engine::Node* panel, const std::string& text) { return LabelWith(panel, text); }

 private:
  int heard_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Match-end panel

TEST_F(PlayPanels, FinishPanelButtonsByMode) {
  // Modes 0 and 1 have the same two tags and differ in the left button's picture; mode 2 has no
  // buttons at all, so there is no frame to look for.
  struct Case {
    int mode;
    std::vector<int> tags;
    const char* left;  // the left button's frame
  };
  for (const Case& c : {Case{0, {0, 3}, "com_green_middle_bt.png"}, Case{1, {0, 3}, "com_green_big_bt.png"},
                        Case{2, {}, nullptr}}) {
    CFinishGame* panel = Add(CFinishGame::create("finish_task_bg_1.png"));
    ASSERT_NE(panel, nullptr);
    panel->SetMode(c.mode);
    std::vector<int> tags = ItemTags(panel);
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags, c.tags) << c.mode;
    if (c.left) {
      EXPECT_TRUE(HasFrame(panel, c.left)) << c.mode;
    }
    // Removes the panel before the next mode is tried, so that panels do not pile up in the scene.
    panel->removeFromParent();
  }
}

// The figures come from the stored match result and the number of challenges left, so both are set
// before the panel is made. The digit for the challenges left is drawn at scale 0.8 when there are
// some and at 0.6 for zero.
TEST_F(PlayPanels, FinishPanelFiguresAndTheChallengesLeftFont) {
  _MatchSetWin result;
  result.winScore = 12345;
  result.panelFigure = 77;
  result.rank = 4;
  CMatchData::Instance()->SetMatchSetWin(result);
  struct Case {
    int remaining;
    float scale;
  };
  for (const Case& c : {Case{2, 0.8f}, Case{0, 0.6f}}) {
    CMatchData::Instance()->SetRemainChallangeTimes(c.remaining);
    CFinishGame* panel = Add(CFinishGame::create("finish_task_bg_1.png"));
    panel->SetMode(c.remaining ? 0 : 1);
    for (const char* t : {"12345", "77", "4", "Match points", "Your rank", "Challenges left"}) {
      EXPECT_NE(LabelWith(panel, t), nullptr) << t << " in " << testing::PrintToString(TextsUnder(panel));
    }
    // The counts 2 and 0 differ from the other figures, 12345, 77 and 4, so looking the label up
    // by its text finds the right one.
    engine::Label* left = NumberAt(panel, std::to_string(c.remaining));
    ASSERT_NE(left, nullptr);
    EXPECT_FLOAT_EQ(left->getScale(), c.scale) << c.remaining;
    panel->removeFromParent();
  }
}

// The slide starts left of the screen and has ended after 60 frames. The touches wait for that:
// before it the panel does not yet cover the point, and the button's centre would still be moving.
TEST_F(PlayPanels, FinishPanelSlidesInSetsItsFlagAndSwallowsTouches) {
  int* heard = CountTouchesUnder();
  CFinishGame* panel = Add(CFinishGame::create("finish_task_bg_1.png"));
  panel->SetMode(0);
  EXPECT_TRUE(CStateMachine::Instance()->GetFinishGameSt());
  EXPECT_LT(panel->getPositionX(), 0) << "in from the left";
  frames(60);
  EXPECT_FLOAT_EQ(panel->getPositionX(), 0);
  tap({270, 480});
  EXPECT_EQ(*heard, 0);
  EXPECT_TRUE(owner->tags.empty()) << "no button there";

  // The leave button reaches the owner.
  engine::MenuItem* leave = ItemsTagged(panel, 3).front();
  tap(centreOf(leave));
  EXPECT_EQ(owner->tags, (std::vector<int>{3}));

  engine::RefPtr<CFinishGame> keep(panel);
  // The closing effect removes the panel by itself and clears the flag that was set when it
  // opened. The extra reference above keeps the panel readable after that.
  panel->CloseEffect();
  frames(30);
  EXPECT_EQ(panel->getParent(), nullptr);
  EXPECT_FALSE(CStateMachine::Instance()->GetFinishGameSt());
}

// ---------------------------------------------------------------------------------------------
// Rank-change banner

TEST_F(PlayPanels, RankBannerFormsAndItsFourSeconds) {
  struct Case {
    bool rise;
    const char* frame;
    float direction;
  };
  for (const Case& c : {Case{true, "current_rank_up.png", 1}, Case{false, "current_rank_down.png", -1}}) {
    CRankUp* banner = Add(CRankUp::create(""));
    ASSERT_NE(banner, nullptr);
    bool removed = false;
    // The callback writes to a local variable of this pass, which is fine because the banner is
    // gone before the pass ends.
    banner->SetRemovedCallback([&removed] { removed = true; });
    if (c.rise) {
      // The first number is the rank and the second the change, shown as given: a fall of four
      // places reads "-4", with its sign.
      banner->SetRankUp(3, 2);
    } else {
      banner->SetRankDown(9, -4);
    }
    EXPECT_TRUE(HasFrame(banner, c.frame)) << c.rise;
    EXPECT_EQ(HasFrame(banner, "rank_up_arrow_up.png"), c.rise);
    EXPECT_EQ(HasFrame(banner, "rank_up_arrow_down.png"), !c.rise);
    EXPECT_NE(LabelWith(banner, c.rise ? "3" : "9"), nullptr);
    EXPECT_NE(LabelWith(banner, c.rise ? "2" : "-4"), nullptr) << "the change as passed";
    engine::RefPtr<CRankUp> keep(banner);
    engine::Node* container = banner->getNodeRankUp();
    // The counts match sixty frames to the second. At 115 frames, just under two seconds, the
    // banner is still at rest; at 175 it has moved more than 100 up for a rise or down for a fall;
    // at 242, just past four seconds, it has removed itself.
    frames(115);
    EXPECT_FLOAT_EQ(container->getPositionY(), 0) << "still for two seconds";
    frames(60);
    EXPECT_GT(container->getPositionY() * c.direction, 100);
    EXPECT_NE(banner->getParent(), nullptr);
    frames(67);
    EXPECT_EQ(banner->getParent(), nullptr) << "gone after four seconds";
    EXPECT_TRUE(removed);
    EXPECT_EQ(banner->getNodeRankUp(), nullptr);
  }
}

// Unlike the match-end panel the banner must let touches through, as play goes on beneath it: the
// listener below hears the one tap.
TEST_F(PlayPanels, TouchesReachTheBoardThroughTheBanner) {
  int* heard = CountTouchesUnder();
  Add(CRankUp::create(""))->SetRankUp(1, 1);
  tap({270, 480});
  EXPECT_EQ(*heard, 1);
}

// ---------------------------------------------------------------------------------------------
// Top ten

_TopTenRank TopRow(const char* nick, int plainScore) {
  // The board expects encoded scores, so the plain one is encoded with the code CMatchData holds
  // at this moment. The keys must therefore be set before a row is built and stay the same until
  // the board has shown it.
  _TopTenRank r;
  CopyFixedText(r.nickname, nick);
  r.score = CMatchData::Instance()->GetSecretCode().Encode(plainScore);
  return r;
}

// Adds the score keys and a current rank of 6, which the boards show even when the list has no
// rows.
class TopTen : public PlayPanels {
 protected:
  void SetUp() override {
    PlayPanels::SetUp();
    _SecretCode keys;
    keys.key[0] = 17;
    keys.key[1] = 5;
    keys.key[2] = 99;
    keys.key[3] = 3;
    CMatchData::Instance()->SetSecretCode(keys);
    CMatchData::Instance()->SetCurrentRank(6);
  }
  // The board reads its rows and the first-board flag from the shared data, so a test sets these
  // before it calls this. The 20 frames let the board finish opening.
  CRankTenTop* Open() {
    CRankTenTop* board = Add(CRankTenTop::create("sign_bg_1.png"));
    frames(20);
    return board;
  }
};

// The flag makes the next board the first form, without a share button, and that board clears it.
// The second board is opened with no further setup and must therefore be the ordinary form.
TEST_F(TopTen, FirstBoardOfAMatchHasNoShareButtonLaterOnesDo) {
  CStateMachine::Instance()->SetIsAutoPopTenTopRank(true);
  CRankTenTop* first = Open();
  EXPECT_TRUE(first->IsFirstForm());
  EXPECT_FALSE(CStateMachine::Instance()->GetIsAutoPopTenTopRank()) << "the flag is used up";
  EXPECT_TRUE(ItemsTagged(first, CRankTenTop::kShareTag).empty());
  EXPECT_EQ(ItemsTagged(first, CRankTenTop::kCloseTag).size(), 1u);
  first->removeFromParent();

  CRankTenTop* later = Open();
  EXPECT_FALSE(later->IsFirstForm());
  EXPECT_EQ(ItemsTagged(later, CRankTenTop::kShareTag).size(), 1u);
  EXPECT_NE(LabelWith(later, "6"), nullptr) << "the current rank";
}

// Five rows with plain scores 1000, 990 and so on down to 960. Finding these numbers in the cells
// proves that the board decodes them. The fourth row is the first that must carry no medal.
TEST_F(TopTen, RowsShowPlainScoresMedalsAndPlaces) {
  std::vector<_TopTenRank> rows;
  for (int i = 0; i < 5; ++i) rows.push_back(TopRow(("P" + std::to_string(i)).c_str(), 1000 - i * 10));
  CMatchData::Instance()->SetTopTenRankToList(rows);
  CRankTenTop* board = Open();
  engine::TableView* table = board->GetTableView();
  ASSERT_EQ(table->getNumberOfCells(), 5);
  for (ssize_t i = 0; i < 5; ++i) {
    engine::Node* cell = table->cellAtIndex(i);
    ASSERT_NE(cell, nullptr);
    EXPECT_NE(LabelWith(cell, std::to_string(1000 - i * 10)), nullptr) << "the plain score of row " << i;
    EXPECT_NE(LabelWith(cell, std::to_string(i + 1)), nullptr) << i;
    EXPECT_NE(LabelWith(cell, "P" + std::to_string(i)), nullptr) << i;
  }
  EXPECT_TRUE(HasFrame(table->cellAtIndex(0), "t_r_champion.png"));
  EXPECT_TRUE(HasFrame(table->cellAtIndex(2), "t_r_third.png"));
  for (const char* medal : {"t_r_champion.png", "t_r_second.png", "t_r_third.png"}) {
    EXPECT_FALSE(HasFrame(table->cellAtIndex(3), medal));
  }
}

TEST_F(TopTen, AnEmptyListStillShowsTheRank) {
  CRankTenTop* board = Open();
  EXPECT_EQ(board->GetTableView()->getNumberOfCells(), 0);
  EXPECT_NE(LabelWith(board, "6"), nullptr);
}

// The owner hears of a close twice. First comes the button, while the closing flag is still off,
// and the owner starts the effect; when that ends the board reports itself, now with the flag on,
// and the owner removes it. The decision lies in RankTenTopClick, given the flag and the tag.
TEST_F(TopTen, TwoStepCloseReportsTheBoardItself) {
  CRankTenTop* board = Open();
  engine::RefPtr<CRankTenTop> keep(board);
  // The owner of the play scene: a report during the close removes the board.
  owner->onClick = [board](engine::Node* n) {
    // A report may come without a node; -1 then stands for no tag.
    const int tag = n ? n->getTag() : -1;
    switch (RankTenTopClick(board->getCloseUiEffectTag(), tag)) {
      case TenTopClick::Remove: board->removeFromParent(); break;
      case TenTopClick::StartClose: board->CloseUiEffect(); break;
      default: break;
    }
  };
  tap(centreOf(ItemsTagged(board, CRankTenTop::kCloseTag).front()));
  EXPECT_TRUE(board->getCloseUiEffectTag());
  EXPECT_EQ(owner->tags, (std::vector<int>{CRankTenTop::kCloseTag}));
  // 20 frames fall inside the effect of 0.65 s, and the 25 after them take it past its end.
  frames(20);
  EXPECT_NE(board->getParent(), nullptr) << "the effect runs 0.65 s";
  frames(25);
  ASSERT_EQ(owner->nodes.size(), 2u);
  EXPECT_EQ(owner->nodes[1], board) << "the board reports itself";
  EXPECT_EQ(board->getParent(), nullptr);

  // A click while the effect runs finds the flag set and removes the board at once.
  CRankTenTop* again = Open();
  engine::RefPtr<CRankTenTop> keepAgain(again);
  // The records of the first board are cleared and its handler replaced, since that one still
  // refers to the old board and would act on it.
  owner->tags.clear();
  owner->nodes.clear();
  owner->onClick = [again](engine::Node* n) {
    if (RankTenTopClick(again->getCloseUiEffectTag(), n ? n->getTag() : -1) == TenTopClick::Remove)
      again->removeFromParent();
  };
  again->CloseUiEffect();
  again->buttonCallback(ItemsTagged(again, CRankTenTop::kCloseTag).front());
  EXPECT_EQ(again->getParent(), nullptr);
  // Long enough for the effect to have ended had the board stayed. The single tag is that of the
  // click; a second would mean the removed board still reported.
  frames(60);
  EXPECT_EQ(owner->tags.size(), 1u) << "a removed board's effect reports nothing more";
}

}  // namespace

namespace {

// Pictures of the play scene's panels for the screen gallery: written only when
// M3_SCREENS_DIR names a folder (the panels open from the play scene, which no headless run
// reaches yet).
TEST_F(TopTen, PicturesForTheGallery) {
  const char* dir = std::getenv("M3_SCREENS_DIR");
  if (!dir) GTEST_SKIP() << "M3_SCREENS_DIR not set";
  const std::string out = std::string(dir) + "/";
  // Runs one frame before the picture is taken, so that the latest change to the scene is drawn.
  auto shoot = [this, &out](const std::string& name) {
    frames(1);
    EXPECT_TRUE(director()->saveScreenshot(out + name)) << name;
  };
  auto backdrop = [this] {
    // The background goes behind the panels at height -1. If the picture cannot be loaded, the
    // panels are shot without it.
    engine::Sprite* bg = engine::Sprite::create("main_interface_bg.jpg");
    if (bg) {
      bg->setPosition(270, 480);
      scene->addChild(bg, -1);
    }
  };
  backdrop();
  std::vector<_TopTenRank> rows;
  const char* nicks[] = {"Ann", "Bo", "Cy", "Di", "Ed", "Flo", "Gus"};
  for (int i = 0; i < 7; ++i) rows.push_back(TopRow(nicks[i], 9800 - i * 730));
  CMatchData::Instance()->SetTopTenRankToList(rows);

  // The order matters: the flag is used up by the first board, so the second picture shows the
  // form with the share button.
  CStateMachine::Instance()->SetIsAutoPopTenTopRank(true);
  CRankTenTop* first = Open();
  shoot("top_ten_match_start.png");
  first->removeFromParent();
  CRankTenTop* later = Open();
  shoot("top_ten_share.png");
  later->removeFromParent();

  _MatchSetWin result;
  result.winScore = 12840;
  result.panelFigure = 350;
  result.rank = 2;
  CMatchData::Instance()->SetMatchSetWin(result);
  // Two challenges left give mode 0 and none gives mode 1, the same pairing as in the test of the
  // figures. The 60 frames let the slide end before the shot.
  for (int remaining : {2, 0}) {
    CMatchData::Instance()->SetRemainChallangeTimes(remaining);
    CFinishGame* panel = Add(CFinishGame::create("finish_task_bg_1.png"));
    panel->SetMode(remaining ? 0 : 1);
    frames(60);
    shoot(remaining ? "match_end_challenges_left.png" : "match_end_none_left.png");
    panel->removeFromParent();
  }
  CRankUp* rise = Add(CRankUp::create(""));
  rise->SetRankUp(3, 2);
  // After 30 frames the banner is still at rest in the middle, well before it starts to move away.
  frames(30);
  shoot("rank_banner_rise.png");
  rise->removeFromParent();
  CRankUp* fall = Add(CRankUp::create(""));
  fall->SetRankDown(9, -4);
  frames(30);
  shoot("rank_banner_fall.png");
}

}  // namespace
