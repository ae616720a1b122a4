// The hub's economy: pre-level tools for gold and their give-back, the stamina a level costs,
// potions and stamina purchases, the purchase poller, and the lucky wheel's gating and box
// order. The screens these flows open are not part of the hub; where a screen would mark a
// choice (the entry popup's chosen tool), the test marks it as the popup does.
#include "play/PlayGame.h"
#include "play/SinglePlay.h"
#include "HubFixture.h"
#include "board/MatrixData.h"
#include "lobby/Entry.h"
#include "lobby/Power.h"
#include "lobby/Turntable.h"
#include "ui/FormatText.h"

namespace {

using hub_testing::HubTest;

class EconomyTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    reachMainInterface();
    mark = requests.size();
  }
  std::vector<std::string> since() const {
    return std::vector<std::string>(requests.begin() + static_cast<long>(mark), requests.end());
  }
  // The entered level `level`, new (level == passed + 1) or a replay.
  void enterLevel(int level, int passed) {
    CSingleData::Instance()->SetLevel(passed);
    GameInit::shareData()->setInitLv(0, passed + 1);
    CPlayerData::Instance()->SetEnterWhichLv(level);
    CEntryData::Instance()->ClearChoice();
  }
  void setGold(int64_t gold) {
    CPlayerData::Instance()->UpdateGold(gold);
    mainInterface()->SetGoldNumb(gold);
  }
  int64_t gold() const { return CPlayerData::Instance()->GetGold(); }
  std::string shownGold() const { return mainInterface()->getLabelGold()->getString(); }
  int power() const { return CSingleData::Instance()->GetPowerNumb(); }
  std::string tipText() const {
    engine::Label* tip = hub()->GetLoading()->getSpriteTempTipTTF();
    return tip ? tip->getString() : "";
  }
  // Lets a shown tip go, so the next one can show.
  void clearTip() { steps(70); }
  std::string text(const char* key) const { return (*hub()->GetEliminateDict())[key].asString(); }
  bool logged(const std::string& line) const {
    const std::vector<std::string> log = engine::recentLogLines();
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  // The host's confirmation of a purchase, echoing its key.
  void confirm(const char* key) {
    _QZPlayerCostRes r;
    r.state = 1;
    r.totalscore = gold();
    r.datatype = 999;
    r.goodsSurplusNum = CPlayerData::Instance()->GetGem();
    CopyFixedText(r.selfparam, key);
    GetBuyGoodsResult(r);
  }
  void refuse() {
    _QZPlayerCostRes r;
    r.state = 0;
    r.totalscore = gold();
    GetBuyGoodsResult(r);
  }

  size_t mark = 0;
};

// ---- Pre-level tools

struct ToolCase {
  int tag;
  int price;
  void (CEntryData::*mark)(bool);
};

void PrintTo(const ToolCase& c, std::ostream* os) { *os << "tag " << c.tag; }

class ToolTable : public EconomyTest, public testing::WithParamInterface<ToolCase> {};

// A chosen tool's gold leaves the wallet at once and comes back when it is unchosen or the
// popup closes.
TEST_P(ToolTable, ChoosingTakesTheGoldAndUnchoosingGivesItBack) {
  const ToolCase c = GetParam();
  enterLevel(31, 40);
  setGold(20000);
  hub()->EntryCallback(button(c.tag));
  EXPECT_EQ(gold(), 20000 - c.price);
  EXPECT_EQ(shownGold(), std::to_string(20000 - c.price));
  EXPECT_EQ(CPlayerData::Instance()->GetBuyHowManyTempTool(), 1);
  (CEntryData::Instance()->*c.mark)(true);  // the popup marks it chosen
  hub()->EntryCallback(button(c.tag));
  EXPECT_EQ(gold(), 20000);
  EXPECT_EQ(CPlayerData::Instance()->GetBuyHowManyTempTool(), 0);
  (CEntryData::Instance()->*c.mark)(false);

  hub()->EntryCallback(button(c.tag));
  (CEntryData::Instance()->*c.mark)(true);
  hub()->EntryCallback(button(1));  // close
  EXPECT_EQ(gold(), 20000);
  EXPECT_EQ(shownGold(), "20000");
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolTable,
                         testing::Values(ToolCase{3, 4000, &CEntryData::SetReExSt},
                                         ToolCase{4, 4000, &CEntryData::SetHmExSt},
                                         ToolCase{5, 5000, &CEntryData::SetMwExSt}));

