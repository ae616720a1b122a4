// The play scene as the host of a level's popups: the back key and the return box, one prompt at
// a time, the result panels, the entry and stamina popups, the purchase poller and its keys, and
// the screenshot share.
#include <gtest/gtest.h>

#include "data/RoadData.h"
#include "data/StateMachine.h"
#include "online/GameServerTargets.h"
#include "play/PlayFixture.h"
#include "ui/Prompt.h"

using namespace play_testing;

namespace {

class PlayScene : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    WriteLevel(board_testing::Layout(OneMovePicture(), 20), {{1, 10}});
    Open();
    SkipIntro();
  }
  // Sends press and release and then runs one frame, so that the scene has dealt with the key
  // before the test looks.
  void BackKey() {
    input()->keyPressed(engine::KeyCode::Back);
    input()->keyReleased(engine::KeyCode::Back);
    frames(1);
  }
  // The state machine's flag and the scene's pointer are kept apart, so both must say that a
  // prompt is open.
  bool PromptOpen() const { return CStateMachine::Instance()->GetPromptSt() && play->GetPrompt(); }
  bool Busy() const { return play->GetLoadingPoint()->IsShowingBusyBox(); }
  // The tags of the buttons in the open prompt.
  std::vector<int> PromptButtons() const {
    std::vector<int> tags;
    // A prompt without a menu gives an empty list. The prompt itself must exist, as it is used
    // without a check.
    if (engine::Menu* menu = play->GetPrompt()->getMenuButton())
      for (engine::Node* item : menu->getChildren()) tags.push_back(item->getTag());
    // Sorted, so that tests compare which buttons there are and not the order in which they were
    // added.
    std::sort(tags.begin(), tags.end());
    return tags;
  }
};

TEST_F(PlayScene, TheBackKeyOpensTheReturnBoxOnceAndEndsALoadingBox) {
  BackKey();
  ASSERT_TRUE(PromptOpen());
  // Tag 1 closes the box, 7 leaves for the hub and 8 asks for a retry.
  EXPECT_EQ(PromptButtons(), (std::vector<int>{1, 7, 8}));
  EXPECT_NE(play->GetMask(), nullptr);
  CPrompt* first = play->GetPrompt();
  BackKey();
  EXPECT_EQ(play->GetPrompt(), first) << "an open prompt ignores the key";

  play->PromptCallback(Click(1));
  // The box takes a moment to close; its mask must go with it, as a mask left behind would still
  // cover the scene.
  Seconds(0.5f);
  EXPECT_FALSE(PromptOpen());
  EXPECT_EQ(play->GetMask(), nullptr);

  play->AddBeingLoading("buying_tool", 1.5f);
  ASSERT_TRUE(Busy());
  // One key press does one thing: it ends the loading box and is used up by that, so the return
  // box needs another press.
  BackKey();
  EXPECT_FALSE(Busy());
  EXPECT_FALSE(PromptOpen()) << "the key that ends a loading box opens nothing";
}

TEST_F(PlayScene, ThePauseButtonOpensTheSameBox) {
  play->SingleUiCallback(Click(1));
  ASSERT_TRUE(PromptOpen());
  EXPECT_EQ(PromptButtons(), (std::vector<int>{1, 7, 8}));
}

TEST_F(PlayScene, ASecondPromptReplacesTheFirstAtOnce) {
  play->AddPrompt(1);
  CPrompt* first = play->GetPrompt();
  // Keeps the first prompt alive after the scene drops it, so that its parent can still be read
  // below.
  engine::RefPtr<CPrompt> keep(first);
  play->AddGameException();
  EXPECT_NE(play->GetPrompt(), first);
  EXPECT_EQ(keep->getParent(), nullptr);
  EXPECT_EQ(PromptButtons(), std::vector<int>{18});
}

TEST_F(PlayScene, TheGameServersNoticesReachThePlaySceneWhileItLives) {
  GameServerTargets::Play& targets = GetGameServerTargets().play;
  // The targets are callables that the play scene fills in for the game server, so this one is
  // checked before it is called.
  ASSERT_TRUE(targets.AddGameException);
  targets.AddGameException();
  EXPECT_EQ(PromptButtons(), std::vector<int>{18});
  targets.AddPromptTwoButtons("lost", 12, 10, "retry_connect", "exit");
  EXPECT_EQ(PromptButtons(), (std::vector<int>{10, 12}));
  director()->replaceScene(engine::Scene::create());
  // Gives the engine time to swap the scenes and destroy the old one. Its end must also empty the
  // targets, or a later notice would call into a scene that is gone.
  frames(2);
  EXPECT_EQ(play_game, nullptr);
  EXPECT_FALSE(GetGameServerTargets().play.AddGameException) << "a gone play scene takes no notice";
}

