// The sound table against the audio engine's call log: value to file, the preloads, and the
// arguments every effect is played with.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/data/FileUtils.h"
#include "ui/Muisc.h"

using engine::AudioCall;
using engine::AudioEngine;

namespace {

// Copies the matching records in call order, so the result stays usable after the next clearCalls.
// Filtering by kind keeps out the preloads that CMuisc::Instance() writes to the same log.
std::vector<AudioCall> CallsOf(const char* kind) {
  std::vector<AudioCall> out;
  for (const AudioCall& c : AudioEngine::getInstance()->calls())
    if (c.kind == kind) out.push_back(c);
  return out;
}

class SoundTableTest : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, because SDL must know the driver before its audio
  // opens. The final 1 overwrites a value already in the environment.
  static void SetUpTestSuite() {
    // SDL's dummy device decodes for real, so the preload count means something; a machine
    // whose audio cannot open at all runs silent and the table is checked all the same.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void SetUp() override {
    // The table's names begin with music/, so they resolve below this directory.
    engine::FileUtils::getInstance()->setSearchPaths({"animal"});
    AudioEngine::getInstance()->clearCalls();
  }
};

TEST_F(SoundTableTest, EveryValuePlaysItsFileOnceWithPlainArguments) {
  // The position is the sound value: 0 is jelly_swap, 2 is button_press, 29 is clean_wind. A new
  // sound needs its name at its own position; an unfilled slot would be a null pointer.
  const char* files[kMusicCount] = {
      "music/jelly_swap.mp3",       "music/collect_jelly.mp3",  "music/button_press.mp3", "music/Drop.mp3",
      "music/line_2.mp3",           "music/bomb_2.mp3",         "music/prompt.ogg",       "music/king_2.mp3",
      "music/element_press.mp3",    "music/timeisover.mp3",     "music/unlock.mp3",       "music/uncane.mp3",
      "music/sound_bonus_time.mp3", "music/good.mp3",           "music/great.mp3",        "music/amazing.mp3",
      "music/unbelievable.mp3",     "music/music1.mp3",         "music/music2.mp3",       "music/music3.mp3",
      "music/music4.mp3",           "music/music5.mp3",         "music/music6.mp3",       "music/music7.mp3",
      "music/canegrow.mp3",         "music/sound_bomb_step.mp3", "music/icebroken.ogg",   "music/form_h_v.mp3",
      "music/form_bomb.mp3",        "music/clean_wind.mp3",
  };
  CMuisc* music = CMuisc::Instance();
  for (int v = 0; v < kMusicCount; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(music->GetNameOfMusic(v), files[v]);
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(files[v]));
    // Dropping the earlier records makes the count below that of this one call.
    AudioEngine::getInstance()->clearCalls();
    music->PlayEffectWithId(v);
    const std::vector<AudioCall> played = CallsOf("playEffect");
    // Stops here on a wrong count, before played[0] could index an empty vector.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].file, files[v]);
    EXPECT_FALSE(played[0].loop);
    EXPECT_EQ(played[0].pitch, 1.0f);
    EXPECT_EQ(played[0].pan, 0.0f);
    EXPECT_EQ(played[0].gain, 1.0f);
  }
  // Outside the table: nothing is played.
  AudioEngine::getInstance()->clearCalls();
  // The names fill 0 to 29, so 30 and -1 are the nearest values outside on either side.
  music->PlayEffectWithId(30);
  music->PlayEffectWithId(-1);
  EXPECT_TRUE(CallsOf("playEffect").empty());
  EXPECT_EQ(music->GetNameOfMusic(30), "");
}

TEST_F(SoundTableTest, EveryInstanceCallPreloadsTheTableButLoadsEachFileOnce) {
  // Gets the table loaded before the decode count is read, whichever test ran first.
  CMuisc::Instance();
  const int decoded = AudioEngine::getInstance()->decodeCount();
  AudioEngine::getInstance()->clearCalls();
  CMuisc::Instance()->PlayEffectWithId(kMusicButtonPress);
  // A copy, because Instance() in the loop below adds another round of preloads to the engine's
  // log.
  const std::vector<AudioCall> calls = AudioEngine::getInstance()->calls();
  // One Instance() call logs a preload for each value, then the effect adds the last record.
  ASSERT_EQ(calls.size(), static_cast<size_t>(kMusicCount) + 1);
  for (int v = 0; v < kMusicCount; ++v) {
    EXPECT_EQ(calls[v].kind, "preloadEffect");
    EXPECT_EQ(calls[v].file, CMuisc::Instance()->GetNameOfMusic(v));
    EXPECT_TRUE(AudioEngine::getInstance()->isEffectLoaded(calls[v].file));
  }
  EXPECT_EQ(calls.back().kind, "playEffect");
  // The repeated preloads decoded nothing again.
  EXPECT_EQ(AudioEngine::getInstance()->decodeCount(), decoded);
  if (!AudioEngine::getInstance()->isSilent()) {
    EXPECT_GE(decoded, kMusicCount);
  }
}

TEST_F(SoundTableTest, EffectsAreStartedWhateverTheEffectsVolume) {
  CMuisc* music = CMuisc::Instance();
  music->SetEffectsVolume(0);
  EXPECT_EQ(AudioEngine::getInstance()->getEffectsVolume(), 0.0f);
  AudioEngine::getInstance()->clearCalls();
  music->PlayEffectWithId(kMusicButtonPress);
  // Sound is started at volume 0 and again at 1, and both starts must be logged.
  music->SetEffectsVolume(1);
  music->PlayEffectWithId(kMusicButtonPress);
  EXPECT_EQ(CallsOf("playEffect").size(), 2u);
  music->SetBackgroundMusicVolume(0.3f);
  EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.3f);
  // The engine is shared between tests, so full volume is put back.
  music->SetBackgroundMusicVolume(1);
}

}  // namespace
