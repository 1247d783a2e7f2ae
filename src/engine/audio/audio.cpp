/*
 * Plays clips through SDL_mixer, keeping one voice record per mixer channel and one level per
 * group. The constructor opens the device; if that fails, available_ stays false and playing does
 * nothing. Play returns a channel with a serial number, and later calls on that handle go through
 * Owns, so a handle whose channel has passed to another sound has no effect. A voice record holds
 * on to its clip because the mixer reads the chunk's samples while it plays.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <spdlog/spdlog.h>

namespace ambrel {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;

int ToMixerVolume(float volume, float gain) {
  // The volume is limited to 0..1 before the gain applies: with a mixer maximum of 128, volume 0.5
  // at gain 0.5 gives 32.
  float v = std::clamp(volume, 0.f, 1.f) * gain * float(MIX_MAX_VOLUME);
  return std::clamp(int(std::lround(v)), 0, MIX_MAX_VOLUME);
}

}  // namespace

float DecibelsToGain(float decibels) {
  // NaN is caught first because clamp would let it through.
  if (std::isnan(decibels)) decibels = kMinDecibels;
  float db = std::clamp(decibels, kMinDecibels, kMaxDecibels);
  // The top of the range is gain 1, and each 20 dB below it divides the gain by ten.
  return std::pow(10.f, (db - kMaxDecibels) / 20.f);
}

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, double seconds)
    : name_(std::move(name)), chunk_(chunk), seconds_(seconds) {}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

Audio::Audio(Device device) {
  if (device == Device::kNone) return;
  // The mixer is one per process: a second scene in the same process stays silent.
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
    spdlog::info("audio: the sound device is held by another scene; this one stays silent");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    spdlog::warn("audio: no sound system ({}); the game stays silent", SDL_GetError());
    return;
  }
  // Set before the device is opened, so the destructor closes the subsystem even when
  // Mix_OpenAudio fails.
  sdlStarted_ = true;
  if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
    spdlog::warn("audio: no sound device ({}); the game stays silent", Mix_GetError());
    return;
  }
  uint16_t format = 0;
  int channels = 0;
  // The device may not run exactly as asked, so the real values are read back for clip lengths.
  // 16-bit stereo gives 2 * 2 = 4 bytes per frame.
  Mix_QuerySpec(&sampleRate_, &format, &channels);
  bytesPerFrame_ = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  voices_.resize(size_t(Mix_AllocateChannels(kVoices)));
  available_ = true;
}

Audio::~Audio() {
  if (available_) {
    // Channels stop first, so that none is still reading a clip when the voices let go of it.
    Mix_HaltChannel(-1);
    voices_.clear();  // frees the clips no one else holds while the device is still open
    Mix_CloseAudio();
  }
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> Audio::LoadClip(const std::string& path) {
  std::string name = std::filesystem::path(path).stem().string();
  // Checked first so that a missing file says so, with a device or without.
  if (!std::ifstream(path, std::ios::binary)) {
    spdlog::error("audio: cannot read {}", path);
    return nullptr;
  }
  if (!available_) return std::make_shared<AudioClip>(std::move(name), nullptr, 0.0);  // plays as silence
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    spdlog::error("audio: cannot load {}: {}", path, Mix_GetError());
    return nullptr;
  }
  // At 4 bytes per frame and 44100 Hz, 352800 bytes last 2 s.
  double seconds = bytesPerFrame_ > 0 ? double(chunk->alen) / bytesPerFrame_ / sampleRate_ : 0.0;
  return std::make_shared<AudioClip>(std::move(name), chunk, seconds);
}

void Audio::SetLevel(MixerGroup group, float decibels) {
  if (std::isnan(decibels)) decibels = kMinDecibels;
  levels_[size_t(group)] = std::clamp(decibels, kMinDecibels, kMaxDecibels);
  // Sounding voices take the new level at once; later ones read it when they start.
  for (size_t channel = 0; channel < voices_.size(); ++channel) {
    if (voices_[channel].clip && voices_[channel].group == group) ApplyVolume(int(channel));
  }
}

bool Audio::SetLevel(std::string_view parameter, float decibels) {
  auto it = std::find(kMixerParameters.begin(), kMixerParameters.end(), parameter);
  if (it == kMixerParameters.end()) return false;
  // The position in kMixerParameters becomes the group, so that list must keep the order of
  // MixerGroup.
  SetLevel(MixerGroup(it - kMixerParameters.begin()), decibels);
  return true;
}

void Audio::SetPaused(bool paused) {
  // Kept even without a device; Play reads it for voices started during a pause.
  paused_ = paused;
  if (!available_) return;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

void Audio::PlayOneShot(const std::shared_ptr<AudioClip>& clip, MixerGroup group, float volume) {
  Play(clip, false, group, volume);
}

VoiceHandle Audio::Play(const std::shared_ptr<AudioClip>& clip, bool loop, MixerGroup group, float volume) {
  if (!available_ || !clip || clip->silent()) return {};
  ReleaseFinished();
  // Locked so that a voice started while paused never sounds before it is paused.
  SDL_LockAudio();
  // Channel -1 asks for any free one, and the result is -1 when none is left. A loop count of -1
  // repeats without end.
  int channel = Mix_PlayChannel(-1, clip->chunk(), loop ? -1 : 0);
  if (channel >= 0 && size_t(channel) < voices_.size()) {
    // The new serial makes handles from the channel's earlier sounds stale.
    voices_[size_t(channel)] = Voice{nextSerial_++, clip, group, volume};
    ApplyVolume(channel);
    if (paused_) Mix_Pause(channel);
  }
  SDL_UnlockAudio();
  // Tested again after unlocking, so that logging does not hold up the audio callback.
  if (channel < 0 || size_t(channel) >= voices_.size()) {
    spdlog::debug("audio: every voice is busy; {} is dropped", clip->name());
    return {};
  }
  return {channel, voices_[size_t(channel)].serial};
}

bool Audio::Owns(VoiceHandle voice) const {
  return available_ && voice.channel >= 0 && size_t(voice.channel) < voices_.size() &&
         voices_[size_t(voice.channel)].serial == voice.serial && voices_[size_t(voice.channel)].clip;
}

void Audio::Stop(VoiceHandle voice) {
  if (!Owns(voice)) return;
  Mix_HaltChannel(voice.channel);
  voices_[size_t(voice.channel)] = Voice{};
}

bool Audio::IsPlaying(VoiceHandle voice) const {
  return Owns(voice) && Mix_Playing(voice.channel) != 0;  // a paused voice still counts as playing
}

void Audio::SetVolume(VoiceHandle voice, float volume) {
  if (!Owns(voice)) return;
  voices_[size_t(voice.channel)].volume = volume;
  ApplyVolume(voice.channel);
}

void Audio::ApplyVolume(int channel) {
  const Voice& v = voices_[size_t(channel)];
  Mix_Volume(channel, ToMixerVolume(v.volume, gain(v.group)));
}

// Runs only from Play, so a sound that has ended can keep its clip in memory until a later Play.
void Audio::ReleaseFinished() {
  for (size_t channel = 0; channel < voices_.size(); ++channel) {
    if (voices_[channel].clip && Mix_Playing(int(channel)) == 0) voices_[channel] = Voice{};
  }
}

}  // namespace ambrel