TEST_F(EconomyTest, TwoToolsFromEightThousandLeaveNothingUntilThePopupCloses) {
  enterLevel(31, 40);
  setGold(8000);
  hub()->EntryCallback(button(3));
  CEntryData::Instance()->SetReExSt(true);
  hub()->EntryCallback(button(4));
  CEntryData::Instance()->SetHmExSt(true);
  EXPECT_EQ(shownGold(), "0");
  hub()->EntryCallback(button(5));  // 5000 more is too much
  EXPECT_EQ(tipText(), text("noenough_gold"));
  EXPECT_EQ(gold(), 0);
  hub()->EntryCallback(button(1));
  EXPECT_EQ(shownGold(), "8000");
}

TEST_F(EconomyTest, AToolTheLevelGivesIsNeitherSoldNorGivenBack) {
  enterLevel(12, 11);  // level 12 gives a hammer
  setGold(20000);
  CEntryData::Instance()->SetHmExSt(true);  // preselected by the popup, free
  CEntryData::Instance()->SetHmNumb(1);
  hub()->EntryCallback(button(1));
  EXPECT_EQ(gold(), 20000);

  enterLevel(12, 11);
  CEntryData::Instance()->SetHmExSt(true);
  hub()->EntryCallback(button(3));
  CEntryData::Instance()->SetReExSt(true);
  int price = 0;
  EXPECT_EQ(CEntryData::Instance()->GetTempBuyToolsSelfparam(price), "temp_buy_re");
  EXPECT_EQ(price, 4000);
}

// On a replay the popup does not give the level's free tool, but a player may choose it for
// gold; the host is not asked for it, so its gold comes back at "begin".
TEST_F(EconomyTest, AFreeToolChosenOnAReplayGetsItsGoldBack) {
  enterLevel(12, 20);
  CSingleData::Instance()->SetPower(30);
  setGold(20000);
  hub()->EntryCallback(button(4));
  CEntryData::Instance()->SetHmExSt(true);
  EXPECT_EQ(gold(), 16000);
  hub()->EntryCallback(button(2));
  EXPECT_EQ(gold(), 20000);
  EXPECT_TRUE(sentOf({"BuyGoodsGemOrGold"}).empty());
  EXPECT_EQ(power(), 27);
}

// With the popup up, the hub's answers to its buttons show on it: the chosen tool is marked
// there, and closing gives the gold back and takes the popup and the mask away.
TEST_F(EconomyTest, ThePopupMarksAChosenToolAndClosingGivesItsGoldBack) {
  enterLevel(31, 40);
  setGold(20000);
  hub()->AddEntry();
  ASSERT_NE(hub()->GetEntry(), nullptr);
  EXPECT_NE(hub()->GetMaskLayer(), nullptr);
  hub()->EntryCallback(button(CEntry::kTagMagicWand));
  EXPECT_TRUE(CEntryData::Instance()->GetMwExSt());
  EXPECT_EQ(shownGold(), "15000");
  engine::RefPtr<CEntry> popup(hub()->GetEntry());
  hub()->EntryCallback(button(CEntry::kTagClose));
  EXPECT_EQ(gold(), 20000);
  EXPECT_EQ(hub()->GetEntry(), nullptr);
  EXPECT_EQ(hub()->GetMaskLayer(), nullptr);
  steps(20);
  EXPECT_EQ(popup->getParent(), nullptr);
}

