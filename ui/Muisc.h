#pragma once
// The sound table: every short sound effect of the game is a MusicEnum value played through
// CMuisc, which maps it to its packaged file. The same object sets the music and effects
// volumes (how the settings switches mute them). Background music and a few one-off sounds
// are played by their screens directly and are not in the table.
#include <string>

enum MusicEnum {
  kMusicJellySwap = 0,
  kMusicCollectJelly = 1,
  kMusicButtonPress = 2,  // every handled click
  kMusicDrop = 3,
  kMusicLine = 4,
  kMusicBomb = 5,
  kMusicPrompt = 6,
  kMusicKing = 7,
  kMusicElementPress = 8,
  kMusicTimeIsOver = 9,
  kMusicUnlock = 10,
  kMusicUncane = 11,
  kMusicBonusTime = 12,
  kMusicGood = 13,
  kMusicGreat = 14,
  kMusicAmazing = 15,
  kMusicUnbelievable = 16,
  kMusicCascade1 = 17,  // 17 to 23: the rising notes of a cascade
  kMusicCascade2 = 18,
  kMusicCascade3 = 19,
  kMusicCascade4 = 20,
  kMusicCascade5 = 21,
  kMusicCascade6 = 22,
  kMusicCascade7 = 23,
  kMusicCaneGrow = 24,
  kMusicBombStep = 25,
  kMusicIceBroken = 26,
  kMusicFormLine = 27,
  kMusicFormBomb = 28,
  kMusicCleanWind = 29,
  kMusicCount = 30,
};

class CMuisc {
 public:
  // The instance (made on the first call). Every call asks the audio engine to preload all 30
  // files, in value order; the engine answers a file it already holds at once, so the usual
  // CMuisc::Instance()->PlayEffectWithId(...) costs nothing after the first.
  static CMuisc* Instance();
  virtual ~CMuisc() = default;

  void PreloadMuisResource();
  // Plays the value's file once; a value outside the table plays nothing (and logs). Takes an
  // int so that callers may write the value as a number (PlayEffectWithId(2), the click).
  void PlayEffectWithId(int id);
  // The value's file; "" outside the table.
  std::string GetNameOfMusic(int id) const;
  // The file as an effect: no loop, pitch 1, pan 0, gain 1. The effects volume (the settings
  // switch) is applied by the audio engine, never checked here.
  void PlayEffect(const std::string& file);
  // 0 mutes, 0.3 while a level plays, 1 otherwise.
  void SetBackgroundMusicVolume(float volume);
  void SetEffectsVolume(float volume);

 private:
  CMuisc() = default;
};
