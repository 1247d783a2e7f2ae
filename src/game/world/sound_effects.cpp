/*
 * Resolves audio sources and clips as components wake or start, then plays them. The one-shot
 * components share PlayOnce, while footsteps start and stop with the entity's movement at a volume
 * taken from a distance that a routine refreshes on its own slower beat.
 */
#include "game/world/sound_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"
#include "game/player/player.h"
#include "game/world/sound_library.h"

namespace ambrel {
namespace {

void PlayOnce(AudioSource* source, const std::shared_ptr<AudioClip>& clip) {
  if (!source) return;
  // Clears looping first, so a source set to loop still plays the clip once.
  source->loop = false;
  source->SetClip(clip);
  source->Play();
}

}  // namespace

void SFXPlay::Awake() {
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  if (!audioClip) audioClip = scene().Get<SoundLibrary>().Load(scene(), clip);
}

void SFXPlay::PlaySound() { PlayOnce(audioSource.get(), audioClip); }

void SFXPlayOnEnable::Awake() {
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  if (!audioClip) audioClip = scene().Get<SoundLibrary>().Load(scene(), clip);
}

void SFXPlayOnEnable::OnEnable() { PlayOnce(audioSource.get(), audioClip); }

float SoundFootStep::VolumeAt(float distance) {
  if (!std::isfinite(distance)) return 0;
  // Falls linearly: 0.4 at distance 0, 0.2 at 5, and 0 from 10 on, where max stops it going
  // negative.
  return std::max(0.f, 1 - distance / kSilentDistance) * kFullVolume;
}

void SoundFootStep::Start() {
  if (!entity) entity = GetComponent<Entity>();
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  if (audioSource && !audioSource->clip())
    audioSource->SetClip(scene().Get<SoundLibrary>().Load(scene(), clip));
  StartRoutine(MeasureDistance());
}

void SoundFootStep::LateUpdate() {
  if (!entity || !audioSource || !audioSource->clip()) return;  // a server has no sounds to play
  isMoving = entity->IsMoving();
  const bool playing = audioSource->IsPlaying();
  if (isMoving && !playing) {
    // Volume is set only as playback starts, so a new distance is heard at the next start.
    audioSource->SetVolume(VolumeAt(distance));
    audioSource->Play();
  } else if (!isMoving && playing) {
    audioSource->Stop();
  }
}

Routine SoundFootStep::MeasureDistance() {
  for (;;) {
    co_await Seconds(kDistanceSeconds);
    if (!player) {
      const Players* players = scene().Find<Players>();
      if (players) player = players->localPlayer;
    }
    // The local player's own steps are never measured; their distance stays 0, which gives full
    // volume.
    if (player && entity && player.get() != entity.get()) {
      distance = glm::length(player->position2() - entity->position2());
    }
  }
}

}  // namespace ambrel
