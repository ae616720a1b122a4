// The level result popups: the star rating against the level's one-star score, the stamina and
// tool rewards, when the stars are written to "level_star.plist", the star animation, and what
// the buttons report.
#include <gmock/gmock.h>

#include <set>

#include "LobbyFixture.h"
#include "data/PlayerData.h"
#include "data/RoadData.h"
#include "data/SingleData.h"
#include "lobby/FinishOne.h"

using lobby_testing::LobbyTest;
using lobby_testing::SpritesShowing;
using testing::ElementsAre;

namespace {

// The ladder is one, two and three times the one-star score, each bound included: 1999 is still
// one star and 2000 is two. Above three times the rating stays at 3.
TEST(StarRating, AgainstTheOneStarScore) {
  struct Case {
    int score, stars;
  } cases[] = {{0, 0}, {999, 0}, {1000, 1}, {1999, 1}, {2000, 2}, {2999, 2}, {3000, 3}, {9000, 3}};
  for (const Case& c : cases) EXPECT_EQ(CFinishOne::RateStars(c.score, 1000), c.stars) << c.score;
  // Three times 900000000 is 2700000000, more than a 32-bit int holds. The score lies between
  // twice and three times the base, so a wrapped product would show as a wrong rating.
  EXPECT_EQ(CFinishOne::RateStars(2000000000, 900000000), 2) << "no overflow at three times";
}

TEST(StarRating, StaminaRewardOnlyOnANewLevel) {
  // The second argument says whether the level is new. A replay pays no stamina, whatever its
  // stars.
  EXPECT_THAT((std::vector<int>{CFinishOne::PowerRewardFor(3, true), CFinishOne::PowerRewardFor(2, true),
                                CFinishOne::PowerRewardFor(1, true), CFinishOne::PowerRewardFor(0, true)}),
              ElementsAre(5, 3, 1, 0));
  for (int stars = 0; stars <= 3; ++stars) EXPECT_EQ(CFinishOne::PowerRewardFor(stars, false), 0);
}

class FinishOneTest : public LobbyTest {
 protected:
  // The base SetUp comes first, as it prepares the folders and stores that WriteLevels works on.
  // With one star at 1000 and no free tools, the thousands of a score are its stars, up to three.
  void SetUp() override {
    LobbyTest::SetUp();
    WriteLevels({}, 1000);
  }
  // The success popup of level `lv` scored `score`, with `passed` levels behind the player.
  CFinishOne* Win(int lv, int passed, int score) {
    // Set before create(), because the popup rates the score, pays the rewards and stores the
    // stars without waiting for a frame: the tests read the results as soon as Win returns.
    CSingleData::Instance()->SetLevel(passed);
    CSingleData::Instance()->SetCurrentMatchScore(score);
    CPlayerData::Instance()->SetEnterWhichLv(lv);
    CFinishOne* popup = CFinishOne::create();
    popup->setCallbackFunc(owner.get(), &screen_testing::Owner::Clicked);
    scene->addChild(popup, 1);
    return popup;
  }
  // SeedEntry writes just the file, so the tests count on this dictionary showing what the file
  // holds. A field that is absent reads as an empty string.
  static engine::Value Entry(int lv) { return CRoadData::Instance()->GetLvStarDataDict()[std::to_string(lv)]; }
  // An entry with a mark that any rewrite (which replaces the entry whole) drops.
  static void SeedEntry(int lv, const char* starNumb, const char* threeStars) {
    // Starts from the whole dictionary so that the entries of other levels survive the write.
    engine::Value stars = CRoadData::Instance()->GetLvStarDataDict();
    engine::Value e = engine::Value::dict();
    e.set("star_numb", starNumb);
    e.set("is_finish", "1");
    e.set("alreadyThreeStars", threeStars);
    e.set("mark", "seeded");
    stars.set(std::to_string(lv), e);
    ASSERT_TRUE(engine::writePlistAtomic(CRoadData::Instance()->GetStarFilePath(), stars));
  }
  // The rewarded tool is random, so the tests look at the sum: one reward raises it by 1 whichever
  // tool it was.
  static int Tools() {
    CSingleData* s = CSingleData::Instance();
    return s->GetReNumb() + s->GetHmNumb() + s->GetMwNumb();
  }
  int power() { return CSingleData::Instance()->GetPowerNumb(); }
};

TEST_F(FinishOneTest, ScoresAreRatedAndStoredAsStarsPlusOne) {
  struct Case {
    int lv, score, stars;
    const char* stored;
  } cases[] = {{3, 2999, 2, "3"}, {4, 3000, 3, "4"}, {5, 999, 0, "1"}, {6, 1000, 1, "2"}};
  // Each round uses another level without an entry, so even the starless 999 is stored, as "1".
  // 2999 gives 2999 / 1000 = 2 whole stars, stored as "3".
  for (const Case& c : cases) {
    CFinishOne* p = Win(c.lv, c.lv - 1, c.score);
    EXPECT_EQ(p->GetStars(), c.stars) << c.score;
    EXPECT_EQ(Entry(c.lv)["star_numb"].asString(), c.stored) << c.score;
    EXPECT_EQ(Entry(c.lv)["is_finish"].asString(), "1");
    EXPECT_EQ(p->getLabelScore()->getString(), std::to_string(c.score));
    p->removeFromParent();
  }
}

TEST_F(FinishOneTest, OnlyABetterRatingIsWritten) {
  // With 9 levels passed, all three wins on level 7 are replays: 1500 equals the stored star, 500
  // is worse, and 2500 makes two stars, whose rewrite as "3" drops the mark.
  SeedEntry(7, "2", "");  // one star
  Win(7, 9, 1500)->removeFromParent();
  EXPECT_EQ(Entry(7)["mark"].asString(), "seeded") << "one star again: nothing written";
  Win(7, 9, 500)->removeFromParent();
  EXPECT_EQ(Entry(7)["mark"].asString(), "seeded") << "no star: never written over an entry";
  Win(7, 9, 2500)->removeFromParent();
  EXPECT_EQ(Entry(7)["star_numb"].asString(), "3");
  EXPECT_EQ(Entry(7)["mark"].asString(), "");
}

TEST_F(FinishOneTest, FirstThreeStarsOnANewLevelPayFiveStaminaAndATool) {
  std::vector<std::pair<int, int>> lit, counts;
  // Installed before Win, because the display is told of the reward while the popup is being made.
  GetLobbyLinks().singleUi.ChangeToolTagSpriteFrame = [&](int tool, int on) { lit.push_back({tool, on}); };
  GetLobbyLinks().singleUi.SetToolNumb = [&](int tool, int n) { counts.push_back({tool, n}); };
  CSingleData::Instance()->SetPower(20);
  CFinishOne* p = Win(5, 4, 3500);
  EXPECT_EQ(p->GetPowerReward(), 5);
  EXPECT_EQ(power(), 25);
  EXPECT_EQ(p->getLabelRedHeart()->getString(), "5");
  // Stops the test when no tool was given; the picture lookup below subtracts 1 and would
  // otherwise read before the array.
  ASSERT_NE(p->GetRewardTool(), 0);
  EXPECT_EQ(Tools(), 1);
  EXPECT_THAT(lit, ElementsAre(std::make_pair(p->GetRewardTool(), 1)));
  EXPECT_THAT(counts, ElementsAre(std::make_pair(p->GetRewardTool(), 1)));
  EXPECT_EQ(p->getLabelRewardTool()->getString(), "1");
  const char* pictures[] = {"com_rearrange.png", "com_hammer.png", "com_magic_stick.png"};
  EXPECT_THAT(SpritesShowing(p, pictures[p->GetRewardTool() - 1]), testing::SizeIs(1));
  EXPECT_EQ(Entry(5)["alreadyThreeStars"].asString(), "1");
}

TEST_F(FinishOneTest, ThreeStarsAgainOnAReplayPayNothing) {
  // Three stars, already marked as rewarded. The replay rules out the stamina and the mark rules
  // out the tool.
  SeedEntry(5, "4", "1");
  CSingleData::Instance()->SetPower(20);
  CFinishOne* p = Win(5, 9, 3500);
  EXPECT_EQ(p->GetPowerReward(), 0);
  EXPECT_EQ(power(), 20);
  EXPECT_EQ(p->GetRewardTool(), 0);
  EXPECT_EQ(Tools(), 0);
  EXPECT_EQ(p->getLabelRedHeart()->getString(), "0");
}

TEST_F(FinishOneTest, FirstThreeStarsOnAReplayGiveTheToolButNoStamina) {
  // Two stars and no mark: the level was passed before but never with three stars, so the tool is
  // still due while the stamina is not.
  SeedEntry(5, "3", "");
  CSingleData::Instance()->SetPower(20);
  CFinishOne* p = Win(5, 9, 3500);
  EXPECT_EQ(power(), 20);
  EXPECT_NE(p->GetRewardTool(), 0);
  EXPECT_EQ(Tools(), 1);
}

TEST_F(FinishOneTest, TheRewardMayTakeTheStaminaAboveThirty) {
  // 29 + 5 = 34: the reward is added in full and not cut off at 30.
  CSingleData::Instance()->SetPower(29);
  Win(5, 4, 3500);
  EXPECT_EQ(power(), 34);
}

TEST_F(FinishOneTest, TheRandomToolIsEachOfTheThree) {
  std::set<int> seen;
  // Tries new seeds until all three tools have turned up, with 40 as the limit so that a tool that
  // never comes fails the test and does not hang it.
  for (int seed = 0; seed < 40 && seen.size() < 3; ++seed) {
    engine::seedRandom(seed);
    // The star file is made anew each round; otherwise the mark of the first win would stop the
    // later ones from giving a tool.
    CRoadData::Instance()->DeleteStarFile();
    CRoadData::Instance()->CreateStarPlist();
    CFinishOne* p = Win(5, 4, 3500);
    seen.insert(p->GetRewardTool());
    p->removeFromParent();
  }
  EXPECT_THAT(seen, ElementsAre(1, 2, 3));
}

TEST_F(FinishOneTest, TheStarsLightOneAfterAnother) {
  CFinishOne* p = Win(5, 4, 2100);  // two stars
  EXPECT_EQ(screen_testing::frameOf(p->getSpriteStar1()), "com_star_gray.png");
  // The stars light in turn: by 0.85 s the first is lit and the second still gray, and by 1.7 s
  // the second has followed.
  seconds(0.85);
  EXPECT_EQ(screen_testing::frameOf(p->getSpriteStar1()), "com_star_light.png");
  EXPECT_EQ(screen_testing::frameOf(p->getSpriteStar2()), "com_star_gray.png");
  EXPECT_NE(p->getChildByTag(CFinishOne::kFlashId), nullptr) << "a flash over the star that lit";
  seconds(0.85);
  EXPECT_EQ(screen_testing::frameOf(p->getSpriteStar2()), "com_star_light.png");
  // Long enough for a third star to light if one were coming, and for the flashes and flying stars
  // to finish, so the two lit sprites counted below are the rated stars themselves.
  seconds(3);
  EXPECT_EQ(screen_testing::frameOf(p->getSpriteStar3()), "com_star_gray.png");
  EXPECT_EQ(p->getChildByTag(CFinishOne::kFlashId), nullptr) << "the flashes remove themselves";
  EXPECT_THAT(SpritesShowing(p, "com_star_light.png"), testing::SizeIs(2)) << "no flying star left";
  EXPECT_THAT(lobby_testing::MissingPictures(), ElementsAre());
}

TEST_F(FinishOneTest, NoStarNoAnimation) {
  CFinishOne* p = Win(5, 4, 10);
  seconds(2);
  EXPECT_THAT(SpritesShowing(p, "com_star_light.png"), ElementsAre());
}

TEST_F(FinishOneTest, ButtonsReportCloseNextAndShare) {
  CFinishOne* p = Win(5, 4, 10);
  // Lets the popup settle before the taps, which go by relative position: next on the left, share
  // mirrored on the right, close in the upper corner.
  seconds(0.5);
  tap(p->PointFromCoorTag({0.304f, 0.746f}, 0));
  tap(p->PointFromCoorTag({0.696f, 0.746f}, 0));
  tap(p->PointFromCoorTag({0.893f, 0.176f}, 0));
  EXPECT_THAT(owner->tags, ElementsAre(CFinishOne::kTagNext, CFinishOne::kTagShare, CFinishOne::kTagClose));
}

TEST_F(FinishOneTest, TheFailurePopupShowsTheScoreAndOffersARetry) {
  CSingleData::Instance()->SetCurrentMatchScore(812);
  CPlayerData::Instance()->SetEnterWhichLv(12);
  CFinishOneFail* p = CFinishOneFail::create();
  p->setCallbackFunc(owner.get(), &screen_testing::Owner::Clicked);
  scene->addChild(p, 1);
  seconds(0.5);
  EXPECT_EQ(p->getLabelScore()->getString(), "812");
  std::vector<std::string> texts;
  // Looks at direct children only, and the superset check lets the popup carry further labels.
  for (const engine::Node* c : p->getChildren())
    if (auto* l = dynamic_cast<const engine::Label*>(c)) texts.push_back(l->getString());
  EXPECT_THAT(texts, testing::IsSupersetOf({"Level 12", "You ran out of moves.", "812"}));
  tap(p->PointFromCoorTag({0.5f, 0.683f}, 0));
  tap(p->PointFromCoorTag({0.891f, 0.224f}, 0));
  EXPECT_THAT(owner->tags, ElementsAre(CFinishOneFail::kTagRetry, CFinishOneFail::kTagClose));
  EXPECT_THAT(lobby_testing::MissingPictures(), ElementsAre());
}

}  // namespace
