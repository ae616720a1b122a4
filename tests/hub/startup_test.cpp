// The hub's start: the login background, the 26 sheets under the bar with one tip, the chain
// with the host, the main interface on the treasure leaderboard; the way back from a level; a
// second login while the hub is up.
#include <cmath>
#include <set>

#include "HubFixture.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

using hub_testing::HubTest;

bool HasChild(engine::Node* parent, engine::Node* child) {
  if (!parent || !child) return false;
  for (engine::Node* c : parent->getChildren()) {
    if (c == child) return true;
  }
  return false;
}

TEST_F(HubTest, AFreshStartShowsTheLoginBackgroundTheBarAndOneTip) {
  GameScene* scene = startHub();
  ASSERT_NE(scene, nullptr);
  EXPECT_NE(scene->getSpriteLoginBg(), nullptr);
  ASSERT_NE(scene->getProgressTimerSpriteLoadingResPro(), nullptr);
  engine::Label* tip = scene->getLabelLoading();
  ASSERT_NE(tip, nullptr);

  // The bar after each frame, until the sheets are in; it is made at 1 % and the first sheet's
  // request sets it to 0.
  EXPECT_EQ(scene->getProgressTimerSpriteLoadingResPro()->getPercentage(), 1);
  step();
  std::vector<float> shown;
  std::set<std::string> tips;
  answering = false;  // the login would end the bar's frames early
  for (int i = 0; i < 40 && scene->getProgressTimerSpriteLoadingResPro(); ++i) {
    shown.push_back(scene->getProgressTimerSpriteLoadingResPro()->getPercentage());
    if (!tip->getString().empty()) tips.insert(tip->getString());
    step();
  }
  // 0 while the first sheet loads, then one step of 100/26 per sheet, exactly 100 at the end.
  std::vector<float> steps;
  for (float p : shown) {
    if (steps.empty() || steps.back() != p) steps.push_back(p);
  }
  ASSERT_EQ(steps.size(), 27u);
  for (int n = 0; n <= 26; ++n) EXPECT_NEAR(steps[n], n * 100.0f / 26, 1e-3) << n;
  EXPECT_EQ(steps.back(), 100.0f);
  EXPECT_EQ(scene->GetLoadedSheetCount(), GameScene::kSheetCount);
  EXPECT_TRUE(CStateMachine::Instance()->GetLoadingFinishSt());

  // One tip for the whole start, one of the ten.
  ASSERT_EQ(tips.size(), 1u);
  const engine::Value& texts = (*scene->GetEliminateDict())["loading_res_tip"];
  bool known = false;
  for (int n = 1; n <= 10; ++n) known = known || texts["tip_" + std::to_string(n)].asString() == *tips.begin();
  EXPECT_TRUE(known) << *tips.begin();

  // Every sheet's frames are in; the element sheet too.
  for (const char* frame : {"tip_bg_2.png", "main_bg_1.png", "t_r_gold_bt.png", "eliment_transparent.png"})
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame), nullptr) << frame;
  EXPECT_EQ(sentOf({"Login"}).size(), 1u);
}

TEST_F(HubTest, TheChainAsksTheHostInOrderAndEndsOnTheLeaderboard) {
  reachMainInterface();
  EXPECT_EQ(sentOf({"Login", "GetUpline", "GetPlayData"}),
            (std::vector<std::string>{"Login", "GetUpline", "GetPlayData(4321)"}));
  GameScene* scene = hub();
  EXPECT_NE(scene->GetTreasureRank(), nullptr);
  EXPECT_TRUE(HasChild(scene, scene->GetTreasureRank()));
  EXPECT_FALSE(CStateMachine::Instance()->GetBeingLoadingSt());
  EXPECT_FALSE(scene->GetLoading()->IsShowingBusyBox());
  EXPECT_EQ(scene->getSpriteLoginBg(), nullptr);
  EXPECT_EQ(scene->getProgressTimerSpriteLoadingResPro(), nullptr);
  EXPECT_EQ(scene->GetCurrentStartTag(), StartTagTreasureRank);
  // What the first main interface asks for.
  EXPECT_TRUE(sent("GetTreasureServerIp"));
  EXPECT_TRUE(sent("RequestNotReadEmail"));
  EXPECT_TRUE(sent("GetRank(3)"));
  EXPECT_TRUE(sent("GetRooms(0)"));
  // The player's upline is the configuration's folder from now on.
  EXPECT_EQ(UserDefaultTest::Instance()->GetDefaultUpline(), "u7");
  EXPECT_EQ(CStateMachine::Instance()->GetPlayerUplineMode(), 0);  // the probe found nothing
}