TEST_F(PlayScene, RetryOpensTheEntryPopupAndLeaveGoesToTheHub) {
  play->AddPrompt(1);
  // Retry does not restart the level directly. It goes through the entry popup, where the stamina
  // is paid, and the hub is not entered.
  play->PromptCallback(Click(8));
  ASSERT_NE(play->GetEntry(), nullptr);
  EXPECT_EQ(play->GetMask(), nullptr);
  EXPECT_EQ(hubScenes, 0);
  play->AddPrompt(1);
  play->PromptCallback(Click(7));
  EXPECT_EQ(hubScenes, 1);
  EXPECT_EQ(play->GetPrompt(), nullptr);
}

TEST_F(PlayScene, TheFailurePanelOpensOnceAndItsRetryGoesThroughTheEntryPopup) {
  play->AddFinishTaskFail();
  CCommonLayer* panel = play->GetFinishOneFail();
  ASSERT_NE(panel, nullptr);
  // The flag is raised by hand, so that its clearing can be put down to the second report, which
  // otherwise leaves the open panel as it is.
  CStateMachine::Instance()->SetIsGameBegin(true);
  play->AddFinishTaskFail();
  EXPECT_EQ(play->GetFinishOneFail(), panel);
  EXPECT_FALSE(CStateMachine::Instance()->IsGameBegin()) << "a second report only clears the game-begun flag";
  play->FinishOneFailCallback(Click(2));
  EXPECT_EQ(play->GetFinishOneFail(), nullptr);
  EXPECT_NE(play->GetEntry(), nullptr);
}

TEST_F(PlayScene, NextLevelCountsOnlyANewLevelAsPassed) {
  CSingleData* single = CSingleData::Instance();
  // The stored number is the highest level passed. Level 1 is above 0, so it is counted and the
  // road is told; against 4 the same level changes nothing. Both calls go to the hub, which makes
  // the two scenes counted at the end.
  single->SetLevel(0);  // level 1 is new
  play->NextLevel();
  EXPECT_EQ(single->GetLvNumb(), 1);
  EXPECT_TRUE(CRoadData::Instance()->GetClickNextLv());
  // Lowered by hand, so that the check after the replay sees what the second call does and not
  // what the first one left.
  CRoadData::Instance()->SetClickNextLv(false);
  single->SetLevel(4);  // level 1 replayed
  play->NextLevel();
  EXPECT_EQ(single->GetLvNumb(), 4);
  EXPECT_FALSE(CRoadData::Instance()->GetClickNextLv());
  EXPECT_EQ(hubScenes, 2);
}

// ---- The entry popup and its pre-level tools

TEST_F(PlayScene, StartingFromTheEntryPopupPaysStaminaAndStartsAgain) {
  CSingleData* single = CSingleData::Instance();
  single->SetPower(10);
  single->SetLevel(0);
  // Spends a step first, so that the full 20 found after the start proves that a new attempt
  // began.
  Drag(kMoveFrom, kMoveTo);
  RunToStill();
  play->AddEntry();
  play->EntryCallback(Click(2));
  EXPECT_EQ(single->GetPowerNumb(), 5) << "a new level costs 5";
  EXPECT_EQ(play->GetEntry(), nullptr);
  EXPECT_EQ(Board()->getIntStepForShow(), 20);

  single->SetLevel(3);
  // The pressed mark of the start button is lowered by hand, so that the next press is taken as a
  // first one.
  entryPressed = false;
  play->AddEntry();
  play->EntryCallback(Click(2));
  EXPECT_EQ(single->GetPowerNumb(), 2) << "a replay costs 3";
  play->AddEntry();
  entryPressed = false;
  // The two starts took the stamina from 10 to 5 and then to 2. A replay needs 3, so this one is
  // refused: nothing is paid, and the give-back count stays at two.
  play->EntryCallback(Click(2));
  EXPECT_NE(play->GetPower(), nullptr) << "too little stamina opens the stamina popup";
  EXPECT_EQ(single->GetPowerNumb(), 2);
  // The stored recovery wait hears of each payment, and each accepted start first gives back
  // the gold of tools the level gives anyway.
  EXPECT_EQ(powerSpent, (std::vector<std::pair<int, int>>{{10, 5}, {5, 3}}));
  EXPECT_EQ(giveBacks, 2);
}

