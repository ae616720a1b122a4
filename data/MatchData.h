#pragma once
// The online match store: the rooms the host lists, the game server's replies, the live state
// words of a running match, the player's choice of challenges, and a few fixed rules (which
// match unlocks at which level, the gift-box score, the share scale).
//
// Records and lists are held by value and handed out as copies. Nothing is persisted; the
// store lives from first use to process exit and each group is reset by its writers.
//
// Protected values: the save step, the origin score, the total score of the local match info
// and the top-ten scores are held in the form of the current _SecretCode (SetSecretCode
// converts them when the keys change). Callers encode before they store and decode after they
// read; every other value is plain.
//
// Sections: rooms; login reply; sign-up reply and match board; server rows; score report;
// state words; protection keys; rules; downloaded-resource caches; hooks into the match screens.
// Game thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/Records.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Texture2D.h"

class CMatchData {
 public:
  static CMatchData* Instance();
  virtual ~CMatchData() = default;

  // Back to the state of a fresh construction (tests use it between cases).
  void Reset() { *this = CMatchData(); }

  // --- Rooms ----------------------------------------------------------------------------------
  // List 1 collects rooms as the host sends them; list 2 is the complete list every screen
  // reads, replaced whole when a batch has arrived.
  void SetRoomInfoToList(const _QZRoom& room) { rooms_.push_back(room); }
  void GetRoomInfoFromList(std::vector<_QZRoom>* out) const { if (out) *out = rooms_; }
  void ClearRoomInfoList() { rooms_.clear(); }
  void SetSecondRoomInfoToList(const _QZRoom& room) { publishedRooms_.push_back(room); }
  void SetSecondRoomInfoToList(const std::vector<_QZRoom>& rooms) { publishedRooms_ = rooms; }
  void GetSecondRoomInfoFromList(std::vector<_QZRoom>* out) const { if (out) *out = publishedRooms_; }
  void ClearSecondRoomInfoList() { publishedRooms_.clear(); }
  // The room being connected to, kept to 29 characters.
  void SetRoomName(const char* name) { CopyFixedText(roomName_, name ? name : ""); }
  std::string GetRoomName() const { return FixedText(roomName_); }

  // --- Login reply ----------------------------------------------------------------------------
  void SetLoginInfo(const _LoginInfo& info) { login_ = info; }
  _LoginInfo GetLoginInfo() const { return login_; }
  void ClearLoginInfo() { login_ = {}; }
  int GetChallangeTimesCanBuy() const { return login_.challengeTimesCanBuy; }
  int GetMaxRuntimes() const { return login_.challengeTimesCanBuy; }
  int GetFeeType() const { return login_.feeType; }  // 1 gold, 2 and 3 tickets
  int GetGoldEachTime() const { return login_.goldEachTime; }
  int GetCouponEachTime() const { return login_.couponEachTime; }
  int GetCouponConverGold() const { return login_.couponConverGold; }
  // The coupon name without its "(...)" suffix; the whole name when it has no "(".
  std::string GetCouponname() const;
  // The player's nickname from the host's login record.
  std::string GetNickname() const;

  // --- Sign-up reply and match board ----------------------------------------------------------
  void SetSignUpInfo(const _SignUpInfo& info) { signUp_ = info; }
  _SignUpInfo GetSignUpInfo() const { return signUp_; }
  void ClearSignUpInfo() { signUp_ = {}; }
  int GetAlreadyRuntimes() const { return signUp_.timesBought; }
  void SetMatchData(const _MapData& board) { board_ = board; }
  _MapData GetMatchData() const { return board_; }
  // The zone id lives in word 5 of the ask-signup record, which carries it to the top-ten
  // request; word 3 reads as the total coupon count.
  void SetZoneId(int zone) { askSignup_.word[AskSignupInfoStr::kZoneIdWord] = zone; }
  int GetZoneId() const { return askSignup_.word[AskSignupInfoStr::kZoneIdWord]; }
  AskSignupInfoStr GetAskSignupInfo() const { return askSignup_; }
  void SetAskSignupInfo(const AskSignupInfoStr& r) { askSignup_ = r; }
  void ClearAskSignupInfo() { askSignup_ = {}; }
  int GetTotalCoupon() const { return askSignup_.word[AskSignupInfoStr::kTotalCouponWord]; }
  void SetMatchAreaType(int type) { matchAreaType_ = type; }
  int GetMatchAreaType() const { return matchAreaType_; }
  void SetRemainChallangeTimes(int n) { remainChallenges_ = n; }
  int GetRemainChallangeTimes() const { return remainChallenges_; }
  void SetBuyChallangeTimesSuccess(int n) { challengesBought_ = n; }
  int GetBuyChallangeTimesSuccess() const { return challengesBought_; }