// The host charges only the tools it sells and its answer replaces the wallet: the gold of a
// tool the level gives must be back before that answer, and not again after it.
TEST_F(EconomyTest, AReplaysFreeToolIsGivenBackOnceWhenTheOtherToolsAreBought) {
  enterLevel(12, 20);  // level 12 gives a hammer; a replay does not preselect it
  CSingleData::Instance()->SetPower(30);
  setGold(20000);
  hub()->AddEntry();
  hub()->EntryCallback(button(CEntry::kTagRealignment));
  hub()->EntryCallback(button(CEntry::kTagHammer));
  EXPECT_EQ(gold(), 12000);
  hub()->EntryCallback(button(CEntry::kTagBegin));
  EXPECT_EQ(gold(), 16000);
  EXPECT_EQ(since().back(), "BuyGoodsGemOrGold(1, 4000, temp_buy_re)");
  _QZPlayerCostRes charged;  // the host's wallet: 20000 less the realignment
  charged.state = 1;
  charged.totalscore = 16000;
  CopyFixedText(charged.selfparam, "temp_buy_re");
  GetBuyGoodsResult(charged);
  steps(90);  // the grant, the stamina and the flying heart
  EXPECT_EQ(CEntryData::Instance()->GetReNumb(), 1);
  EXPECT_EQ(power(), 27);
  EXPECT_EQ(gold(), 16000);
  // "begin" took the player into the level: the play scene has replaced the hub and its labels.
  EXPECT_NE(play_game, nullptr);
}

struct KeyCase {
  bool re, hm, mw;
  const char* key;
  int price;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << '"' << c.key << '"'; }

class KeyTable : public EconomyTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTable, TheChosenToolsMakeTheKeyAndThePrice) {
  const KeyCase c = GetParam();
  enterLevel(31, 40);
  CEntryData* data = CEntryData::Instance();
  data->SetReExSt(c.re);
  data->SetHmExSt(c.hm);
  data->SetMwExSt(c.mw);
  int price = 0;
  EXPECT_EQ(data->GetTempBuyToolsSelfparam(price), c.key);
  EXPECT_EQ(price, c.price);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTable,
                         testing::Values(KeyCase{false, false, false, "", 0}, KeyCase{true, false, false, "temp_buy_re", 4000},
                                         KeyCase{false, true, false, "temp_buy_hm", 4000},
                                         KeyCase{false, false, true, "temp_buy_mw", 5000},
                                         KeyCase{true, true, false, "temp_buy_re_hm", 8000},
                                         KeyCase{true, false, true, "temp_buy_re_mw", 9000},
                                         KeyCase{false, true, true, "temp_buy_hm_mw", 9000},
                                         KeyCase{true, true, true, "temp_buy_re_hm_mw", 13000}));

// ---- Stamina for a level

struct CostCase {
  int level, passed, power, left;
  bool pays;
};

void PrintTo(const CostCase& c, std::ostream* os) {
  *os << "level " << c.level << " after " << c.passed << " with " << c.power;
}

class CostTable : public EconomyTest, public testing::WithParamInterface<CostCase> {};

TEST_P(CostTable, ANewLevelCostsFiveAndAReplayThree) {
  const CostCase c = GetParam();
  enterLevel(c.level, c.passed);
  CSingleData::Instance()->SetPower(c.power);
  hub()->EntryCallback(button(2));
  EXPECT_EQ(power(), c.left);
  EXPECT_EQ(CEntryData::Instance()->GetClickEntrySt(), c.pays);
  EXPECT_EQ(hub()->GetPower() != nullptr, !c.pays);  // short of stamina: the panel
}

INSTANTIATE_TEST_SUITE_P(Costs, CostTable,
                         testing::Values(CostCase{5, 4, 30, 25, true}, CostCase{5, 4, 5, 0, true},
                                         CostCase{5, 4, 4, 4, false}, CostCase{3, 4, 3, 0, true},
                                         CostCase{3, 4, 2, 2, false}));

// With no road up to run the recovery clocks (the entry popup a wheel's prize opens), the
// stored wait moves as the road would move it.
TEST_F(EconomyTest, StaminaPaidWithoutTheRoadMovesTheStoredWait) {
  UserDefaultTest* stored = UserDefaultTest::Instance();
  enterLevel(5, 4);
  CSingleData::Instance()->SetPower(30);
  hub()->EntryCallback(button(CEntry::kTagBegin));
  EXPECT_EQ(stored->GetPowerRemainTime(), 5 * 300);  // from full: the wait starts now
  EXPECT_EQ(stored->GetPowerCloseTime(), std::to_string(engine::Clock::instance().nowSeconds()));
  enterLevel(3, 4);
  hub()->EntryCallback(button(CEntry::kTagBegin));
  EXPECT_EQ(power(), 22);
  EXPECT_EQ(stored->GetPowerRemainTime(), 8 * 300);  // below full: three more points to wait for
}