TEST_F(PlayScene, PreLevelToolsAreBoughtWithGoldThroughTheHost) {
  CSingleData::Instance()->SetPower(30);
  CPlayerData* player = CPlayerData::Instance();
  player->UpdateGold(10000);
  play->AddEntry();
  // Tags 3, 4 and 5 stand for tools 1, 2 and 3. Choosing takes the gold at once: tools 1 and 3
  // cost 9000 together, which leaves 1000, too little for the 4000 of tool 2.
  play->EntryCallback(Click(3));
  play->EntryCallback(Click(5));
  EXPECT_EQ(player->GetGold(), 1000);
  play->EntryCallback(Click(4));
  EXPECT_EQ(TipText(), Text("noenough_gold"));
  // The button toggles: this press drops tool 3 and returns its gold, and the next one chooses it
  // again and pays once more.
  play->EntryCallback(Click(5));
  play->EntryCallback(Click(5));
  EXPECT_EQ(player->GetGold(), 1000) << "choosing and dropping a tool twice leaves the gold";
  EXPECT_EQ(CallsOf(play->GetEntry()),
            (std::vector<std::string>{"choose 1", "choose 3", "drop 3", "choose 3"}));

  // The key and price that the fixture gives for the chosen tools; start passes both on as the
  // purchase.
  tempKey = "temp_buy_re_mw";
  tempPrice = 9000;
  play->EntryCallback(Click(2));
  EXPECT_EQ(play->GetLastPurchase().currency, "1");
  EXPECT_EQ(play->GetLastPurchase().price, "9000");
  EXPECT_EQ(play->GetLastPurchase().key, "temp_buy_re_mw");
  EXPECT_TRUE(Busy());
  play->EntryCallback(Click(2));
  EXPECT_EQ(play->GetLastPurchase().key, "temp_buy_re_mw") << "start pressed twice buys once";
  // The echo ends the wait, hands over one of each tool named in the key, closes the popup and
  // stops the poller.
  HostEchoes("temp_buy_re_mw");
  EXPECT_FALSE(Busy());
  EXPECT_EQ(carried, (std::array<int, 3>{1, 0, 1}));
  EXPECT_EQ(play->GetEntry(), nullptr);
  EXPECT_EQ(Ui()->GetTotalReNumb(), 1);
  EXPECT_FALSE(CStateMachine::Instance()->GetIsRunBuyGoodsTimer());
}

TEST_F(PlayScene, ClosingTheEntryPopupGivesBackTheGoldOfTheChosenTools) {
  CPlayerData* player = CPlayerData::Instance();
  player->UpdateGold(20000);
  play->AddEntry();
  play->EntryCallback(Click(3));
  play->EntryCallback(Click(4));
  play->EntryCallback(Click(5));
  // The three tools cost 13000 together. Closing must return the whole sum, since the gold was
  // taken at the choice and no tool was handed over.
  EXPECT_EQ(player->GetGold(), 7000);
  play->EntryCallback(Click(1));
  EXPECT_EQ(player->GetGold(), 20000);
  EXPECT_EQ(hubScenes, 1);
}

// ---- The purchase poller

struct PreLevelKey {
  const char* key;
  // Marks with 1 the tools that the key names, in the order realignment, hammer, magic wand.
  std::array<int, 3> carried;
};

class PreLevelKeys : public PlayScene, public testing::WithParamInterface<PreLevelKey> {};

