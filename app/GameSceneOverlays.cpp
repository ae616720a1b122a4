// The hub's overlays: the loading box, prompts and short tips, the back key and the way out,
// and the push-message marquee.
#include <cstdlib>
#include <string>

#include "app/GameScene.h"
#include "app/HostBridge.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/SavePlayData.h"
#include "data/StateMachine.h"
#include "engine/core/Director.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Scale9Sprite.h"
#include "lobby/PowerData.h"
#include "lobby/TurntableData.h"
#include "online/GameServer.h"
#include "online/SignUp.h"
#include "treasure/SeizeTreasure.h"
#include "ui/CommonCode.h"
#include "ui/CommonLayer.h"
#include "ui/Loading.h"
#include "ui/Prompt.h"
#include "ui/UiLinks.h"

using namespace engine;

// Sections: 1. loading box and tips; 2. prompts; 3. back key and exit; 4. marquee.

namespace {

// Children of the hub are drawn in z order, so the exit prompt at 5 covers the marquee at 4.
constexpr int kMarqueeZ = 4;
constexpr int kExitPromptZ = 5;
constexpr const char* kTipFrame = "com_loading_bg.png";

// The marquee's text window inside its frame, and its label.
constexpr float kWindowWidth = 496;
constexpr float kWindowHeight = 40;
constexpr float kLabelY = 18;
constexpr int kLabelTag = 2;
constexpr float kScrollPerFrame = 2;
constexpr int kPasses = 3;
constexpr float kPushSeconds = 60;

}  // namespace

// =============================================================================================
// 1. Loading box and tips

void GameScene::AddBeingLoading(const char* key, float delay) {
  if (!loading_) return;
  loading_->AddBeingloaded(Text(key), CCommonCode::PsRatioToScene({0.5f, 0.5f}, visibleOrigin_, visibleSize_), 30,
                           delay);
}

void GameScene::EndBeingLoading() {
  // Without a loading box this does nothing, so callers such as ComPrompt and the back key need no
  // check of their own.
  if (loading_) loading_->BeingLoadedFinished();
}

void GameScene::CommonTipInterface(const char* key) {
  if (!loading_) return;
  loading_->AddTemporaryTip(kTipFrame, Text(key), CCommonCode::PsRatioToScene({0.5f, 0.5f}, visibleOrigin_, visibleSize_),
                            30, 255, 4, 1, 1);
}

void GameScene::AddTipForNoMoneyForSizeTreasure() {
  if (!loading_) return;
  loading_->AddTemporaryTip(kTipFrame, Text("no_enough_seize_occupon"),
                            CCommonCode::PsRatioToScene({0.5f, 0.5f}, visibleOrigin_, visibleSize_), 25, 255, 4, 1, 3);
}

// =============================================================================================
// 2. Prompts
//
// One prompt at a time, above the one grey mask; opening a prompt ends the loading box.

CPrompt* GameScene::ComPrompt(int z) {
  // Takes the current prompt off at once, with no closing effect. One that ClosePrompt has let go
  // of is no longer in prompt_ and finishes its animation alone.
  if (prompt_) prompt_->removeFromParent();
  prompt_ = nullptr;
  AddMaskLayer();
  EndBeingLoading();
  prompt_ = CPrompt::create("");
  // The tags that callers hand to the prompt come back here as node tags, so a new tag needs its
  // own case in PromptCallback.
  prompt_->setCallbackFunc(this, &GameScene::PromptCallback);
  addChild(prompt_, z);
  return prompt_;
}

// A null text becomes an empty one. The tag picks what the button does: 0 only closes the prompt,
// 11 closes it and leaves the game.
void GameScene::AddPrompt(const char* text, int tag) { ComPrompt()->AddPromptToScene(text ? text : "", tag); }

void GameScene::AddPrompt(const char* text, int tag, Color3B color, int n) {
  // The argument order changes here: n goes before the colour and the tag goes last.
  ComPrompt()->AddPromptToScene(text ? text : "", n, color, tag);
}