TEST_F(EconomyTest, BeginBuysTheChosenToolsOnceAndTheEchoGivesThem) {
  enterLevel(31, 40);
  CSingleData::Instance()->SetPower(20);
  CEntryData::Instance()->SetReExSt(true);
  CEntryData::Instance()->SetMwExSt(true);
  hub()->EntryCallback(button(2));
  hub()->EntryCallback(button(2));  // the latch holds
  EXPECT_EQ(since(), std::vector<std::string>{"BuyGoodsGemOrGold(1, 9000, temp_buy_re_mw)"});
  EXPECT_TRUE(CStateMachine::Instance()->GetBeingLoadingSt());
  step();
  EXPECT_EQ(power(), 20);  // nothing until the host confirms
  confirm("temp_buy_re_mw");
  step();
  EXPECT_EQ(CEntryData::Instance()->GetReNumb(), 1);
  EXPECT_EQ(CEntryData::Instance()->GetHmNumb(), 0);
  EXPECT_EQ(CEntryData::Instance()->GetMwNumb(), 1);
  EXPECT_EQ(power(), 17);
  EXPECT_FALSE(CStateMachine::Instance()->GetBeingLoadingSt());
  EXPECT_FALSE(hub()->IsPurchasePending());
}

// ---- Stamina panel

TEST_F(EconomyTest, PotionsRaiseStaminaUpToThirty) {
  CSingleData* single = CSingleData::Instance();
  single->SetPower(29);
  single->SetPowerPotionAdd1(1);
  single->SetPowerPotionAdd5(2);
  hub()->PowerCallback(button(CPower::kTagUsePotion1));
  EXPECT_EQ(power(), 30);
  EXPECT_EQ(single->GetPPA1(), 0);
  EXPECT_TRUE(CPowerData::Instance()->GetUpdateCountDown());
  hub()->PowerCallback(button(CPower::kTagUsePotion5));  // full: the potion stays
  EXPECT_EQ(tipText(), text("full_of_power"));
  EXPECT_EQ(single->GetPPA5(), 2);
  clearTip();
  single->SetPower(28);
  hub()->PowerCallback(button(CPower::kTagUsePotion5));
  EXPECT_EQ(power(), 30);
  EXPECT_EQ(single->GetPPA5(), 1);
  hub()->PowerCallback(button(CPower::kTagUsePotion1));  // none left
  EXPECT_EQ(tipText(), text("buy_power_bottle"));
}

struct BuyCase {
  int tag;
  int gems;
  int power;
  std::vector<std::string> requests;
  const char* echo;  // granted by the echo: checked by `granted`
};

void PrintTo(const BuyCase& c, std::ostream* os) { *os << "tag " << c.tag << " with " << c.gems << " gems"; }

class BuyTable : public EconomyTest, public testing::WithParamInterface<BuyCase> {};

TEST_P(BuyTable, GemPurchasesGoToTheHostOrItsTopUp) {
  const BuyCase c = GetParam();
  CPlayerData::Instance()->UpdateGem(c.gems);
  CSingleData::Instance()->SetPower(c.power);
  hub()->PowerCallback(button(c.tag));
  EXPECT_EQ(since(), c.requests);
  if (!c.echo) return;
  const int potions1 = CSingleData::Instance()->GetPPA1(), potions5 = CSingleData::Instance()->GetPPA5();
  confirm(c.echo);
  step();
  const std::string echo = c.echo;
  const int potions1After = CSingleData::Instance()->GetPPA1(), potions5After = CSingleData::Instance()->GetPPA5();
  EXPECT_EQ(potions1After, potions1 + (echo == "one_bottle" ? 1 : 0));
  EXPECT_EQ(potions5After, potions5 + (echo == "five_bottle" ? 1 : 0));
  if (echo == "one_key_full") {
    EXPECT_EQ(power(), 30);
  }
  EXPECT_FALSE(hub()->IsPurchasePending());
}

