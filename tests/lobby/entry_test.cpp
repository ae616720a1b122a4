// The level entry popup and its tool choice: the seven purchase keys and their gold prices,
// free tools, locked tools, the stamina the attempt costs, the goals' places, what each button
// reports, and the heart that leads into the level.
#include <gmock/gmock.h>

#include "LobbyFixture.h"
#include "data/PlayerData.h"
#include "data/SingleData.h"
#include "lobby/Entry.h"
#include "lobby/LobbyPopup.h"

using engine::Label;
using lobby_testing::LobbyTest;
using lobby_testing::SpritesShowing;
using testing::ElementsAre;

namespace {

class EntryTest : public LobbyTest {
 protected:
  // The popup for level `lv` with `passed` levels behind the player, opened as the hub opens it.
  CEntry* Open(int lv, int passed) {
    // The stores are filled before create(), because the popup's price texts, stamina cost and
    // goals follow from the passed levels, the entered level and its task data.
    CSingleData::Instance()->SetLevel(passed);
    CPlayerData::Instance()->SetEnterWhichLv(lv);
    CSingleData::Instance()->initLvTaskData(lv);
    CEntry* entry = CEntry::create();
    entry->setCallbackFunc(owner.get(), &screen_testing::Owner::Clicked);
    scene->addChild(entry, 2);
    seconds(0.5);  // the opening effect
    return entry;
  }
  // The three price labels are numbered in tool order. A kind other than realignment or hammer
  // falls through to the third label, the magic wand's.
  static std::string PriceText(CEntry* e, _TOOL_TYPE kind) {
    Label* l = kind == TOOL_REALIGNMENT ? e->getLabelPrice1() : kind == TOOL_HAMMER ? e->getLabelPrice2() : e->getLabelPrice3();
    return l->getString();
  }
  // The price goes in and out: it is overwritten when there is something to buy and keeps the
  // caller's value when the key is empty.
  static std::string Key(int& price) { return CEntryData::Instance()->GetTempBuyToolsSelfparam(price); }
  // Fetched when the fixture is constructed, before SetUp runs. SetUp then clears the choice in
  // this same singleton, so a test starts with no tool selected.
  CEntryData* data = CEntryData::Instance();
};

// ---- The purchase key

struct KeyCase {
  const char* name;
  // Pairs of tool and count, with 1 for realignment, 2 for the hammer and 3 for the magic wand:
  // "{1,1},{2,1}" leaves just the wand to pay for.
  const char* freeTools;  // the level layout's tool list
  bool re, hm, mw;        // selected
  const char* key;
  int price;  // -1: left as passed
};

// EntryTest is already a googletest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class PurchaseKey : public EntryTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(PurchaseKey, PaysForTheSelectedToolsTheLevelDoesNotGive) {
  const KeyCase& c = GetParam();
  // No popup is opened: the flags are set by hand, so the key depends on them and the level file
  // alone. Level 8 also shows that the key ignores the locks, as the hammer and the wand are paid
  // for here although the popup unlocks them at 15 and 25.
  WriteLevels({{8, c.freeTools}});
  CPlayerData::Instance()->SetEnterWhichLv(8);
  data->SetReExSt(c.re);
  data->SetHmExSt(c.hm);
  data->SetMwExSt(c.mw);
  // Starting from -1 tells an untouched price from one that was set to 0.
  int price = -1;
  EXPECT_EQ(Key(price), c.key);
  EXPECT_EQ(price, c.price);
}

