#pragma once
// GameScene: the root layer of the hub scene.
//
// Each time the hub is shown a new GameScene is built (GameScene::createScene) and the global
// `game_scene` points at it. On a fresh start it shows the login background, preloads the 26
// UI sheets one after another under a progress bar with a tip, then runs the start-up chain
// with the host (log in, upline, saved progress), fetches the remote configuration and opens the
// main interface on the treasure leaderboard. Back from a level it skips all that and reopens
// the sub-screen of the start-tag stack.
//
// It owns every screen and popup of the hub: each is made by an Add method, reports its clicks
// to one callback here that switches on the clicked node's tag, and is kept in a plain pointer
// that is cleared when it closes. Host answers arrive as flags and records in the stores, which
// per-frame pollers (the methods ending in Timer) pick up; each poller that the back key may
// stop has a running flag.
//
// Drawing order: main interface z 1; sub-screens, popups and the mask z 2; backgrounds and the
// loading bar z 3; loading box and marquee z 4; the exit prompt z 5.
//
// Sections (the definitions follow the same order):
//   1. life cycle and start-up            GameScene.cpp
//   2. start-up chain with the host       GameScene.cpp
//   3. sub-screens and dispatch           GameScene.cpp
//   4. economy: entry, stamina, wheel, shop   GameSceneEconomy.cpp
//   5. online play                        GameSceneServers.cpp, GameSceneMatchPopups.cpp,
//                                         GameSceneOnline.cpp
//   6. prompts, tips, loading box, back key and exit   GameSceneOverlays.cpp
//   7. push-message marquee               GameSceneOverlays.cpp
#include <string>

#include "data/Records.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"
#include "engine/data/Value.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

class CEntry;
class CKoShop;
class CMainInterface;
class CMatch;
class CMatchArea;
class Congratulation;
class CPower;
class CPrompt;
class CSeizeTreasure;
class CSettings;
class CSignUp;
class CSilver;
class CSliderRoad;
class CTip;
class CTodayMatchInfo;
class CTodayMatchRank;
class CTreasureRank;
class CTurntable;
class CZoneDetalInfo;
class Loading;
class MaskLayer;

class GameScene : public engine::Layer {
 public:
  // The UI sheets preloaded at start, in load order ("UI/ui_0_common" ...; there is no 21).
  static constexpr int kSheetCount = 26;
  static const char* const kSheets[kSheetCount];

  // =============================================================================================
  // 1. Life cycle and start-up

  // A scene holding a new hub; the scene stays empty when the hub fails to initialise.
  static engine::Scene* createScene();
  static GameScene* create();
  GameScene();
  ~GameScene() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  // Preloads the sheets, one request per frame at most, until all 26 are in.
  void update(float dt) override;

  // The text dictionary "plist/config.plist"; every hub text is looked up in it.
  const engine::Value* GetEliminateDict() const { return &texts_; }

  // Node properties (the setter keeps the new node and drops the old one).
  virtual engine::ProgressTimer* getProgressTimerSpriteLoadingResPro() const { return loadingBar_.get(); }
  virtual void setProgressTimerSpriteLoadingResPro(engine::ProgressTimer* p) { loadingBar_ = p; }
  virtual engine::Sprite* getSpriteLoadingResBg() const { return loadingBarBg_.get(); }
  virtual void setSpriteLoadingResBg(engine::Sprite* s) { loadingBarBg_ = s; }
  virtual engine::Label* getLabelLoading() const { return labelLoading_.get(); }
  virtual void setLabelLoading(engine::Label* l) { labelLoading_ = l; }
  virtual engine::Node* getNodePushMessage() const { return nodePushMessage_.get(); }
  virtual void setNodePushMessage(engine::Node* n) { nodePushMessage_ = n; }
  virtual engine::ClippingNode* getClippingPushMessage() const { return clippingPushMessage_.get(); }
  virtual void setClippingPushMessage(engine::ClippingNode* c) { clippingPushMessage_ = c; }
  virtual engine::Sprite* getSpriteLoginBg() const { return spriteLoginBg_.get(); }
  virtual void setSpriteLoginBg(engine::Sprite* s) { spriteLoginBg_ = s; }
  virtual engine::Sprite* getSpriteTransitionBg() const { return spriteTransitionBg_.get(); }
  virtual void setSpriteTransitionBg(engine::Sprite* s) { spriteTransitionBg_ = s; }

