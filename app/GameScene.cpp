// The hub's root layer: life cycle and start-up, the start-up chain with the host, and the
// sub-screens with the dispatch of the main interface, the level road and the settings. The
// economy, the online part and the overlays are in GameSceneEconomy.cpp, GameSceneOnline.cpp and
// GameSceneOverlays.cpp.
#include "app/GameScene.h"

#include <cstdlib>

#include "app/DownloadRes.h"
#include "app/HostAnswers.h"
#include "app/HostBridge.h"
#include "board/MatrixData.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/SavePlayData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "data/UserDefaultTest.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/data/Plist.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ControlSwitch.h"
#include "lobby/LobbyLinks.h"
#include "lobby/MainInterface.h"
#include "lobby/Settings.h"
#include "lobby/Silver.h"
#include "lobby/SliderRoad.h"
#include "lobby/Tip.h"
#include "lobby/TurntableData.h"
#include "online/Match.h"
#include "treasure/TreasureRank.h"
#include "treasure/TreasureRankData.h"
#include "ui/CommonCode.h"
#include "ui/Loading.h"
#include "ui/MaskLayer.h"
#include "ui/Muisc.h"
#include "ui/UiLinks.h"

using namespace engine;

// The hub in use, or null. init sets it, not the constructor, and the destructor clears it only if
// no newer hub has taken over, so callers test it before each use.
GameScene* game_scene = nullptr;

// Loading order of the sprite sheets, without extension: ".png" and ".plist" are added to the same
// name. The index is not the number in the name, as entry 21 is "UI/ui_22_effect". The list must
// fill kSheetCount entries, because an unfilled one would be a null pointer turned into a string.
const char* const GameScene::kSheets[GameScene::kSheetCount] = {
    "UI/ui_0_common",       "UI/ui_1_main_interface", "UI/ui_2_treasure_rank", "UI/ui_3_match",
    "UI/ui_4_slider_road",  "UI/ui_5_turntable",      "UI/ui_6_signup",        "UI/ui_7_power",
    "UI/ui_8_entry",        "UI/ui_9_settings",       "UI/ui_10_rank",         "UI/ui_11_play",
    "UI/ui_12_finish_task", "UI/ui_13_tip",           "UI/ui_14_match_end",    "UI/ui_15_congr",
    "UI/ui_16_effect",      "UI/ui_17_seize",         "UI/ui_18_ko",           "UI/ui_19_water",
    "UI/ui_20_effect",      "UI/ui_22_effect",        "UI/ui_23_other",        "UI/ui_24_effect",
    "UI/ui_25_effect",      "UI/ui_26_effect",
};

namespace {

// The main interface (1) and the pop-ups (2) lie under the background (3), so they can be built
// while it still covers them. The loading bar shares level 3 and is therefore added after the
// background; the loading box (4) is above them all.
constexpr int kLoadingBarZ = 3;
constexpr int kBackgroundZ = 3;
constexpr int kLoadingBoxZ = 4;
constexpr int kMainInterfaceZ = 1;
constexpr int kPopupZ = 2;

constexpr const char* kTipFont = "fonts/fangzhengshuiyun.TTF";

}  // namespace

// Entry point for the host's login answer, which can arrive when no hub exists; it is then
// dropped.
void LoginToScene_wrap() {
  if (game_scene && CStateMachine::Instance()->GetGameSceneSt()) game_scene->LoginToScene();
}

// =============================================================================================
// 1. Life cycle and start-up

Scene* GameScene::createScene() {
  Scene* scene = Scene::create();
  // A hub that cannot be made leaves an empty scene, not a null one.
  if (GameScene* layer = GameScene::create()) scene->addChild(layer);
  return scene;
}

GameScene* GameScene::create() { return createAutoreleased<GameScene>(); }

GameScene::GameScene() { CStateMachine::Instance()->SetGameSceneSt(true); }

// A new hub may be initialised before the old one is destroyed. The links then already belong to
// the new hub, so the old one must leave them alone. Otherwise they are reset here, because their
// functions capture this pointer and would call into a dead object.
GameScene::~GameScene() {
  if (game_scene != this) return;
  game_scene = nullptr;
  CStateMachine::Instance()->SetGameSceneSt(false);
  GetHostAnswerTargets().hub = HostAnswerTargets::Hub{};
  GetUiLinks().hub = UiLinks::Scene{};
  UnlinkGameServer();
  UnlinkSeizeTreasureServer();
  GetLobbyLinks().hub = LobbyLinks::Hub{};
}

