/*
 * Plays through the scene's Audio and keeps only the handle of the voice last started, which later
 * stops, volume changes and queries pass back. Starting a sound goes through Get, the rest through
 * Find, with nothing to do when that yields null.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"

namespace ambrel {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // NaN is sorted out first, since its comparisons are all false and std::clamp could not bound
  // it.
  volume_ = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
  if (Audio* audio = scene().Find<Audio>()) audio->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  if (!clip_ || !isActiveAndEnabled()) return;
  Audio& audio = scene().Get<Audio>();
  // Without this, a looping voice would sound on with its handle overwritten, beyond the reach of
  // Stop.
  audio.Stop(voice_);
  voice_ = audio.Play(clip_, loop, group, volume_);
}

// Only Play opens the scene's audio: stopping or asking never starts a device (nor does teardown).
void AudioSource::Stop() {
  if (Audio* audio = scene().Find<Audio>()) audio->Stop(voice_);
  voice_ = {};
}

bool AudioSource::IsPlaying() const {
  const Audio* audio = scene().Find<Audio>();
  return audio && audio->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  // No handle is kept, so Stop leaves this voice alone; volume_ 0.5 with scale 0.5 plays at 0.25.
  scene().Get<Audio>().PlayOneShot(clip, group, volume_ * std::clamp(volumeScale, 0.f, 1.f));
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace ambrel
