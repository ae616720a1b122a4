#pragma once
// The process-wide board of flow flags.
//
// Scenes, screens, popups, polling timers, the network clients and the host natives tell each
// other here what is open, what is pending and what has arrived. It decides nothing: every
// member is a plain value with a setter and a getter, plus the hub's start-tag stack and two
// strings (the purchase echo and the start-game tag). Nothing is persisted; each flag is reset
// by its own writer. Game thread only.
//
// Sections: presence of scenes and screens; settings mirrors; start-up; host answers and
// pending requests; online matches; the start-tag stack.
#include <string>
#include <vector>

#include "data/Records.h"

class CStateMachine {
 public:
  static CStateMachine* Instance();
  virtual ~CStateMachine() = default;

  // Back to the defaults of a new process (tests use it between cases).
  void Reset() { *this = CStateMachine(); }

  // --- Presence of scenes, screens and popups -----------------------------------------------
  void SetGameSceneSt(bool v) { gameScene_ = v; }  // a hub scene exists
  bool GetGameSceneSt() const { return gameScene_; }
  void SetPlayGameSt(bool v) { playGame_ = v; }  // a play scene exists
  bool GetPlayGameSt() const { return playGame_; }
  void SetIsMainInterface(bool v) { mainInterface_ = v; }  // main interface or level road shown
  bool IsMainInterface() const { return mainInterface_; }
  // The main interface and the level road each hold the flag above while they are on stage, so
  // it stays set while either of them is: true when one comes on, false when one goes.
  void HoldMainInterface(bool on) {
    mainInterfaceHolders_ = on ? mainInterfaceHolders_ + 1 : (mainInterfaceHolders_ > 0 ? mainInterfaceHolders_ - 1 : 0);
    mainInterface_ = mainInterfaceHolders_ > 0;
  }
  void SetBeingLoadingSt(bool v) { beingLoading_ = v; }  // the blocking loading box is up
  bool GetBeingLoadingSt() const { return beingLoading_; }
  void SetPromptSt(bool v) { prompt_ = v; }  // a prompt dialog is open
  bool GetPromptSt() const { return prompt_; }
  void SetPower(bool v) { power_ = v; }  // the stamina panel is open
  bool GetPower() const { return power_; }
  void SetFinishGameSt(bool v) { finishGame_ = v; }  // the match-end panel is open
  bool GetFinishGameSt() const { return finishGame_; }
  void SetCongraSt(bool v) { congra_ = v; }  // the congratulation popup is open
  bool GetCongraSt() const { return congra_; }
  void SetSeizeTreasureSt(bool v) { seizeTreasure_ = v; }  // the seize-treasure screen is open
  bool GetSeizeTreasureSt() const { return seizeTreasure_; }
  void SetSignupSt(bool v) { signup_ = v; }  // the sign-up dialog is open
  bool GetSignupSt() const { return signup_; }
  void SetIsOpenAdMode(bool v) { openAdMode_ = v; }  // the online-match board layer exists
  bool GetIsOpenAdMode() const { return openAdMode_; }
  void SetOpenUiFinish(bool v) { openUiFinish_ = v; }  // no hub sub-screen is sliding
  bool GetOpenUiFinish() const { return openUiFinish_; }

  // --- Settings mirrors (the stored switches are in UserDefaultTest) ------------------------
  void SetPlayMusicSt(bool v) { playMusic_ = v; }
  bool GetPlayMusicSt() const { return playMusic_; }
  void SetPlayEffectSt(bool v) { playEffect_ = v; }
  bool GetPlayEffectSt() const { return playEffect_; }
  void SetVibrateSt(bool v) { vibrate_ = v; }
  bool GetVibrateSt() const { return vibrate_; }

