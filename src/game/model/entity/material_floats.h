// The named floats an entity's sprite material carries, in the renderer's per-renderer slots: the hue
// shift (degrees, stored in turns for the sprite shader), the hit blink's blend and the wave of a struck
// harvest node. Only writes them.
#pragma once

#include "engine/render/sprite_renderer.h"

namespace ambrel {

inline constexpr float kDegreesPerTurn = 360;

/// "_HsvShift": rotates the sprite's hue by that many degrees.
inline void SetHsvShift(SpriteRenderer& sprite, float degrees) {
  sprite.materialFloats.x = degrees / kDegreesPerTurn;
}
inline float HsvShift(const SpriteRenderer& sprite) { return sprite.materialFloats.x * kDegreesPerTurn; }

/// "_HitEffectBlend": 0 draws the sprite as it is, 1 fully in the hit colour.
inline void SetHitEffectBlend(SpriteRenderer& sprite, float blend) { sprite.materialFloats.y = blend; }
inline float HitEffectBlend(const SpriteRenderer& sprite) { return sprite.materialFloats.y; }

/// "_WaveStrength": 0 draws the sprite straight, more bends it sideways.
inline void SetWaveStrength(SpriteRenderer& sprite, float strength) { sprite.materialFloats.z = strength; }
inline float WaveStrength(const SpriteRenderer& sprite) { return sprite.materialFloats.z; }

}  // namespace ambrel
