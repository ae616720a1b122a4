// The play scene's root: life cycle, the popups of a level, prompts, tips, the back key and the
// click callbacks of the level's screens.
#include "play/PlayGame.h"

#include <nlohmann/json.hpp>

#include "app/HostAnswers.h"
#include "online/GameServerTargets.h"
#include "board/MatrixData.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/RoadData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "data/UserDefaultTest.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/data/Plist.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/MenuItem.h"
#include "match/AdMode.h"
#include "online/SignUp.h"
#include "play/LevelScene.h"
#include "play/PlayLinks.h"
#include "play/SinglePlay.h"
#include "ui/CommonCode.h"
#include "ui/FormatText.h"
#include "ui/Muisc.h"
#include "ui/UiLinks.h"

using namespace engine;

// Set in init and cleared by the destructor of the layer it points at.
PlayGame* play_game = nullptr;

namespace {

// The display, the board, the mask and the popups opened here share this z, so among them the one
// added later lies on top. The order of the addChild calls therefore matters.
constexpr int kPopupZ = 1;
constexpr int kLoadingZ = 100;
// Above the board and the popups, but below the loading box.
constexpr int kQuickTipZ = 2;
const Color3B kNoticeColour(64, 0, 64);
constexpr int kNoticeSize = 25;

// The element sheets the board's pieces are drawn from, each with its texture's batch node.
constexpr const char* kElementSheets[] = {"eliment_1", "eliment_2", "eliment_3", "eliment_4",
                                          "eliment_5", "eliment_6", "king"};

// The screen sheets the hub preloads; a level opened straight from the command line loads them
// itself.
constexpr const char* kUiSheets[] = {
    "UI/ui_0_common",   "UI/ui_1_main_interface", "UI/ui_2_treasure_rank", "UI/ui_3_match",  "UI/ui_4_slider_road",
    "UI/ui_5_turntable", "UI/ui_6_signup",        "UI/ui_7_power",         "UI/ui_8_entry",  "UI/ui_9_settings",
    "UI/ui_10_rank",     "UI/ui_11_play",         "UI/ui_12_finish_task",  "UI/ui_13_tip",   "UI/ui_14_match_end",
    "UI/ui_15_congr",    "UI/ui_16_effect",       "UI/ui_17_seize",        "UI/ui_18_ko",    "UI/ui_19_water",
    "UI/ui_20_effect",   "UI/ui_22_effect",       "UI/ui_23_other",        "UI/ui_24_effect", "UI/ui_25_effect",
    "UI/ui_26_effect",
};

}  // namespace

void PlayGame::ClickSound() { CMuisc::Instance()->PlayEffectWithId(kMusicButtonPress); }

// =============================================================================================
// 1. Life cycle and access

Scene* PlayGame::createScene() {
  // When create returns null the scene is still returned, without a child, so a caller cannot tell
  // the failure from the pointer.
  Scene* scene = Scene::create();
  if (PlayGame* layer = PlayGame::create()) scene->addChild(layer);
  return scene;
}

Scene* PlayGame::createLevelScene(int level) {
  LoadBoardSheets();
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  for (const char* sheet : kUiSheets) frames->addSpriteFramesWithFile(std::string(sheet) + ".plist");
  CPlayerData* player = CPlayerData::Instance();
  // Module and level must be stored before createScene, because PlayGame::init reads the module
  // tag and launches the level at once.
  player->SetModuelTag(0);
  player->SetEnterWhichLv(level);
  GameInit::shareData()->setInitLv(0, level);
  return createScene();
}

PlayGame* PlayGame::create() {
  auto* layer = new PlayGame();
  // The flag and the test data are set up before init, which may already build the board. The live
  // layer's destructor undoes both.
  CStateMachine::Instance()->SetPlayGameSt(true);
  CSingleData::Instance()->CreateTestDataDict();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  // From here the autorelease pool holds the creation reference, so the caller must add the layer
  // to a parent or retain it.
  layer->autorelease();
  return layer;
}

