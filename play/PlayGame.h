#pragma once
// PlayGame: the root layer of the play scene, which hosts a single-player level (module 0) or an
// online match (modules 1 and 2) with every popup of it.
//
// For a level it starts the heads-up display (CSingleUI) and, above it, the board layer
// (CSinglePlay). Every popup of the level is made, owned and closed here: the loading box, the
// grey mask, the one prompt box, the result panels, the entry and stamina popups, the tip panel
// and the share panel. Each reports its clicks to one member callback below, which switches on
// the clicked node's tag and ends with the click sound. The purchases, the +5-step offer, the
// tool buttons and the screenshot share live in PlayGamePurchases.cpp. The popups of other
// folders are made through PlayLinks.
//
// The global play_game points at the live PlayGame. A popup that closes itself (prompt, share
// panel, tip panel) is forgotten as soon as it has left the scene, so nothing here ever reaches
// a removed popup.
//
// Sections: 1. life cycle and access; 2. popups; 3. prompts and tips; 4. callbacks;
// 5. purchases, +5 steps, tools, screenshot and share (PlayGamePurchases.cpp); 6. the online
// match: its layer, the server's pump, the match-end panel, the sign-up dialog, the rank banner
// and the top ten (PlayGameMatch.cpp).
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"
#include "engine/data/Value.h"
#include "play/SingleUI.h"
#include "ui/CommonLayer.h"
#include "ui/Loading.h"
#include "ui/MaskLayer.h"
#include "ui/Prompt.h"

class CAdMode;
class CSinglePlay;
class PlayGame;

// The live play scene's root layer, or null.
extern PlayGame* play_game;

// A popup the scene opened: it reads as null once the popup has left the scene, whoever took it
// away (the scene itself, or the popup's own closing animation).
template <class T>
class PopupRef {
 public:
  T* get() const { return node_ && node_->getParent() ? node_.get() : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  void set(T* node) { node_ = node; }
  // Takes the popup off the scene at once (when it is still there) and forgets it.
  void close() {
    if (T* node = get()) node->removeFromParentAndCleanup(true);
    node_ = nullptr;
  }

 private:
  engine::RefPtr<T> node_;
};

class PlayGame : public engine::Layer {
 public:
  // How the level on the board ended so far, as the scene dump shows it.
  enum class LevelEnd { None, Won, Lost };

  // -------------------------------------------------------------------------------------------
  // 1. Life cycle and access

  // A new scene holding a new, initialised PlayGame; the scene stays empty when it fails.
  static engine::Scene* createScene();
  // The play scene opened straight on level `level` (the runner's --level): the level is
  // entered as from the road, without stamina, and the board's sheets are loaded first.
  static engine::Scene* createLevelScene(int level);
  static PlayGame* create();
  bool init() override;
  ~PlayGame() override;

  const engine::Value& GetEliminateDict() const { return texts_; }
  Loading* GetLoadingPoint() const { return loading_.get(); }
  CSingleUI* GetSingleUiPointer() const { return singleUi_.get(); }
  CSinglePlay* GetSinglePlay() const;
  // Shows the loading box with the text of a top-level key at the centre of the window.
  void AddBeingLoading(const std::string& key, float seconds);
  void EndBeingLoading();
  void CloseNetwork();
  void RetryConnectNetwork();
  // Back to the hub: a new hub scene replaces this one.
  void ReturnMainInterface();
  // A new level passed counts as passed, then back to the hub.
  void NextLevel();
  // A new attempt on the same board.
  void PlayAgain();

  // -------------------------------------------------------------------------------------------
  // 2. Popups

  void AddMaskLayer();
  void DeleteMaskLayer();
  void AddFinishTaskSuccess();
  void AddFinishTaskFail();
  void AddEntry();
  void AddPower();
  void DeleteTip();

  // -------------------------------------------------------------------------------------------
  // 3. Prompts and tips

