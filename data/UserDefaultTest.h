#pragma once
// The game's stored settings: the key names and value types of everything kept between runs
// apart from the game's files.
//
// No value is cached here: each getter reads the engine's settings store and each setter writes
// it at once. Absent keys read as false, 0, 0.0 or the empty string. The three switches store
// the opposite of what the player sees: a switch turned on stores false ("not closed").
#include <string>

class UserDefaultTest {
 public:
  static UserDefaultTest* Instance();
  virtual ~UserDefaultTest() = default;

  // "bMusicSettings", "bEffectSettings", "bVibrateSettings": true when switched off.
  void SetCloseMuiscSettings(bool closed);
  bool GetCloseMuiscSettings() const;
  void SetCloseEffectSettings(bool closed);
  bool GetCloseEffectSettings() const;
  void SetCloseVibrateSettings(bool closed);
  bool GetCloseVibrateSettings() const;

  // "bNeverTip": never show the after-match rank tip again.
  void SetNeverTip(bool never);
  bool GetNeverTip() const;

  // "power_close_time": seconds since the epoch as decimal text, when the stamina countdown
  // was last left.
  void SetPowerCloseTime(const std::string& seconds);
  std::string GetPowerCloseTime() const;
  // "power_remain_time" and "rt_f_5": the stamina countdowns.
  void SetPowerRemainTime(int seconds);
  int GetPowerRemainTime() const;
  void SetRemainTimeForFive(int seconds);
  int GetRemainTimeForFive() const;

  // "share_count": rewarded shares on the day of "share_date".
  void InitShareCount();  // stores 0
  void SetShareCount();   // stores the stored count plus 1
  int GetShareCount() const;
  // "share_date": the day the count belongs to, "%d%02d%02d".
  void SetShareDate(const std::string& day);
  std::string GetShareDate() const;
  // The daily share rule of the hub's start: when the stored day differs from `today` (an
  // absent day differs too), the count becomes 0 and the day becomes today.
  void ResetShareCountOnNewDay(const std::string& today);

  // "upline" and "default_upline": the upline whose configuration is in use, and the one the
  // host reported last.
  void SetUpline(const std::string& upline);
  std::string GetUpline() const;
  void SetDefaultUpline(const std::string& upline);
  std::string GetDefaultUpline() const;

  // "bDownloadSt": the listed resource files have been downloaded.
  void SetResDownloadSt(bool done);
  bool GetResDownloadSt() const;
  // "game_moduel": the game module marker (2 in host mode).
  void SetGameModuel(int module);
  int GetGameModuel() const;
  // "eliment_type": the element picture set.
  void SetElimentType(int type);
  int GetElimentType() const;
  // "treasure_box_id": level of the highest treasure box whose lucky wheel was drawn.
  void SetAlreadGetTreasureBox(int level);
  int GetAlreadGetTreasureBox() const;
  // "download_host": the scheme, host and port the remote configuration is fetched from, such
  // as "http://10.0.0.5:8080"; "" when never stored (the download then uses its default).
  void SetDownloadHost(const std::string& host);
  std::string GetDownloadHost() const;
  // "fSliderRoadPos" and "iLevel".
  void SetSliderRoadPos(float pos);
  float GetSliderRoadPos() const;
  void SetFinishLv(int level);
  int GetFinishLv() const;

  // "server_password": the password of the game and treasure server connections; "" when
  // absent. Only read: it is set where the game is installed, never by the game.
  std::string GetServerPassword() const;

 private:
  UserDefaultTest() = default;
};