bool GameScene::init() {
  if (!Layer::init()) return false;
  Director* director = Director::getInstance();
  visibleSize_ = director->getVisibleSize();
  visibleOrigin_ = director->getVisibleOrigin();
  winSize_ = director->getWinSize();
  // Set before the links below are filled, so that a callback arriving through them finds this
  // hub.
  game_scene = this;
  CCommonCode::Instance();  // seeds lrand48 once per process

  loading_ = Loading::create();
  addChild(loading_, kLoadingBoxZ);
  InitSettings();

  auto* keys = EventListenerKeyboard::create();
  keys->onKeyPressed = [this](KeyCode k, Event*) { onKeyPressed(k); };
  keys->onKeyReleased = [this](KeyCode k, Event*) { onKeyReleased(k); };
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

  CPlayerData* player = CPlayerData::Instance();
  CSingleData::Instance();
  player->SetMatchTestMode(MatchTestOnline);
  player->SetAndroidSingleDebug(NetworkRun);
  // The stores whose host answers come through HostAnswerTargets link themselves when made.
  CTurntableData::Instance();
  CTreasureRankData::Instance();

  if (!readPlist("plist/config.plist", texts_) || !texts_.isDict()) {
    log("GameScene::init() - plist/config.plist cannot be read");
    // An empty dictionary stands in for the unreadable file, so the lookups still have a
    // dictionary to work on and the start goes on.
    texts_ = Value::dict();
  }
  // Points into texts_, so texts_ must not be replaced after this. It may be null, which
  // SetLoadingTip handles.
  tipDict_ = texts_.find("loading_res_tip");
  player->ReadVersion(texts_["version"].asString());
  InitLocalDate();

  // The host, the interface code and the lobby reach the hub through these function tables. What
  // is added here must also be reset in the destructor.
  HostAnswerTargets::Hub& hub = GetHostAnswerTargets().hub;
  hub.LoginToScene = [] { LoginToScene_wrap(); };
  hub.EndBeingLoading = [this] { EndBeingLoading(); };
  hub.GS_AskPlayerScoreInfo = [this] { GS_AskPlayerScoreInfo(); };
  hub.ExitGame = [this] { ExitGame(); };
  hub.ExchangeFareSuccess = [this] { ExchangeFareSuccess(); };
  GetUiLinks().hub.GetEliminateDict = [this] { return GetEliminateDict(); };
  LinkGameServer();
  LinkSeizeTreasureServer();
  LobbyLinks::Hub& lobby = GetLobbyLinks().hub;
  lobby.StartUiWithTag = [this] { StartUiWithTag(); };
  lobby.DeleteLoginBg = [this] { DeleteLoginBg(); };
  lobby.AddEntry = [this] { AddEntry(); };
  lobby.OpenTreasureBox = [this](int level) { OpenTreasureBox(level); };
  lobby.EnterPlayGame = [this] { EnterPlayGame(); };
  lobby.GetTurntableAwardCommonInterface = [this] { GetTurntableAwardCommonInterface(); };

  CStateMachine* flags = CStateMachine::Instance();
  // 0 is a start that has to load the sheets and log in; 1 is a return from a level, which onEnter
  // handles. Only the first shows the login background and the loading bar, and the background
  // comes first because both share one level.
  if (CMatchData::Instance()->GetSceneToScene() == 0) {
    flags->SetLoadingFinishSt(false);
    flags->SetFirstEntryGameLayer(true);
    AudioEngine::getInstance()->playBackgroundMusic("music/bg.mp3", true);
    // The music flag follows the stored switch, so a hub rebuilt after a level does not turn
    // back on music that the player switched off.
    flags->SetPlayMusicSt(!UserDefaultTest::Instance()->GetCloseMuiscSettings());
    AddLoginBg();
    AddLoadingResScroll();
  } else if (flags->GetPlayMusicSt()) {
    CMuisc::Instance()->SetBackgroundMusicVolume(1);
  }
  scheduleUpdate();
  return true;
}

// Applies only the switches that are off; nothing here turns a sound or the vibration back on. The
// music flag itself is set in init, on the login path.
void GameScene::InitSettings() {
  UserDefaultTest* settings = UserDefaultTest::Instance();
  CStateMachine* flags = CStateMachine::Instance();
  if (settings->GetCloseMuiscSettings()) CMuisc::Instance()->SetBackgroundMusicVolume(0);
  if (settings->GetCloseEffectSettings()) {
    CMuisc::Instance()->SetEffectsVolume(0);
    flags->SetPlayEffectSt(false);
  }
  if (settings->GetCloseVibrateSettings()) flags->SetVibrateSt(false);
}

void GameScene::InitLocalDate() {
  UserDefaultTest::Instance()->ResetShareCountOnNewDay(CSingleData::Instance()->GetCurrentTime());
}

void GameScene::onEnter() {
  Layer::onEnter();
  // The main interface is built here and not in init, so the hub has already entered the scene
  // when it appears.
  if (CMatchData::Instance()->GetSceneToScene() == 1) LaunchGameFromPlayGame();
}

