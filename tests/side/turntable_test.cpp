// The lucky-wheel popup: its layout on the player's own VIP level, the tabs, the spin to the
// drawn sector, the prize display and what it leaves for the hub, the tips and their endings,
// refused draws, and closing.
#include <gmock/gmock.h>

#include <cmath>

#include "SideFixture.h"
#include "lobby/LobbyLinks.h"
#include "lobby/Turntable.h"
#include "ui/CommonCode.h"

using namespace engine;
using side_testing::all;
using side_testing::contains;
using side_testing::framesUnder;
using side_testing::textsUnder;
using side_testing::withTag;

namespace {

// A prize of the host: type and amount.
struct Prize {
  int type;
  int num;
};

// The host's answer for a box: eight prizes for each VIP level 0 to 6, one native call each;
// VIP level v's sector s is worth (s + 1) * 100 + v gold, except where `special` says.
void DeliverWheels(const std::vector<std::pair<int, Prize>>& specialOfVip1 = {}) {
  for (int vip = 0; vip <= 6; ++vip) {
    for (int s = 0; s < 8; ++s) {
      _QZLuckyInfoItem item;
      item.index = 99;  // whatever the host says, the sector is the order of arrival
      item.type = 1;
      item.num = (s + 1) * 100 + vip;
      if (vip == 1)
        for (const auto& [sector, prize] : specialOfVip1)
          if (sector == s) {
            item.type = prize.type;
            item.num = prize.num;
          }
      ResultOfGetTurntableInfo(0, item, vip, 0, vip == 6 ? 1 : 0);
    }
  }
}

// Clockwise degrees from straight up, of `p` seen from `centre`, in [0, 360).
float ClockwiseFromTop(Vec2 centre, Vec2 p) {
  float a = std::atan2(p.x - centre.x, p.y - centre.y) * 180.0f / 3.14159265f;
  return a < 0 ? a + 360 : a;
}

class TurntableTest : public side_testing::SideTest {
 protected:
  void SetUp() override {
    SideTest::SetUp();
    CPlayerData::Instance()->UpdatePlayerVipLevel(1);
    CTurntableData::Instance()->SetClickGameLv(10);
  }
  void TearDown() override {
    GetLobbyLinks() = LobbyLinks{};
    SideTest::TearDown();
  }

  // The popup on the scene, its clicks recorded by `owner`, opened and settled.
  CTurntable* open() {
    wheel = CTurntable::create("");
    wheel->setCallbackFunc(owner.get(), &screen_testing::Owner::Clicked);
    scene->addChild(wheel, 2);
    frames(20);
    return wheel;
  }

  // The amounts drawn on the wheel, in sector order.
  std::vector<std::string> amountsShown() const {
    std::vector<std::pair<int, std::string>> bySector;
    const auto& places = CTurntableData::Instance()->GetAwardNumbPos();
    for (Label* l : all<Label>(wheel->getNodeAward()))
      for (const auto& [s, p] : places)
        if (l->getPosition() == p) bySector.emplace_back(s, l->getString());
    std::sort(bySector.begin(), bySector.end());
    std::vector<std::string> out;
    for (auto& [s, t] : bySector) out.push_back(t);
    return out;
  }

  Vec2 hookRatio() const {
    const Vec2 p = wheel->getSpriteHook()->getPosition();
    return {p.x / 540, 1 - p.y / 960};
  }