PlayGame::~PlayGame() {
  // The listener belongs to this layer alone and its handler captures this, so it is removed even
  // when another PlayGame is already the live one.
  if (keyListener_) Director::getInstance()->getEventDispatcher()->removeEventListener(keyListener_.get());
  // A newer PlayGame may have run init before this one is destroyed. The global and the hooks are
  // then the newer layer's, and clearing them here would cut it off.
  if (play_game != this) return;
  play_game = nullptr;
  CStateMachine::Instance()->SetPlayGameSt(false);
  // The hooks cleared from here on hold lambdas that capture this; left in place, a late reply
  // would call into a destroyed layer.
  GetUiLinks().play.GetEliminateDict = nullptr;
  GetHostAnswerTargets().play.EndBeingLoading = nullptr;
  CSingleData::Instance()->SetShareSuccessHook(nullptr);
  GetGameServerTargets().play = GameServerTargets::Play{};
  CMatchData::Instance()->SetFinishGameHook(nullptr);
  CloseNetwork();
  CSingleData::Instance()->ReleaseTestDataDicDict();
}

bool PlayGame::init() {
  if (!Layer::init()) return false;
  Director* director = Director::getInstance();
  visibleSize_ = director->getVisibleSize();
  visibleOrigin_ = director->getVisibleOrigin();
  winSize_ = director->getWinSize();
  // Set before any child is made, so that code run while the level or match is being built can
  // already reach the scene through the global.
  play_game = this;
  screenshotPath_.clear();
  // An unreadable file does not stop the scene: texts_ becomes an empty dictionary, so later
  // look-ups by key still work on a dictionary.
  if (!readPlist("plist/config.plist", texts_) || !texts_.isDict()) {
    log("PlayGame::init() - plist/config.plist cannot be read");
    texts_ = Value::dict();
  }
  LinkPlayDefaults();
  // This slot hands out a pointer to the member itself, so it is valid no longer than this layer;
  // the destructor resets the slot.
  GetUiLinks().play.GetEliminateDict = [this]() -> const Value* { return &texts_; };
  GetHostAnswerTargets().play.EndBeingLoading = [this] { EndBeingLoading(); };
  CSingleData::Instance()->SetShareSuccessHook([this] { SingleShareSuccess(); });
  LinkGameServer();

  CMatchData::Instance()->SetEnterBackgroundTime(0);
  CMatchData::Instance()->SetEnterForegroundTime(0);
  CStateMachine::Instance()->SetFirstEntryPlayGame(true);

  // Made before the level or match is launched, since prompts and server replies end the loading
  // box and tips are shown through it. The methods here that use it check for null.
  loading_ = Loading::create();
  if (loading_) addChild(loading_.get(), kLoadingZ);

  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  for (const char* sheet : kElementSheets) {
    frames->addSpriteFramesWithFile(std::string(sheet) + ".plist");
    // A sheet whose batch node cannot be made is skipped; its frames have been registered all the
    // same.
    if (SpriteBatchNode* batch = SpriteBatchNode::create(std::string(sheet) + ".pvr.ccz", 29)) addChild(batch);
  }

  // Read once and kept: the callbacks below choose between level and match by this copy. A tag
  // other than 0, 1 or 2 launches nothing.
  module_ = CPlayerData::Instance()->GetModuelTag();
  if (module_ == 0) {
    LaunchSingleModel();
  } else if (module_ == 1 || module_ == 2) {
    LaunchGame();
  }

  keyListener_ = EventListenerKeyboard::create();
  keyListener_->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
  // The reference in keyListener_ is kept so that the destructor can take the listener off the
  // dispatcher.
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener_.get(), this);

  if (CStateMachine::Instance()->GetPlayMusicSt()) CMuisc::Instance()->SetBackgroundMusicVolume(0.3f);
  return true;
}

void PlayGame::LaunchSingleModel() {
  CSingleData::Instance()->SetTaskFinishStatus(false);
  // The next hub skips its login and preloading.
  CMatchData::Instance()->SetSceneToScene(1);
  // The display first, so the board lies above it.
  AddSingleUI();
  // Both share kPopupZ, so swapping these two calls would put the display over the board.
  AddSinglePlay();
}