void GameScene::onExit() { Layer::onExit(); }

void GameScene::LaunchGameFromPlayGame() {
  // Covers the hub while the main interface is built; AddMainInterface takes the cover away again
  // at its end.
  AddTransition();
  AddMainInterface();
}

// Loads the sheets step by step over many frames. nextSheet_ is false while a load is under way,
// and the counter moves on in the callback. When it reaches kSheetCount, the bar is set to full,
// the flag stops this method for good, the remaining images are loaded and LaunchGame is scheduled
// once.
void GameScene::update(float) {
  CStateMachine* flags = CStateMachine::Instance();
  if (flags->GetLoadingFinishSt()) return;
  if (sheetCounter_ == kSheetCount) {
    ChangeLoadingResScroll(kSheetCount);
    flags->SetLoadingFinishSt(true);
    PreLoadImage();
    scheduleOnce(&GameScene::LaunchGame, 0);
    return;
  }
  if (!nextSheet_) return;
  // One sheet at a time, in table order: the next is asked for when the last has arrived.
  nextSheet_ = false;
  // The callback can come after the scene is gone, so it holds a reference that keeps the hub
  // alive until then.
  RefPtr<GameScene> self(this);
  TextureCache::getInstance()->addImageAsync(std::string(kSheets[sheetCounter_]) + ".png",
                                             [self](Texture2D* texture) { self->plistImageAsyncCallback(texture); });
  ChangeLoadingResScroll(sheetCounter_);
  // The remainder is 0 to 9, so the key runs from "tip_1" to "tip_10".
  if (sheetCounter_ == 1) SetLoadingTip(static_cast<int>(lrand48() % 10) + 1);
}

void GameScene::plistImageAsyncCallback(Texture2D* texture) {
  // Guards the table against an index past its end.
  if (sheetCounter_ >= kSheetCount) return;
  const std::string sheet = std::string(kSheets[sheetCounter_]) + ".plist";
  // A missing sheet is logged by the loaders and skipped: the start goes on without it.
  if (texture) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet, texture);
  // Moves on even when the texture is null; otherwise update would wait for ever on one bad sheet.
  ++sheetCounter_;
  nextSheet_ = true;
}

// Turns a sheet count into a percentage: with the 26 names of the table, n = 13 gives 50. The cast
// comes before the division, since whole numbers would give 0 until the last sheet. The bar may be
// gone already, and then only loadingPercent_ changes.
void GameScene::ChangeLoadingResScroll(int n) {
  float percent = static_cast<float>(n) / kSheetCount * 100.0f;
  if (percent > 100) percent = 100;
  loadingPercent_ = percent;
  if (ProgressTimer* bar = getProgressTimerSpriteLoadingResPro()) {
    bar->stopAllActions();
    bar->setPercentage(percent);
  }
}

void GameScene::SetLoadingTip(int n) {
  Label* tip = getLabelLoading();
  if (!tip) return;
  const std::string key = "tip_" + std::to_string(n);
  // Without a tip dictionary the label is emptied.
  tip->setString(tipDict_ ? (*tipDict_)[key].asString() : "");
}

void GameScene::PreLoadImage() {
  UserDefaultTest::Instance()->SetElimentType(0);
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("eliment_0.plist");
  if (SpriteBatchNode* batch = SpriteBatchNode::create("eliment_0.pvr.ccz", 29)) addChild(batch);
  // The returned textures are not used: the calls fill the texture cache with "drag_bg_1.jpg" to
  // "drag_bg_5.jpg".
  for (int i = 1; i <= 5; ++i) TextureCache::getInstance()->addImage("drag_bg_" + std::to_string(i) + ".jpg");
}

void GameScene::LaunchGame(float) {
  // Logging in belongs to the start with value 0 only; a return from a level already has its
  // player.
  if (CMatchData::Instance()->GetSceneToScene() != 0) return;
  CMatchData::Instance()->ClearRoomInfoList();
  log("GameScene::LaunchGame() - Login");
  Login();
}