  // Builds the main interface and finishes the start (or the way back from a level): the
  // treasure leaderboard (fresh start) or the start tag's sub-screen, the mail count, the
  // marquee, and the backgrounds, bar and loading box go.
  void AddMainInterface();
  void AddMainInterface(float) { AddMainInterface(); }
  // Removes whichever background is up and ends the loading box; nothing when neither is up.
  void DeleteLoginBg();
  void AddLoginBg();
  void AddTransition();
  void AddLoadingResScroll();
  void DeleteLoadingResScroll();
  // Shows n of the 26 sheets as a percentage, at most 100.
  void ChangeLoadingResScroll(int n);
  // Shows tip "tip_<n>" while the tip label exists.
  void SetLoadingTip(int n);
  int GetLoadedSheetCount() const { return sheetCounter_; }

  // =============================================================================================
  // 2. Start-up chain with the host

  // The host's login answer: closes the sub-screens and (re)starts the chain.
  void LoginToScene();
  // The configuration probe answered: adopts the upline's folder and downloads the
  // configuration (mode is always 2).
  void SimulateLogin(int mode);

  // =============================================================================================
  // 3. Sub-screens and dispatch

  // Switches to another sub-screen: ignored while one is sliding in or when `tag` is current.
  void UiInteraction(AllUiStartTag tag);
  // Opens the sub-screen of the current start tag; shows the rank button for 2 and 3.
  void StartUiWithTag();
  int GetCurrentStartTag() const;
  void EraseElimentFromAllUiStartTagVect(AllUiStartTag tag);

  void AddTreasureRank();
  void DeleteTreasureRank();
  void AddMatch();
  void DeleteMatch();
  void AddSliderRoad();
  void DeleteSliderRoad();
  void AddSettings();
  void AddSilver();
  void AddMaskLayer();
  void DeleteMaskLayer();
  void DeleteTip();

  // Owner callbacks: each switches on the clicked node's tag and ends with the click sound
  // unless its table says otherwise.
  void MainInterfaceCallback(engine::Node* node);
  void TreasureRankCallback(engine::Node* node);
  void MatchCallback(engine::Node* node);
  void SliderRoadCallback(engine::Node* node);
  void SettingsCallback(engine::Node* node);
  void SilverCallback(engine::Node* node);

  // The open screens (null when closed), for the screens that reach into the hub and for tests.
  CMainInterface* GetMainInterface() const { return mainInterface_; }
  CTreasureRank* GetTreasureRank() const { return treasureRank_; }
  CSliderRoad* GetSliderRoad() const { return sliderRoad_; }
  CEntry* GetEntry() const { return entry_; }
  CSettings* GetSettings() const { return settings_; }
  CTurntable* GetTurntable() const { return turntable_; }
  CKoShop* GetKoShop() const { return koShop_; }
  CPrompt* GetPrompt() const { return prompt_; }
  MaskLayer* GetMaskLayer() const { return mask_; }
  Loading* GetLoading() const { return loading_; }

  // =============================================================================================
  // 4. Economy: level entry, stamina, lucky wheel, web shop

  // The level entry popup of CPlayerData::GetEnterWhichLv (saves the progress first).
  void AddEntry();
  void DeleteEntry();
  void EntryCallback(engine::Node* node);
  // Gives back the gold of the tools chosen with gold in the entry popup.
  void RecoverExGold();
  // Pays the level's stamina (5 new, 3 replay) and starts the entry popup's flying heart.
  void GoToPlayAdventure();
  // Gives the attempt the tools named in a pre-level purchase key, then pays the stamina.
  void AddToolsToPlayer(const std::string& key);
  // Enters the play scene on the entered level (the end of the entry popup's heart).
  void EnterPlayGame();