TEST_P(PreLevelKeys, GiveExactlyOneOfEachToolTheyName) {
  CSingleData::Instance()->SetPower(30);
  // Starts from three of each to tell setting from adding: a tool named in the key must end at 1,
  // not 4, and the others must keep their 3.
  carried = {3, 3, 3};
  tempKey = GetParam().key;
  tempPrice = 4000;
  CPlayerData::Instance()->UpdateGold(20000);
  play->AddEntry();
  play->EntryCallback(Click(2));
  HostEchoes(GetParam().key);
  const std::array<int, 3> expect = GetParam().carried;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(carried[i], expect[i] ? 1 : 3) << i;
  // A key that has been served is cleared, so that the next purchase does not find it still
  // waiting.
  EXPECT_EQ(CStateMachine::Instance()->GetSelfParam(), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, PreLevelKeys,
                         testing::Values(PreLevelKey{"temp_buy_re", {1, 0, 0}}, PreLevelKey{"temp_buy_hm", {0, 1, 0}},
                                         PreLevelKey{"temp_buy_mw", {0, 0, 1}}, PreLevelKey{"temp_buy_re_hm", {1, 1, 0}},
                                         PreLevelKey{"temp_buy_re_mw", {1, 0, 1}}, PreLevelKey{"temp_buy_hm_mw", {0, 1, 1}},
                                         PreLevelKey{"temp_buy_re_hm_mw", {1, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(PlayScene, StaminaPurchasesGrantTheirGoodsWhenTheHostEchoesTheKey) {
  CSingleData* single = CSingleData::Instance();
  CPlayerData::Instance()->UpdateGem(100);
  single->SetPowerPotionAdd1(0);
  single->SetPowerPotionAdd5(0);
  single->SetPower(3);
  play->AddPower();
  CCommonLayer* power = play->GetPower();
  play->PowerCallback(Click(4));
  EXPECT_EQ(play->GetLastPurchase().key, "one_bottle");
  EXPECT_EQ(play->GetLastPurchase().price, "1");
  // The poller compares the echo with the key it waits for; a different one neither grants goods
  // nor ends the wait.
  HostEchoes("something_else");
  EXPECT_EQ(single->GetPPA1(), 0) << "another key grants nothing and the poller waits";
  EXPECT_TRUE(CStateMachine::Instance()->GetIsRunBuyGoodsTimer());
  HostEchoes("one_bottle");
  EXPECT_EQ(single->GetPPA1(), 1);
  play->PowerCallback(Click(5));
  EXPECT_EQ(play->GetLastPurchase().price, "4");
  HostEchoes("five_bottle");
  EXPECT_EQ(single->GetPPA5(), 1);
  play->PowerCallback(Click(100));
  EXPECT_EQ(play->GetLastPurchase().key, "one_key_full");
  EXPECT_EQ(play->GetLastPurchase().price, "20");
  HostEchoes("one_key_full");
  EXPECT_EQ(single->GetPowerNumb(), 30);
  // One refresh of the popup's buttons for each of the three grants; the unmatched echo caused
  // none.
  EXPECT_EQ(CallsOf(power), (std::vector<std::string>{"updateBtStatus", "updateBtStatus", "updateBtStatus"}));
  ClearTip();
  play->PowerCallback(Click(6));
  EXPECT_EQ(TipText(), Text("full_of_power"));
}

TEST_F(PlayScene, PotionsAddStaminaUpToThirty) {
  CSingleData* single = CSingleData::Instance();
  single->SetPowerPotionAdd1(1);
  single->SetPowerPotionAdd5(1);
  single->SetPower(27);
  play->AddPower();
  // 27 + 5 would be 32, so the stamina stops at 30, and the potion is still used up. At 30 the
  // next potion is refused and kept.
  play->PowerCallback(Click(3));
  EXPECT_EQ(single->GetPowerNumb(), 30);
  EXPECT_EQ(single->GetPPA5(), 0);
  play->PowerCallback(Click(2));
  EXPECT_EQ(TipText(), Text("full_of_power"));
  EXPECT_EQ(single->GetPPA1(), 1);
  ClearTip();
  single->SetPower(10);
  single->SetPowerPotionAdd1(0);
  // With room for stamina but no potion held, the same button asks the player to buy one.
  play->PowerCallback(Click(2));
  EXPECT_EQ(TipText(), Text("buy_power_bottle"));
}

// ---- Screenshot and share

TEST_F(PlayScene, AScreenshotFlashesThenOpensTheSharePanelAndItsLatchHoldsMeanwhile) {
  play->SaveScreenShot("screenshot.png");
  EXPECT_TRUE(play->IsScreenshotBusy());
  play->SaveScreenShot("other.png");
  // While the capture runs the path is the bare name from the first request; once it succeeds, it
  // becomes the full path in the writable folder.
  EXPECT_EQ(play->GetScreenshotPath(), "screenshot.png") << "a second request while busy is ignored";
  ASSERT_TRUE(RunUntil([&] { return play->GetShare() != nullptr; }, 120));
  EXPECT_FALSE(play->IsScreenshotBusy());
  EXPECT_EQ(play->GetScreenshotPath(), engine::FileUtils::getInstance()->getWritablePath() + "screenshot.png");
  EXPECT_EQ(CallsOf(play->GetShare()),
            (std::vector<std::string>{"path " + play->GetScreenshotPath(), "SetUI"}));
  play->ShareCallback(Click(0));
  EXPECT_EQ(play->GetShare(), nullptr);
  EXPECT_EQ(play->GetMask(), nullptr);
}

TEST_F(PlayScene, AFailedCaptureReleasesTheLatch) {
  // The folder does not exist, so the capture cannot be written. The latch must open on failure
  // too, or each later request would be ignored as coming while busy.
  play->SaveScreenShot("no/such/folder.png");
  frames(3);
  EXPECT_FALSE(play->IsScreenshotBusy());
  EXPECT_EQ(play->GetShare(), nullptr);
  play->SaveScreenShot("screenshot.png");
  EXPECT_TRUE(play->IsScreenshotBusy());
}

TEST_F(PlayScene, AShareRewardClosesThePanelAndTellsTheStamina) {
  play->AddShare("shot.png");
  ASSERT_NE(play->GetShare(), nullptr);
  CSingleData::Instance()->SetIncreaseSharePower(30);
  play->SingleShareSuccess();
  // Lets the share panel go and the reward prompt come up, which has a single button with tag 0.
  Seconds(0.6f);
  EXPECT_EQ(play->GetShare(), nullptr);
  ASSERT_TRUE(PromptOpen());
  EXPECT_EQ(PromptButtons(), std::vector<int>{0});
}

}  // namespace