void GameScene::AddLoadingResScroll() {
  const Vec2 at = CCommonCode::PsRatioToScene({0.5f, 0.871f}, visibleOrigin_, visibleSize_);
  Sprite* bg = Sprite::create("animal/loading_res_bg.png");
  // An empty sprite replaces a picture that cannot be loaded, so the calls below need no null
  // test. The login and transition backgrounds do the same.
  if (!bg) bg = Sprite::create();
  bg->setPosition(at);
  addChild(bg, kLoadingBarZ);
  setSpriteLoadingResBg(bg);
  Sprite* fill = Sprite::create("animal/loading_res_scroll.png");
  if (ProgressTimer* bar = fill ? ProgressTimer::create(fill) : nullptr) {
    bar->setType(ProgressTimer::Type::BAR);
    // A midpoint of x = 0 with a change rate of 1 across and 0 upwards makes the bar grow from its
    // left edge at full height.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(1);
    bar->setPosition(at);
    addChild(bar, kLoadingBarZ);
    setProgressTimerSpriteLoadingResPro(bar);
  }
  // The tip under the bar.
  Label* tip = Label::createWithTTF("", kTipFont, 15);
  // Falls back to a system font when the font file cannot be used.
  if (!tip) tip = Label::createWithSystemFont("", "", 15);
  tip->setTextColor(Color4B(255, 255, 255, 255));
  tip->enableOutline(Color4B(120, 29, 4, 255), 1);
  tip->enableShadow(Color4B(0, 0, 0, 255), Size(2, -2), 0);
  tip->setPosition(CCommonCode::PsRatioToScene({0.5f, 0.9f}, visibleOrigin_, visibleSize_));
  addChild(tip, kLoadingBarZ);
  setLabelLoading(tip);
}

void GameScene::DeleteLoadingResScroll() {
  if (Sprite* bg = getSpriteLoadingResBg()) bg->removeFromParent();
  if (ProgressTimer* bar = getProgressTimerSpriteLoadingResPro()) bar->removeFromParent();
  if (Label* tip = getLabelLoading()) tip->removeFromParent();
  // The pointers must be cleared with the nodes: ChangeLoadingResScroll and SetLoadingTip test
  // them and would otherwise touch removed nodes. With no bar up, the whole method does nothing.
  setSpriteLoadingResBg(nullptr);
  setProgressTimerSpriteLoadingResPro(nullptr);
  setLabelLoading(nullptr);
}

void GameScene::AddLoginBg() {
  // Removes an earlier background of either kind, so two are not stacked. If there was one, this
  // also ends the loading box.
  DeleteLoginBg();
  Sprite* bg = Sprite::create("login_bg.jpg");
  if (!bg) bg = Sprite::create();
  bg->setPosition(visibleOrigin_.x + visibleSize_.width / 2, visibleOrigin_.y + visibleSize_.height / 2);
  addChild(bg, kBackgroundZ);
  setSpriteLoginBg(bg);
}

// Shows the same picture as AddLoginBg but keeps it in the transition slot. DeleteLoginBg clears
// both slots, so callers need not know which one is in use.
void GameScene::AddTransition() {
  DeleteLoginBg();
  Sprite* bg = Sprite::create("login_bg.jpg");
  if (!bg) bg = Sprite::create();
  bg->setPosition(visibleOrigin_.x + visibleSize_.width / 2, visibleOrigin_.y + visibleSize_.height / 2);
  addChild(bg, kBackgroundZ);
  setSpriteTransitionBg(bg);
}

void GameScene::DeleteLoginBg() {
  // With no background up, the method returns before EndBeingLoading, so a loading box shown for
  // another reason stays.
  if (!getSpriteLoginBg() && !getSpriteTransitionBg()) return;
  if (Sprite* bg = getSpriteLoginBg()) bg->removeFromParent();
  if (Sprite* bg = getSpriteTransitionBg()) bg->removeFromParent();
  setSpriteLoginBg(nullptr);
  setSpriteTransitionBg(nullptr);
  EndBeingLoading();
}

// Where the ways into the hub meet: a configuration that was downloaded, the local copy after a
// failure, and the return from a level. It builds the interface, opens a sub-screen and then
// removes the covers.
void GameScene::AddMainInterface() {
  // One main interface: a second configuration answer must not stack another.
  if (mainInterface_) {
    mainInterface_->removeFromParent();
    mainInterface_ = nullptr;
  }
  mainInterface_ = CMainInterface::create("main_bg.jpg");
  if (mainInterface_) {
    mainInterface_->setCallbackFunc(this, &GameScene::MainInterfaceCallback);
    addChild(mainInterface_, kMainInterfaceZ);
  }
  // After a level, the sub-screen whose tag is still current opens again. After a login the tags
  // are reset to the leaderboard, and this must come before AddTreasureRank, which passes the
  // current tag to the opening effect.
  if (CMatchData::Instance()->GetSceneToScene() == 1) {
    StartUiWithTag();
  } else {
    CStateMachine::Instance()->ClearAllUiStartTagVect();
    CStateMachine::Instance()->SetAllUiStartTagVect(StartTagTreasureRank);
    AddTreasureRank();
    GetTreasureServerIp();
  }
  RequestNotReadEmail();
  AddPushMessage();
  // Last, so that the covers go when everything under them is in place.
  DeleteLoginBg();
  DeleteLoadingResScroll();
  log("GameScene::AddMainInterface() - the main interface is up");
}