INSTANTIATE_TEST_SUITE_P(
    Purchases, BuyTable,
    testing::Values(BuyCase{CPower::kTagBuyPotion1, 0, 10, {"Purchase(1)"}, nullptr},
                    BuyCase{CPower::kTagBuyPotion1, 1, 10, {"BuyGoodsGemOrGold(999, 1, one_bottle)"}, "one_bottle"},
                    BuyCase{CPower::kTagBuyPotion5, 3, 10, {"Purchase(1)"}, nullptr},
                    BuyCase{CPower::kTagBuyPotion5, 4, 10, {"BuyGoodsGemOrGold(999, 4, five_bottle)"}, "five_bottle"},
                    BuyCase{CPower::kTagFillUp, 19, 10, {"Purchase(1)"}, nullptr},
                    BuyCase{CPower::kTagFillUp, 20, 30, {}, nullptr},
                    BuyCase{CPower::kTagFillUp, 20, 10, {"BuyGoodsGemOrGold(999, 20, one_key_full)"}, "one_key_full"}));

// ---- The purchase poller

TEST_F(EconomyTest, AConfirmedPurchaseIsGrantedOnceEvenAfterTheBackKey) {
  CPlayerData::Instance()->UpdateGem(10);
  hub()->PowerCallback(button(CPower::kTagBuyPotion1));
  hub()->onKeyReleased(engine::KeyCode::Back);  // the box goes; the purchase still waits
  EXPECT_FALSE(CStateMachine::Instance()->GetBeingLoadingSt());
  EXPECT_TRUE(hub()->IsPurchasePending());
  steps(10);
  confirm("one_bottle");
  step();
  EXPECT_EQ(CSingleData::Instance()->GetPPA1(), 1);
  confirm("one_bottle");  // a repeated answer grants nothing more
  steps(3);
  EXPECT_EQ(CSingleData::Instance()->GetPPA1(), 1);
}

TEST_F(EconomyTest, OnePurchaseAtATimeAndARefusalEndsIt) {
  CPlayerData::Instance()->UpdateGem(10);
  hub()->PowerCallback(button(CPower::kTagBuyPotion1));
  hub()->PowerCallback(button(CPower::kTagBuyPotion5));  // waits for the first
  EXPECT_EQ(sentOf({"BuyGoodsGemOrGold"}).size(), 1u);
  refuse();
  EXPECT_FALSE(hub()->IsPurchasePending());
  step();
  EXPECT_EQ(CSingleData::Instance()->GetPPA1(), 0);
  hub()->PowerCallback(button(CPower::kTagBuyPotion5));
  EXPECT_EQ(sentOf({"BuyGoodsGemOrGold"}).back(), "BuyGoodsGemOrGold(999, 4, five_bottle)");
  confirm("five_bottle");
  step();
  EXPECT_EQ(CSingleData::Instance()->GetPPA5(), 1);
}

TEST_F(EconomyTest, ThePlaySceneGoodsStopThePollerWithoutGrantingAnything) {
  CPlayerData::Instance()->UpdateGem(10);
  hub()->PowerCallback(button(CPower::kTagBuyPotion1));
  confirm("buy_5_step");
  step();
  EXPECT_FALSE(hub()->IsPurchasePending());
  EXPECT_EQ(CSingleData::Instance()->GetPPA1(), 0);
  confirm("one_bottle");
  steps(2);
  EXPECT_EQ(CSingleData::Instance()->GetPPA1(), 0);
}

TEST_F(EconomyTest, ARefusedToolPurchaseLetsBeginBePressedAgain) {
  enterLevel(31, 40);
  CSingleData::Instance()->SetPower(20);
  CEntryData::Instance()->SetReExSt(true);
  hub()->EntryCallback(button(2));
  refuse();
  step();
  EXPECT_FALSE(CEntryData::Instance()->GetClickEntrySt());
  hub()->EntryCallback(button(2));
  EXPECT_EQ(sentOf({"BuyGoodsGemOrGold"}).size(), 2u);
}

// ---- Lucky wheel

TEST(TreasureBoxOrder, EachBoxOpensTheNext) {
  const std::vector<std::pair<int, int>> order = {{0, 1}, {1, 10}, {10, 20}, {20, 30}, {30, 40},
                                                  {40, 50}, {50, 100}, {5, 0}, {100, 0}, {-1, 0}};
  for (auto [got, next] : order) EXPECT_EQ(CTurntableData::GetNextTreasureIdByAlreadyGetTreasureId(got), next) << got;
}

