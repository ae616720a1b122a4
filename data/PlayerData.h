#pragma once
// The run-time store of the player: what the host said about the player (login record,
// wallet, receive and exchange results, upline, web-shop address), the flags the start-up
// chain polls, the version text sent with server logins, the run-mode switches with their
// built-in test configuration, the current game module and road position, the online match's
// step counter, the pushed-message texts, and the shared drop-bounce and jump actions.
//
// Nothing here is persisted: every run starts from the defaults and is refilled by the host.
// Game thread only.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "data/Records.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Ref.h"
#include "engine/data/Value.h"
#include "engine/render/Sprite.h"

class CPlayerData {
 public:
  static CPlayerData* Instance();
  virtual ~CPlayerData() = default;

  // Back to the state of a fresh construction (tests use it between cases).
  void Reset() { *this = CPlayerData(); }

  // --- Login record and wallet --------------------------------------------------------------
  void SetQZRegistLoginRes(const _QZRegistLoginRes& r) { login_ = r; }
  _QZRegistLoginRes GetQZRegistLoginRes() const { return login_; }
  int GetPlayerId() const { return login_.playerid; }  // 0 before any login
  std::string GetPlayerNickname() const { return FixedText(login_.nickname); }
  std::string GetPassword() const { return FixedText(login_.password); }
  void SetLoginSt(bool v) { loginSt_ = v; }  // the wallet has arrived after a login
  bool IsLoginSuccess() const { return loginSt_; }

  void SetQZPlayerScoreInfo(const _QZPlayerScoreInfo& w) { wallet_ = w; }
  _QZPlayerScoreInfo GetQZPlayerScoreInfo() const { return wallet_; }
  void UpdateGold(int64_t gold) { wallet_.totalscore = gold; }
  int64_t GetGold() const { return wallet_.totalscore; }
  void UpdateGem(int gems) { wallet_.mnDiamonds = gems; }
  int GetGem() const { return wallet_.mnDiamonds; }
  void UpdatePlayTicket(int64_t tickets) { wallet_.mlPlayTicket = tickets; }
  int64_t GetPlayTicket() const { return wallet_.mlPlayTicket; }
  void UpdateIngot(int ingots) { wallet_.ingot = ingots; }
  int GetIngot() const { return wallet_.ingot; }
  void UpdatePlayerVipLevel(int level) { wallet_.viplevel = level; }
  int GetPlayerVipLevel() const { return wallet_.viplevel; }

  void SetQZReceiveRes(const _QZReceiveRes& r) { receive_ = r; }
  _QZReceiveRes GetQZReceiveRes() const { return receive_; }
  void ClearQZReceiveRes() { receive_ = {}; }
  void SetQZExchangeToCoinRes(const _QZExchangeToCoinRes& r) { exchangeToCoin_ = r; }
  _QZExchangeToCoinRes GetQZExchangeToCoinRes() const { return exchangeToCoin_; }
  void ClearQZExchangeToCoinRes() { exchangeToCoin_ = {}; }
  void SetQZExchangeGiftRes(const _QZExchangeGiftRes& r) { exchangeGift_ = r; }
  _QZExchangeGiftRes GetQZExchangeGiftRes() const { return exchangeGift_; }
  void ClearQZExchangeGiftRes() { exchangeGift_ = {}; }

  // --- Start-up chain and host answers ------------------------------------------------------
  void SetUpline(const std::string& upline) { upline_ = upline; }
  std::string GetUpline() const { return upline_; }
  void SetUplineSt(bool v) { uplineSt_ = v; }  // the upline answer has arrived
  bool GetUplineSt() const { return uplineSt_; }
  void SetKoShopUrl(const std::string& url) { koShopUrl_ = url; }
  std::string GetKoShopUrl() const { return koShopUrl_; }
  void SetIsKoShop(int v) { isKoShop_ = v; }  // whether the hub shows the web-shop button
  int GetIsKoShop() const { return isKoShop_; }
  // The "version" text of the text dictionary, kept to 29 bytes.
  void ReadVersion(const std::string& version) { CopyFixedText(version_, version); }
  std::string GetVersion() const { return FixedText(version_); }
  // Copies the version into a caller's buffer of `size` bytes (cut to fit, terminated).
  void GetVersion(char* buffer, size_t size) const;

