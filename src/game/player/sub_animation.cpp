/*
 * Plays one layer of a figure in LateUpdate: a single clock and frame index serve all facings,
 * then the current facing's sprite goes to sourceAnimation and its order to renderer. The sprite
 * fields double as the animation's state, since a new frame overwrites the field and stays until
 * the next change.
 */
#include "game/player/sub_animation.h"

#include "engine/scene/scene.h"
#include "game/player/player.h"

namespace ambrel {
namespace {

void Clear(SpriteRenderer* renderer) {
  if (renderer) renderer->sprite = nullptr;
}

const Sprite* FrameAt(const std::vector<const Sprite*>& frames, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < frames.size() ? frames[static_cast<size_t>(index)]
                                                                  : nullptr;
}

}  // namespace

void SubAnimation::SetSprite(const Sprite* sprite) {
  if (renderer) renderer->sprite = sprite;
}

void SubAnimation::Clear() {
  // Qualified because the member Clear hides the free helper of the same name.
  ambrel::Clear(renderer.get());
  for (SpriteRenderer* other : {renderer1.get(), renderer2.get(), renderer3.get(), renderer4.get()})
    ambrel::Clear(other);
  spriteDown = spriteLeftRight = spriteUp = nullptr;
  spriteDownAnim.clear();
  spriteLeftRightAnim.clear();
  spriteUpAnim.clear();
}

// The flags record whether an owner was found at the start. LateUpdate uses them to tell a layer
// that never had an entity, which faces Down, from one whose entity is gone, which shows no
// facing.
void SubAnimation::Start() {
  if (!entity) entity = gameObject().GetComponentInParent<Entity>(true);
  if (!player) player = gameObject().GetComponentInParent<Player>(true);
  hasEntity = static_cast<bool>(entity);
  hasPlayer = static_cast<bool>(player);
}

void SubAnimation::Advance(float deltaTime) {
  changeAnim = false;
  if (!(timerAnim > 0)) return;
  timeTotal += deltaTime;
  if (!(timeTotal > timerAnim)) return;
  changeAnim = true;
  // The excess is dropped, so a call steps one frame at most: at 0.1 s a frame, two calls of 0.06
  // s reach 0.12, step once and restart from 0.
  timeTotal = 0;
  if (spriteDownAnim.empty()) return;
  // The down frames set the cycle for all facings: with three, the index runs 1, 2, 0, 1.
  if (++countAnim >= static_cast<int32_t>(spriteDownAnim.size())) countAnim = 0;
}

bool SubAnimation::Animates(bool up) const {
  const bool outOfPvp = hasPlayer && player && player->pvpLvl.get() == 0;
  // Facing up, even a layer that is no hat needs a player to animate.
  if (up) return hasPlayer && (!isHat || outOfPvp);
  return !isHat || outOfPvp;
}

void SubAnimation::Show(const Sprite*& sprite, const std::vector<const Sprite*>& frames, int32_t order,
                        bool animates, bool mirrored) {
  // The order is set even when this facing has no sprite.
  if (renderer) renderer->orderInLayer = order;
  if (!sprite) return;
  if (changeAnim && !frames.empty() && animates) {
    // The frame arrays should be as long as each other; a shorter one keeps its sprite.
    if (const Sprite* frame = FrameAt(frames, countAnim)) sprite = frame;
  }
  if (!sourceAnimation) return;
  sourceAnimation->sprite = sprite;
  sourceAnimation->flipX = mirrored;
}

void SubAnimation::LateUpdate() {
  Advance(scene().time().deltaTime);
  const Facing facing = hasEntity ? (entity ? FacingOf(*entity) : Facing::None) : Facing::Down;
  // A layer with only down frames shows them whatever the facing; Show then returns early on its
  // null sprite and leaves this picture in place.
  if (!spriteDown && !spriteLeftRight && !spriteUp && !spriteDownAnim.empty() && changeAnim &&
      sourceAnimation)
    sourceAnimation->sprite = FrameAt(spriteDownAnim, countAnim);
  switch (facing) {
    case Facing::Down:
      Show(spriteDown, spriteDownAnim, layerDown, Animates(false), false);
      break;
    case Facing::Left:
      Show(spriteLeftRight, spriteLeftRightAnim, layerLeft, Animates(false), true);
      break;
    case Facing::Right:
      Show(spriteLeftRight, spriteLeftRightAnim, layerRight, Animates(false), false);
      break;
    case Facing::Up:
      Show(spriteUp, spriteUpAnim, layerUp, Animates(true), false);
      break;
    case Facing::None:
      break;
  }
}

}  // namespace ambrel
