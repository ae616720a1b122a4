#pragma once
// Background music and sound effects over SDL2_mixer.
//
// One music stream and up to kChannels effects at a time. Files are resolved through FileUtils
// and recognised by their content, whatever their extension (a ".mp3" that is really Ogg or WAV
// plays).
//
// Silent mode (headless runs, CI, a machine without a sound device) opens no device: setSilent
// before the first getInstance(), or automatically when the device cannot be opened. Every call
// is recorded in both modes (its name and file), so tests can check which sounds were asked for,
// and the volumes and the music's playing state are kept as in a real run.
//
// Pitch: the mixer cannot shift pitch, so an effect played at a pitch other than 1 is resampled
// once into a faster or slower copy (speed and pitch change together, like a tape) and kept
// beside the original. The pitch is clamped to [0.5, 2].
//
// Game thread only.
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// One recorded call: the method's name ("playEffect") and the file name as the caller gave it
// ("" for calls without a file). A playEffect call also keeps its arguments; equality compares
// the name and the file only.
struct AudioCall {
  std::string kind;
  std::string file;
  bool loop = false;
  float pitch = 1.0f, pan = 0.0f, gain = 1.0f;
  bool operator==(const AudioCall& o) const { return kind == o.kind && file == o.file; }
};

class AudioEngine {
 public:
  enum class Output { Automatic, Silent };
  static constexpr int kChannels = 32;
  // The call log keeps this many of the latest calls.
  static constexpr size_t kMaxRecordedCalls = 4096;

  // The game's audio, made on first use with the output chosen by setSilent.
  static AudioEngine* getInstance();
  // Takes effect only before the first getInstance().
  static void setSilent(bool silent);

  // Opens the device unless `output` is Silent or the device cannot be opened. Tests make their
  // own; only one instance should hold the device at a time.
  explicit AudioEngine(Output output = Output::Automatic);
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  bool isSilent() const { return silent_; }
  // Frees every sound and closes the device; the engine carries on silent.
  void close();

  // --- Background music ---
  void preloadBackgroundMusic(const std::string& file);
  // Plays from the start, looping by default; replaces the music playing.
  void playBackgroundMusic(const std::string& file, bool loop = true);
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  // Playing and not paused.
  bool isBackgroundMusicPlaying() const;
  // Volumes are in [0, 1]; values outside are clamped.
  float getBackgroundMusicVolume() const { return musicVolume_; }
  void setBackgroundMusicVolume(float volume);

  // --- Effects ---
  // Decodes the file into memory; does nothing when it is already loaded.
  void preloadEffect(const std::string& file);
  // Plays an effect (preloading it when needed). `pan` runs from -1 (left) to 1 (right); `gain`
  // from 0 to 1 scales the effects volume. Returns the effect's id (never 0), or 0 when it could
  // not be played (missing or unreadable file, every channel busy). Silent mode never fails.
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                      float pan = 0.0f, float gain = 1.0f);
  // Stops the effect with that id if it is still playing.
  void stopEffect(unsigned id);
  void stopAllEffects();
  void pauseAllEffects();
  void resumeAllEffects();
  float getEffectsVolume() const { return effectsVolume_; }
  // Applies to the effects playing and to those played later.
  void setEffectsVolume(float volume);
  // Stops the effect's channels and frees its samples.
  void unloadEffect(const std::string& file);
  // True while the effect's samples are in memory (device mode) or it was preloaded (silent).
  bool isEffectLoaded(const std::string& file) const;
  // How many times an effect file was decoded (repeated preloads do not decode again).
  int decodeCount() const { return decodeCount_; }

  // --- Call log ---
  std::vector<AudioCall> calls() const { return {calls_.begin(), calls_.end()}; }
  void clearCalls() { calls_.clear(); }

 private:
  struct Effect {
    Mix_Chunk* chunk = nullptr;
    std::map<int, Mix_Chunk*> pitched;  // by pitch in hundredths
    std::vector<std::vector<unsigned char>> pitchedSamples;  // owned storage of those chunks
  };

  void record(const char* kind, const std::string& file = "");
  Effect* loadEffect(const std::string& file);
  Mix_Chunk* chunkAtPitch(Effect& effect, float pitch);
  void freeEffect(Effect& effect);
  void applyChannelVolume(int channel);
  void freeMusic();

  bool silent_ = true;
  bool deviceOpen_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  bool musicPlaying_ = false;
  bool musicPaused_ = false;
  Mix_Music* music_ = nullptr;
  std::string musicFile_;  // the file music_ was loaded from
  std::map<std::string, Effect> effects_;
  unsigned channelOwner_[kChannels] = {};  // effect id playing on each channel
  float channelGain_[kChannels] = {};
  unsigned nextEffectId_ = 1;
  int decodeCount_ = 0;
  int deviceFrequency_ = 0;
  int deviceChannels_ = 0;
  std::deque<AudioCall> calls_;
};

}  // namespace engine
