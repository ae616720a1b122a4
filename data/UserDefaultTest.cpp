/*
 * Ties each stored setting to one fixed key and value type in the engine's settings store. A
 * setter and its getter share nothing but that key, so both must spell it alike and use the same
 * type. Most calls pass straight through; the share counter alone has logic, and its count means
 * something only beside the stored day. ResetShareCountOnNewDay therefore has to run before the
 * day's count is read or raised.
 */
#include "data/UserDefaultTest.h"

#include <climits>

#include "engine/data/SettingsStore.h"

namespace {

engine::SettingsStore* store() { return engine::SettingsStore::getInstance(); }

}  // namespace

UserDefaultTest* UserDefaultTest::Instance() {
  static UserDefaultTest instance;
  return &instance;
}

// The key is the saved format: renaming it would leave the player's old choice unread. An absent
// key reads as false, so music starts switched on.
void UserDefaultTest::SetCloseMuiscSettings(bool closed) { store()->setBool("bMusicSettings", closed); }
bool UserDefaultTest::GetCloseMuiscSettings() const { return store()->getBool("bMusicSettings"); }
void UserDefaultTest::SetCloseEffectSettings(bool closed) { store()->setBool("bEffectSettings", closed); }
bool UserDefaultTest::GetCloseEffectSettings() const { return store()->getBool("bEffectSettings"); }
void UserDefaultTest::SetCloseVibrateSettings(bool closed) { store()->setBool("bVibrateSettings", closed); }
bool UserDefaultTest::GetCloseVibrateSettings() const { return store()->getBool("bVibrateSettings"); }

void UserDefaultTest::SetNeverTip(bool never) { store()->setBool("bNeverTip", never); }
bool UserDefaultTest::GetNeverTip() const { return store()->getBool("bNeverTip"); }

// Text is not bound by the range of int, which ends at 2147483647 when int has 32 bits; callers
// convert it and must expect an empty string.
void UserDefaultTest::SetPowerCloseTime(const std::string& seconds) { store()->setString("power_close_time", seconds); }
std::string UserDefaultTest::GetPowerCloseTime() const { return store()->getString("power_close_time"); }
void UserDefaultTest::SetPowerRemainTime(int seconds) { store()->setInt("power_remain_time", seconds); }
int UserDefaultTest::GetPowerRemainTime() const { return store()->getInt("power_remain_time"); }
void UserDefaultTest::SetRemainTimeForFive(int seconds) { store()->setInt("rt_f_5", seconds); }
int UserDefaultTest::GetRemainTimeForFive() const { return store()->getInt("rt_f_5"); }

void UserDefaultTest::InitShareCount() { store()->setInt("share_count", 0); }
void UserDefaultTest::SetShareCount() {
  int count = GetShareCount();
  // A stored 4 becomes 5, but INT_MAX stays as it is, because adding 1 to it would be signed
  // overflow.
  store()->setInt("share_count", count < INT_MAX ? count + 1 : count);
}
int UserDefaultTest::GetShareCount() const { return store()->getInt("share_count"); }
void UserDefaultTest::SetShareDate(const std::string& day) { store()->setString("share_date", day); }
std::string UserDefaultTest::GetShareDate() const { return store()->getString("share_date"); }

void UserDefaultTest::ResetShareCountOnNewDay(const std::string& today) {
  // An absent day reads as an empty string, so hasKey keeps it from matching an empty `today`. Any
  // difference counts as a new day, an earlier day included.
  if (store()->hasKey("share_date") && GetShareDate() == today) return;
  // The count goes first: if the run ended between the two writes, the old day would still differ
  // and the next call would reset again.
  InitShareCount();
  SetShareDate(today);
}

void UserDefaultTest::SetUpline(const std::string& upline) { store()->setString("upline", upline); }
std::string UserDefaultTest::GetUpline() const { return store()->getString("upline"); }
void UserDefaultTest::SetDefaultUpline(const std::string& upline) { store()->setString("default_upline", upline); }
std::string UserDefaultTest::GetDefaultUpline() const { return store()->getString("default_upline"); }

void UserDefaultTest::SetResDownloadSt(bool done) { store()->setBool("bDownloadSt", done); }
bool UserDefaultTest::GetResDownloadSt() const { return store()->getBool("bDownloadSt"); }
// The spelling "game_moduel" must stay, since values already saved are found under it.
void UserDefaultTest::SetGameModuel(int module) { store()->setInt("game_moduel", module); }
int UserDefaultTest::GetGameModuel() const { return store()->getInt("game_moduel"); }
void UserDefaultTest::SetElimentType(int type) { store()->setInt("eliment_type", type); }
int UserDefaultTest::GetElimentType() const { return store()->getInt("eliment_type"); }
// Stores the level as given, without comparing it: passing 10 after 20 leaves 10.
void UserDefaultTest::SetAlreadGetTreasureBox(int level) { store()->setInt("treasure_box_id", level); }
int UserDefaultTest::GetAlreadGetTreasureBox() const { return store()->getInt("treasure_box_id"); }
void UserDefaultTest::SetSliderRoadPos(float pos) { store()->setFloat("fSliderRoadPos", pos); }
float UserDefaultTest::GetSliderRoadPos() const { return store()->getFloat("fSliderRoadPos"); }
void UserDefaultTest::SetFinishLv(int level) { store()->setInt("iLevel", level); }
int UserDefaultTest::GetFinishLv() const { return store()->getInt("iLevel"); }

// Storing an empty string reads back like an absent key, which returns the download to its
// default.
void UserDefaultTest::SetDownloadHost(const std::string& host) { store()->setString("download_host", host); }
std::string UserDefaultTest::GetDownloadHost() const { return store()->getString("download_host"); }

std::string UserDefaultTest::GetServerPassword() const { return store()->getString("server_password"); }
