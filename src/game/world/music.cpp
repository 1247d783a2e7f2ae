#include "game/world/music.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "game/player/player.h"
#include "game/world/sound_library.h"
#include "game/world/zones.h"

namespace ambrel {
namespace {

Player* LocalPlayer(const Scene& scene) {
  const Players* players = scene.Find<Players>();
  return players ? players->localPlayer.get() : nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> MusicManager::ChooseClip(eZoneType flags) const {
  for (const AudioZone& zone : audioZones) {
    if (ContainsZones(flags, zone.area)) return zone.clip;
  }
  return outSound;
}

void MusicManager::UpdateAudioZone() {
  Player* player = LocalPlayer(scene());
  if (!player || audioZones.empty()) return;
  const eZoneType flags = LocalPlayerZones(scene());
  chosenFor_ = flags;
  newAudio.clip = ChooseClip(flags);
  fade_.Stop();
  fade_ = StartRoutine(Fade());
}

void MusicManager::Awake() {
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  SoundLibrary& library = scene().Get<SoundLibrary>();
  for (const MusicZone& zone : zones) {
    audioZones.push_back({static_cast<eZoneType>(zone.area), library.Load(scene(), zone.clip)});
  }
  if (!outClip.empty()) outSound = library.Load(scene(), outClip);
}

void MusicManager::Start() {
  if (audioSource) audioSource->SetVolume(0);
}

void MusicManager::Update() {
  if (!LocalPlayer(scene())) {
    // No one to play for: silence, and choose afresh for whoever comes next.
    if (audioSource && audioSource->clip()) audioSource->SetClip(nullptr);
    chosenFor_.reset();
    return;
  }
  // The player's zone set is watched here: a new set (or a new player) chooses again.
  if (chosenFor_ != LocalPlayerZones(scene())) UpdateAudioZone();
}

Routine MusicManager::Fade() {
  AudioSource* source = audioSource.get();
  if (!source) co_return;
  while (newAudio.clip) {
    co_await Seconds(kFadeStepSeconds);
    source->SetVolume(source->volume() - kFadeStep);
    if (source->volume() <= 0) {
      source->SetVolume(0);
      source->SetClip(std::move(newAudio.clip));
      newAudio.clip = nullptr;
      source->Play();
    }
  }
  // Up to a step past maxVolume; full scale is the ceiling, so a maxVolume of 1 or more ends there.
  while (source->volume() <= maxVolume && source->volume() < 1) {
    co_await Seconds(kFadeStepSeconds);
    source->SetVolume(source->volume() + kFadeStep);
  }
}

}  // namespace ambrel
