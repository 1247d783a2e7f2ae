// Background music by zone: the first entry whose zones the local player stands in all at once
// chooses the clip, and the manager cross-fades to it (down in small steps, swap, up again). Reads
// the player's zone set; never changes it. With no local player the music falls silent.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "game/common/zone_type.h"

namespace ambrel {

/// The music of a set of zones; an empty set matches everywhere.
struct AudioZone {
  eZoneType area = eZoneType::None;
  std::shared_ptr<AudioClip> clip;
};

/// An entry as content writes it: the zone bits and the clip's name in the sound library.
struct MusicZone {
  uint32_t area = 0;
  std::string clip;
};
BOOST_DESCRIBE_STRUCT(MusicZone, (), (area, clip))

class MusicManager : public Component {
 public:
  /// One fade step: every kFadeStepSeconds the volume moves by kFadeStep.
  static constexpr float kFadeStep = 0.0099f;
  static constexpr double kFadeStepSeconds = 0.1;

  /// The music per zone combination, in priority order.
  std::vector<AudioZone> audioZones;
  Ref<AudioSource> audioSource;
  /// The volume the fade-in climbs to (a step past it, never past full scale).
  float maxVolume = 0.5f;
  /// The music where no entry matches.
  std::shared_ptr<AudioClip> outSound;
  /// Content's entries and out-of-zone clip, loaded into audioZones and outSound as it wakes.
  std::vector<MusicZone> zones;
  std::string outClip;
  /// The clip waiting to be swapped in; none when no swap is pending.
  AudioZone newAudio;

  /// The clip for a zone set: the first entry whose area is all inside `flags`, else outSound.
  std::shared_ptr<AudioClip> ChooseClip(eZoneType flags) const;
  /// Chooses the music for the local player's zone set and starts the cross-fade to it.
  void UpdateAudioZone();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Routine Fade();
  RoutineHandle fade_;
  /// The zone set the music was last chosen for; none before the local player is seen.
  std::optional<eZoneType> chosenFor_;
};
BOOST_DESCRIBE_STRUCT(MusicManager, (Component), (audioSource, maxVolume, zones, outClip))

}  // namespace ambrel