struct GateCase {
  int box;
  int passed;
  int stored;
  const char* tip;  // null: the phone binding is asked for
};

void PrintTo(const GateCase& c, std::ostream* os) {
  *os << "box " << c.box << ", " << c.passed << " passed, stored " << c.stored;
}

class WheelGate : public EconomyTest, public testing::WithParamInterface<GateCase> {};

TEST_P(WheelGate, TheStartButtonNeedsTheLevelAndTheBoxBefore) {
  const GateCase c = GetParam();
  CSingleData::Instance()->SetLevel(c.passed);
  UserDefaultTest::Instance()->SetAlreadGetTreasureBox(c.stored);
  CTurntableData::Instance()->SetClickGameLv(c.box);
  hub()->TurntableCallback(button(8));
  if (c.tip) {
    const std::string line = std::string("GameScene::WheelTip() - ") + c.tip + ": " + FormatText(text(c.tip), {c.box});
    EXPECT_TRUE(logged(line)) << line;
    EXPECT_TRUE(since().empty());
    EXPECT_FALSE(CTurntableData::Instance()->GetRunGetBinCellTimer());
  } else {
    EXPECT_EQ(since(), std::vector<std::string>{"GetCellBind"});
    EXPECT_TRUE(CTurntableData::Instance()->GetRunGetBinCellTimer());
    EXPECT_TRUE(CStateMachine::Instance()->GetBeingLoadingSt());
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, WheelGate,
                         testing::Values(GateCase{10, 9, 1, "no_level_lucky_draw"},
                                         GateCase{10, 12, 0, "no_get_low_lv_box_award"},
                                         GateCase{20, 15, 10, "no_level_lucky_draw"},
                                         GateCase{20, 25, 1, "no_get_low_lv_box_award"}, GateCase{1, 1, 0, nullptr},
                                         GateCase{10, 12, 1, nullptr}, GateCase{1, 51, 1, nullptr},
                                         GateCase{20, 51, 10, nullptr}, GateCase{50, 51, 40, nullptr},
                                         GateCase{40, 51, 50, nullptr}, GateCase{1, 51, 5, "no_get_low_lv_box_award"}));

TEST_F(EconomyTest, ABoundPhoneOnThePlayersVipLevelDrawsAndTheBoxIsStored) {
  CSingleData::Instance()->SetLevel(15);
  CTurntableData* wheel = CTurntableData::Instance();
  wheel->SetClickGameLv(10);
  wheel->SetClickVipLv(1);  // the player's VIP level
  UserDefaultTest::Instance()->SetAlreadGetTreasureBox(1);
  hub()->TurntableCallback(button(8));
  GetCellBindResult(1);
  step();
  EXPECT_EQ(since(), (std::vector<std::string>{"GetCellBind", "GetTurntableAward(10)"}));
  _QZLuckDrawRes draw;
  draw.state = 1;
  draw.index = 3;
  GetTurntableAward(draw);
  step();
  EXPECT_EQ(UserDefaultTest::Instance()->GetAlreadGetTreasureBox(), 10);
  EXPECT_FALSE(wheel->GetIsRunGetAwardSchedule());
  EXPECT_FALSE(CStateMachine::Instance()->GetBeingLoadingSt());
}

TEST_F(EconomyTest, AnotherVipTabTurnsToThePlayersOwnFirst) {
  CTurntableData* wheel = CTurntableData::Instance();
  wheel->SetClickGameLv(1);
  wheel->SetClickVipLv(3);
  CSingleData::Instance()->SetLevel(1);
  hub()->TurntableCallback(button(8));
  GetCellBindResult(1);
  step();
  EXPECT_EQ(wheel->GetClickVipLv(), 1);
  EXPECT_EQ(wheel->GetAwardId(), 4);
  EXPECT_TRUE(logged("GameScene::WheelTip() - tip_for_turntable_vip: " + FormatText(text("tip_for_turntable_vip"), {1, 1})));
  EXPECT_EQ(sentOf({"GetTurntableAward"}).size(), 0u);
}

TEST_F(EconomyTest, AnUnboundPhoneIsTold) {
  CTurntableData::Instance()->SetClickGameLv(1);
  CSingleData::Instance()->SetLevel(1);
  hub()->TurntableCallback(button(8));
  GetCellBindResult(0);
  step();
  EXPECT_TRUE(logged("GameScene::WheelTip() - tip_for_cell_not_bind: " + text("tip_for_cell_not_bind")));
}

struct DrawCase {
  int state;
  int stored;
  int box;
  int after;
};

void PrintTo(const DrawCase& c, std::ostream* os) {
  *os << "state " << c.state << ", stored " << c.stored << ", box " << c.box;
}

class DrawTable : public EconomyTest, public testing::WithParamInterface<DrawCase> {};

// The highest box drawn only grows, granted or refused.
TEST_P(DrawTable, TheStoredBoxNeverGoesDown) {
  const DrawCase c = GetParam();
  UserDefaultTest::Instance()->SetAlreadGetTreasureBox(c.stored);
  CTurntableData::Instance()->SetClickGameLv(c.box);
  hub()->GetTurntableAwardCommonInterface();
  _QZLuckDrawRes draw;
  draw.state = c.state;
  GetTurntableAward(draw);
  step();
  EXPECT_EQ(UserDefaultTest::Instance()->GetAlreadGetTreasureBox(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Draws, DrawTable,
                         testing::Values(DrawCase{1, 0, 1, 1}, DrawCase{1, 10, 1, 10}, DrawCase{0, 10, 20, 20},
                                         DrawCase{0, 20, 10, 20}, DrawCase{2, 1, 10, 10}));

// An answer left over from an earlier request is not taken for the next one.
TEST_F(EconomyTest, EachWheelRequestStartsWithItsAnswerUnset) {
  CTurntableData* wheel = CTurntableData::Instance();
  wheel->SetAlreadyGetAward(true);
  wheel->SetClickGameLv(1);
  hub()->GetTurntableAwardCommonInterface();
  EXPECT_FALSE(wheel->GetAlreadyGetAward());
  step();
  EXPECT_TRUE(wheel->GetIsRunGetAwardSchedule());

  wheel->SetAlreadGetTurntableInfo(true);
  _QZLuckyInfoItem prize;
  for (int i = 0; i < 3; ++i) ResultOfGetTurntableInfo(0, prize, 0, 0, 0);  // a short batch
  EXPECT_EQ(GetTurntableSectorCounter(), 3);
  hub()->OpenTreasureBox(10);
  EXPECT_FALSE(wheel->GetAlreadGetTurntableInfo());
  EXPECT_EQ(GetTurntableSectorCounter(), 0);
  for (int vip = 0; vip < 7; ++vip) {
    for (int s = 0; s < 8; ++s) ResultOfGetTurntableInfo(0, prize, vip, 0, vip == 6 ? 1 : 0);
  }
  step();
  EXPECT_FALSE(wheel->GetIsRunTurntableSchedule());
  EXPECT_EQ(wheel->GetTurntableListFromMap(6).size(), 8u);
  ASSERT_NE(hub()->GetTurntable(), nullptr);
  EXPECT_EQ(hub()->GetTurntable()->getParent(), hub());
}

// ---- Entering a level

TEST_F(EconomyTest, EnteringALevelSetsItsLayoutAndFreeTools) {
  CPlayerData::Instance()->SetModuelTag(0);
  CPlayerData::Instance()->SetEnterWhichLv(12);
  CSingleData::Instance()->SetTempToolNumb(1, 1, 1);
  hub()->EnterPlayGame();
  EXPECT_EQ(GameInit::shareData()->getInitLevel(), 12);
  // The level's board draws from the level's colours.
  EXPECT_EQ(GameInit::shareData()->getImgSum(), MatrixData::sharedMatrix()->getAnimalSum(12));
  EXPECT_EQ(CSingleData::Instance()->getIntTempRe(), 0);
  EXPECT_EQ(CSingleData::Instance()->getIntTempHm(), 0);
  // The play scene is made on the level's layout and replaces the hub.
  ASSERT_NE(play_game, nullptr);
  EXPECT_NE(play_game->GetSinglePlay(), nullptr);
  EXPECT_EQ(play_game->GetSinglePlay()->getIntStepForShow(), MatrixData::sharedMatrix()->getStepSum(12));
}

}  // namespace