// The prices add up over what is left to buy: all three cost 4000 + 4000 + 5000 = 13000, but with
// tools 1 and 2 free only the wand's 5000 remains. The lambda turns the name field into the test
// name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, PurchaseKey,
    testing::Values(KeyCase{"Nothing", "", false, false, false, "", -1},
                    KeyCase{"Realignment", "", true, false, false, "temp_buy_re", 4000},
                    KeyCase{"Hammer", "", false, true, false, "temp_buy_hm", 4000},
                    KeyCase{"MagicWand", "", false, false, true, "temp_buy_mw", 5000},
                    KeyCase{"RealignmentHammer", "", true, true, false, "temp_buy_re_hm", 8000},
                    KeyCase{"RealignmentMagicWand", "", true, false, true, "temp_buy_re_mw", 9000},
                    KeyCase{"HammerMagicWand", "", false, true, true, "temp_buy_hm_mw", 9000},
                    KeyCase{"AllThree", "", true, true, true, "temp_buy_re_hm_mw", 13000},
                    KeyCase{"WandBesideTwoFree", "{1,1},{2,1}", true, true, true, "temp_buy_mw", 5000},
                    KeyCase{"RealignmentBesideTwoFree", "{2,1},{3,1}", true, true, true, "temp_buy_re", 4000},
                    KeyCase{"OnlyFreeOnesSelected", "{1,1},{2,1}", true, true, false, "", -1},
                    KeyCase{"AFreeCountOfZeroIsNotFree", "{1,0}", true, false, false, "temp_buy_re", 4000}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// ---- What the popup shows

TEST_F(EntryTest, BelowLevelFiveEveryToolIsLocked) {
  // A locked tool shows the level that unlocks it in the place of its price.
  CEntry* e = Open(4, 3);
  EXPECT_EQ(PriceText(e, TOOL_REALIGNMENT), "Level 5");
  EXPECT_EQ(PriceText(e, TOOL_HAMMER), "Level 15");
  EXPECT_EQ(PriceText(e, TOOL_MAGIC_WAND), "Level 25");
  for (_TOOL_TYPE kind : {TOOL_REALIGNMENT, TOOL_HAMMER, TOOL_MAGIC_WAND})
    EXPECT_FALSE(lobby::IsCtrlBtEnabled(e->GetToolButton(kind))) << kind;
  EXPECT_TRUE(e->getSpriteLock1()->isVisible());
  EXPECT_TRUE(e->getSpriteLock2()->isVisible());
  EXPECT_TRUE(e->getSpriteLock3()->isVisible());
  EXPECT_THAT(lobby_testing::MissingPictures(), ElementsAre());
}

TEST_F(EntryTest, ToolsUnlockAtLevelsFiveFifteenAndTwentyFive) {
  struct Case {
    int lv;
    const char* re;
    const char* hm;
    const char* mw;
  } cases[] = {{5, "4000", "Level 15", "Level 25"},
               {15, "4000", "4000", "Level 25"},
               {25, "4000", "4000", "5000"}};
  for (const Case& c : cases) {
    // One level fewer is passed than entered, so each level is opened as a new one, and exactly at
    // its unlocking level, which must already count as unlocked.
    CEntry* e = Open(c.lv, c.lv - 1);
    EXPECT_EQ(PriceText(e, TOOL_REALIGNMENT), c.re) << c.lv;
    EXPECT_EQ(PriceText(e, TOOL_HAMMER), c.hm) << c.lv;
    EXPECT_EQ(PriceText(e, TOOL_MAGIC_WAND), c.mw) << c.lv;
    // The first lock is gone in all three cases because the lowest level tried is 5; the third
    // goes at 25.
    EXPECT_EQ(e->getSpriteLock1()->isVisible(), false) << c.lv;
    EXPECT_EQ(e->getSpriteLock3()->isVisible(), c.lv < 25) << c.lv;
    // Taken off before the next round so that the popups do not pile up on the scene.
    e->removeFromParent();
  }
}

TEST_F(EntryTest, ANewLevelCostsFiveAndAReplayThree) {
  // With 5 levels passed, level 6 is the next new one and costs 5. With 9 passed the same level is
  // a replay and costs 3, and the begin button must show the amount the data class reports.
  CEntry* fresh = Open(6, 5);
  EXPECT_EQ(CEntryData::GetPowerCostOfEnteredLv(), 5);
  EXPECT_THAT(SpritesShowing(fresh, "entry_green_love.png"), testing::SizeIs(1));
  EXPECT_EQ(screen_testing::textUnder(lobby::InsideOf(static_cast<CControlButton*>(fresh->getChildByTag(CEntry::kTagBegin)))), "-5");
  fresh->removeFromParent();
  CEntry* replay = Open(6, 9);
  EXPECT_EQ(CEntryData::GetPowerCostOfEnteredLv(), 3);
  EXPECT_EQ(screen_testing::textUnder(lobby::InsideOf(static_cast<CControlButton*>(replay->getChildByTag(CEntry::kTagBegin)))), "-3");
}

TEST_F(EntryTest, AFreeToolOnANewLevelComesSelectedAndCannotBeDropped) {
  // One free realignment on level 16, entered as new. The level is past 5 and 15, so a disabled
  // button here means a free tool that cannot be dropped and not a locked one, and the hammer
  // beside it stays enabled.
  WriteLevels({{16, "{1,1}"}});
  CEntry* e = Open(16, 15);
  EXPECT_TRUE(data->GetReExSt());
  EXPECT_EQ(data->GetReNumb(), 1);
  EXPECT_EQ(PriceText(e, TOOL_REALIGNMENT), "Selected");
  EXPECT_EQ(screen_testing::frameOf(e->getSpritePriceIcon1()), "com_hook.png");
  EXPECT_FALSE(lobby::IsCtrlBtEnabled(e->GetToolButton(TOOL_REALIGNMENT)));
  EXPECT_TRUE(lobby::IsCtrlBtEnabled(e->GetToolButton(TOOL_HAMMER)));
  int price = 0;
  EXPECT_EQ(Key(price), "") << "nothing to buy: the level starts at once";
}

TEST_F(EntryTest, OnAReplayAFreeToolIsNotPreselected) {
  WriteLevels({{16, "{1,1}"}});
  // The same layout with 20 levels passed: now the tool shows its price and can be picked like one
  // the level does not give.
  CEntry* e = Open(16, 20);
  EXPECT_FALSE(data->GetReExSt());
  EXPECT_EQ(data->GetReNumb(), 0);
  EXPECT_EQ(PriceText(e, TOOL_REALIGNMENT), "4000");
  EXPECT_TRUE(lobby::IsCtrlBtEnabled(e->GetToolButton(TOOL_REALIGNMENT)));
}

TEST_F(EntryTest, OpeningClearsTheLastChoice) {
  // Leftovers of an earlier popup, which opening has to wipe. Level 31 suits this because it gives
  // neither wand nor hammer; a free one on a new level would come selected again.
  data->SetMwExSt(true);
  data->SetClickEntrySt(true);
  data->SetHmNumb(1);
  Open(31, 30);
  EXPECT_FALSE(data->GetMwExSt());
  EXPECT_FALSE(data->GetClickEntrySt());
  EXPECT_EQ(data->GetHmNumb(), 0);
}

TEST_F(EntryTest, SelectingAndDeselectingAToolChangesItsPriceAndIcon) {
  CEntry* e = Open(31, 30);
  // Called directly, without the button's report to the owner, so no gold moves here: the popup
  // changes the choice and its look.
  e->ExchangeHammer(true);
  EXPECT_TRUE(data->GetHmExSt());
  EXPECT_EQ(PriceText(e, TOOL_HAMMER), "Selected");
  EXPECT_EQ(screen_testing::frameOf(e->getSpritePriceIcon2()), "com_hook.png");
  EXPECT_FLOAT_EQ(e->getSpritePriceIcon2()->getScale(), 0.7f);
  // Unlike a free tool, a picked one keeps its button enabled so that the player can drop it
  // again.
  EXPECT_TRUE(lobby::IsCtrlBtEnabled(e->GetToolButton(TOOL_HAMMER)));
  // Set by hand so that the recovery has a count to bring back to 0.
  data->SetHmNumb(1);
  e->RecoverHmExchange();
  EXPECT_FALSE(data->GetHmExSt());
  EXPECT_EQ(data->GetHmNumb(), 0);
  EXPECT_EQ(PriceText(e, TOOL_HAMMER), "4000");
  EXPECT_EQ(screen_testing::frameOf(e->getSpritePriceIcon2()), "com_gold.png");
  EXPECT_FLOAT_EQ(e->getSpritePriceIcon2()->getScale(), 0.9f);
}

TEST_F(EntryTest, EveryButtonReportsItsTag) {
  CEntry* e = Open(31, 30);
  for (int tag : {CEntry::kTagRealignment, CEntry::kTagHammer, CEntry::kTagMagicWand, CEntry::kTagBegin}) {
    auto* button = static_cast<CControlButton*>(e->getChildByTag(tag));
    ASSERT_NE(button, nullptr) << tag;
    tap(screen_testing::centreOf(lobby::InsideOf(button)));
  }
  // The close button, tapped by its relative position. It comes last, which is why tag 1 ends the
  // expected list.
  tap(e->PointFromCoorTag({0.893f, 0.178f}, 0));
  EXPECT_THAT(owner->tags, ElementsAre(3, 4, 5, 2, 1));
}

TEST_F(EntryTest, ALockedToolReportsNothing) {
  CEntry* e = Open(4, 3);
  tap(screen_testing::centreOf(lobby::InsideOf(e->GetToolButton(TOOL_REALIGNMENT))));
  EXPECT_THAT(owner->tags, ElementsAre());
}

TEST_F(EntryTest, TheGoalsStandSideBySideByTheirCount) {
  struct Case {
    int count, id;
    // The goals are centred on 0.5 and spaced 0.128 apart: two stand at 0.5 -/+ 0.064, three at
    // 0.5 -/+ 0.128 with the middle one on 0.5.
    float x;
  } cases[] = {{1, 1, 0.5f}, {2, 1, 0.436f}, {2, 2, 0.564f}, {3, 1, 0.372f}, {3, 2, 0.5f}, {3, 3, 0.628f}};
  for (const Case& c : cases) {
    engine::Vec2 at;
    ASSERT_TRUE(CEntry::GetTaskPos(c.count, c.id, at)) << c.count << "/" << c.id;
    EXPECT_FLOAT_EQ(at.x, c.x);
    EXPECT_FLOAT_EQ(at.y, 0.406f);
  }
  engine::Vec2 at;
  // Refused are a count above three, an id above the count and an id of 0, since ids start at 1.
  EXPECT_FALSE(CEntry::GetTaskPos(4, 1, at));
  EXPECT_FALSE(CEntry::GetTaskPos(2, 3, at));
  EXPECT_FALSE(CEntry::GetTaskPos(1, 0, at));
}

TEST_F(EntryTest, ALevelsGoalsAreShownInTheirPlaces) {
  CEntry* e = Open(40, 39);  // three goals: a colour, ice and vines
  const std::vector<_LvTaskStr> goals = CSingleData::Instance()->GetLvTaskDataVect();
  ASSERT_EQ(goals.size(), 3u);
  for (const _LvTaskStr& goal : goals) {
    engine::Vec2 slot;
    ASSERT_TRUE(CEntry::GetTaskPos(3, goal.task_id, slot));
    // The goal's name is also its sprite frame, and its task_id is the place it takes in the row.
    const auto shown = SpritesShowing(e, goal.name);
    ASSERT_EQ(shown.size(), 1u) << goal.name;
    EXPECT_NEAR(shown[0]->getPosition().x, e->PointFromCoorTag(slot, 0).x, 0.01f);
    EXPECT_NEAR(shown[0]->getScale(), 0.358f, 1e-4);
  }
}

TEST_F(EntryTest, TheHeartFliesToTheBeginButtonAndThenTheLevelStarts) {
  // SetUp leaves the links empty, so the test puts in its own to count the entries.
  int entered = 0;
  GetLobbyLinks().hub.EnterPlayGame = [&] { ++entered; };
  CEntry* e = Open(31, 30);
  e->DisplayRedHeartFly();
  EXPECT_TRUE(e->getSpriteFlyIcon()->isVisible());
  // By 0.6 s the heart has arrived and changed the power icon, but the level may not start yet. It
  // does so within the next half second, and once.
  seconds(0.6);
  EXPECT_EQ(screen_testing::frameOf(e->getSpritePowerIcon()), "entry_power_2.png");
  EXPECT_EQ(entered, 0);
  seconds(0.5);
  EXPECT_EQ(entered, 1);
}

TEST_F(EntryTest, GoldTakenForAFreeToolOnAReplayGoesBackOnce) {
  WriteLevels({{16, "{2,1}"}});
  CPlayerData::Instance()->UpdateGold(10000);
  CEntry* e = Open(16, 20);
  // The owner takes the price off at once when the player picks the hammer...
  e->ExchangeHammer(true);
  // The test plays the owner's part here: 10000 - 4000 = 6000.
  CPlayerData::Instance()->UpdateGold(6000);
  int price = 0;
  EXPECT_EQ(Key(price), "") << "...but the level gives it, so nothing is bought";
  // Without this the 4000 would be lost, as the empty key buys nothing. Giving back also clears
  // the selection, so a second call finds nothing and returns 0.
  EXPECT_EQ(data->GiveBackUngivenToolGold(), 4000);
  EXPECT_EQ(CPlayerData::Instance()->GetGold(), 10000);
  EXPECT_FALSE(data->GetHmExSt()) << "given back once only";
  EXPECT_EQ(data->GiveBackUngivenToolGold(), 0);
}

TEST_F(EntryTest, ANewLevelsFreeToolCostsNothingToGiveBack) {
  WriteLevels({{16, "{2,1}"}});
  CPlayerData::Instance()->UpdateGold(10000);
  Open(16, 15);
  // The hammer is selected here too, but as the level's gift: no gold was taken for it, so none
  // returns, and its count of 1 stays.
  EXPECT_EQ(data->GiveBackUngivenToolGold(), 0);
  EXPECT_EQ(CPlayerData::Instance()->GetGold(), 10000);
  EXPECT_EQ(data->GetHmNumb(), 1);
}

TEST_F(EntryTest, ClosingGivesBackTheGoldOfToolsPickedWithGoldOnly) {
  WriteLevels({{26, "{2,1}"}});
  CEntry* fresh = Open(26, 25);  // the hammer comes free
  fresh->ExchangeRealignment(true);
  fresh->ExchangeMagicWand(true);
  // The hammer is selected as well but came free, so its 4000 is left out of the sum.
  EXPECT_EQ(data->GetSelectedGold(), 4000 + 5000);
  fresh->removeFromParent();
  CEntry* replay = Open(26, 30);  // a replay: a hammer picked now was paid for
  replay->ExchangeHammer(true);
  // Opening the replay cleared the earlier picks, so the sum is the hammer alone.
  EXPECT_EQ(data->GetSelectedGold(), 4000);
}

TEST_F(EntryTest, ClosingShrinksThePopupAway) {
  CEntry* e = Open(3, 2);
  // Closing takes the popup off its parent, which may hold the last reference. This one keeps the
  // object alive for the check below.
  engine::RefPtr<CEntry> keep(e);
  e->CloseEffect();
  seconds(0.3);
  EXPECT_EQ(e->getParent(), nullptr);
}

}  // namespace