  // --- Server rows (each list holds the rows of the latest reply) -----------------------------
  void SetTopTenRankToList(const _TopTenRank& row) { topTen_.push_back(row); }
  void SetTopTenRankToList(const std::vector<_TopTenRank>& rows) { topTen_ = rows; }
  void GetTopTenRankFromList(std::vector<_TopTenRank>* out) const { if (out) *out = topTen_; }
  void ClearTopTenRankList() { topTen_.clear(); }
  void SetHisRecordToList(const _HisRecord& row) { history_.push_back(row); }
  void SetHisRecordToList(const std::vector<_HisRecord>& rows) { history_ = rows; }
  void GetHisRecordFromList(std::vector<_HisRecord>* out) const { if (out) *out = history_; }
  void ClearHisRecordList() { history_.clear(); }
  void SetDetailRankToList(const _DetailRank& row) { detailRanks_.push_back(row); }
  void SetDetailRankToList(const std::vector<_DetailRank>& rows) { detailRanks_ = rows; }
  void GetDetailRankFromList(std::vector<_DetailRank>* out) const { if (out) *out = detailRanks_; }
  void ClearDetailRankList() { detailRanks_.clear(); }
  void SetMatchInfoToList(const std::string& text) { matchInfo_.push_back(text); }
  void SetMatchInfoToList(const std::vector<std::string>& texts) { matchInfo_ = texts; }
  void GetMatchInfoFromList(std::vector<std::string>* out) const { if (out) *out = matchInfo_; }
  void ClearMatchInfoList() { matchInfo_.clear(); }
  void SetZoneDetailInfoToList(const std::string& text) { zoneDetail_.push_back(text); }
  std::vector<std::string> GetZoneDetailInfoFromList() const { return zoneDetail_; }
  void ClearZoneDetailInfoList() { zoneDetail_.clear(); }

  // --- Score report ---------------------------------------------------------------------------
  void SetMatchSetWin(const _MatchSetWin& r) { matchSetWin_ = r; }
  _MatchSetWin GetMatchSetWin() const { return matchSetWin_; }
  void ClearMatchSetWin() { matchSetWin_ = {}; }
  void SetLocalMatchInfo(const _LocalMatchInfo& info) { localMatch_ = info; }
  _LocalMatchInfo GetLocalMatchInfo() const { return localMatch_; }