// =============================================================================================
// 2. Start-up chain with the host
//
// Log in, fetch the upline, fetch the saved progress; each answer is a flag that one poller
// waits for, then it asks for the next. The upline names the configuration's folder.

void GameScene::LoginToScene() {
  // Makes AddMainInterface take its login path later, even if the player had come back from a
  // level before. The sub-screens of the previous session go now, and LoginTimer then checks every
  // frame.
  CMatchData::Instance()->SetSceneToScene(0);
  DeleteMatch();
  DeleteSliderRoad();
  DeleteTreasureRank();
  schedule(&GameScene::LoginTimer);
}

void GameScene::LoginTimer(float) {
  if (!CPlayerData::Instance()->IsLoginSuccess()) return;
  unschedule(&GameScene::LoginTimer);
  log("GameScene::LoginTimer() - GetUpline");
  GetUpline();
  // A true left from an earlier login would let GetUplineTimer go on with the old upline. The flag
  // is cleared after the request, so the answer has to arrive later than this call.
  CPlayerData::Instance()->SetUplineSt(false);
  schedule(&GameScene::GetUplineTimer);
}

void GameScene::GetUplineTimer(float) {
  CPlayerData* player = CPlayerData::Instance();
  // The poller waits as long as it takes; there is no time limit in this step. The flag is lowered
  // once read, so that the next login waits for its own answer.
  if (!player->GetUplineSt()) return;
  unschedule(&GameScene::GetUplineTimer);
  player->SetUplineSt(false);
  log("GameScene::GetUplineTimer() - GetPlayData");
  GetPlayData(player->GetPlayerId());
  schedule(&GameScene::ReadPlayDataTimer);
}

void GameScene::ReadPlayDataTimer(float) {
  CSavePlayData* progress = CSavePlayData::Instance();
  if (!progress->GetReadSuccess()) return;
  unschedule(&GameScene::ReadPlayDataTimer);
  // Lowered at once, so a later login does not take this answer for its own.
  progress->SetReadSuccess(false);
  CStateMachine* flags = CStateMachine::Instance();
  if (flags->GetFirstEntryGameLayer()) {
    flags->SetFirstEntryGameLayer(false);
  } else {
    // A later login while the hub is up: the hub starts over under the transition background.
    AddTransition();
    // The old interface and road would otherwise remain under the cover until the configuration
    // has been dealt with.
    RemoveMainInterfaceAndRoad();
  }
  UserDefaultTest* settings = UserDefaultTest::Instance();
  const std::string upline = CPlayerData::Instance()->GetUpline();
  // Two uplines are stored: the default one is what the host named last, the other is the one
  // whose resources were set up. With "A" stored and "B" named, the default becomes "B" here,
  // SimulateLogin sees the difference, clears the old resources and stores "B" as well.
  if (settings->GetDefaultUpline() != upline) settings->SetDefaultUpline(upline);
  AddBeingLoading("init_config", 1.5f);
  log("GameScene::ReadPlayDataTimer() - configuration of upline [%s]", settings->GetDefaultUpline().c_str());
  // A successful probe leads to SimulateLogin, a failed one straight to AddMainInterface with the
  // local copy.
  CDownloadRes::getInstance()->CallConfigFileFromNetwork();
}

// Second half of the chain, run after the probe has succeeded. Since the stored upline is changed
// only here, a failed probe leaves the change pending, and the next successful one still finds the
// two uplines different.
void GameScene::SimulateLogin(int mode) {
  UserDefaultTest* settings = UserDefaultTest::Instance();
  CDownloadRes* download = CDownloadRes::getInstance();
  const std::string upline = settings->GetUpline();
  const std::string defaultUpline = settings->GetDefaultUpline();
  if (upline != defaultUpline) {
    // The player's upline changed since the resources were fetched: they belong to another
    // folder, so everything downloaded goes and the local configuration is rewritten.
    AddBeingLoading("loading_resource", 1.5f);
    RemoveMainInterfaceAndRoad();
    CStateMachine::Instance()->SetPlayerUplineMode(mode);
    // The kept dictionaries came from the old upline's files; dropping them makes the next
    // analysis read anew.
    download->SafeReleaseAllDict();
    CMatchData* match = CMatchData::Instance();
    match->RemoveNetResTexture2d();
    TextureCache::getInstance()->removeUnusedTextures();
    match->RemoveNetResPath();
    match->RemoveFlashRes();
    settings->SetUpline(defaultUpline);
    settings->SetResDownloadSt(false);
    settings->SetGameModuel(2);
    // Needed because both uplines may use the same version number, and then the comparison alone
    // would keep the old local copy.
    download->SetIsNeedUpdateAllRes(true);
  } else {
    CStateMachine::Instance()->SetPlayerUplineMode(mode);
  }
  // Must come before the download, which takes its address from what is set here.
  download->InitDownloadPath(defaultUpline);
  download->GetConfigFileFromNetwork();
}

