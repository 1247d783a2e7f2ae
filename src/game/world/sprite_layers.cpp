#include "game/world/sprite_layers.h"

#include <cmath>

#include "engine/scene/scene.h"
#include "game/model/movement/movement_manager.h"
#include "game/player/player.h"

namespace ambrel {
namespace {

/// A look shorter than this is no look.
constexpr float kShortestLook = 1e-5f;

void Clear(SpriteRenderer* renderer) {
  if (renderer) renderer->sprite = nullptr;
}

const Sprite* FrameAt(const std::vector<const Sprite*>& frames, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < frames.size() ? frames[static_cast<size_t>(index)]
                                                                  : nullptr;
}

}  // namespace

// --- SubAnimation.

void SubAnimation::SetSprite(const Sprite* sprite) {
  if (renderer) renderer->sprite = sprite;
}

void SubAnimation::Clear() {
  ambrel::Clear(renderer.get());
  for (SpriteRenderer* other : {renderer1.get(), renderer2.get(), renderer3.get(), renderer4.get()})
    ambrel::Clear(other);
  spriteDown = spriteLeftRight = spriteUp = nullptr;
  spriteDownAnim.clear();
  spriteLeftRightAnim.clear();
  spriteUpAnim.clear();
}

void SubAnimation::Start() {
  if (!entity) entity = gameObject().GetComponentInParent<Entity>();
  if (!player) player = gameObject().GetComponentInParent<Player>();
  hasEntity = static_cast<bool>(entity);
  hasPlayer = static_cast<bool>(player);
}

void SubAnimation::Advance(float deltaTime) {
  changeAnim = false;
  if (!(timerAnim > 0)) return;
  timeTotal += deltaTime;
  if (!(timeTotal > timerAnim)) return;
  changeAnim = true;
  timeTotal = 0;
  if (spriteDownAnim.empty()) return;
  if (++countAnim >= static_cast<int32_t>(spriteDownAnim.size())) countAnim = 0;
}

bool SubAnimation::Animates(bool up) const {
  const bool outOfPvp = hasPlayer && player && player->pvpLvl.get() == 0;
  if (up) return hasPlayer && (!isHat || outOfPvp);
  return !isHat || outOfPvp;
}

void SubAnimation::Show(const Sprite*& sprite, const std::vector<const Sprite*>& frames, int32_t order,
                        bool animates) {
  if (renderer) renderer->orderInLayer = order;
  if (!sprite) return;
  if (changeAnim && !frames.empty() && animates) {
    // The frame arrays should be as long as each other; a shorter one keeps its sprite.
    if (const Sprite* frame = FrameAt(frames, countAnim)) sprite = frame;
  }
  if (sourceAnimation) sourceAnimation->sprite = sprite;
}

void SubAnimation::LateUpdate() {
  Advance(scene().time().deltaTime);
  const Facing facing = hasEntity ? (entity ? FacingOf(*entity) : Facing::None) : Facing::Down;
  if (!spriteDown && !spriteLeftRight && !spriteUp && !spriteDownAnim.empty() && changeAnim &&
      sourceAnimation)
    sourceAnimation->sprite = FrameAt(spriteDownAnim, countAnim);
  switch (facing) {
    case Facing::Down:
      Show(spriteDown, spriteDownAnim, layerDown, Animates(false));
      break;
    case Facing::Left:
      Show(spriteLeftRight, spriteLeftRightAnim, layerLeft, Animates(false));
      break;
    case Facing::Right:
      Show(spriteLeftRight, spriteLeftRightAnim, layerRight, Animates(false));
      break;
    case Facing::Up:
      Show(spriteUp, spriteUpAnim, layerUp, Animates(true));
      break;
    case Facing::None:
      break;
  }
}

// --- Hat and weapon.

Facing LookFacing(const Entity& entity) {
  const auto* movement = entity.GetComponent<MovementManager>();
  if (!movement) return Facing::None;
  const Vec2 look = movement->direction();
  const float length = std::sqrt(look.x * look.x + look.y * look.y);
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
  const bool side = (facing == Facing::Left || facing == Facing::Right) && spriteSide;
  if (renderer) renderer->sprite = side ? spriteSide : sprite;
  if (side) {
    ActiveSideAnim();
  } else {
    ActiveTopDownAnim();
  }
}

}  // namespace ambrel
