// The scene's sound: loaded clips, the voices that play them, three mixer groups whose levels are
// set in decibels, and one pause for everything. Sound must never stop the game: with no audio
// device (or one already held by another scene) it stays silent, logs one line and fails nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/enum.hpp>

struct Mix_Chunk;

namespace ambrel {

/// The groups a voice is mixed in; each has its own level.
enum class MixerGroup { kMusic, kEffects, kInterface };
BOOST_DESCRIBE_ENUM(MixerGroup, kMusic, kEffects, kInterface)
inline constexpr int kMixerGroupCount = 3;

/// The names that settings and content give the groups' levels.
inline constexpr std::array<std::string_view, kMixerGroupCount> kMixerParameters = {"MusicLevel",
                                                                                    "SoundLevel", "UILevel"};

/// Levels run from -80 dB to +20 dB, and +20 dB is full scale: gain = 10^((dB - 20) / 20).
/// So +20 dB plays at 1, 0 dB at 0.1, -80 dB at 0.00001 (below the mixer's smallest step: silent),
/// and each of the settings' steps (-80, -4, 2, 8, 14, 20) sounds different from the next.
inline constexpr float kMinDecibels = -80.f;
inline constexpr float kMaxDecibels = 20.f;
/// The gain of a level, clamped to [kMinDecibels, kMaxDecibels] first.
float DecibelsToGain(float decibels);

/// A decoded sound. Shared: a voice keeps its clip alive until it has finished.
class AudioClip {
 public:
  AudioClip(std::string name, Mix_Chunk* chunk, double seconds);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  double seconds() const { return seconds_; }
  /// A clip loaded while there is no device: it plays as silence.
  bool silent() const { return chunk_ == nullptr; }
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  std::string name_;
  Mix_Chunk* chunk_;
  double seconds_;
};

/// A voice once started; it reads as stopped when its channel has finished or been taken.
struct VoiceHandle {
  int channel = -1;
  uint64_t serial = 0;
};

/// Scene service: `scene.Get<Audio>()`.
class Audio {
 public:
  /// How many clips may sound at once; a play beyond that is dropped.
  static constexpr int kVoices = 32;

  enum class Device { kOpen, kNone };
  /// kNone makes a silent mixer without touching the platform (a server, a test without sound).
  explicit Audio(Device device = Device::kOpen);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  /// Whether sound reaches a device.
  bool available() const { return available_; }

  /// A WAV file as a clip, named by its file stem. Null, with one log line, when it cannot be read.
  std::shared_ptr<AudioClip> LoadClip(const std::string& path);

  void SetLevel(MixerGroup group, float decibels);
  float level(MixerGroup group) const { return levels_[size_t(group)]; }
  float gain(MixerGroup group) const { return DecibelsToGain(level(group)); }
  /// By the parameter's name (kMixerParameters); false, changing nothing, for an unknown name.
  bool SetLevel(std::string_view parameter, float decibels);

  /// Pauses or resumes every voice; voices started while paused wait too.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  /// Plays `clip` once at `volume` (0..1) in `group`, owned by no source.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, MixerGroup group, float volume = 1.f);

  /// Voices, for sources. A clip with no sound or no free channel gives an empty handle.
  VoiceHandle Play(const std::shared_ptr<AudioClip>& clip, bool loop, MixerGroup group, float volume);
  void Stop(VoiceHandle voice);
  bool IsPlaying(VoiceHandle voice) const;
  void SetVolume(VoiceHandle voice, float volume);

 private:
  struct Voice {
    uint64_t serial = 0;
    std::shared_ptr<AudioClip> clip;
    MixerGroup group = MixerGroup::kEffects;
    float volume = 1.f;
  };
  bool Owns(VoiceHandle voice) const;
  void ApplyVolume(int channel);
  void ReleaseFinished();

  bool available_ = false;
  bool sdlStarted_ = false;
  bool paused_ = false;
  int sampleRate_ = 0;
  int bytesPerFrame_ = 0;
  uint64_t nextSerial_ = 1;
  std::array<float, kMixerGroupCount> levels_{kMaxDecibels, kMaxDecibels, kMaxDecibels};
  std::vector<Voice> voices_;  // by channel
};

}  // namespace ambrel