void PlayGame::AddSingleUI() {
  // A display that cannot be made does not stop the launch; AddSinglePlay still runs after it.
  singleUi_ = CSingleUI::create();
  if (!singleUi_) return;
  singleUi_->setCallbackFunc(this, &PlayGame::SingleUiCallback);
  addChild(singleUi_.get(), kPopupZ);
}

void PlayGame::AddSinglePlay() {
  singlePlay_ = CSinglePlay::create();
  if (!singlePlay_) return;
  singlePlay_->setCallbackFunc(this, &PlayGame::SinglePlayCallback);
  addChild(singlePlay_.get(), kPopupZ);
}

void PlayGame::LinkGameServer() {
  // A reference into the shared targets, so the assignments below take effect directly. The
  // destructor replaces the whole group with an empty one.
  GameServerTargets::Play& play = GetGameServerTargets().play;
  play.EndBeingLoading = [this] { EndBeingLoading(); };
  play.AddPrompt = [this](const std::string& text, int tag) { AddPrompt(text, tag); };
  // AddPrompt is overloaded, so each form has a slot of its own; this one leads to the form with
  // two tags and two button text keys.
  play.AddPromptTwoButtons = [this](const std::string& text, int tag1, int tag2, const std::string& key1,
                                    const std::string& key2) { AddPrompt(text, tag1, tag2, key1, key2); };
  play.AddForceExitGame = [this] { AddForceExitGame(); };
  play.AddGameException = [this] { AddGameException(); };
  play.ShareSuccess = [this](int n) { ShareSuccess(n); };
  play.AddFinishGame = [this](int mode) { AddFinishGame(mode); };
  play.AddRankTenTop = [this] { AddRankTenTop(); };
  // A match won in the top three opens its panel when the second mascot's animation ends.
  CMatchData::Instance()->SetFinishGameHook([this](FinishMatchUiTag mode) { AddFinishGame(mode); });
}

void PlayGame::LaunchGame() {
  CMatchData* match = CMatchData::Instance();
  // The shared match data and flags outlive the scene, so what an earlier match left in them is
  // reset before the packet timer and the match layer start.
  match->SetSaveStep(0);
  match->SetIsEnd(false);
  match->SetZeroStepSendSt(false);
  match->SetIsSysnchroData(false);
  CStateMachine* flags = CStateMachine::Instance();
  flags->SetIsPopRetryConnectSt(false);
  flags->SetIfClickReMatch(false);
  flags->SetIfFinishGameOk(false);
  match->SetLastRank(0);
  match->SetCurrentRank(0);
  match->SetUseTool(0);
  match->SetSceneToScene(1);
  // Scheduled under a string key, which is the handle for stopping it by name.
  schedule([this](float dt) { StartGameServerUnpackNetworkPacketTimer(dt); }, "StartGameServerUnpackNetworkPacketTimer");
  AddAdMode();
  flags->SetIsAutoPopTenTopRank(true);
}

CSinglePlay* PlayGame::GetSinglePlay() const { return singlePlay_.get(); }

void PlayGame::AddBeingLoading(const std::string& key, float seconds) {
  if (!loading_) return;
  // The ratio (0.5, 0.5) with a zero offset gives the middle of the window.
  const Vec2 centre = CCommonCode::PsRatioToScene(Vec2(0.5f, 0.5f), Vec2(), winSize_);
  loading_->AddBeingloaded(texts_[key].asString(), centre, 30, seconds);
}

void PlayGame::EndBeingLoading() {
  // Does nothing without a loading box, so server replies and NewPrompt may call it at any time.
  if (loading_) loading_->BeingLoadedFinished();
}

void PlayGame::CloseNetwork() { CallPlayLink(GetPlayLinks().gameServer.CloseConnect, "CGameServer::CloseConnect()"); }

void PlayGame::RetryConnectNetwork() {
  // The old connection is closed before a new one is asked for.
  CloseNetwork();
  CallPlayLink(GetPlayLinks().gameServer.RetryConnectGameServer, "CGameServer::RetryConnectGameServer()");
}

