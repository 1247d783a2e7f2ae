/*
 * Picks hat and weapon sprites from the direction the owning player looks in. Both components find
 * their renderer and player in Start, then turn the look into a Facing through LookFacing every
 * LateUpdate; without a facing they keep what they last showed.
 */
#include "game/world/sprite_layers.h"

#include <cmath>

#include "engine/scene/scene.h"
#include "game/player/player.h"

namespace ambrel {
namespace {

/// A look shorter than this is no look.
constexpr float kShortestLook = 1e-5f;

}  // namespace

Facing LookFacing(const Player& player) {
  const Vec2 look = player.directionAnimLook;
  const float length = std::sqrt(look.x * look.x + look.y * look.y);
  // Negated so that a NaN length also gives None; it keeps the division below from a zero length
  // too.
  if (!(length >= kShortestLook)) return Facing::None;
  return FacingOf(look / length);
}

void SpriteHat::Start() {
  if (!renderer) renderer = GetComponent<SpriteRenderer>();
  if (!player) player = gameObject().GetComponentInParent<Player>();
}

void SpriteHat::LateUpdate() {
  if (!player || !renderer) return;
  switch (LookFacing(*player)) {
    case Facing::Down:
      renderer->sprite = spriteDown;
      break;
    case Facing::Left:
    // Both sides share one sprite, and the hat leaves the renderer's flip alone.
    case Facing::Right:
      renderer->sprite = spriteLeftRight;
      break;
    case Facing::Up:
      renderer->sprite = spriteUp;
      break;
    case Facing::None:
      break;
  }
}

void SpriteWeapon::ActiveTopDownAnim() {
  // Acts only on a change, as this is called every frame the player has a facing.
  if (animContent && !animContent->activeSelf()) animContent->SetActive(true);
  if (animContentSide && animContentSide->activeSelf()) animContentSide->SetActive(false);
}

void SpriteWeapon::ActiveSideAnim() {
  if (animContentSide && !animContentSide->activeSelf()) animContentSide->SetActive(true);
  if (animContent && animContent->activeSelf()) animContent->SetActive(false);
}

void SpriteWeapon::Start() {
  if (!renderer) renderer = GetComponent<SpriteRenderer>();
  if (!player) player = gameObject().GetComponentInParent<Player>();
}

void SpriteWeapon::LateUpdate() {
  if (!player) return;
  const Facing facing = LookFacing(*player);
  if (facing == Facing::None) return;
  // Without a side sprite, looking left shows the default sprite, unflipped, with the top-down
  // content.
  const bool side = (facing == Facing::Left || facing == Facing::Right) && spriteSide;
  if (renderer) {
    const Sprite* up = facing == Facing::Up && spriteUp ? spriteUp : sprite;
    renderer->sprite = side ? spriteSide : up;
    // Assigned on every facing, so the mirroring for left is undone when the player turns away.
    renderer->flipX = side && facing == Facing::Left;
  }
  if (side) {
    ActiveSideAnim();
  } else {
    ActiveTopDownAnim();
  }
}

}  // namespace ambrel