  // The return box (kind 1): retry (8) and leave (7) for a level.
  void AddPrompt(int kind);
  void AddPrompt(const std::string& text, int tag);
  void AddPrompt(const std::string& text, int fontSize, engine::Color3B color, int tag);
  void AddPrompt(const std::string& text, int tag1, int tag2, const std::string& key1, const std::string& key2);
  void AddGameException();
  void AddForceExitGame();
  void ShareSuccess(int n);
  void ShareSuccessForSingle(int n);
  // A short tip with the text of a top-level key, gone after a second.
  void CommonTipInterface(const std::string& key);
  void AddTipForNoEnoughGold() { CommonTipInterface("noenough_gold"); }
  void AddTipForFullOfPower() { CommonTipInterface("full_of_power"); }
  void AddTipForBuyGem() { CommonTipInterface("buy_ignot"); }
  void AddTipForBuyBottleOfPower() { CommonTipInterface("buy_power_bottle"); }
  void TipForToolInactive() { CommonTipInterface("tool_inactive"); }
  void TipForToolOnlyThree() { CommonTipInterface("tools_only_3"); }
  // The sliding banner with the mascot and "five steps left".
  void QuickTipRemain5Step();
  // The same banner, then a glow over each match tool still held and a finger pointing at them.
  void QuickTipRemain5StepAndTools();
  void CommonQuickTip(const std::string& picture, engine::Vec2 at);
  virtual engine::Sprite* getQucikTipSpriteBackGround() const { return quickTip_.get(); }
  virtual void setQucikTipSpriteBackGround(engine::Sprite* banner) { quickTip_ = banner; }

  // -------------------------------------------------------------------------------------------
  // 4. Callbacks (each switches on the clicked node's tag and ends with the click sound)

  void PromptCallback(engine::Node* clicked);
  void FinishOneCallback(engine::Node* clicked);
  void FinishOneFailCallback(engine::Node* clicked);
  void SingleUiCallback(engine::Node* clicked);
  void SinglePlayCallback(engine::Node* clicked);
  // The back key: ends a loading box, else opens the return box unless a prompt is open.
  void onKeyReleased(engine::KeyCode key, engine::Event* event);

  // -------------------------------------------------------------------------------------------
  // 6. The online match (PlayGameMatch.cpp)

  // The match layer at z 1 with AdModeCallback; then the top ten is asked for.
  void AddAdMode();
  CAdMode* GetAdMode() const { return adMode_.get(); }
  // Buttons of the match layer: 0 stop, 1 and 2 the host's gold top-up, 3 its gem top-up,
  // 4 mirror (top ten), 5 share, 6 to 8 the tools.
  void AdModeCallback(engine::Node* clicked);
  // The match-end panel of a mode (FinishMatchUiTag); nothing while one is open.
  void AddFinishGame(int mode);
  void FinishGameCallback(engine::Node* clicked);
  void RemoveFinishGame();
  // The rank-change banner: kind 0 a rise, 1 a fall, to `rank` by `change` places.
  void AddRankUp(int kind, int rank, int change);
  void RankUpCallback(engine::Node* clicked);
  void AddRankTenTop();
  void RankTenTopCallback(engine::Node* clicked);
  void DeleteRankTenTop();
  // The sign-up dialog over a mask at z 1 (a new sign-up from the match-end panel or the return
  // box); nothing while one is open.
  void AddSignUp();
  // As the hub answers the dialog, except that its close keeps the connection: the player is
  // still in the match's zone.
  void SignUpCallback(engine::Node* clicked);
  // The sign-up dialog and its mask go, when open.
  void RemoveSignUp();
  void AddRankTip();
  void AddPromptForAbandonPlay();
  void AddPromptForBuyChallangeTimesSuccess();
  void StartGameServerUnpackNetworkPacketTimer(float dt);
  CCommonLayer* GetFinishGame() const { return finishGame_.get(); }
  CCommonLayer* GetRankUp() const { return rankUp_.get(); }
  CCommonLayer* GetRankTenTop() const { return rankTenTop_.get(); }
  CCommonLayer* GetSignUp() const { return signUp_.get(); }

  // -------------------------------------------------------------------------------------------
  // 5. Purchases, +5 steps, tools, screenshot and share (PlayGamePurchases.cpp)