void PlayGame::ReturnMainInterface() {
  // The match-end panel is taken down first, whether or not a hub scene can then be made.
  RemoveFinishGame();
  Scene* hub = AskPlayLink(GetPlayLinks().hub.createScene, "GameScene::createScene()", nullptr);
  // With no hub scene to go to, the play scene simply stays.
  if (hub) Director::getInstance()->replaceScene(hub);
}

void PlayGame::NextLevel() {
  const int entered = CPlayerData::Instance()->GetEnterWhichLv();
  CSingleData* single = CSingleData::Instance();
  // Progress moves on only when the level just played is the one after the stored number. With 12
  // stored, passing 13 stores 13 and marks the next-level click; replaying 9 changes neither.
  if (entered == single->GetLvNumb() + 1) {
    single->SetLevel(entered);
    CRoadData::Instance()->SetClickNextLv(true);
  }
  ReturnMainInterface();
}

void PlayGame::PlayAgain() {
  CSinglePlay* board = GetSinglePlay();
  if (!board) return;
  // Without this reset the scene dump would go on reporting the previous attempt as won or lost.
  levelEnd_ = LevelEnd::None;
  // The old pieces have to be gone before GameBegin and InitGameBegin set the board up again.
  board->CleanAllGridAndAnimal();
  board->GameBegin();
  board->InitGameBegin();
}

// =============================================================================================
// 2. Popups

CCommonLayer* PlayGame::OpenPopup(CCommonLayer* made, void (PlayGame::*callback)(Node*)) {
  // Null passes straight through to the caller, which stores it in its PopupRef, where it reads as
  // no popup open.
  if (!made) return nullptr;
  made->setCallbackFunc(this, callback);
  addChild(made, kPopupZ);
  return made;
}

void PlayGame::AddMaskLayer() {
  // Closing the old mask first keeps a second one from piling up and darkening the scene further.
  mask_.close();
  MaskLayer* mask = MaskLayer::create();
  if (!mask) return;
  addChild(mask, kPopupZ);
  mask_.set(mask);
}

void PlayGame::DeleteMaskLayer() { mask_.close(); }

void PlayGame::AddFinishTaskSuccess() {
  // While the panel is open a repeated call returns here, so neither the sound nor a second panel
  // is started.
  if (finishOne_) return;
  CStateMachine::Instance()->SetIsGameBegin(false);
  levelEnd_ = LevelEnd::Won;
  finishOne_.set(OpenPopup(AskPlayLink(GetPlayLinks().popups.FinishOne, "CFinishOne", nullptr), &PlayGame::FinishOneCallback));
  CMuisc::Instance()->PlayEffect("music/score_refresh.mp3");
}

void PlayGame::AddFinishTaskFail() {
  CStateMachine::Instance()->SetIsGameBegin(false);
  // Unlike the success case, the loss is recorded before the check for an open panel, so a
  // repeated call still marks the level as lost.
  levelEnd_ = LevelEnd::Lost;
  if (finishOneFail_) return;
  finishOneFail_.set(
      OpenPopup(AskPlayLink(GetPlayLinks().popups.FinishOneFail, "CFinishOneFail", nullptr), &PlayGame::FinishOneFailCallback));
}

void PlayGame::AddEntry() {
  // An open entry popup is replaced rather than kept, unlike the result panels.
  entry_.close();
  CPlayerData::Instance()->ClearBuyHowManyTempToolConuter();
  // The purchase counter and the level's task data are renewed before the popup is made, so that
  // it is not built on those of an earlier level.
  CSingleData::Instance()->initLvTaskData(CPlayerData::Instance()->GetEnterWhichLv());
  entry_.set(OpenPopup(AskPlayLink(GetPlayLinks().popups.Entry, "CEntry", nullptr), &PlayGame::EntryCallback));
}

void PlayGame::AddPower() {
  power_.close();
  power_.set(OpenPopup(AskPlayLink(GetPlayLinks().popups.Power, "CPower", nullptr), &PlayGame::PowerCallback));
}

void PlayGame::DeleteTip() { tip_.close(); }

// =============================================================================================
// 3. Prompts and tips

