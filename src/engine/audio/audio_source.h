// A component that plays one clip at a time in one mixer group: the music player, a footstep, a
// sound effect. It never outlives its voice: disabling or destroying it stops what it plays.
#pragma once

#include <memory>

#include <boost/describe.hpp>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace ambrel {

class AudioSource : public Component {
 public:
  MixerGroup group = MixerGroup::kEffects;
  bool loop = false;
  /// Starts the clip each time the component is enabled.
  bool playOnEnable = false;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  /// A different clip (or none) stops what is playing; the same clip changes nothing.
  void SetClip(std::shared_ptr<AudioClip> clip);

  float volume() const { return volume_; }
  /// Clamped to [0, 1]; applies at once to what is playing.
  void SetVolume(float volume);

  /// Starts the clip from its beginning (again, when it is playing). Nothing without a clip or
  /// while the component is not active and enabled.
  void Play();
  void Stop();
  /// True from Play until the clip ends or is stopped; a paused mixer keeps it playing.
  bool IsPlaying() const;
  /// Plays `clip` once at this source's volume times `volumeScale`, beside what the source plays.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.f);

  /// The voice last started, for the mixer's own checks.
  VoiceHandle voice() const { return voice_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.f;
  VoiceHandle voice_;
};
BOOST_DESCRIBE_STRUCT(AudioSource, (Component), (group, loop, playOnEnable, Play, Stop))

}  // namespace ambrel