  void AddPower();
  CPower* GetPower() const { return power_; }
  void PowerCallback(engine::Node* node);
  // The host's top-up screen of kind 1.
  void PopBuyGemDialog();
  void BuyOnePowerBottleSuccess();
  void BuyFivePowerBottleSuccess();
  void OneKeyFullPowerSuccess();
  // True while a purchase waits for the host's answer; no other purchase starts meanwhile.
  bool IsPurchasePending() const;

  // Asks the host for the wheel of a treasure box (1, 10, 20, 30, 40 or 50).
  void OpenTreasureBox(int level);
  void AddTurntable();
  void DeleteTurntable();
  void TurntableCallback(engine::Node* node);
  // Asks the host to draw the wheel of the clicked box.
  void GetTurntableAwardCommonInterface();

  void AddKoShop();
  void DeleteKoShop();
  void KoShopCallback(engine::Node* node);

  // The host's answers that act on the hub.
  void ExchangeFareSuccess();
  void GS_AskPlayerScoreInfo();

  // =============================================================================================
  // 5. Online play. The game-server connection is GameSceneServers.cpp, the match popups
  //    GameSceneMatchPopups.cpp, the seize-treasure server's GameSceneSeizeTreasure.cpp.

  // Connects to the room of a match key under the "connect_server" loading box and pumps the
  // client every frame. The key is the room's `maxrequest` by the match entry model: 1 the key
  // itself, 2 the key less 10000, any other 0. With no such room the box ends, nothing more.
  void ConnectGameServer(int key);
  // Connects to the treasure server the host named under the "connect_server" loading box and
  // pumps its client every frame. An address that is not a host and a port connects nothing:
  // the box ends.
  void ConnectSeizeTreasureServer();
  void CloseGameServer();
  // By the server connected last: closes its connection (and for a retry connects again).
  void CloseNetwork();
  void RetryConnectNetwork();
  // The sign-up reply lets the player into the match: the play scene replaces the hub.
  void GoToPlayGame();
  void StartGameServerUnpackNetworkPacketTimer(float dt);
  void SeizeTreasureServerUnpackPacketTimer(float dt);

  // The match popups (GameSceneMatchPopups.cpp). Each Add does nothing while its popup is open;
  // the popups sit over the one mask at z 2.
  // The sign-up dialog, filled from the login reply; it ends the loading box.
  void AddSignUp();
  void SignUpCallback(engine::Node* node);
  void AddTodayMatchInfo();
  void TodayMatchInfoCallback(engine::Node* node);
  // The ranking of row n of today's matches: stores whether that match has finished and asks
  // the server; nothing for a row that is not there.
  void AskMatchDetal(int n);
  void AddTodayMatchRank();
  void TodayMatchRankCallback(engine::Node* node);
  void AddZoneDetailInfo();
  void ZoneDetailInfoCallback(engine::Node* node);
  // A match-area button of the level road (1000 to 9999): a tip when the match is serviced,
  // locked or missing, else the area's popup.
  void EnterMatchArea(int tag);
  void EnterMatchAreaWithLv(int area);
  void AddMatchArea();
  void MatchAreaCallback(engine::Node* node);
  // The congratulation panel: type 1 a new score, 2 a new rank, 3 a match unlocked.
  void AddCongra(int type, int rank);
  void CongraCallback(engine::Node* node);

  // The seize-treasure screen at z 2 (no mask), once: nothing while it is open.
  void AddSeizeTreasure();
  // Tag 0, its close button: RemoveSeizeTreasure.
  void SeizeTreasureCallback(engine::Node* node);
  // Removes the mask, lets the screen shrink away and forgets it.
  void RemoveSeizeTreasure();
  CSeizeTreasure* GetSeizeTreasure() const { return seizeTreasure_; }