TEST_F(HubTest, StartUpAppliesTheStoredSwitchesTheVersionAndANewDay) {
  UserDefaultTest* settings = UserDefaultTest::Instance();
  settings->SetCloseMuiscSettings(true);
  settings->SetCloseEffectSettings(true);
  settings->SetCloseVibrateSettings(true);
  settings->SetShareDate("20000101");
  for (int i = 0; i < 3; ++i) settings->SetShareCount();
  startHub();
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  EXPECT_EQ(audio->getBackgroundMusicVolume(), 0);
  EXPECT_EQ(audio->getEffectsVolume(), 0);
  EXPECT_FALSE(CStateMachine::Instance()->GetVibrateSt());
  EXPECT_FALSE(CStateMachine::Instance()->GetPlayMusicSt());
  EXPECT_EQ(settings->GetShareCount(), 0);
  EXPECT_EQ(settings->GetShareDate(), CSingleData::Instance()->GetCurrentTime());
  EXPECT_EQ(CPlayerData::Instance()->GetVersion(), (*hub()->GetEliminateDict())["version"].asString());
  const std::vector<engine::AudioCall> calls = audio->calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), engine::AudioCall{"playBackgroundMusic", "music/bg.mp3"}),
            calls.end());
  audio->setBackgroundMusicVolume(1);
  audio->setEffectsVolume(1);
}

// Back from a level the hub skips the login background, the bar, the tip and the music, and
// reopens the sub-screen of the start tag.
TEST_F(HubTest, TheWayBackFromALevelReopensTheStartTagsSubScreen) {
  CMatchData::Instance()->SetSceneToScene(1);
  CStateMachine* flags = CStateMachine::Instance();
  flags->SetLoadingFinishSt(true);
  flags->SetAllUiStartTagVect(StartTagTreasureRank);
  GameScene* scene = startHub();
  EXPECT_EQ(scene->getSpriteLoginBg(), nullptr);
  EXPECT_EQ(scene->getSpriteTransitionBg(), nullptr);  // shown on entry, gone with the main interface
  EXPECT_EQ(scene->getProgressTimerSpriteLoadingResPro(), nullptr);
  EXPECT_EQ(scene->getLabelLoading(), nullptr);
  EXPECT_NE(mainInterface(), nullptr);
  EXPECT_NE(scene->GetTreasureRank(), nullptr);
  steps(30);
  EXPECT_EQ(scene->GetLoadedSheetCount(), 0);  // nothing preloaded again
  EXPECT_FALSE(sent("Login"));
  EXPECT_FALSE(sent("GetTreasureServerIp"));
  EXPECT_TRUE(sent("RequestNotReadEmail"));
  const std::vector<engine::AudioCall> calls = engine::AudioEngine::getInstance()->calls();
  EXPECT_EQ(std::find(calls.begin(), calls.end(), engine::AudioCall{"playBackgroundMusic", "music/bg.mp3"}),
            calls.end());
}

TEST_F(HubTest, ASecondLoginRebuildsTheHubOnTheLeaderboard) {
  reachMainInterface();
  mainInterface()->setName("first");
  hub()->UiInteraction(StartTagSliderRoad);  // off the leaderboard first
  steps(40);
  EXPECT_EQ(hub()->GetCurrentStartTag(), StartTagSliderRoad);

  const size_t before = requests.size();
  _QZRegistLoginRes login;
  login.playerid = playerId;
  GetLoginInfo(login);  // as after the settings' log-out
  EXPECT_EQ(hub()->GetTreasureRank(), nullptr);
  ASSERT_TRUE(stepUntil([&] { return hub()->getSpriteTransitionBg() != nullptr; }, 20));
  EXPECT_EQ(mainInterface(), nullptr);  // removed under the transition background
  ASSERT_TRUE(stepUntil([&] { return mainInterface() != nullptr; }, 60));
  EXPECT_NE(mainInterface()->getName(), "first");
  EXPECT_EQ(hub()->GetCurrentStartTag(), StartTagTreasureRank);
  EXPECT_NE(hub()->GetTreasureRank(), nullptr);
  EXPECT_EQ(hub()->getSpriteTransitionBg(), nullptr);
  const std::vector<std::string> again(requests.begin() + static_cast<long>(before), requests.end());
  EXPECT_EQ(again.at(0), "GetUpline");
  EXPECT_EQ(again.at(1), "GetPlayData(4321)");
}

TEST_F(HubTest, BackgroundsComeOneAtATime) {
  GameScene* scene = startHub();
  scene->AddLoginBg();
  scene->AddLoginBg();
  int backgrounds = 0;
  for (engine::Node* c : scene->getChildren()) {
    if (auto* s = dynamic_cast<engine::Sprite*>(c); s && s == scene->getSpriteLoginBg()) ++backgrounds;
  }
  EXPECT_EQ(backgrounds, 1);
  scene->DeleteLoginBg();
  // With no background up, a deletion leaves a loading box alone.
  scene->AddBeingLoading("init_config", 1.5f);
  scene->DeleteLoginBg();
  EXPECT_TRUE(CStateMachine::Instance()->GetBeingLoadingSt());
  scene->EndBeingLoading();
}

}  // namespace
