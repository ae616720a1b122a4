/*
 * Implements the parts of the match store that do more than get or set: converting protected
 * values to new keys, looking up the fixed match tables, and releasing downloaded resources. The
 * resource lists hold the very keys and paths the engine caches need for unloading, so they are
 * cleared only after the caches have been told. Two hooks let the store call screens that
 * installed themselves earlier.
 */
#include "data/MatchData.h"

#include <cstdlib>

#include "data/PlayerData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "engine/anim/SamAnimation.h"
#include "engine/core/Director.h"
#include "engine/data/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

struct MatchLevels {
  int unlockAt;  // levels passed that open the match
  int listedLv;  // the second table, which no flow consults
};

// Matches 1001 to 1012.
constexpr MatchLevels kMatchLevels[12] = {
    {2, 2},   {5, 5},   {8, 8},   {12, 12}, {15, 16}, {19, 20},
    {25, 25}, {30, 30}, {36, 35}, {40, 40}, {47, 45}, {50, 50},
};
constexpr int kFirstMatchId = 1001;

// Road positions of the twelve match buttons, in match order.
constexpr int kMatchRoadPositions[12] = {3, 6, 9, 13, 16, 20, 26, 31, 37, 41, 48, 51};

// The face values of a gift box; the box pays twice one of them.
constexpr int kGemBoxScores[10] = {30, 40, 50, 60, 70, 80, 90, 100, 110, 120};

// Turns a match id into its table row: 1001 gives index 0, 1012 gives index 11, and ids outside
// that range give null, which callers must check.
const MatchLevels* levelsOf(int matchId) {
  int i = matchId - kFirstMatchId;
  return i >= 0 && i < 12 ? &kMatchLevels[i] : nullptr;
}

}  // namespace

CMatchData* CMatchData::Instance() {
  static CMatchData instance;
  return &instance;
}

std::string CMatchData::GetCouponname() const {
  std::string name = FixedText(login_.couponName);
  size_t paren = name.find('(');
  // A name that starts with "(" comes back empty.
  return paren == std::string::npos ? name : name.substr(0, paren);
}

std::string CMatchData::GetNickname() const { return CPlayerData::Instance()->GetPlayerNickname(); }

// Moves every protected value from the old keys to the new ones in one go. A value newly stored in
// protected form has to be added here, or it would decode wrongly after the next key change.
void CMatchData::SetSecretCode(const _SecretCode& code) {
  if (code == secretCode_) return;
  saveStep_ = code.Rekey(saveStep_, secretCode_);
  originScore_ = code.Rekey(originScore_, secretCode_);
  localMatch_.totalScore = code.Rekey(localMatch_.totalScore, secretCode_);
  for (auto& row : topTen_) row.score = code.Rekey(row.score, secretCode_);
  CPlayerData* player = CPlayerData::Instance();
  // The step counter lives in the player store but is encoded with the same keys, so it must
  // change along with the rest.
  player->SetStep(code.Rekey(player->GetStep(), secretCode_));
  // Assigned last, because each Rekey above still needs the old keys.
  secretCode_ = code;
}

bool CMatchData::IsMatchUnlock(int matchId) {
  const MatchLevels* m = levelsOf(matchId);
  return m && CSingleData::Instance()->GetLvNumb() >= m->unlockAt;
}

int CMatchData::GetUnlockMatchId(int roadPosition) const {
  for (int i = 0; i < 12; ++i) {
    // The result is a position from 1 to 12, not a 1001-based id: road position 13 is found at
    // index 3 and gives 4.
    if (kMatchRoadPositions[i] == roadPosition) return i + 1;
  }
  return 0;
}

int CMatchData::GetMatchUnlockLv(int matchId) const {
  const MatchLevels* m = levelsOf(matchId);
  return m ? m->listedLv : 0;
}

// lrand48 is never negative, so the index stays within 0 to 9; index 4 picks 70 and pays 140.
int CMatchData::GetGemBoxScore(int) const { return 2 * kGemBoxScores[lrand48() % 10]; }

float CMatchData::GetShareScaleFactor() const {
  const float window = engine::Director::getInstance()->getWinSize().width;
  const float frame = frameSize_.width > 0 ? frameSize_.width : window;
  // A window 640 wide with a stored frame of 1280 gives 0.5 * 0.672 = 0.336.
  return window / frame * 0.672f;
}

void CMatchData::SetFlashResToVect(const std::string& name) {
  const std::string base = engine::FileUtils::getInstance()->getWritablePath() + name;
  flashPic_.emplace(name, base + ".png");
  flashSheet_.emplace(name, base + ".plist");
  flashAnimation_.emplace(name, base + ".sam");
}

void CMatchData::RemoveFlashRes() {
  // The picture map can speak for all three, since they are filled together and cleared together.
  if (flashPic_.empty()) return;
  for (const auto& [name, path] : flashPic_) engine::TextureCache::getInstance()->removeTextureForKey(path);
  for (const auto& [name, path] : flashSheet_) engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(path);
  for (const auto& [name, path] : flashAnimation_) engine::unloadSamData(path);
  ClearFlashResVect();
}

std::vector<engine::Texture2D*> CMatchData::GetNetResTexture2dVect() const {
  // The pointers handed out are raw; the references stay in netResTextures_, so they should not be
  // kept past RemoveNetResTexture2d without a reference of one's own.
  std::vector<engine::Texture2D*> out;
  for (const auto& t : netResTextures_) out.push_back(t.get());
  return out;
}

void CMatchData::RemoveNetResTexture2d() {
  for (const auto& t : netResTextures_) engine::TextureCache::getInstance()->removeTexture(t.get());
  netResTextures_.clear();
}

void CMatchData::RemoveNetResPath() {
  for (const auto& path : netResPaths_) engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(path);
  netResPaths_.clear();
}

void CMatchData::ClearFlashResVect() {
  flashPic_.clear();
  flashSheet_.clear();
  flashAnimation_.clear();
}

bool CMatchData::IsFileExist(const char* name) const {
  // An empty name would otherwise test the writable folder itself.
  if (!name || !*name) return false;
  return engine::FileUtils::canRead(engine::FileUtils::getInstance()->getWritablePath() + name);
}

void CMatchData::IndirectAddFinishGame() {
  // Calling an empty std::function throws, so nothing happens until a hook is installed.
  if (finishGameHook_) finishGameHook_(finishTag_);
}

void CMatchData::UpdateCountDownTime() {
  if (CStateMachine::Instance()->GetPlayerUplineMode() == 2 && countDownHook_) countDownHook_();
}