  CSignUp* GetSignUp() const { return signUp_; }
  CMatch* GetMatch() const { return match_; }
  CTodayMatchInfo* GetTodayMatchInfo() const { return todayMatchInfo_; }
  CTodayMatchRank* GetTodayMatchRank() const { return todayMatchRank_; }
  CZoneDetalInfo* GetZoneDetailInfo() const { return zoneDetailInfo_; }
  CMatchArea* GetMatchAreaPopup() const { return matchArea_; }
  Congratulation* GetCongra() const { return congra_; }

  // =============================================================================================
  // 6. Prompts, tips, loading box, back key and exit

  // The busy box with the text of a top-level key; the delay has no effect.
  void AddBeingLoading(const char* key, float delay);
  void EndBeingLoading();

  // Prompts replace any open prompt and sit above the grey mask.
  void AddPrompt(const char* text, int tag);
  void AddPrompt(const char* text, int tag, engine::Color3B color, int n);
  void AddPrompt(const char* text, int tag1, int tag2, const char* key1, const char* key2);
  void AddNoEnoughThirtySecond();
  void AddForceExitGame();
  void AddPromptForSuccessOfBuyHumanTimes();
  void AddPromptForSeizeTreasureNoEixst();
  void AddPromptForRemainZeroTimesOfHuman();
  void AddPromptForRunOutTimes();
  void AddPromptForSeizeTreasureRewarding();
  void AddPromptForSeizeTreasureHaveLottery();
  void AddPromptForRewardingOfRecordRunning();
  void AddPromptForMorePeopleNumbOfSignup();
  void AddPromptForMorePeopleNumbOfSeizeTreasure();
  // Removes the open prompt at once, and the mask.
  void RemovePrompt();
  void PromptCallback(engine::Node* node);

  // Short tips that go by themselves: the text of a top-level key, size 30, one second.
  void CommonTipInterface(const char* key);
  void AddTipForNoEnoughGold() { CommonTipInterface("noenough_gold"); }
  void AddTipForFullOfPower() { CommonTipInterface("full_of_power"); }
  void AddTipForBuyBottleOfPower() { CommonTipInterface("buy_power_bottle"); }
  void TipForLvLock() { CommonTipInterface("lv_lock"); }
  void TipForMatchLock() { CommonTipInterface("match_lock"); }
  void TipForHaveNoMatchArea() { CommonTipInterface("no_have_match_area"); }
  void TipForMatchSeverMaintain() { CommonTipInterface("match_server_maintain"); }
  void AddTipForNoMoneyForSizeTreasure();

  // Sends the progress string to the host.
  void SavePlayerSingleData();
  // The leave-the-game question at z 5 (saves the progress first).
  void AddExitGameUI();
  // Stops vibration, stores the stamina close time and ends the main loop.
  void ExitGame();
  // The back key: ends a loading box and the pollers it covers, else asks to leave.
  void onKeyReleased(engine::KeyCode key);
  void onKeyPressed(engine::KeyCode key) {}

  // =============================================================================================
  // 7. Push-message marquee

  // With a text under index 0: a banner now and a new one every 60 s.
  void AddPushMessage();
  bool IsHavePushMessage() const;
  // A banner with the text under lrand48() % 3 (empty when that index has none).
  void PushMessageToEveryone();
  void PushMessageToEveryone(const char* text);
  bool IsPushMessageRunning() const { return pushRunning_; }