void GameScene::RemoveMainInterfaceAndRoad() {
  if (mainInterface_) mainInterface_->removeFromParent();
  mainInterface_ = nullptr;
  DeleteSliderRoad();
}

// =============================================================================================
// 3. Sub-screens and dispatch

int GameScene::GetCurrentStartTag() const { return CStateMachine::Instance()->GetCurrentUiStartTag(); }

// Removes the first entry with this tag and returns at once, because erasing makes the iterator
// invalid. A tag that is not in the list changes nothing.
void GameScene::EraseElimentFromAllUiStartTagVect(AllUiStartTag tag) {
  if (tag == StartTagNone) return;
  auto& tags = CStateMachine::Instance()->GetAllUiStartTagVect();
  for (auto it = tags.begin(); it != tags.end(); ++it) {
    if (*it == tag) {
      tags.erase(it);
      return;
    }
  }
}

void GameScene::UiInteraction(AllUiStartTag tag) {
  // Read before the switch, which changes the current tag: the screen to close is the old one, the
  // screen to open the new one.
  const int current = GetCurrentStartTag();
  if (!CStateMachine::Instance()->SwitchUiStartTag(tag)) return;
  // The closing sub-screen opens the next one as its first step; a sub-screen that could not
  // be made cannot, so the next one opens here (the hub is never left without one).
  auto close = [this, tag](auto* screen) {
    if (screen) {
      screen->CloseUiEffect(tag);
    } else {
      StartUiWithTag();
    }
  };
  switch (current) {
    case StartTagTreasureRank:
      close(treasureRank_);
      break;
    case StartTagMatchRoom:
      close(match_);
      break;
    case StartTagSliderRoad:
      close(sliderRoad_);
      break;
    default:
      break;
  }
}

// Opens the sub-screen of the current tag. Besides the direct calls, a closing screen reaches it
// through the lobby link, after UiInteraction has switched the tag. The leaderboard button shows
// while the match rooms or the level road are open.
void GameScene::StartUiWithTag() {
  const int tag = GetCurrentStartTag();
  switch (tag) {
    case StartTagMatchRoom:
      AddMatch();
      break;
    case StartTagSliderRoad:
      AddSliderRoad();
      break;
    case StartTagTreasureRank:
      AddTreasureRank();
      break;
    default:
      break;
  }
  if (mainInterface_) mainInterface_->SetTreasureRankBtVisible(tag == StartTagMatchRoom || tag == StartTagSliderRoad);
}

void GameScene::AddTreasureRank() {
  // A leaderboard still sliding out is on its way; a new one takes its place.
  if (treasureRank_ && !treasureRank_->getCloseUiEffectTag()) return;
  // The pointer is overwritten while an older leaderboard may still be sliding out. That one
  // remains a child of the hub and is removed through RemoveIfClosed when it reports its end.
  // AddMatch and AddSliderRoad follow the same rule.
  treasureRank_ = CTreasureRank::create("main_bg_1.png");
  if (!treasureRank_) return;
  treasureRank_->setCallbackFunc(this, &GameScene::TreasureRankCallback);
  treasureRank_->OpenUiEffect(static_cast<AllUiStartTag>(GetCurrentStartTag()));
  addChild(treasureRank_, kPopupZ);
  if (mainInterface_) mainInterface_->SetTreasureRankBtVisible(false);
}

// Removes the leaderboard at once, without the closing slide, and brings its button back.
void GameScene::DeleteTreasureRank() {
  if (!treasureRank_) return;
  treasureRank_->removeFromParent();
  treasureRank_ = nullptr;
  if (mainInterface_) mainInterface_->SetTreasureRankBtVisible(true);
}

void GameScene::AddMatch() {
  // An open room list is kept; one that is already closing does not block a new one.
  if (match_ && !match_->getCloseUiEffectTag()) return;
  match_ = CMatch::create();
  if (!match_) return;
  match_->setCallbackFunc(this, &GameScene::MatchCallback);
  match_->OpenUiEffect(static_cast<AllUiStartTag>(GetCurrentStartTag()));
  addChild(match_, kPopupZ);
}

void GameScene::DeleteMatch() {
  if (match_) match_->removeFromParent();
  match_ = nullptr;
}

void GameScene::AddSliderRoad() {
  // The same test as for the other sub-screens: only an open road, not a closing one, prevents a
  // new one.
  if (sliderRoad_ && !sliderRoad_->getCloseUiEffectTag()) return;
  sliderRoad_ = CSliderRoad::create("main_interface_bg.jpg");
  if (!sliderRoad_) return;
  sliderRoad_->setCallbackFunc(this, &GameScene::SliderRoadCallback);
  sliderRoad_->OpenUiEffect(static_cast<AllUiStartTag>(GetCurrentStartTag()));
  addChild(sliderRoad_, kPopupZ);
}

