/*
 * Turns effect numbers into file names and passes them, along with the volume settings, to the
 * engine's audio object. Instance runs the preload over the whole table before returning;
 * PlayEffectWithId then finds the file by index and gives it to PlayEffect. The class keeps no
 * state of its own.
 */
#include "ui/Muisc.h"

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"

namespace {

// Indexed by MusicEnum.
constexpr const char* kFiles[kMusicCount] = {
    "music/jelly_swap.mp3",    "music/collect_jelly.mp3",    "music/button_press.mp3", "music/Drop.mp3",
    "music/line_2.mp3",        "music/bomb_2.mp3",           "music/prompt.ogg",       "music/king_2.mp3",
    "music/element_press.mp3", "music/timeisover.mp3",       "music/unlock.mp3",       "music/uncane.mp3",
    "music/sound_bonus_time.mp3", "music/good.mp3",          "music/great.mp3",        "music/amazing.mp3",
    "music/unbelievable.mp3",  "music/music1.mp3",           "music/music2.mp3",       "music/music3.mp3",
    "music/music4.mp3",        "music/music5.mp3",           "music/music6.mp3",       "music/music7.mp3",
    "music/canegrow.mp3",      "music/sound_bomb_step.mp3",  "music/icebroken.ogg",    "music/form_h_v.mp3",
    "music/form_bomb.mp3",     "music/clean_wind.mp3",
};

}  // namespace

CMuisc* CMuisc::Instance() {
  static CMuisc instance;
  instance.PreloadMuisResource();
  return &instance;
}

void CMuisc::PreloadMuisResource() {
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  for (const char* file : kFiles) audio->preloadEffect(file);
}

std::string CMuisc::GetNameOfMusic(int id) const {
  // Callers pass plain ints, so both ends are tested before indexing: 2 gives
  // music/button_press.mp3, while -1 and 30 give an empty name.
  return id >= 0 && id < kMusicCount ? kFiles[id] : "";
}

void CMuisc::PlayEffectWithId(int id) {
  const std::string file = GetNameOfMusic(id);
  // No table entry is empty, so an empty name can only mean a number out of range.
  if (file.empty()) {
    engine::log("CMuisc::PlayEffectWithId() - no sound %d", id);
    return;
  }
  PlayEffect(file);
}

void CMuisc::PlayEffect(const std::string& file) {
  engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void CMuisc::SetBackgroundMusicVolume(float volume) {
  engine::AudioEngine::getInstance()->setBackgroundMusicVolume(volume);
}

void CMuisc::SetEffectsVolume(float volume) { engine::AudioEngine::getInstance()->setEffectsVolume(volume); }