  CTurntable* wheel = nullptr;
};

TEST_F(TurntableTest, ThePrizeListsArriveEightPerVipLevelInOrderOfArrival) {
  DeliverWheels();
  CTurntableData* data = CTurntableData::Instance();
  EXPECT_TRUE(data->GetAlreadGetTurntableInfo());
  for (int vip = 0; vip <= 6; ++vip) {
    const std::vector<_QZLuckyInfoItem> list = data->GetTurntableListFromMap(vip);
    ASSERT_EQ(list.size(), 8u) << vip;
    for (int s = 0; s < 8; ++s) {
      EXPECT_EQ(list[s].index, s);
      EXPECT_EQ(list[s].num, (s + 1) * 100 + vip);
    }
  }
  EXPECT_TRUE(data->GetTurntableListFromMap(7).empty());
  // A level keeps the first list it was sent.
  data->SetTurntableListToMap(2, {});
  EXPECT_EQ(data->GetTurntableListFromMap(2).size(), 8u);
}

TEST_F(TurntableTest, ItOpensOnThePlayersOwnVipLevel) {
  DeliverWheels();
  open();
  CTurntableData* data = CTurntableData::Instance();
  EXPECT_EQ(data->GetClickVipLv(), 1);
  EXPECT_NEAR(hookRatio().x, 0.57f, 1e-3);
  EXPECT_NEAR(hookRatio().y, 0.778f, 1e-3);
  std::vector<_QZLuckyInfoItem> working;
  data->GetLuckyTurntableInfoFromList(working);
  ASSERT_EQ(working.size(), 8u);
  EXPECT_EQ(working[3].num, 401);
  EXPECT_THAT(amountsShown(), testing::ElementsAre("101", "201", "301", "401", "501", "601", "701", "801"));
  // Tabs 0 to 6 (the first captioned by the layout), close and start.
  for (int tag = 0; tag <= 8; ++tag) EXPECT_NE(withTag<MenuItemSprite>(wheel, tag), nullptr) << tag;
  EXPECT_THAT(textsUnder(wheel), testing::IsSupersetOf({"Free", "VIP1", "VIP6"}));
  EXPECT_EQ(wheel->getScale(), 1.0f);
}

TEST_F(TurntableTest, EachSectorsPrizeSitsItsMultipleOf45DegreesClockwiseFromTheTop) {
  DeliverWheels({{2, {0, 50}}});  // 50 gems in sector 2
  open();
  Node* disc = wheel->getNodeBg();
  EXPECT_FLOAT_EQ(disc->getRotation(), 22.5f);
  const Vec2 centre = disc->convertToWorldSpace(Vec2());
  std::vector<Sprite*> pictures;
  for (Sprite* s : all<Sprite>(wheel->getNodeAward())) pictures.push_back(s);
  ASSERT_EQ(pictures.size(), 8u);
  for (Sprite* s : pictures) {
    const Vec2 p = s->getPosition();
    int sector = -1;
    for (const auto& [k, v] : CTurntableData::Instance()->GetAwardPos())
      if (v == p) sector = k;
    ASSERT_GE(sector, 0);
    EXPECT_NEAR(ClockwiseFromTop(centre, s->convertToWorldSpaceAR(Vec2())), sector * 45.0f, 0.5f) << sector;
    EXPECT_FLOAT_EQ(s->getRotation(), sector * 45.0f);
  }
  Sprite* gems = pictures[0];
  for (Sprite* s : pictures)
    if (s->getPosition() == Vec2(158, 0)) gems = s;
  EXPECT_TRUE(contains(framesUnder(gems), "com_many_gem_2.png"));
  EXPECT_FLOAT_EQ(gems->getRotation(), 90.0f);
}

TEST_F(TurntableTest, ATabShowsThatLevelsWheelWhileTheWorkingListKeepsTheOwn) {
  DeliverWheels();
  open();
  owner->onClick = [this](Node* n) {
    CTurntableData::Instance()->SetClickVipLv(n->getTag());
    wheel->SetHookToPosByLv(n->getTag());
    wheel->UpdateAward();
  };
  tap(screen_testing::centreOf(withTag<MenuItemSprite>(wheel, 4)));
  EXPECT_THAT(owner->tags, testing::ElementsAre(4));
  EXPECT_NEAR(hookRatio().x, 0.57f, 1e-3);
  EXPECT_NEAR(hookRatio().y, 0.852f, 1e-3);
  EXPECT_THAT(amountsShown(), testing::ElementsAre("104", "204", "304", "404", "504", "604", "704", "804"));
  std::vector<_QZLuckyInfoItem> working;
  CTurntableData::Instance()->GetLuckyTurntableInfoFromList(working);
  EXPECT_EQ(working[0].num, 101);
}

TEST_F(TurntableTest, TheSpinEndsWithTheDrawnSectorTwoAndAHalfDegreesPastTheTop) {
  for (int sector : {0, 3, 7}) {
    SCOPED_TRACE(sector);
    ResetHostAnswerStores();
    CTurntableData::Instance()->Reset();
    DeliverWheels();
    open();
    AudioEngine::getInstance()->clearCalls();
    ASSERT_TRUE(wheel->StartTurntable(sector));
    EXPECT_TRUE(CTurntableData::Instance()->GetStartTurntableSt());
    EXPECT_EQ(CTurntableData::Instance()->GetLuckyTurntableRewardId(), sector);
    EXPECT_THAT(effectsPlayed(), testing::ElementsAre("sound_effect_files/turntable7s.ogg"));
    Node* disc = wheel->getNodeBg();
    seconds(3);
    EXPECT_GT(disc->getRotation(), 22.5f + 360);  // well under way
    frames(182);
    // 20 turns and (2.5 - 45 x sector) degrees from rest.
    EXPECT_NEAR(disc->getRotation(), 22.5f + 7200 + 2.5f - 45.0f * sector, 0.01f);
    const Vec2 centre = disc->convertToWorldSpace(Vec2());
    const Vec2 prize = wheel->getNodeAward()->convertToWorldSpace(CTurntableData::Instance()->GetAwardPos().at(sector));
    EXPECT_NEAR(ClockwiseFromTop(centre, prize), 2.5f, 0.05f);
    wheel->removeFromParent();
    EXPECT_FALSE(CTurntableData::Instance()->GetStartTurntableSt());  // leaving the scene ends the spin
  }
}

// What the prize display leaves for the hub, by the host's prize type.
struct PrizeCase {
  const char* name;
  Prize prize;
  int prizeId;
  const char* picture;
  int followUp;  // 0 entry, 1 match rooms, 2 seize-treasure, 3 web shop
  Vec2 flyTo;    // ratio from the top-left
};

class PrizeDisplayTest : public TurntableTest, public testing::WithParamInterface<PrizeCase> {};

TEST_P(PrizeDisplayTest, ShowsThePrizeFliesItAwayAndAsksToBeClosed) {
  const PrizeCase& c = GetParam();
  DeliverWheels({{5, c.prize}});
  open();
  ASSERT_TRUE(wheel->StartTurntable(5));
  AudioEngine::getInstance()->clearCalls();
  seconds(6.9f);
  EXPECT_TRUE(effectsPlayed().empty());  // still resting
  seconds(0.15f);  // 6 s of spin and 1 s of rest are over
  CTurntableData* data = CTurntableData::Instance();
  EXPECT_EQ(data->GetRewardId(), c.prizeId);
  EXPECT_EQ(data->GetRewardNumb(), c.prize.num);
  EXPECT_EQ(data->GetAwardClass(), c.followUp);
  EXPECT_THAT(effectsPlayed(), testing::ElementsAre("sound_effect_files/flyingcoin.ogg"));
  EXPECT_TRUE(contains(framesUnder(wheel->getNodeAward()), "turn_light_2.png"));  // the highlight
  Sprite* shown = nullptr;
  for (Node* n : wheel->getChildren())
    if (auto* s = dynamic_cast<Sprite*>(n); s && contains(framesUnder(s), "turn_light_1.png")) shown = s;
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(contains(framesUnder(shown), c.picture));

  seconds(0.55f);  // grown in the middle; the wheel, tabs and buttons are gone
  EXPECT_NEAR(shown->getScale(), 1.5f, 1e-3);
  EXPECT_EQ(wheel->getNodeTurntable()->getParent(), nullptr);
  EXPECT_TRUE(owner->tags.empty());
  EXPECT_FALSE(wheel->getCloseUiQuick());

  seconds(3.3f);  // shown for 3 s, then flying to its counter for 0.5 s
  EXPECT_TRUE(owner->tags.empty());
  seconds(0.25f);
  ASSERT_THAT(owner->tags, testing::ElementsAre(-1));
  EXPECT_EQ(owner->nodes[0], shown);
  EXPECT_TRUE(wheel->getCloseUiQuick());
  const Vec2 target = CCommonCode::PsRatioToScene(c.flyTo, Vec2(), Size(540, 960));
  EXPECT_NEAR(shown->getPositionX(), target.x, 0.5f);
  EXPECT_NEAR(shown->getPositionY(), target.y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    ByHostType, PrizeDisplayTest,
    testing::Values(PrizeCase{"Gold500", {1, 500}, 1, "com_many_gold_2.png", 1, {0.276f, 0.036f}},
                    PrizeCase{"Gems5", {0, 5}, 2, "com_many_gem_1.png", 1, {0.67f, 0.036f}},
                    PrizeCase{"Coupon", {11, 3}, 3, "com_seize_coupon.png", 2, {0.1f, 0.921f}},
                    PrizeCase{"Ticket", {998, 2}, 4, "com_ticket.png", 3, {0.1f, 0.921f}},
                    PrizeCase{"FeePrize", {7, 1}, 0, "com_fee_1.png", 1, {0.1f, 0.921f}}),
    [](const testing::TestParamInfo<PrizeCase>& info) { return info.param.name; });

TEST_F(TurntableTest, TheOwnerMayRemoveThePopupWhenThePrizeReportsIn) {
  DeliverWheels();
  open();
  owner->onClick = [this](Node*) {
    ASSERT_TRUE(wheel->getCloseUiQuick());
    wheel->setCloseUiQuick(false);
    wheel->removeFromParent();
  };
  ASSERT_TRUE(wheel->StartTurntable(2));
  seconds(12);
  EXPECT_EQ(owner->tags.size(), 1u);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(TurntableTest, ADrawTheWheelCannotShowIsTakenAsRefused) {
  DeliverWheels();
  open();
  const std::string refused = "You can spin this wheel only once.";
  for (int sector : {-1, 8, 99}) {
    SCOPED_TRACE(sector);
    EXPECT_FALSE(wheel->StartTurntable(sector));
    EXPECT_FALSE(CTurntableData::Instance()->GetStartTurntableSt());
    ASSERT_NE(wheel->getSpriteTempTipTTF(), nullptr);
    EXPECT_EQ(wheel->getSpriteTempTipTTF()->getString(), refused);
    seconds(2.1f);
    EXPECT_EQ(wheel->getSpriteTempTipTTF(), nullptr);
  }
  EXPECT_FLOAT_EQ(wheel->getNodeBg()->getRotation(), 22.5f);
  // A player above VIP 6 has no wheel of his own.
  CPlayerData::Instance()->UpdatePlayerVipLevel(9);
  EXPECT_FALSE(wheel->StartTurntable(0));
  EXPECT_TRUE(owner->tags.empty());
}

TEST_F(TurntableTest, AVipLevelWithoutPrizesShowsAnEmptyWheelAndCannotSpin) {
  DeliverWheels();
  CPlayerData::Instance()->UpdatePlayerVipLevel(8);
  open();
  EXPECT_TRUE(amountsShown().empty());
  EXPECT_FALSE(wheel->StartTurntable(0));
  // The tabs still show the wheels that exist.
  CTurntableData::Instance()->SetClickVipLv(6);
  wheel->UpdateAward();
  EXPECT_EQ(amountsShown().size(), 8u);
}

TEST_F(TurntableTest, OneTipAtATimeAndASecondOnesEndingNeverRuns) {
  DeliverWheels();
  open();
  int draws = 0;
  GetLobbyLinks().hub.GetTurntableAwardCommonInterface = [&draws] { ++draws; };
  const Vec2 centre(270, 480);
  ASSERT_TRUE(wheel->AddTipForNoEnoughLevel("com_loading_bg.png", "Reach level 10 to open this box.", centre, 20, 2));
  EXPECT_FALSE(wheel->AddTip("com_loading_bg.png", "VIP", centre, 20, 2));
  Label* text = wheel->getSpriteTempTipTTF();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), "Reach level 10 to open this box.");
  // The frame is the text plus 20 across and 10 up, behind it.
  const Size box = wheel->getSpriteTempTip()->getContentSize();
  EXPECT_NEAR(box.width, text->getContentSize().width + 20, 0.5f);
  EXPECT_NEAR(box.height, text->getContentSize().height + 10, 0.5f);
  EXPECT_LT(wheel->getSpriteTempTip()->getLocalZOrder(), text->getLocalZOrder());
  seconds(1.9f);
  EXPECT_NE(wheel->getSpriteTempTipTTF(), nullptr);
  seconds(0.2f);
  EXPECT_EQ(wheel->getSpriteTempTipTTF(), nullptr);
  EXPECT_EQ(wheel->getSpriteTempTip(), nullptr);
  seconds(3);
  EXPECT_EQ(draws, 0);
}

TEST_F(TurntableTest, TheVipTipTurnsBackToTheOwnLevelThenAsksForTheDraw) {
  DeliverWheels();
  open();
  CTurntableData* data = CTurntableData::Instance();
  int draws = 0;
  GetLobbyLinks().hub.GetTurntableAwardCommonInterface = [&] {
    ++draws;
    EXPECT_EQ(data->GetClickVipLv(), 1);
    EXPECT_THAT(amountsShown(), testing::Contains("101"));
  };
  // The player looked at VIP3; the hub has already put the tab back to the player's level.
  data->SetClickVipLv(3);
  wheel->SetHookToPosByLv(3);
  wheel->UpdateAward();
  data->SetClickVipLv(1);
  ASSERT_TRUE(wheel->AddTip("com_loading_bg.png", "VIP", {270, 480}, 20, 2));
  EXPECT_THAT(amountsShown(), testing::Contains("103"));
  seconds(2.1f);
  EXPECT_EQ(draws, 1);
  EXPECT_NEAR(hookRatio().x, 0.57f, 1e-3);
  EXPECT_NEAR(hookRatio().y, 0.778f, 1e-3);
}

TEST_F(TurntableTest, ATabPressedDuringATipSwitchesAtOnce) {
  DeliverWheels();
  open();
  owner->onClick = [this](Node* n) {
    CTurntableData::Instance()->SetClickVipLv(n->getTag());
    wheel->UpdateAward();
  };
  ASSERT_TRUE(wheel->AddTipNotBindCell("com_loading_bg.png", "Link your phone", {270, 300}, 20, 2));
  tap(screen_testing::centreOf(withTag<MenuItemSprite>(wheel, 6)));
  EXPECT_THAT(amountsShown(), testing::Contains("106"));
  seconds(2.1f);
  EXPECT_EQ(wheel->getSpriteTempTipTTF(), nullptr);
}

TEST_F(TurntableTest, ClosingSetsTheFlagShrinksAndReportsThePopup) {
  DeliverWheels();
  open();
  tap(screen_testing::centreOf(withTag<MenuItemSprite>(wheel, CTurntable::kCloseTag)));
  ASSERT_THAT(owner->tags, testing::ElementsAre(7));
  wheel->CloseUiEffect();
  EXPECT_TRUE(wheel->getCloseUiEffectTag());
  seconds(0.25f);
  EXPECT_EQ(owner->nodes.size(), 1u);
  seconds(0.1f);
  EXPECT_NEAR(wheel->getScale(), 0.5f, 1e-3);
  ASSERT_EQ(owner->nodes.size(), 2u);
  EXPECT_EQ(owner->nodes[1], wheel);
}

TEST_F(TurntableTest, ThePopupTakesEveryTouch) {
  DeliverWheels();
  ExpectCoversTouchesAt({54, 912}, [this] { open(); });
}

}  // namespace