void GameScene::AddPrompt(const char* text, int tag1, int tag2, const char* key1, const char* key2) {
  ComPrompt()->AddPromptToScene(text ? text : "", tag1, tag2, key1 ? key1 : "", key2 ? key2 : "");
}

void GameScene::AddNoEnoughThirtySecond() { AddPrompt(SubText("prompt_text", "match_signup_end").c_str(), 0); }

void GameScene::AddForceExitGame() { AddPrompt(Text("force_exit_play").c_str(), 11); }

// For this group the hub passes neither text nor tag; the prompt's own method sets up its content.
void GameScene::AddPromptForSuccessOfBuyHumanTimes() { ComPrompt()->SuccessOfBuyHumanTimes(); }
void GameScene::AddPromptForSeizeTreasureNoEixst() { ComPrompt()->SeizeTreasureNoEixst(); }
void GameScene::AddPromptForRemainZeroTimesOfHuman() { ComPrompt()->RemainZeroTimesOfHuman(); }
void GameScene::AddPromptForRunOutTimes() { ComPrompt()->RunOutTimes(); }
void GameScene::AddPromptForSeizeTreasureRewarding() { ComPrompt()->SeizeTreasureRewarding(); }
void GameScene::AddPromptForSeizeTreasureHaveLottery() { ComPrompt()->SeizeTreasureHaveLottery(); }
void GameScene::AddPromptForRewardingOfRecordRunning() { ComPrompt()->RewardingOfRecordRunning(); }
void GameScene::AddPromptForMorePeopleNumbOfSignup() { ComPrompt()->MorePeopleNumbOfSignup(); }
void GameScene::AddPromptForMorePeopleNumbOfSeizeTreasure() { ComPrompt()->MorePeopleNumbOfSeizeTreasure(); }

void GameScene::RemovePrompt() {
  // With no prompt open the mask stays as it is, unlike in ClosePrompt, which takes the mask down
  // in either case.
  if (!prompt_) return;
  prompt_->removeFromParent();
  prompt_ = nullptr;
  DeleteMaskLayer();
}

// The prompt shrinks away by itself; the hub lets go of it at once.
void GameScene::ClosePrompt() {
  if (prompt_) prompt_->CloseEffectUpToDown();
  prompt_ = nullptr;
  DeleteMaskLayer();
}

// Turns a button's tag into an action. Cases that dismiss the prompt do so before they act,
// because the action may raise a loading box or another prompt, which must not be torn down
// afterwards. An unknown tag only plays the click.
void GameScene::PromptCallback(Node* node) {
  if (!node) return;
  switch (node->getTag()) {
    case 0:
    case 2:
      ClosePrompt();
      break;
    case 1:
      RemovePrompt();
      break;
    case 3:
      AddBeingLoading("ask_signup_info", 1.5f);
      break;
    case 4:
      ClosePrompt();
      Purchase(1);
      break;
    // The prompt stays open under the loading box while the sign-up is sent. If the answer opens a
    // new prompt, ComPrompt replaces this one and ends the box.
    case 5:
      AddBeingLoading("get_signup_info", 1.5f);
      CGameServer::Instance()->SignUp();
      break;
    case 11:
      ClosePrompt();
      ExitGame();
      break;
    case 12:
      ClosePrompt();
      // The box goes up before the retry, so that an attempt failing at once can still end it; in
      // the other order the box would stay after the failure.
      AddBeingLoading("connect_server", 1.5f);
      RetryConnectNetwork();
      break;
    case 21:
    case 22:
    case 23:
    case 25:
      RemovePrompt();
      // The treasure screen may have been closed while the prompt was up, which leaves
      // seizeTreasure_ null.
      if (seizeTreasure_) seizeTreasure_->InquireSeizeTreasureShopInfo();
      break;
    case 24:
      RemovePrompt();
      if (CStateMachine::Instance()->GetVibrateSt()) SetVibrate(0);
      break;
    case 26:
      RemovePrompt();
      if (seizeTreasure_) seizeTreasure_->RefreshRecordEndTableView();
      break;
    case 27:
      RemovePrompt();
      if (seizeTreasure_) seizeTreasure_->RefreshRecordRunningTableView();
      break;
    case 28:
      RemovePrompt();
      // Puts the number of times that can still be bought into the sign-up screen's edit box; case
      // 29 does the same with the treasure limit.
      if (signUp_) signUp_->SetEditBoxText(CMatchData::Instance()->GetChallangeTimesCanBuy());
      break;
    case 29:
      RemovePrompt();
      if (seizeTreasure_) seizeTreasure_->SetEditBoxText(SeizeTreasureBuyLimit());
      break;
    default:
      break;
  }
  ClickSound();
}