  // --- Current play values ------------------------------------------------------------------
  // 0 a single-player level, 1 an online match, 2 a local test match.
  void SetModuelTag(int tag) { moduelTag_ = tag; }
  int GetModuelTag() const { return moduelTag_; }
  // The level number (or match position on the road) being played.
  void SetEnterWhichLv(int lv) { enterWhichLv_ = lv; }
  int GetEnterWhichLv() const { return enterWhichLv_; }
  void SetMatchTestMode(MatchTestModeEnum mode) { matchTestMode_ = mode; }
  MatchTestModeEnum GetMatchTestMode() const { return matchTestMode_; }
  void SetAndroidSingleDebug(NetworkOrSingle mode) { debugCommon_.androidSingleDebug = mode; }
  NetworkOrSingle GetAndroidSingleDebug() const { return static_cast<NetworkOrSingle>(debugCommon_.androidSingleDebug); }
  DebugAddressStr GetDebugAddress() const { return debugAddress_; }
  int GetDebugTip() const { return debugCommon_.debugTip; }
  int GetRoomNumb() const { return debugCommon_.roomNumb; }
  int GetOneYuan() const { return debugCommon_.oneYuan; }
  int GetSingleDebugStepNumb() const { return debugCommon_.singleDebugStepNumb; }
  int GetSingleDebugCountDownTime() const { return debugCommon_.singleDebugCountDownTime; }
  int GetSdkTag() const { return debugCommon_.sdkTag; }
  std::string GetVersionName() const { return FixedText(debugCommon_.versionName); }
  // The contents of "plist/debug_config.plist" (an empty dictionary when it is missing).
  const engine::Value& GetDebugConfig() const { return debugConfig_; }

  // The online match's step counter, kept exactly as given: callers hold it in the protected
  // form of _SecretCode.
  void SetStep(int step) { step_ = step; }
  int GetStep() const { return step_; }
  void SetAlreadyShareCount(int n) { alreadyShareCount_ = n; }
  int GetAlreadyShareCount() const { return alreadyShareCount_; }
  void SetTotalShareCount(int n) { totalShareCount_ = n; }
  int GetTotalShareCount() const { return totalShareCount_; }
  // A money amount: tickets divided by GetOneYuan.
  void SetMoney(int tickets) { money_ = tickets / (debugCommon_.oneYuan > 0 ? debugCommon_.oneYuan : 1); }
  int GetMoney() const { return money_; }

  // Pre-level tools being bought in the level entry popup.
  void BuyHowManyTempToolPlusPlus() { ++buyTempTools_; }
  void BuyHowManyTempToolMinusMinus() { --buyTempTools_; }
  void ClearBuyHowManyTempToolConuter() { buyTempTools_ = 0; }
  int GetBuyHowManyTempTool() const { return buyTempTools_; }

  // --- Pushed messages of the remote configuration ------------------------------------------
  // Inserts the text when the key is new; an existing key keeps its first text.
  void SetPushMessageMap(int key, const std::string& text) { pushMessages_.emplace(key, text); }
  void ClearPushMessageMap() { pushMessages_.clear(); }
  std::map<int, std::string>& GetPushMessageMap() { return pushMessages_; }

  // --- Shared actions -----------------------------------------------------------------------
  // A fresh copy of the settle animation of a landed piece: the colour-5 sequence for 5, the
  // colour-3 sequence for 3, the common one for every other colour. Autoreleased.
  engine::Sequence* GetElimentDropActionSequence(int colour) const;
  // A new jump-and-squash sequence around base scale `scale`, after `delay`. Autoreleased.
  engine::Sequence* GetButtonAction_2(float scale, float delay) const;
  // A new sprite of the given one's content size showing it as drawn alone (frame, flip, tint
  // and opacity; not its position, scale, turn or skew) with red, green and blue raised by 50
  // each, capped at 255, alpha kept. Null only for a null sprite; a sprite without a picture
  // gives a transparent copy, one smaller than a pixel an empty sprite. Autoreleased.
  engine::Sprite* getHighlightSprite(engine::Sprite* sprite) const;

 private:
  CPlayerData();
  CPlayerData(const CPlayerData&) = default;
  CPlayerData& operator=(const CPlayerData&) = default;

  engine::RefPtr<engine::Sequence> dropColour5_, dropColour3_, dropOther_;
  int buyTempTools_ = 0;
  std::string koShopUrl_;
  int isKoShop_ = 0;
  std::string upline_;
  bool uplineSt_ = false;
  std::map<int, std::string> pushMessages_;
  _QZRegistLoginRes login_;
  _QZPlayerScoreInfo wallet_;
  bool loginSt_ = false;
  _QZReceiveRes receive_;
  char version_[30] = {};
  _QZExchangeToCoinRes exchangeToCoin_;
  int step_ = 0;
  int alreadyShareCount_ = 0;
  int totalShareCount_ = 0;
  _QZExchangeGiftRes exchangeGift_;
  engine::Value debugConfig_ = engine::Value::dict();
  DebugAddressStr debugAddress_;
  DebugCommonStr debugCommon_;
  int moduelTag_ = 0;
  int enterWhichLv_ = 0;
  MatchTestModeEnum matchTestMode_ = MatchTestOnline;
  int money_ = 0;
};