  // --- Start-up and scene entry -------------------------------------------------------------
  void SetLoadingFinishSt(bool v) { loadingFinish_ = v; }  // the hub's sheet preloading is done
  bool GetLoadingFinishSt() const { return loadingFinish_; }
  void SetFirstEntryGameLayer(bool v) { firstEntryGameLayer_ = v; }  // first hub start-up
  bool GetFirstEntryGameLayer() const { return firstEntryGameLayer_; }
  void SetFirstEntryPlayGame(bool v) { firstEntryPlayGame_ = v; }  // no top-ten table shown yet
  bool GetFirstEntryPlayGame() const { return firstEntryPlayGame_; }
  void SetPlayerUplineMode(int v) { playerUplineMode_ = v; }  // 0 before the probe, 2 after
  int GetPlayerUplineMode() const { return playerUplineMode_; }

  // --- Host answers and pending requests ----------------------------------------------------
  void SetAddMatchAreaSt(bool v) { addMatchArea_ = v; }  // a room list has arrived
  bool GetAddMatchAreaSt() const { return addMatchArea_; }
  void SetUpdateMatchAreaSuccess(bool v) { updateMatchAreaSuccess_ = v; }
  bool GetUpdateMatchAreaSuccess() const { return updateMatchAreaSuccess_; }
  void SetIsGetKoShopUrl(bool v) { getKoShopUrl_ = v; }  // the shop address has arrived
  bool GetIsGetKoShopUrl() const { return getKoShopUrl_; }
  void SetIsRunKoShopSchedule(bool v) { runKoShopSchedule_ = v; }
  bool GetIsRunKoShopSchedule() const { return runKoShopSchedule_; }
  void SetIsRunBuyGoodsTimer(bool v) { runBuyGoodsTimer_ = v; }
  bool GetIsRunBuyGoodsTimer() const { return runBuyGoodsTimer_; }
  // The purchase echo: the key the host echoed with a successful purchase, empty otherwise.
  void SetSelfParam(const std::string& key) { selfParam_ = key; }
  void SetSelfParam(const char* key) { selfParam_ = key ? key : ""; }
  std::string GetSelfParam() const { return selfParam_; }
  // How the host started the game: "empty" or "gamecenter".
  void SetStartGameTag(const std::string& tag) { startGameTag_ = tag; }
  std::string GetStartGameTag() const { return startGameTag_; }
  // Exactly "gamecenter"; letter case counts.
  bool IsStartFromGameCenter() const { return startGameTag_ == "gamecenter"; }

  // --- Online matches -----------------------------------------------------------------------
  void SetIsGameBegin(bool v) { gameBegin_ = v; }  // a board of a level or match has started
  bool IsGameBegin() const { return gameBegin_; }
  void SetGameEndSt(bool v) { gameEnd_ = v; }  // the match is over
  bool GetGameEndSt() const { return gameEnd_; }
  void SetIfClickReMatch(bool v) { clickReMatch_ = v; }
  bool GetIfClickReMatch() const { return clickReMatch_; }
  void SetIfFinishGameOk(bool v) { finishGameOk_ = v; }
  bool GetIfFinishGameOk() const { return finishGameOk_; }
  void SetIsPopRetryConnectSt(bool v) { popRetryConnect_ = v; }  // a retry prompt is pending
  bool GetIsPopRetryConnectSt() const { return popRetryConnect_; }
  void SetReconnectNetSychroData(bool v) { reconnectSychro_ = v; }
  bool GetReconnectNetSychroData() const { return reconnectSychro_; }
  void SetIsAutoPopTenTopRank(bool v) { autoPopTenTop_ = v; }
  bool GetIsAutoPopTenTopRank() const { return autoPopTenTop_; }
  void SetSignupOrRetry(int v) { signupOrRetry_ = v; }  // 0 sign-up, 1 re-match
  int GetSignupOrRetry() const { return signupOrRetry_; }
  void SetConnectWhichServer(int v) { connectWhichServer_ = v; }  // NetWorkMode
  int GetConnectWhichServer() const { return connectWhichServer_; }
  void SetMatchEnterModel(int v) { matchEnterModel_ = v; }  // 1 tag is the key, 2 key + 10000
  int GetMatchEnterModel() const { return matchEnterModel_; }
  void SetClickMatchAreaTag(int tag) { clickMatchAreaTag_ = tag; }
  // Stores the mode of entering, then the match area clicked.
  void SetClickMatchAreaTag(int mode, int tag) {
    enterMode_ = mode;
    clickMatchAreaTag_ = tag;
  }
  int GetClickMatchAreaTag() const { return clickMatchAreaTag_; }
  void SetEnterMode(int v) { enterMode_ = v; }
  int GetEnterMode() const { return enterMode_; }
  void InitMatchAreaTag() { SetClickMatchAreaTag(0, 0); }
  void SetUnlockWhichMatchArea(int v) { unlockWhichMatchArea_ = v; }
  int GetUnlockWhichMatchArea() const { return unlockWhichMatchArea_; }
  void SetPushInfoSt(bool v) { pushInfo_ = v; }  // a pushed-message banner is scrolling
  bool IsPushInfo() const { return pushInfo_; }