// =============================================================================================
// 3. Back key and exit

void GameScene::SavePlayerSingleData() {
  // The id and the data are kept in named strings so that the pointers passed below stay valid for
  // the whole call.
  const std::string id = std::to_string(CPlayerData::Instance()->GetPlayerId());
  const std::string data = CSavePlayData::Instance()->GetSaveData();
  SavePlayData(id.c_str(), data.c_str());
}

void GameScene::AddExitGameUI() {
  // Saves when the question is asked, not when it is confirmed, so the data is handed over
  // whatever the player answers.
  SavePlayerSingleData();
  ComPrompt(kExitPromptZ)->AddExitGame();
}

void GameScene::ExitGame() {
  if (CStateMachine::Instance()->GetVibrateSt()) SetVibrate(0);
  // The close time is recorded before the director is told to end.
  CPowerData::Instance()->SetCloseTime();
  Director::getInstance()->end();
}

// A stuck loading box can always be dismissed: the key ends it and stops the pollers waiting
// under it. The purchase poller goes on, so a purchase the host confirms later is still
// granted. The start-up chain's pollers go on too: they have nothing else to wait for.
void GameScene::onKeyReleased(KeyCode key) {
  if (key != KeyCode::Back) return;
  CStateMachine* flags = CStateMachine::Instance();
  if (!flags->GetGameSceneSt()) return;
  // A loading box takes the key press for itself: the first press ends the box and returns, and
  // only a further press can bring up the exit prompt.
  if (flags->GetBeingLoadingSt()) {
    EndBeingLoading();
    // The flag and the timer go down together, so the flag keeps telling whether the poller is
    // scheduled. The wheel's three pollers below follow the same rule.
    if (flags->GetIsRunKoShopSchedule()) {
      flags->SetIsRunKoShopSchedule(false);
      unschedule(&GameScene::GetKoShopUrlTimer);
    }
    CTurntableData* wheel = CTurntableData::Instance();
    if (wheel->GetIsRunTurntableSchedule()) {
      wheel->SetIsRunTurntableSchedule(false);
      unschedule(&GameScene::TurntableTimer);
    }
    if (wheel->GetRunGetBinCellTimer()) {
      wheel->SetRunGetBinCellTimer(false);
      unschedule(&GameScene::CellBindTimer);
    }
    if (wheel->GetIsRunGetAwardSchedule()) {
      wheel->SetIsRunGetAwardSchedule(false);
      unschedule(&GameScene::TurntableAwardTimer);
    }
    return;
  }
  // An open prompt swallows the key, so the exit prompt does not replace a question still waiting
  // for its answer.
  if (!flags->GetPromptSt()) AddExitGameUI();
}

// =============================================================================================
// 4. Marquee
//
// A banner at the top of the hub scrolls one pushed text from right to left three times, two
// points a frame; a new banner every 60 s replaces it (the pass count runs on).

bool GameScene::IsHavePushMessage() const {
  // Only the text under key 0 decides; texts under other keys do not start the marquee by
  // themselves.
  auto& texts = CPlayerData::Instance()->GetPushMessageMap();
  auto it = texts.find(0);
  return it != texts.end() && !it->second.empty();
}

void GameScene::AddPushMessage() {
  // Returning here also leaves the 60 s timer unscheduled, so a text that arrives later needs
  // another call of this method.
  if (!IsHavePushMessage()) return;
  PushMessageToEveryone(CPlayerData::Instance()->GetPushMessageMap()[0].c_str());
  schedule(&GameScene::PushMessageTimer, kPushSeconds);
}

