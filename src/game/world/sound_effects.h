// One-shot sound effects and the footsteps of moving entities. They only play: nothing here changes
// an entity, and a component without its audio source stays silent.
#pragma once

#include <boost/describe.hpp>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "game/player/player.h"

namespace ambrel {

/// Plays its clip once when asked (bound in content).
class SFXPlay : public Component {
 public:
  /// Unset, the object's own.
  Ref<AudioSource> audioSource;
  std::shared_ptr<AudioClip> audioClip;
  /// The clip's name in the sound library, loaded as it wakes.
  std::string clip;

  void PlaySound();
  void Awake() override;
};
BOOST_DESCRIBE_STRUCT(SFXPlay, (Component), (audioSource, clip, PlaySound))

/// Plays its clip once each time its object is enabled.
class SFXPlayOnEnable : public Component {
 public:
  Ref<AudioSource> audioSource;
  std::shared_ptr<AudioClip> audioClip;
  std::string clip;

  void Awake() override;
  void OnEnable() override;
};
BOOST_DESCRIBE_STRUCT(SFXPlayOnEnable, (Component), (audioSource, clip))

/// Steps while its entity moves, quieter with the distance to the local player.
class SoundFootStep : public Component {
 public:
  /// Silent from this distance on, and this loud on the spot.
  static constexpr float kSilentDistance = 10;
  static constexpr float kFullVolume = 0.4f;
  static constexpr double kDistanceSeconds = 0.5;

  /// Unset, the object's own.
  Ref<Entity> entity;
  Ref<AudioSource> audioSource;
  bool isMoving = false;
  Ref<Player> player;
  /// The last distance to the local player, in world units.
  float distance = 0;
  /// The steps' clip in the sound library, for a source that has none.
  std::string clip;

  /// The volume a step starts at from `distance` units away.
  static float VolumeAt(float distance);

  void Start() override;
  void LateUpdate() override;

 private:
  Routine MeasureDistance();
};
BOOST_DESCRIBE_STRUCT(SoundFootStep, (Component), (entity, audioSource, clip))

}  // namespace ambrel