void GameScene::DeleteSliderRoad() {
  if (sliderRoad_) sliderRoad_->removeFromParent();
  sliderRoad_ = nullptr;
}

namespace {

// A sub-screen whose closing slide has ended reports itself: it goes, and the hub forgets it
// unless a newer one of its kind has taken its place meanwhile. True when `node` was that.
template <class Screen>
bool RemoveIfClosed(Node* node, Screen*& current) {
  // The callbacks receive buttons as well as whole screens. The cast gives null for a button and
  // for a null node, and the caller then goes on to handle a click.
  auto* screen = dynamic_cast<Screen*>(node);
  if (!screen || !screen->getCloseUiEffectTag()) return false;
  // current is the hub's own member, passed by reference, so it is cleared only when it still
  // names this screen and not its successor.
  if (screen == current) current = nullptr;
  screen->removeFromParent();
  return true;
}

}  // namespace

void GameScene::TreasureRankCallback(Node* node) {
  CTreasureRank* before = treasureRank_;
  if (RemoveIfClosed(node, treasureRank_)) {
    // The button returns only if the closed leaderboard was the current one. With a newer one in
    // place treasureRank_ is still set, and with none known beforehand the saved pointer is null.
    if (before && !treasureRank_ && mainInterface_) mainInterface_->SetTreasureRankBtVisible(true);
    return;
  }
  if (node && node->getTag() == CTreasureRank::kCloseTag) DeleteTreasureRank();
  ClickSound();
}

void GameScene::MatchCallback(Node* node) {
  if (RemoveIfClosed(node, match_)) return;
  // A room button's tag is the key of its room; negative tags get only the click sound.
  if (node && node->getTag() >= 0) {
    CPlayerData::Instance()->SetModuelTag(1);
    CStateMachine::Instance()->SetMatchEnterModel(1);
    ConnectGameServer(node->getTag());
  }
  ClickSound();
}

// Maps the tag of the pressed button to its action. Some actions also ask for the vibration to be
// stopped, which is done once after the switch and only while the vibration setting is on. A null
// node is ignored without a sound.
void GameScene::MainInterfaceCallback(Node* node) {
  if (!node) return;
  const int tag = node->getTag();
  bool stopVibration = false;
  switch (tag) {
    case 1001:
      Purchase(1);
      stopVibration = true;
      break;
    case MainTagExchangeShop:
      RequestKoShopUrl();
      stopVibration = true;
      break;
    case MainTagEmail:
      RequestNotReadEmail();
      Email();
      stopVibration = true;
      break;
    case MainTagBag:
      ShowBag();
      stopVibration = true;
      break;
    case MainTagSettings:
      AddSettings();
      stopVibration = true;
      break;
    case 1006:
    case MainTagGoldPlus:
      Purchase(1);
      break;
    case MainTagGemPlus:
      Purchase(2);
      break;
    case 1009:
      AddPrompt(SubText("main_interface_text", "lottery_bt_tip").c_str(), 25, Color3B(64, 0, 64), 0);
      break;
    case MainTagPortrait:
      PlayerCenter();
      break;
    case 1013:
      ExchangeShop();
      stopVibration = true;
      break;
    case 1014:
      AddPower();
      break;
    case 1015:
      AddSilver();
      break;
    case MainTagMatch: {
      // With rooms known the list opens at once. Otherwise the rooms are asked for under a loading
      // box, and the sub-screen is not switched here.
      std::vector<_QZRoom> rooms;
      CMatchData::Instance()->GetSecondRoomInfoFromList(&rooms);
      if (!rooms.empty()) {
        UiInteraction(StartTagMatchRoom);
      } else {
        AddBeingLoading("loading_data", 1.5f);
        if (mainInterface_) mainInterface_->GetMatchArea();
      }
      break;
    }
    case MainTagLevels:
      UiInteraction(StartTagSliderRoad);
      break;
    case MainTagRank:
      UiInteraction(StartTagTreasureRank);
      break;
    case MainTagSeizeTreasure:
      ConnectSeizeTreasureServer();
      break;
    case 1021:
      if (mainInterface_) mainInterface_->HideArrow();
      break;
    default:
      // Room buttons carry their room's key.
      if (tag >= 0 && tag < 1000) ConnectGameServer(tag);
      break;
  }
  if (stopVibration && CStateMachine::Instance()->GetVibrateSt()) SetVibrate(0);
  ClickSound();
}