CPrompt* PlayGame::NewPrompt() {
  // The old box goes at once, without its closing animation, so that two prompts do not overlap.
  if (CStateMachine::Instance()->GetPromptSt()) prompt_.close();
  // The mask must be added before the prompt: both have z 1, and the later one lies on top. The
  // loading box, at z 100, would cover the prompt, so it is ended as well.
  AddMaskLayer();
  EndBeingLoading();
  CPrompt* prompt = CPrompt::create();
  if (!prompt) return nullptr;
  prompt->setCallbackFunc(this, &PlayGame::PromptCallback);
  addChild(prompt, kPopupZ);
  prompt_.set(prompt);
  return prompt;
}

// The kind is not read: whichever number is passed, the same return box opens.
void PlayGame::AddPrompt(int) {
  if (CPrompt* prompt = NewPrompt()) prompt->AddReturnToMatchArea();
}

void PlayGame::AddPrompt(const std::string& text, int tag) {
  if (CPrompt* prompt = NewPrompt()) prompt->AddPromptToScene(text, tag);
}

void PlayGame::AddPrompt(const std::string& text, int fontSize, Color3B color, int tag) {
  if (CPrompt* prompt = NewPrompt()) prompt->AddPromptToScene(text, fontSize, color, tag);
}

void PlayGame::AddPrompt(const std::string& text, int tag1, int tag2, const std::string& key1, const std::string& key2) {
  if (CPrompt* prompt = NewPrompt()) prompt->AddPromptToScene(text, tag1, tag2, key1, key2);
}

// Tag 18 is answered by PromptCallback with LeaveToHub.
void PlayGame::AddGameException() { AddPrompt(texts_["game_exception"].asString(), kNoticeSize, kNoticeColour, 18); }

// Tag 11 makes PromptCallback end the director, which closes the game instead of returning to the
// hub.
void PlayGame::AddForceExitGame() { AddPrompt(texts_["force_exit_play"].asString(), 11); }

void PlayGame::ShareSuccess(int n) {
  // The share panel closes with its own effect; share_ reads as null when the panel has already
  // left the scene, and then this step is skipped.
  if (CCommonLayer* share = share_.get()) CallPlayLink(GetPlayLinks().share.CloseEffect, "CShare::CloseEffect()", share);
  AddPrompt(FormatText(texts_["share_success"].asString(), {n}), kNoticeSize, kNoticeColour, 0);
}

void PlayGame::ShareSuccessForSingle(int n) {
  AddPrompt(FormatText(texts_["share_success_single"].asString(), {n}), kNoticeSize, kNoticeColour, 0);
}

void PlayGame::ClosePrompt() {
  // The box plays its closing animation while the mask goes at once. prompt_ is left set on
  // purpose: it reads as null as soon as the animation has removed the box.
  if (CPrompt* prompt = prompt_.get()) prompt->CloseEffectUpToDown();
  DeleteMaskLayer();
}

void PlayGame::LeaveToHub() {
  DeleteMaskLayer();
  // The box is removed directly here, with no animation, because the scene is about to be
  // replaced.
  prompt_.close();
  ReturnMainInterface();
}

void PlayGame::CommonTipInterface(const std::string& key) {
  // The tip is drawn by the loading box object, so without one there is no tip.
  if (!loading_) return;
  const Vec2 centre = CCommonCode::PsRatioToScene(Vec2(0.5f, 0.5f), Vec2(), winSize_);
  loading_->AddTemporaryTip("com_loading_bg.png", texts_[key].asString(), centre, 30, 255, 4, 1, 1);
}

void PlayGame::QuickTipRemain5Step() { CommonQuickTip("tip_text_6.png", Vec2(194, 49)); }