 private:
  // Start-up.
  void InitSettings();
  void InitLocalDate();
  void PreLoadImage();
  void LaunchGame(float dt);
  void LaunchGameFromPlayGame();
  void plistImageAsyncCallback(engine::Texture2D* texture);
  // Start-up chain pollers.
  void LoginTimer(float dt);
  void GetUplineTimer(float dt);
  void ReadPlayDataTimer(float dt);
  // Removes the main interface and the level road (a new login or a new upline).
  void RemoveMainInterfaceAndRoad();
  // Online: fills and empties the slots through which the game server's replies reach the hub.
  void LinkGameServer();
  static void UnlinkGameServer();
  // The same for the treasure server's replies and the lottery's prompts.
  void LinkSeizeTreasureServer();
  static void UnlinkSeizeTreasureServer();
  // Economy.
  // Chooses a pre-level tool (a _TOOL_TYPE), or takes it back, moving its gold.
  void ChooseTool(int kind);
  bool StartPurchase(const char* loadingKey, const char* currency, const std::string& price, const std::string& key);
  void BuyGoodsTimer(float dt);
  void TurntableTimer(float dt);
  void CellBindTimer(float dt);
  void TurntableAwardTimer(float dt);
  void GetKoShopUrlTimer(float dt);
  void RequestKoShopUrl();
  void DrawTurntable();
  void ApplyWheelPrize();
  // A short tip on the wheel (logged too, since the wheel may not be there to show it).
  void WheelTip(const char* kind, const std::string& text);
  // Overlays. A new prompt in place of any open one, above the mask, at z (2, the exit prompt 5).
  CPrompt* ComPrompt(int z = 2);
  void ClosePrompt();
  void PushMessageTimer(float dt);
  void RollPushInfo(float dt);
  // Texts: a top-level key, a key of a sub-dictionary.
  std::string Text(const char* key) const;
  std::string SubText(const char* dict, const char* key) const;
  void ClickSound();

  engine::Size visibleSize_;
  engine::Vec2 visibleOrigin_;
  engine::Size winSize_;

  // Sheet preloading.
  int sheetCounter_ = 0;
  bool nextSheet_ = true;
  engine::RefPtr<engine::ProgressTimer> loadingBar_;
  engine::RefPtr<engine::Sprite> loadingBarBg_;
  engine::RefPtr<engine::Label> labelLoading_;
  float loadingPercent_ = 0;
  const engine::Value* tipDict_ = nullptr;  // inside texts_

  // Marquee.
  engine::Label* pushLabel_ = nullptr;  // a child of the clipping node while a banner shows
  engine::Vec2 clippingPos_;
  engine::Vec2 pushLabelStart_;
  engine::RefPtr<engine::Node> nodePushMessage_;
  engine::RefPtr<engine::ClippingNode> clippingPushMessage_;
  bool pushRunning_ = false;
  int pushPasses_ = 0;

  // Screens and popups of the hub; each cleared when it closes.
  CMainInterface* mainInterface_ = nullptr;
  Loading* loading_ = nullptr;
  CSignUp* signUp_ = nullptr;
  CPrompt* prompt_ = nullptr;
  CSettings* settings_ = nullptr;
  MaskLayer* mask_ = nullptr;
  CSliderRoad* sliderRoad_ = nullptr;
  CEntry* entry_ = nullptr;
  CSilver* silver_ = nullptr;
  CPower* power_ = nullptr;
  CMatch* match_ = nullptr;
  CMatchArea* matchArea_ = nullptr;
  CTodayMatchInfo* todayMatchInfo_ = nullptr;
  CTodayMatchRank* todayMatchRank_ = nullptr;
  CZoneDetalInfo* zoneDetailInfo_ = nullptr;
  Congratulation* congra_ = nullptr;
  CSeizeTreasure* seizeTreasure_ = nullptr;
  CTreasureRank* treasureRank_ = nullptr;
  CTurntable* turntable_ = nullptr;
  CTip* tip_ = nullptr;
  CKoShop* koShop_ = nullptr;

  engine::RefPtr<engine::Sprite> spriteLoginBg_;
  engine::RefPtr<engine::Sprite> spriteTransitionBg_;

  engine::Value texts_ = engine::Value::dict();
};

// The live hub, null while there is none.
extern GameScene* game_scene;

// The host's login answer reaches the hub through this while a hub is alive.
void LoginToScene_wrap();
