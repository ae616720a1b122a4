// The play scene with the lobby's own popups linked in (no stand-ins): the entry popup over the
// board on a level that gives a tool free, the +5-step offer's countdown in the tip panel, the
// tool exchange's quantity the purchase adds, and the success panel's reward tool on the
// display below it.
#include <gtest/gtest.h>

#include "LobbyFixture.h"
#include "data/PlayerData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "engine/core/Director.h"
#include "lobby/Entry.h"
#include "lobby/FinishOne.h"
#include "lobby/Tip.h"
#include "lobby/TipData.h"
#include "play/PlayGame.h"
#include "play/PlayLinks.h"
#include "play/SingleUI.h"

using lobby_testing::LobbyTest;

namespace {

class PlayPopups : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    GetPlayLinks() = PlayLinks{};
    // The hub a popup may go back to is a bare scene here.
    GetPlayLinks().hub.createScene = [] { return engine::Scene::create(); };
    CTipData::Instance()->Reset();
  }
  void TearDown() override {
    play = nullptr;
    GetPlayLinks() = PlayLinks{};
    LobbyTest::TearDown();
  }
  // The play scene of level 1 (whose layout gives a realignment), running as a new level.
  void Open() {
    WriteLevels({{1, "{1,1}"}});
    CSingleData::Instance()->SetLevel(0);
    CSingleData::Instance()->SetPower(30);
    engine::Director::getInstance()->replaceScene(PlayGame::createLevelScene(1));
    frames(1);
    play = play_game;
    ASSERT_NE(play, nullptr);
  }
  engine::Node* Click(int tag) {
    engine::Node* node = engine::Node::create();
    node->setTag(tag);
    clicks_.emplace_back(node);
    return node;
  }
  // The host's answer to the purchase asked for: its key echoed into the flag store.
  void HostEchoes(const std::string& key) {
    CStateMachine::Instance()->SetSelfParam(key);
    frames(1);
  }

  PlayGame* play = nullptr;

 private:
  std::vector<engine::RefPtr<engine::Node>> clicks_;
};

TEST_F(PlayPopups, ClosingTheEntryPopupGivesBackNoGoldForTheToolANewLevelGives) {
  Open();
  CPlayerData* player = CPlayerData::Instance();
  player->UpdateGold(10000);
  play->AddEntry();
  frames(1);
  ASSERT_NE(dynamic_cast<CEntry*>(play->GetEntry()), nullptr);
  ASSERT_TRUE(CEntryData::Instance()->GetReExSt()) << "the free realignment comes chosen";
  play->EntryCallback(Click(CEntry::kTagHammer));
  EXPECT_EQ(player->GetGold(), 6000);
  play->EntryCallback(Click(CEntry::kTagClose));
  EXPECT_EQ(player->GetGold(), 10000) << "only the hammer's gold goes back";
}

TEST_F(PlayPopups, StartingAgainFromTheEntryPopupMovesTheStoredStaminaWait) {
  Open();
  play->AddEntry();
  frames(1);
  play->EntryCallback(Click(CEntry::kTagBegin));
  EXPECT_EQ(CSingleData::Instance()->GetPowerNumb(), 25);
  EXPECT_EQ(play->GetEntry(), nullptr);
  // From full stamina the refill wait starts now: five points of 300 s.
  EXPECT_EQ(CPowerData::Instance()->GetRemainCountTime(), 1500);
}

TEST_F(PlayPopups, TheFiveStepOfferCountsDownInTheTipPanel) {
  Open();
  play->Add5StepTip();
  auto* tip = dynamic_cast<CTip*>(play->GetTip());
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(CTipData::Instance()->GetBuyTag(), kTipBuy5Step);
  ASSERT_NE(tip->getLabelCountDown(), nullptr);
  EXPECT_EQ(tip->getLabelCountDown()->getString(), "(10)");
  seconds(3.05f);
  EXPECT_EQ(tip->getLabelCountDown()->getString(), "(7)");
  CPlayerData::Instance()->UpdateGem(50);
  play->TipCallback(Click(2));  // buy
  EXPECT_FALSE(tip->getLabelCountDown()->isVisible());
  EXPECT_EQ(play->GetLastPurchase().key, "buy_5_step");
}

TEST_F(PlayPopups, TheUnitsChosenInTheExchangeAreWhatThePurchaseAdds) {
  Open();
  CPlayerData::Instance()->UpdateGem(50);
  play->ExchangeMagicWand();
  ASSERT_NE(dynamic_cast<CTip*>(play->GetTip()), nullptr);
  play->TipCallback(Click(CTip::kPlusTag));
  play->TipCallback(Click(CTip::kPlusTag));
  play->TipCallback(Click(CTip::kPlusTag));
  play->TipCallback(Click(CTip::kMinusTag));
  play->TipCallback(Click(3));
  EXPECT_EQ(play->GetLastPurchase().key, "buy_mw");
  EXPECT_EQ(play->GetLastPurchase().price, "15");
  HostEchoes("buy_mw");
  EXPECT_EQ(play->GetTip(), nullptr);
  EXPECT_EQ(play->GetSingleUiPointer()->GetHeld(HandleMagicWand), 3);
  EXPECT_EQ(CSingleData::Instance()->GetMwNumb(), 3);
}

TEST_F(PlayPopups, TheSuccessPanelsRewardToolShowsOnTheDisplay) {
  Open();
  CSingleData::Instance()->SetCurrentMatchScore(3000);  // three stars against 1000
  play->AddFinishTaskSuccess();
  frames(1);
  auto* panel = dynamic_cast<CFinishOne*>(play->GetFinishOne());
  ASSERT_NE(panel, nullptr);
  const int tool = panel->GetRewardTool();
  ASSERT_GE(tool, 1);
  CSingleUI* display = play->GetSingleUiPointer();
  engine::Label* count = tool == HandleRealignment ? display->getLabelRe()
                         : tool == HandleHammer     ? display->getLabelHm()
                                                    : display->getLabelMw();
  ASSERT_NE(count, nullptr);
  EXPECT_TRUE(count->isVisible());
  EXPECT_EQ(count->getString(), "1");
}

}  // namespace