  // --- The hub's start-tag stack ------------------------------------------------------------
  // Appends a tag at the end of the stack.
  void SetAllUiStartTagVect(AllUiStartTag tag) { startTags_.push_back(tag); }
  // The stack itself, to read and to erase from.
  std::vector<AllUiStartTag>& GetAllUiStartTagVect() { return startTags_; }
  void ClearAllUiStartTagVect() { startTags_.clear(); }
  // The sub-screen closed last; its side decides where the next one slides in from.
  void SetLastUiStatus(int tag) { lastUiStatus_ = tag; }
  int GetLastUiStatus() const { return lastUiStatus_; }

  // The current sub-screen: the first non-zero entry from the front, 0 when there is none.
  int GetCurrentUiStartTag() const;
  // A first hub start: the stack becomes just the treasure leaderboard.
  void InitUiStartTag();
  // The stack part of a sub-screen switch. Nothing happens (false) while a sub-screen slides
  // or when `tag` is already current; otherwise the current tag's first entry is erased, `tag`
  // appended, the old tag stored as the last status, and the caller closes the old screen.
  bool SwitchUiStartTag(AllUiStartTag tag);

 private:
  CStateMachine() = default;
  CStateMachine(const CStateMachine&) = default;
  CStateMachine& operator=(const CStateMachine&) = default;

  bool gameScene_ = false;
  bool playGame_ = false;
  bool mainInterface_ = false;
  int mainInterfaceHolders_ = 0;
  bool beingLoading_ = false;
  bool prompt_ = false;
  bool power_ = false;
  bool finishGame_ = false;
  bool congra_ = false;
  bool seizeTreasure_ = false;
  bool signup_ = false;
  bool openAdMode_ = false;
  bool openUiFinish_ = true;

  bool playMusic_ = true;
  bool playEffect_ = true;
  bool vibrate_ = true;

  bool loadingFinish_ = false;
  bool firstEntryGameLayer_ = false;
  bool firstEntryPlayGame_ = false;
  int playerUplineMode_ = 0;

  bool addMatchArea_ = false;
  bool updateMatchAreaSuccess_ = false;
  bool getKoShopUrl_ = false;
  bool runKoShopSchedule_ = false;
  bool runBuyGoodsTimer_ = false;
  std::string selfParam_;
  std::string startGameTag_;

  bool gameBegin_ = false;
  bool gameEnd_ = false;
  bool clickReMatch_ = false;
  bool finishGameOk_ = false;
  bool popRetryConnect_ = false;
  bool reconnectSychro_ = false;
  bool autoPopTenTop_ = false;
  int signupOrRetry_ = 0;
  int connectWhichServer_ = NetWorkGameServer;
  int matchEnterModel_ = 0;
  int clickMatchAreaTag_ = 0;
  int enterMode_ = 0;
  int unlockWhichMatchArea_ = 0;
  bool pushInfo_ = false;

  std::vector<AllUiStartTag> startTags_;
  int lastUiStatus_ = 0;
};