void GameScene::PushMessageTimer(float) { PushMessageToEveryone(); }

void GameScene::PushMessageToEveryone() {
  auto& texts = CPlayerData::Instance()->GetPushMessageMap();
  // Picks key 0, 1 or 2. Using find keeps a missing key from being inserted; its banner then
  // appears without text.
  auto it = texts.find(static_cast<int>(lrand48() % 3));
  PushMessageToEveryone(it == texts.end() ? "" : it->second.c_str());
}

void GameScene::PushMessageToEveryone(const char* text) {
  // The clip and the label are children of the banner and leave with it, so the pointers to them
  // are cleared too.
  if (Node* old = getNodePushMessage()) old->removeFromParent();
  setNodePushMessage(nullptr);
  setClippingPushMessage(nullptr);
  pushLabel_ = nullptr;

  Node* banner = Node::create();
  addChild(banner, kMarqueeZ);
  setNodePushMessage(banner);
  Sprite* trumpet = ui_detail::FrameSprite("trumpet.png", "GameScene::PushMessageToEveryone()");
  trumpet->setPosition(CCommonCode::PsRatioToScene({0.038f, 0.018f}, visibleOrigin_, visibleSize_));
  trumpet->setScale(0.8f);
  banner->addChild(trumpet, 2);
  Scale9Sprite* frame = ui_detail::FrameScale9("blue_frame.png", "GameScene::PushMessageToEveryone()");
  frame->setPosition(winSize_.width / 2, winSize_.height - 16);
  frame->setContentSize({winSize_.width, kWindowHeight});
  frame->setOpacity(150);
  banner->addChild(frame);

  // The clip shows its children only where this rectangle is drawn, so the label is visible from x
  // 0 to 496 in the clip's own coordinates.
  DrawNode* stencil = DrawNode::create();
  stencil->drawSolidRect({0, 0}, {kWindowWidth, kWindowHeight}, Color4F(1, 1, 1, 1));
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->setAnchorPoint({0.5f, 0.5f});
  clippingPos_ = CCommonCode::PsRatioToScene({0.067f, 0.038f}, visibleOrigin_, visibleSize_);
  clip->setPosition(clippingPos_);
  banner->addChild(clip, 3);
  setClippingPushMessage(clip);

  // Starts just outside the window's right edge.
  Label* label = Label::createWithSystemFont(text ? text : "", "", 30);
  label->setTextColor(Color4B(255, 255, 255, 255));
  label->setTag(kLabelTag);
  // The position is the label's centre. A label 300 wide starts at 496 + 150 = 646 and has left
  // the window once x is below -150, which takes 399 frames.
  pushLabelStart_ = {kWindowWidth + label->getContentSize().width / 2, kLabelY};
  label->setPosition(pushLabelStart_);
  clip->addChild(label);
  pushLabel_ = label;

  pushRunning_ = true;
  schedule(&GameScene::RollPushInfo);
}

// Runs every frame until the third pass ends, then takes the banner down. A missing clip or label
// leads straight to the same clean-up, so the timer cannot run on with nothing to move.
void GameScene::RollPushInfo(float) {
  ClippingNode* clip = getClippingPushMessage();
  Node* label = clip ? clip->getChildByTag(kLabelTag) : nullptr;
  if (label) {
    label->setPositionX(label->getPositionX() - kScrollPerFrame);
    if (label->getPositionX() < -label->getContentSize().width / 2) {
      label->setPosition(pushLabelStart_);
      ++pushPasses_;
    }
  }
  if (label && pushPasses_ < kPasses) return;
  // Stops only the per-frame scroll; the 60 s timer goes on and builds the next banner.
  unschedule(&GameScene::RollPushInfo);
  if (Node* banner = getNodePushMessage()) banner->removeFromParent();
  setNodePushMessage(nullptr);
  setClippingPushMessage(nullptr);
  pushLabel_ = nullptr;
  // Without this reset the next banner would be removed on its first frame, as the count would
  // already stand at three.
  pushPasses_ = 0;
  pushRunning_ = false;
}
