/*
 * Tests the audio engine in two settings: a silent one that only records calls and keeps state,
 * and one on SDL's dummy driver that decodes and mixes for real. A base fixture writes generated
 * WAV files into a temporary resource root, and a derived fixture adds the driver setting and the
 * engine. Both change process-wide state (log output, resource roots, an environment variable), so
 * setup saves the old roots and driver and teardown puts them back in reverse order. Results are
 * read from returned ids, the recorded call list, the decode count and SDL_mixer's own channel
 * queries.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

using engine::AudioCall;
using engine::AudioEngine;

namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of a sine tone.
std::string wavBytes(double seconds) {
  const uint32_t rate = 22050;
  // For 0.2 seconds this gives 4410 frames, hence 8820 bytes of samples and a RIFF size of 8856.
  const auto frames = static_cast<uint32_t>(rate * seconds);
  std::string out;
  // Bytes go out lowest first whatever the host's byte order, because RIFF fields are
  // little-endian.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff); };
  auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff); };
  out += "RIFF";
  // The RIFF size counts what follows this field: 36 bytes of remaining header plus two bytes per
  // frame.
  u32(36 + frames * 2);
  out += "WAVEfmt ";
  // A 16-byte format chunk: PCM, one channel, sample rate, bytes per second, bytes per frame, bits
  // per sample. The derived fields must agree with the 16-bit mono samples written below.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(frames * 2);
  for (uint32_t i = 0; i < frames; ++i) {
    // The value passes through int16_t first, since converting a negative double straight to an
    // unsigned type is undefined.
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
  }
  return out;
}

// Sound files in a resource root of the test's own. The names' extensions lie on purpose: the
// files are WAV whatever they are called.
class AudioFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogToStderr(false);
    // The process id and the test name keep test processes running side by side out of each
    // other's directories.
    root_ = fs::temp_directory_path() / ("m3_audio_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root_ / "music");
    write("music/click.ogg", wavBytes(0.2));
    write("music/theme.mp3", wavBytes(2.0));
    write("music/long.caf", wavBytes(2.0));
    write("music/broken.wav", "RIFF this is not a sound at all");
    // FileUtils is one shared instance, so its roots are saved before they are replaced and later
    // tests get them back.
    savedRoots_ = engine::FileUtils::getInstance()->getResourceRoots();
    engine::FileUtils::getInstance()->setResourceRoots({root_.string()});
  }
  void TearDown() override {
    // The roots go back before the directory is deleted, so the shared instance is not left
    // pointing at a missing path.
    engine::FileUtils::getInstance()->setResourceRoots(savedRoots_);
    fs::remove_all(root_);
    engine::setLogToStderr(true);
  }
  void write(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the engine opens the file.
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }

  fs::path root_;
  std::vector<std::string> savedRoots_;
};

// An engine on SDL's dummy device: real decoding and mixing, nothing audible.
class AudioDevice : public AudioFiles {
 protected:
  void SetUp() override {
    AudioFiles::SetUp();
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because the setenv below may invalidate the pointer getenv returned. An
    // unset variable is kept as an empty string, which TearDown turns back into unset.
    savedDriver_ = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Created only after the driver is chosen, since SDL reads the variable when it opens audio.
    audio_ = std::make_unique<AudioEngine>();
    // A skip here leaves out the test body, but GoogleTest still calls TearDown, so the
    // environment and files are restored.
    if (audio_->isSilent()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  }
  void TearDown() override {
    // The engine goes first, while its files and resource roots still exist.
    audio_.reset();
    if (savedDriver_.empty()) ::unsetenv("SDL_AUDIODRIVER");
    else ::setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1);
    AudioFiles::TearDown();
  }
  std::unique_ptr<AudioEngine> audio_;
  std::string savedDriver_;
};

TEST_F(AudioFiles, SilentEngineRecordsEveryCallAndKeepsState) {
  AudioEngine audio(AudioEngine::Output::Silent);
  ASSERT_TRUE(audio.isSilent());
  audio.preloadEffect("music/click.ogg");
  // The repeat is deliberate: the call list keeps one entry per call, not per file.
  audio.preloadEffect("music/click.ogg");
  const unsigned a = audio.playEffect("music/click.ogg");
  // This file does not exist in the test's root, yet the silent engine still hands out a non-zero
  // id.
  const unsigned b = audio.playEffect("sound/not_shipped.ogg", true, 1.5f, -1.0f, 0.5f);
  audio.playBackgroundMusic("music/theme.mp3");
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  // Out-of-range volumes are clamped to 0..1: 1.7 reads back as 1.0, and -0.2 below as 0.0.
  audio.setBackgroundMusicVolume(1.7f);
  audio.setEffectsVolume(-0.2f);
  audio.stopEffect(a);
  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());

  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
  EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
  EXPECT_TRUE(audio.isEffectLoaded("music/click.ogg"));
  // Queries such as isBackgroundMusicPlaying leave no entry, so only the eleven commands appear,
  // in call order.
  const std::vector<AudioCall> expected = {
      {"preloadEffect", "music/click.ogg"},        {"preloadEffect", "music/click.ogg"},
      {"playEffect", "music/click.ogg"},           {"playEffect", "sound/not_shipped.ogg"},
      {"playBackgroundMusic", "music/theme.mp3"},  {"pauseBackgroundMusic", ""},
      {"resumeBackgroundMusic", ""},               {"setBackgroundMusicVolume", ""},
      {"setEffectsVolume", ""},                    {"stopEffect", ""},
      {"stopBackgroundMusic", ""},
  };
  EXPECT_EQ(audio.calls(), expected);
  audio.clearCalls();
  EXPECT_TRUE(audio.calls().empty());
}

TEST_F(AudioFiles, NoDeviceFallsBackToSilent) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = old ? old : "";
  ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  {
    // Scoped so that the engine is destroyed before the driver variable is restored.
    AudioEngine audio;
    EXPECT_TRUE(audio.isSilent());
    EXPECT_NE(audio.playEffect("music/click.ogg"), 0u);
    EXPECT_EQ(audio.calls(), (std::vector<AudioCall>{{"playEffect", "music/click.ogg"}}));
  }
  if (saved.empty()) ::unsetenv("SDL_AUDIODRIVER");
  else ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

TEST_F(AudioDevice, FilesAreRecognisedByContentAndPreloadedOnce) {
  audio_->preloadEffect("music/click.ogg");
  audio_->preloadEffect("music/click.ogg");
  EXPECT_EQ(audio_->decodeCount(), 1);
  EXPECT_TRUE(audio_->isEffectLoaded("music/click.ogg"));
  EXPECT_NE(audio_->playEffect("music/click.ogg"), 0u);
  // Playing uses the preloaded samples, so the count stays at 1.
  EXPECT_EQ(audio_->decodeCount(), 1);

  audio_->playBackgroundMusic("music/theme.mp3", true);
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
  audio_->pauseBackgroundMusic();
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  audio_->resumeBackgroundMusic();
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
  audio_->stopBackgroundMusic(true);
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());

  audio_->unloadEffect("music/click.ogg");
  EXPECT_FALSE(audio_->isEffectLoaded("music/click.ogg"));
  audio_->preloadEffect("music/click.ogg");
  // Unloading dropped the samples, so this preload had to decode again.
  EXPECT_EQ(audio_->decodeCount(), 2);
}

TEST_F(AudioDevice, UnplayableFilesReturnNoIdButAreRecorded) {
  // A real device returns 0 for what it cannot decode or find, unlike the silent engine, but the
  // call is still recorded.
  EXPECT_EQ(audio_->playEffect("music/broken.wav"), 0u);
  EXPECT_EQ(audio_->playEffect("music/absent.ogg"), 0u);
  audio_->playBackgroundMusic("music/absent.mp3");
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  EXPECT_EQ(audio_->calls(), (std::vector<AudioCall>{{"playEffect", "music/broken.wav"},
                                                     {"playEffect", "music/absent.ogg"},
                                                     {"playBackgroundMusic", "music/absent.mp3"}}));
}

// An id names one play of an effect: once that play is stopped, the id no longer reaches the
// channel, even when a newer effect took the same channel.
TEST_F(AudioDevice, StopEffectStopsOnlyItsOwnPlay) {
  // Looping keeps the effect on its channel until it is stopped, so the counts below do not depend
  // on timing.
  const unsigned first = audio_->playEffect("music/long.caf", true);
  ASSERT_NE(first, 0u);
  // Given -1, SDL_mixer returns the number of channels in use rather than the state of one.
  EXPECT_EQ(Mix_Playing(-1), 1);
  audio_->stopEffect(first);
  EXPECT_EQ(Mix_Playing(-1), 0);

  const unsigned second = audio_->playEffect("music/long.caf", true);
  ASSERT_NE(second, 0u);
  // The old id is used again on purpose; the second play must survive it.
  audio_->stopEffect(first);
  EXPECT_EQ(Mix_Playing(-1), 1);

  audio_->pauseAllEffects();
  EXPECT_EQ(Mix_Paused(-1), 1);
  audio_->resumeAllEffects();
  EXPECT_EQ(Mix_Paused(-1), 0);
  audio_->stopAllEffects();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioDevice, PitchPanAndGainPlay) {
  // Each pitch is a resampled copy of its own; the extremes are clamped.
  for (float pitch : {0.1f, 0.5f, 0.8f, 1.0f, 1.25f, 2.0f, 9.0f}) {
    SCOPED_TRACE(pitch);
    EXPECT_NE(audio_->playEffect("music/click.ogg", false, pitch, -1.0f, 0.3f), 0u);
  }
  audio_->setEffectsVolume(0.5f);
  EXPECT_EQ(audio_->getEffectsVolume(), 0.5f);
  // All seven pitches came from one decoding of the file.
  EXPECT_EQ(audio_->decodeCount(), 1);
  audio_->stopAllEffects();
  audio_->unloadEffect("music/click.ogg");  // frees the copies too (checked under ASan)
}

}  // namespace