// Tags are read by range: 1 to 51 are levels, 1000 to 9999 match areas, 10000 opens the power
// window and 10001 to 10006 are treasure boxes. Tag 0 and negative tags only make the click sound.
void GameScene::SliderRoadCallback(Node* node) {
  if (RemoveIfClosed(node, sliderRoad_)) return;
  if (!node) return;
  const int tag = node->getTag();
  if (tag > 51 && tag < 1000) return;  // no button of the road carries these
  CSingleData* single = CSingleData::Instance();
  if (tag >= 1 && tag <= 51) {
    const int passed = single->GetLvNumb();
    // Passed levels can be played again, and the one after them is open: with 7 passed, tag 8
    // enters and tag 9 shows the lock tip.
    if (tag > passed + 1) {
      TipForLvLock();
    } else {
      GameInit::shareData()->setInitLv(0, passed + 1);
      // 0 marks a level of the road, where MatchCallback sets 1 for a room. Both values are set
      // before AddEntry, which takes no level itself.
      CPlayerData::Instance()->SetModuelTag(0);
      CPlayerData::Instance()->SetEnterWhichLv(tag);
      AddEntry();
    }
  } else if (tag >= 1000 && tag <= 9999) {
    EnterMatchArea(tag);
  } else if (tag == 10000) {
    AddPower();
  } else if (tag >= 10001 && tag <= 10006) {
    // The box's position gives its level: tag 10001 is level 1 and tag 10004 is level 30. The
    // range test above must match the six entries.
    static constexpr int kBoxLevels[] = {1, 10, 20, 30, 40, 50};
    OpenTreasureBox(kBoxLevels[tag - 10001]);
  }
  ClickSound();
}

void GameScene::AddSettings() {
  if (settings_) return;
  // The mask comes before the settings because both use the same level, so the window lies above
  // it. If the window cannot be made, the mask is taken away again, or it would stay with nothing
  // to close it.
  AddMaskLayer();
  SavePlayerSingleData();
  settings_ = CSettings::create("set_bg_1.png");
  if (!settings_) {
    DeleteMaskLayer();
    return;
  }
  settings_->setCallbackFunc(this, &GameScene::SettingsCallback);
  addChild(settings_, kPopupZ);
}

void GameScene::SettingsCallback(Node* node) {
  if (!node || node->getTag() == 0) return;
  const int tag = node->getTag();
  auto* toggle = dynamic_cast<ControlSwitch*>(node);
  // Switches are handled first: when ApplySwitch accepts the tag, the click is done. Anything else
  // goes on to the buttons below.
  if (toggle && CSettings::ApplySwitch(tag, toggle->isOn())) {
    ClickSound();
    return;
  }
  switch (tag) {
    case CSettings::kCloseTag:
      if (settings_) settings_->CloseEffect();
      // The hub forgets the window as soon as its closing effect starts, so the settings can be
      // opened again without waiting for its end.
      settings_ = nullptr;
      DeleteMaskLayer();
      break;
    case CSettings::kLogOutTag:
      if (settings_) settings_->CloseEffect();
      settings_ = nullptr;
      DeleteMaskLayer();
      Logout();
      break;
    case CSettings::kQuitTag:
      // Quitting removes the window directly, without the closing effect.
      if (settings_) settings_->removeFromParent();
      settings_ = nullptr;
      DeleteMaskLayer();
      // Leaving from the settings keeps the stamina clock like the exit prompt does.
      ExitGame();
      break;
    default:
      break;
  }
  ClickSound();
}

void GameScene::AddSilver() {
  // One window at a time; further requests are ignored until SilverCallback has cleared the
  // pointer.
  if (silver_) return;
  silver_ = CSilver::create();
  if (!silver_) return;
  silver_->setCallbackFunc(this, &GameScene::SilverCallback);
  addChild(silver_, kPopupZ);
}

void GameScene::SilverCallback(Node* node) {
  // Only the close button is handled here; other nodes are ignored without a sound.
  if (!node || node->getTag() != CSilver::kCloseTag) return;
  if (silver_) silver_->removeFromParent();
  silver_ = nullptr;
}

void GameScene::AddMaskLayer() {
  // There is a single mask and no count of its users, so the first DeleteMaskLayer removes it for
  // everyone.
  if (mask_) return;
  mask_ = MaskLayer::create("");
  addChild(mask_, kPopupZ);
}

void GameScene::DeleteMaskLayer() {
  if (mask_) mask_->removeFromParent();
  mask_ = nullptr;
}

void GameScene::DeleteTip() {
  if (tip_) tip_->removeFromParent();
  tip_ = nullptr;
}

// ---- Texts and sound

std::string GameScene::Text(const char* key) const { return texts_[key].asString(); }

// Reads a text one level down, as in texts_["main_interface_text"]["lottery_bt_tip"].
std::string GameScene::SubText(const char* dict, const char* key) const { return texts_[dict][key].asString(); }

void GameScene::ClickSound() { CMuisc::Instance()->PlayEffectWithId(kMusicButtonPress); }