  void EntryCallback(engine::Node* clicked);
  void PowerCallback(engine::Node* clicked);
  void TipCallback(engine::Node* clicked);
  void ShareCallback(engine::Node* clicked);
  // Every frame after a purchase request: grants the goods of the key the host echoed.
  void BuyGoodsTimer(float dt);
  // Pays the stamina and starts the level again.
  void GoToPlayAdventure();
  void AddToolsToPlayer(const std::string& key);
  void RecoverExGold();
  // The +5-step offer with its 10 s countdown.
  void Add5StepTip();
  void Add5StepCountDownTimer(float dt);
  void StopAdd5StepCDTimer();
  void ExchangeRealignment() { AddExchange(HandleRealignment); }
  void ExchangeHammer() { AddExchange(HandleHammer); }
  void ExchangeMagicWand() { AddExchange(HandleMagicWand); }
  void HandleClickToolBt(HandleToolEnum tool);
  // A match's tool button (owner-callback tags 6 to 8): refused with the tool-inactive tip while
  // the board moves, else the tool is armed and the match layer starts it.
  void HandleMatchTool(HandleToolEnum tool);
  void SaveScreenShot(const std::string& name);
  void capture(bool succeeded, const std::string& file);
  void AddShare(const std::string& path);
  void SingleShareSuccess();

  // What the tests and the scene dump read.
  struct PurchaseRequest {
    std::string currency, price, key;
  };
  // The last purchase asked of the host.
  const PurchaseRequest& GetLastPurchase() const { return lastPurchase_; }
  LevelEnd GetLevelEnd() const { return levelEnd_; }
  int Get5StepCountDown() const { return countDown_; }
  bool IsScreenshotBusy() const { return screenshotBusy_; }
  const std::string& GetScreenshotPath() const { return screenshotPath_; }
  CCommonLayer* GetTip() const { return tip_.get(); }
  int GetTipKind() const { return tip_ ? tipKind_ : 0; }
  CCommonLayer* GetEntry() const { return entry_.get(); }
  CCommonLayer* GetPower() const { return power_.get(); }
  CCommonLayer* GetShare() const { return share_.get(); }
  CCommonLayer* GetFinishOne() const { return finishOne_.get(); }
  CCommonLayer* GetFinishOneFail() const { return finishOneFail_.get(); }
  CPrompt* GetPrompt() const { return prompt_.get(); }
  MaskLayer* GetMask() const { return mask_.get(); }

  void dumpFields(nlohmann::ordered_json& out) const override;

 private:
  PlayGame() = default;
  // Every click callback ends with it.
  static void ClickSound();
  void LaunchSingleModel();
  void AddSingleUI();
  void AddSinglePlay();
  void LaunchGame();
  // The game server's replies reach this scene through these slots while it lives.
  void LinkGameServer();
  // The prompt of every Add...Prompt: the open one goes at once, then mask, loading box ended,
  // a new box at z 1 with PromptCallback. Null when it cannot be made.
  CPrompt* NewPrompt();
  void ClosePrompt();
  void LeaveToHub();
  // Opens a popup made by `make` at z 1 with `callback`; null (and nothing opened) when none.
  CCommonLayer* OpenPopup(CCommonLayer* made, void (PlayGame::*callback)(engine::Node*));
  void AddExchange(int tool);
  void RequestPurchase(const char* currency, int price, const std::string& key, const std::string& loadingKey);
  bool GrantPurchase(const std::string& key);

  engine::Size visibleSize_;
  engine::Size winSize_;
  engine::Vec2 visibleOrigin_;
  engine::Value texts_ = engine::Value::dict();  // "plist/config.plist"
  int module_ = 0;

  engine::RefPtr<Loading> loading_;  // z 100, for the scene's whole life
  PopupRef<MaskLayer> mask_;
  PopupRef<CPrompt> prompt_;
  PopupRef<CCommonLayer> finishOne_;
  PopupRef<CCommonLayer> finishOneFail_;
  PopupRef<CCommonLayer> entry_;
  PopupRef<CCommonLayer> power_;
  PopupRef<CCommonLayer> tip_;
  PopupRef<CCommonLayer> share_;
  engine::RefPtr<CSingleUI> singleUi_;
  engine::RefPtr<CSinglePlay> singlePlay_;
  engine::RefPtr<CAdMode> adMode_;
  PopupRef<CCommonLayer> finishGame_;
  PopupRef<CCommonLayer> rankUp_;
  PopupRef<CCommonLayer> rankTenTop_;
  PopupRef<CCommonLayer> signUp_;
  engine::RefPtr<engine::Sprite> quickTip_;
  engine::RefPtr<engine::EventListenerKeyboard> keyListener_;

  int tipKind_ = 0;  // 1 the +5-step offer, 2 to 4 a tool's exchange
  int countDown_ = 0;
  bool screenshotBusy_ = false;
  std::string screenshotPath_;
  LevelEnd levelEnd_ = LevelEnd::None;
  PurchaseRequest lastPurchase_;
};
