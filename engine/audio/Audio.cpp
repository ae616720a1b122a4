/*
 * Plays one piece of background music and many short effects through SDL_mixer, or only pretends
 * to when silent or without an audio device. The public play, stop, pause, volume and load calls
 * are first recorded in a bounded list, and most then return early if silent. Effects are decoded
 * on first use and kept by file name, along with copies resampled for other pitches. Each mixer
 * channel remembers the id and gain of the effect it last started, which is how stopEffect and the
 * volume calls find it. setSilent must run before the first getInstance to have an effect.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

namespace engine {
namespace {

// Read once, when getInstance builds the engine.
bool gSilentRequested = false;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64. Values outside the range are clamped first.
int mixerVolume(float v) { return static_cast<int>(std::lround(clamp01(v) * MIX_MAX_VOLUME)); }

// Opens a resource for the mixer, which then recognises the format from the bytes.
SDL_RWops* openResource(const std::string& file) {
  const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
  if (path.empty()) {
    log("audio: %s not found", file.c_str());
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) log("audio: cannot open %s: %s", path.c_str(), SDL_GetError());
  return rw;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
  static AudioEngine engine(gSilentRequested ? Output::Silent : Output::Automatic);
  return &engine;
}

void AudioEngine::setSilent(bool silent) { gSilentRequested = silent; }

// silent_ is turned off only at the very end, once the device is open. A failed open undoes the
// earlier steps in reverse, so close has nothing left to do.
AudioEngine::AudioEngine(Output output) {
  if (output == Output::Silent) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("audio: no audio (%s); playing silent", SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
  // S16 exactly, so the pitch resampler knows the sample layout; SDL converts for the device.
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    log("audio: cannot open the device (%s); playing silent", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Uint16 format = 0;
  // Stores the channel count actually opened, which chunkAtPitch needs to split sample data into
  // frames.
  Mix_QuerySpec(&deviceFrequency_, &format, &deviceChannels_);
  Mix_AllocateChannels(kChannels);
  deviceOpen_ = true;
  silent_ = false;
}

AudioEngine::~AudioEngine() { close(); }

// Playback stops and all music and chunks are freed before the mixer shuts down, as they belong to
// it. The guard makes a second call, such as the destructor's, do nothing; afterwards the engine
// carries on as silent.
void AudioEngine::close() {
  if (!deviceOpen_) return;
  Mix_HaltChannel(-1);
  freeMusic();
  for (auto& [name, effect] : effects_) freeEffect(effect);
  effects_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen_ = false;
  silent_ = true;
}

void AudioEngine::record(const char* kind, const std::string& file) {
  // The oldest call is dropped past the limit, so the newest is at the back, where playEffect adds
  // its details.
  calls_.push_back(AudioCall{kind, file});
  if (calls_.size() > kMaxRecordedCalls) calls_.pop_front();
}

// --- Background music ----------------------------------------------------------------------

void AudioEngine::freeMusic() {
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
  musicFile_.clear();
}

// Decodes the new file before giving up the old one, so a failed preload leaves the current music
// as it was. A successful one stops that music. Preloading the file already held does nothing.
void AudioEngine::preloadBackgroundMusic(const std::string& file) {
  record("preloadBackgroundMusic", file);
  if (silent_ || (music_ && musicFile_ == file)) return;
  SDL_RWops* rw = openResource(file);
  if (!rw) return;
  // The 1 hands the stream to the mixer, which closes it even when decoding fails.
  Mix_Music* music = Mix_LoadMUS_RW(rw, 1);
  if (!music) {
    log("audio: cannot decode %s: %s", file.c_str(), Mix_GetError());
    return;
  }
  freeMusic();
  music_ = music;
  musicFile_ = file;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  record("playBackgroundMusic", file);
  // Set before the silent check, so that silent mode also reports music as playing.
  musicPlaying_ = true;
  musicPaused_ = false;
  if (silent_) return;
  if (!music_ || musicFile_ != file) {
    freeMusic();
    SDL_RWops* rw = openResource(file);
    music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music_) {
      // A null rw was already logged by openResource.
      if (rw) log("audio: cannot decode %s: %s", file.c_str(), Mix_GetError());
      musicPlaying_ = false;
      return;
    }
    musicFile_ = file;
  }
  Mix_VolumeMusic(mixerVolume(musicVolume_));
  // Music counts plays, so 1 means once; Mix_PlayChannel counts repeats, so playEffect passes 0
  // for the same thing.
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
    log("audio: cannot play %s: %s", file.c_str(), Mix_GetError());
    musicPlaying_ = false;
  }
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
  record("stopBackgroundMusic");
  musicPlaying_ = false;
  musicPaused_ = false;
  if (silent_) return;
  Mix_HaltMusic();
  // Without the release, the music stays loaded and the next play of the same file skips opening
  // and decoding.
  if (releaseData) freeMusic();
}

void AudioEngine::pauseBackgroundMusic() {
  record("pauseBackgroundMusic");
  // Pausing with nothing playing must not leave the flag set.
  if (musicPlaying_) musicPaused_ = true;
  if (!silent_) Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
  record("resumeBackgroundMusic");
  musicPaused_ = false;
  if (!silent_) Mix_ResumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
  if (silent_) return musicPlaying_ && !musicPaused_;
  // Mix_PlayingMusic still reports 1 while music is paused, hence the second test.
  return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  record("setBackgroundMusicVolume");
  musicVolume_ = clamp01(volume);
  if (!silent_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

// --- Effects -------------------------------------------------------------------------------

AudioEngine::Effect* AudioEngine::loadEffect(const std::string& file) {
  // Failed files get no entry, so each later call tries them again. The returned pointer leads
  // into effects_ and is dead once unloadEffect or close removes the entry.
  auto it = effects_.find(file);
  if (it != effects_.end()) return &it->second;
  // An entry without a chunk, so isEffectLoaded gives the usual answer in silent mode; the file is
  // not looked for.
  if (silent_) return &effects_[file];
  SDL_RWops* rw = openResource(file);
  if (!rw) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  ++decodeCount_;
  if (!chunk) {
    log("audio: cannot decode %s: %s", file.c_str(), Mix_GetError());
    return nullptr;
  }
  Effect& effect = effects_[file];
  effect.chunk = chunk;
  return &effect;
}

void AudioEngine::freeEffect(Effect& effect) {
  // Mix_FreeChunk stops the channels playing the chunk first.
  for (auto& [key, chunk] : effect.pitched) Mix_FreeChunk(chunk);
  effect.pitched.clear();
  // Cleared only after the pitched chunks are freed, because those play straight from these bytes.
  effect.pitchedSamples.clear();
  if (effect.chunk) Mix_FreeChunk(effect.chunk);
  effect.chunk = nullptr;
}

// Pitch is rounded to hundredths and each resampled copy is kept, so an effect holds at most 150
// of them. 1.004 rounds to 100 and uses the original chunk; 3.0 is clamped to 200.
Mix_Chunk* AudioEngine::chunkAtPitch(Effect& effect, float pitch) {
  pitch = std::clamp(pitch, 0.5f, 2.0f);
  const int key = static_cast<int>(std::lround(pitch * 100));
  if (key == 100 || !effect.chunk) return effect.chunk;
  auto it = effect.pitched.find(key);
  if (it != effect.pitched.end()) return it->second;

  // Linear resampling of interleaved 16-bit frames: output frame i reads input at i * step.
  const double step = key / 100.0;
  const size_t channels = static_cast<size_t>(std::max(1, deviceChannels_));
  // Two bytes per sample: 4000 bytes of stereo are 1000 frames.
  const size_t inFrames = effect.chunk->alen / (2 * channels);
  if (inFrames < 2) return effect.chunk;
  // The last output frame must not read past the input. With 10 frames at step 1.5, 9 / 1.5 + 1
  // gives 7 frames, and the last reads at 9.
  const auto outFrames = static_cast<size_t>(static_cast<double>(inFrames - 1) / step) + 1;
  std::vector<unsigned char> bytes(outFrames * channels * 2);
  const auto* in = reinterpret_cast<const Sint16*>(effect.chunk->abuf);
  auto* out = reinterpret_cast<Sint16*>(bytes.data());
  for (size_t i = 0; i < outFrames; ++i) {
    const double at = static_cast<double>(i) * step;
    // Capped so that f + 1 exists. In that example f is 8 and t is 1, which yields exactly frame
    // 9.
    const size_t f = std::min(static_cast<size_t>(at), inFrames - 2);
    const double t = at - static_cast<double>(f);
    for (size_t c = 0; c < channels; ++c) {
      const double a = in[f * channels + c];
      const double b = in[(f + 1) * channels + c];
      out[i * channels + c] = static_cast<Sint16>(std::lround(a + (b - a) * t));
    }
  }
  // The mixer does not copy these bytes, so they have to live as long as the chunk; pitchedSamples
  // keeps them.
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes.data(), static_cast<Uint32>(bytes.size()));
  if (!chunk) return effect.chunk;
  effect.pitchedSamples.push_back(std::move(bytes));  // the buffer moves, its bytes stay put
  effect.pitched[key] = chunk;
  return chunk;
}

void AudioEngine::preloadEffect(const std::string& file) {
  record("preloadEffect", file);
  loadEffect(file);
}

// Returns an id for stopEffect, or 0 when the file cannot be loaded or no channel is free. Silent
// mode returns a normal id even for a missing file.
unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
  record("playEffect", file);
  AudioCall& call = calls_.back();
  // The record keeps the values as passed, before any clamping.
  call.loop = loop;
  call.pitch = pitch;
  call.pan = pan;
  call.gain = gain;
  unsigned id = nextEffectId_++;
  // Skips 0 when the counter wraps, since 0 means failure to callers and no owner in
  // channelOwner_.
  if (nextEffectId_ == 0) nextEffectId_ = 1;
  if (silent_) return id;
  Effect* effect = loadEffect(file);
  if (!effect) return 0;
  Mix_Chunk* chunk = chunkAtPitch(*effect, pitch);
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  // The upper bound protects the per-channel arrays, which are indexed by channel below.
  if (channel < 0 || channel >= kChannels) {
    if (channel >= 0) Mix_HaltChannel(channel);
    log("audio: cannot play %s: %s", file.c_str(), Mix_GetError());
    return 0;
  }
  channelOwner_[channel] = id;
  channelGain_[channel] = clamp01(gain);
  applyChannelVolume(channel);
  pan = std::clamp(pan, -1.0f, 1.0f);
  // Panning only lowers the far side: 0.5 gives left 128 and right 255, and -1 gives 255 and 0.
  const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
  const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
  Mix_SetPanning(channel, left, right);  // 255/255 also clears a pan left by an earlier effect
  return id;
}

void AudioEngine::applyChannelVolume(int channel) {
  // Gain and overall volume multiply: 0.5 times 0.8 is 0.4, which becomes 51 of 128.
  Mix_Volume(channel, mixerVolume(channelGain_[channel] * effectsVolume_));
}

void AudioEngine::stopEffect(unsigned id) {
  record("stopEffect");
  if (silent_ || id == 0) return;
  for (int c = 0; c < kChannels; ++c) {
    if (channelOwner_[c] != id) continue;
    // An effect that ended by itself leaves its id behind, so the channel may be idle. A newer
    // effect on it has overwritten the id, so an old id cannot stop it.
    if (Mix_Playing(c)) Mix_HaltChannel(c);
    channelOwner_[c] = 0;
  }
}

void AudioEngine::stopAllEffects() {
  record("stopAllEffects");
  // -1 addresses every effect channel; music is separate and plays on.
  if (!silent_) Mix_HaltChannel(-1);
}

void AudioEngine::pauseAllEffects() {
  record("pauseAllEffects");
  if (!silent_) Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects() {
  record("resumeAllEffects");
  if (!silent_) Mix_Resume(-1);
}

void AudioEngine::setEffectsVolume(float volume) {
  record("setEffectsVolume");
  effectsVolume_ = clamp01(volume);
  if (silent_) return;
  // Each channel's own gain is kept apart, so sounding effects change volume without losing their
  // relative loudness.
  for (int c = 0; c < kChannels; ++c) applyChannelVolume(c);
}

void AudioEngine::unloadEffect(const std::string& file) {
  record("unloadEffect", file);
  auto it = effects_.find(file);
  if (it == effects_.end()) return;
  // Also frees the pitched copies and cuts off any channel still playing them.
  freeEffect(it->second);
  effects_.erase(it);
}

bool AudioEngine::isEffectLoaded(const std::string& file) const {
  return effects_.count(file) != 0;
}

}  // namespace engine