void PlayGame::CommonQuickTip(const std::string& picture, Vec2 at) {
  Sprite* banner = ui_detail::FrameSprite("tip_icon_1.png", "PlayGame::CommonQuickTip()");
  // The banner starts left of the scene's edge. Mascot and words are its children, so they are
  // placed relative to it and slide along with it.
  banner->setPosition(-166.5f, 522);
  banner->setOpacity(128);
  addChild(banner, kQuickTipZ);
  // This keeps a reference, so the getter can still return the banner after it has removed itself
  // from the scene.
  setQucikTipSpriteBackGround(banner);
  Sprite* mascot = ui_detail::FrameSprite("tip_pmr.png", "PlayGame::CommonQuickTip()");
  mascot->setPosition(4, 94);
  banner->addChild(mascot, kQuickTipZ);
  Sprite* words = ui_detail::FrameSprite(picture, "PlayGame::CommonQuickTip()");
  words->setPosition(at);
  banner->addChild(words, kQuickTipZ);
  // The banner slides in to x 230.5, shakes through 215.5, 230.5 and 245.5 back to 230.5, rests
  // for 2 s and slides out. The four shakes add up to zero. In all it takes 0.2 + 0.4 + 2 + 0.2 =
  // 2.8 s before it removes itself.
  banner->runAction(Sequence::create(MoveTo::create(0.2f, Vec2(230.5f, 522)), MoveBy::create(0.1f, Vec2(-15, 0)),
                                     MoveBy::create(0.1f, Vec2(15, 0)), MoveBy::create(0.1f, Vec2(15, 0)),
                                     MoveBy::create(0.1f, Vec2(-15, 0)), DelayTime::create(2),
                                     MoveTo::create(0.2f, Vec2(-166.5f, 522)), RemoveSelf::create()));
}

// =============================================================================================
// 4. Callbacks

void PlayGame::PromptCallback(Node* clicked) {
  // A null node gives -1, which matches no case, so just the click sound is played.
  switch (clicked ? clicked->getTag() : -1) {
    case 0:
    case 1:
    case 14: ClosePrompt(); break;
    // Leaving a level goes straight to the hub. In a match with challenge times remaining, a
    // second box is opened in place of this one; with 0 remaining the player leaves at once.
    case 7:
      if (module_ == 0) {
        LeaveToHub();
      } else if (module_ == 1 || module_ == 2) {
        if (CMatchData::Instance()->GetRemainChallangeTimes() != 0) {
          if (CPrompt* prompt = NewPrompt()) prompt->AddTipForExitPlay();
        } else {
          LeaveToHub();
        }
      }
      break;
    // Retry means the entry popup for a level and a new match request for module 1. Module 2 has
    // no branch, so there the box stays open.
    case 8:
      if (module_ == 0) {
        ClosePrompt();
        AddEntry();
      } else if (module_ == 1) {
        // The prompt is closed before the loading box appears, because NewPrompt and the back key
        // both end a loading box.
        ClosePrompt();
        AddBeingLoading("ask_signup_info", 1.5f);
        CallPlayLink(GetPlayLinks().gameServer.RetryMatch, "CGameServer::RetryMatch()");
      }
      break;
    case 9:
      ClosePrompt();
      AddBeingLoading("ask_signup_info", 1.5f);
      AddSignUp();
      break;
    case 10:
    case 18: LeaveToHub(); break;
    case 11: Director::getInstance()->end(); break;
    case 12:
      ClosePrompt();
      AddBeingLoading("connect_server", 1.5f);
      RetryConnectNetwork();
      break;
    // The toggle leaves the prompt open. Index 1 stores true for the never-tip setting and index 0
    // stores false; the cast skips a clicked node that is not a toggle.
    case 15:
      if (auto* toggle = dynamic_cast<MenuItemToggle*>(clicked)) {
        const unsigned index = toggle->getSelectedIndex();
        if (index == 0 || index == 1) UserDefaultTest::Instance()->SetNeverTip(index == 1);
      }
      break;
    case 28:
      prompt_.close();
      DeleteMaskLayer();
      // signUp_ holds the general layer type, so the cast is needed to reach the edit box; with no
      // dialog open it yields null and nothing is written.
      if (auto* dialog = dynamic_cast<CSignUp*>(signUp_.get()))
        dialog->SetEditBoxText(CMatchData::Instance()->GetChallangeTimesCanBuy());
      break;
    default: break;
  }
  // ClickSound is static and touches no member, so it can follow the branches that leave the
  // scene.
  ClickSound();
}