  // --- State words ------------------------------------------------------------------------------
  void SetSceneToScene(int mode) { sceneToScene_ = mode; }  // 0 after login, 1 back from play
  int GetSceneToScene() const { return sceneToScene_; }
  void SetCurrentRank(int rank) { currentRank_ = rank; }
  int GetCurrentRank() const { return currentRank_; }
  void SetLastRank(int rank) { lastRank_ = rank; }
  int GetLastRank() const { return lastRank_; }
  void SetCountDownTime(int64_t seconds) { countdown_ = seconds; }
  int64_t GetCountDownTime() const { return countdown_; }
  void SetEnterBackgroundTime(int64_t t) { backgroundTime_ = t; }
  int64_t GetEnterBackgroundTime() const { return backgroundTime_; }
  void SetEnterForegroundTime(int64_t t) { foregroundTime_ = t; }
  int64_t GetEnterForegroundTime() const { return foregroundTime_; }
  void SetSaveStep(int protectedStep) { saveStep_ = protectedStep; }  // protected form
  int GetSaveStep() const { return saveStep_; }
  void SetSOriginScore(int protectedScore) { originScore_ = protectedScore; }  // protected form
  int GetOriginScore() const { return originScore_; }
  void SetTotalStep(int steps) { totalStep_ = steps; }
  int GetTotalStep() const { return totalStep_; }
  void SetIsEnd(bool v) { isEnd_ = v; }
  bool GetIsEnd() const { return isEnd_; }
  void SetZeroStepSendSt(bool v) { zeroStepSent_ = v; }
  bool GetZeroStepSendSt() const { return zeroStepSent_; }
  void SetIsSysnchroData(bool v) { synchroData_ = v; }
  bool GetIsSysnchroData() const { return synchroData_; }
  void SetUseTool(int v) { useTool_ = v; }
  int GetUseTool() const { return useTool_; }
  void SetTempToolCount(int n) { tempToolCount_ = n; }
  int GetTempToolCount() const { return tempToolCount_; }
  void SetChallangeTimes(int n) { challengeTimes_ = n; }
  int GetChallangeTimes() const { return challengeTimes_; }
  void SetAskMatchSt(bool v) { askMatch_ = v; }
  bool GetAskMatchSt() const { return askMatch_; }
  void SetFinishMatchUiTagSt(FinishMatchUiTag tag) { finishTag_ = tag; }
  FinishMatchUiTag GetFinishMatchUiTagSt() const { return finishTag_; }
  void SetHighestScoreForWater(int score) { highestScoreForWater_ = score; }
  int GetHighestScoreForWater() const { return highestScoreForWater_; }
  void SetZoneMatchFinishSt(bool v) { zoneMatchFinish_ = v; }
  bool IsFinishMatchForZone() const { return zoneMatchFinish_; }
  void SetLastStepScore(int score) { lastStepScore_ = score; }
  int GetLastStepScore() const { return lastStepScore_; }
  void SetAdLvFontSize(int size) { lvFontSize_ = size; }
  int GetAdLvFontSize() const { return lvFontSize_; }
  void SetAdLvFontColor(const std::string& color) { lvFontColor_ = color; }
  std::string GetAdLvFontColor() const { return lvFontColor_; }
  void SetFrameSize(engine::Size size) { frameSize_ = size; }
  engine::Size GetFrameSize() const { return frameSize_; }

  // --- Protection keys ------------------------------------------------------------------------
  // New keys from a sign-up or re-match reply. The protected values held here and the player
  // store's step counter are converted to the new keys, so they still read the same.
  void SetSecretCode(const _SecretCode& code);
  _SecretCode GetSecretCode() const { return secretCode_; }

  // --- Rules ----------------------------------------------------------------------------------
  // Matches 1001 to 1012 unlock at a number of levels passed; any other id never does.
  bool IsMatchUnlock(int matchId);
  // The match (1 to 12) standing at a road position; 0 for any other position.
  int GetUnlockMatchId(int roadPosition) const;
  // A second per-match level table; 0 outside 1001 to 1012.
  int GetMatchUnlockLv(int matchId) const;
  // One gift box: 60 to 240 in steps of 20, each equally likely (drawn with lrand48).
  int GetGemBoxScore(int ignored = 0) const;
  std::string GetPortraitFromId(int id) const { return "portrait_" + std::to_string(id) + ".png"; }
  // Map ids run 1, 2, ..., 7, 1, ...; anything outside 1 to 6 goes back to 1.
  void SetMapId() { mapId_ = mapId_ >= 1 && mapId_ <= 6 ? mapId_ + 1 : 1; }
  int GetMapId() const { return mapId_; }
  // The share picture's scale: the window width over the stored frame width, times 0.672
  // (as if the frame were the window when no frame size has been stored).
  float GetShareScaleFactor() const;
  void InitBoxCounter() { boxCounter_ = 0; }
  void BoxCounterMinus() { boxCounter_ = boxCounter_ > 0 ? boxCounter_ - 1 : 0; }
  void BoxCounterPlus() { boxCounter_ = boxCounter_ >= 0 ? boxCounter_ + 1 : 0; }
  int GetBoxCounter() const { return boxCounter_; }

  // --- Downloaded-resource caches -------------------------------------------------------------
  // For a resource name, its ".png", ".plist" and ".sam" under the writable folder; an
  // existing entry is kept.
  void SetFlashResToVect(const std::string& name);
  const std::map<std::string, std::string>& GetFlashPicMap() const { return flashPic_; }
  const std::map<std::string, std::string>& GetFlashSheetMap() const { return flashSheet_; }
  const std::map<std::string, std::string>& GetFlashAnimationMap() const { return flashAnimation_; }
  // Unloads the downloaded resources (textures, sprite frames and parsed ".sam" animations) and
  // forgets them; a later download of the same name is read afresh.
  void RemoveFlashRes();
  // Forgets them without unloading.
  void ClearFlashResVect();
  // True when writable folder + name opens for reading.
  bool IsFileExist(const char* name) const;
  // Textures and sprite sheets of downloaded pictures, kept until removed.
  void SetNetResTexture2dToVect(engine::Texture2D* texture) {
    if (texture) netResTextures_.push_back(texture);
  }
  std::vector<engine::Texture2D*> GetNetResTexture2dVect() const;
  // Removes each texture from the texture cache and forgets it.
  void RemoveNetResTexture2d();
  void SetNetResPathToVect(const std::string& path) { netResPaths_.push_back(path); }
  std::vector<std::string> GetNetResPathVect() const { return netResPaths_; }
  // Removes each sheet's frames from the sprite-frame cache and forgets it.
  void RemoveNetResPath();

  // --- Hooks into the match screens -----------------------------------------------------------
  // The end of the second mascot's win animation: opens the match-end panel with the stored
  // panel tag (PlayGame::AddFinishGame, installed by the play scene).
  void IndirectAddFinishGame();
  void SetFinishGameHook(std::function<void(FinishMatchUiTag)> hook) { finishGameHook_ = std::move(hook); }
  // With upline mode 2, the match layer's countdown catch-up (CAdMode::UpdateCountDownTime,
  // installed by the match layer).
  void UpdateCountDownTime();
  void SetCountDownHook(std::function<void()> hook) { countDownHook_ = std::move(hook); }

 private:
  CMatchData() = default;
  CMatchData(const CMatchData&) = default;
  CMatchData& operator=(const CMatchData&) = default;

  int mapId_ = 0;
  _MapData board_;
  std::map<std::string, std::string> flashPic_, flashSheet_, flashAnimation_;
  std::vector<engine::RefPtr<engine::Texture2D>> netResTextures_;
  std::vector<std::string> netResPaths_;
  int boxCounter_ = 0;
  int totalStep_ = 0;
  int lvFontSize_ = 0;
  std::string lvFontColor_;
  FinishMatchUiTag finishTag_ = FinishMatchChallengesRemain;
  int highestScoreForWater_ = 10000;
  std::vector<_QZRoom> rooms_;
  std::vector<_QZRoom> publishedRooms_;
  char roomName_[30] = {};
  _LoginInfo login_;
  _SignUpInfo signUp_;
  std::vector<_TopTenRank> topTen_;
  int sceneToScene_ = 0;
  _MatchSetWin matchSetWin_;
  std::vector<std::string> matchInfo_;
  std::vector<std::string> zoneDetail_;
  int currentRank_ = 0;
  int lastRank_ = 0;
  int64_t backgroundTime_ = 0;
  int64_t foregroundTime_ = 0;
  int64_t countdown_ = 0;
  _LocalMatchInfo localMatch_;
  int saveStep_ = 0;
  int originScore_ = 0;
  bool isEnd_ = false;
  bool zeroStepSent_ = false;
  bool synchroData_ = false;
  _SecretCode secretCode_;
  engine::Size frameSize_;
  AskSignupInfoStr askSignup_;
  int matchAreaType_ = 0;
  std::vector<_HisRecord> history_;
  std::vector<_DetailRank> detailRanks_;
  bool zoneMatchFinish_ = false;
  int useTool_ = 0;
  int tempToolCount_ = 0;
  int challengeTimes_ = 0;
  bool askMatch_ = false;
  int remainChallenges_ = 0;
  int challengesBought_ = 0;
  int lastStepScore_ = 0;
  std::function<void(FinishMatchUiTag)> finishGameHook_;
  std::function<void()> countDownHook_;
};