void PlayGame::FinishOneCallback(Node* clicked) {
  switch (clicked ? clicked->getTag() : -1) {
    case 1:
    case 2:
      NextLevel();
      // finishOne_ is a member, so this layer must still exist after NextLevel: the line relies on
      // replaceScene not destroying the running scene at once.
      finishOne_.close();
      break;
    case 3: SaveScreenShot("screenshot.png"); break;
    default: break;
  }
  ClickSound();
}

void PlayGame::FinishOneFailCallback(Node* clicked) {
  switch (clicked ? clicked->getTag() : -1) {
    case 1:
      finishOneFail_.close();
      ReturnMainInterface();
      break;
    case 2:
      finishOneFail_.close();
      // AddEntry loads the entered level's task data afresh, so a retry starts through the same
      // popup as a first try.
      AddEntry();
      break;
    default: break;
  }
  ClickSound();
}

void PlayGame::SingleUiCallback(Node* clicked) {
  const int tag = clicked ? clicked->getTag() : -1;
  if (tag == 1) {
    AddPrompt(1);
  } else if (tag >= 2 && tag <= 4) {
    // Tags 2 to 4 become the tool values 1 to 3, so tag 3 gives tool 2. The tags must keep the
    // order of HandleToolEnum.
    HandleClickToolBt(static_cast<HandleToolEnum>(tag - 1));
  }
  ClickSound();
}

void PlayGame::SinglePlayCallback(Node*) { ClickSound(); }

void PlayGame::onKeyReleased(KeyCode key, Event*) {
  if (key != KeyCode::Back || !CStateMachine::Instance()->GetPlayGameSt()) return;
  // One press does one thing: with the loading box up it just ends that box, and a second press is
  // needed for the return box.
  if (loading_ && loading_->IsShowingBusyBox()) {
    EndBeingLoading();
    return;
  }
  if (!CStateMachine::Instance()->GetPromptSt()) AddPrompt(1);
}

void PlayGame::dumpFields(nlohmann::ordered_json& out) const {
  Layer::dumpFields(out);
  out["module"] = module_;
  out["level"] = CPlayerData::Instance()->GetEnterWhichLv();
  const CSinglePlay* board = GetSinglePlay();
  // The first matching test wins, so the order is a ranking: a finished level reads as won or lost
  // even if a countdown or the bonus flag is still set. A match has no board here and reads as
  // playing unless one of the earlier states applies.
  const char* state = "playing";
  if (levelEnd_ == LevelEnd::Won) {
    state = "won";
  } else if (levelEnd_ == LevelEnd::Lost) {
    state = "lost";
  } else if (countDown_ > 0) {
    state = "offer";
  } else if (board && board->isBonusStarted()) {
    state = "bonus";
  } else if (board && !board->getBoolFinishAddGoal()) {
    state = "intro";
  }
  out["state"] = state;
  // Written only while the offer counts down, so a reader must expect the key to be absent.
  if (countDown_ > 0) out["countdown"] = countDown_;
  nlohmann::ordered_json open = nlohmann::ordered_json::array();
  // Each entry asks its PopupRef, so a popup that closed itself by animation is no longer listed
  // even though its member is still set.
  const std::pair<const char*, bool> popups[] = {
      {"mask", mask_.get() != nullptr},         {"prompt", prompt_.get() != nullptr},
      {"finish_one", finishOne_.get() != nullptr}, {"finish_one_fail", finishOneFail_.get() != nullptr},
      {"entry", entry_.get() != nullptr},       {"power", power_.get() != nullptr},
      {"tip", tip_.get() != nullptr},           {"share", share_.get() != nullptr},
      {"finish_game", finishGame_.get() != nullptr}, {"rank_up", rankUp_.get() != nullptr},
      {"top_ten", rankTenTop_.get() != nullptr},   {"sign_up", signUp_.get() != nullptr},
  };
  for (const auto& [name, shown] : popups)
    if (shown) open.push_back(name);
  out["popups"] = open;
  out["screenshot_busy"] = screenshotBusy_;
}
