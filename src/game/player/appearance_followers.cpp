/*
 * Keeps a pet beside its owner and a mount turned the way its rider moves. Each frame both read
 * the owner through their reference, and destroy their own object once it is empty. The shared
 * material is applied once, in Start, so it must already be set in PlayerLooks by then.
 */
#include "game/player/appearance_followers.h"

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/model/movement/movement_manager.h"
#include "game/player/appearance.h"
#include "game/player/player.h"

namespace ambrel {

void UseSharedPlayerMaterial(GameObject& object) {
  const std::shared_ptr<Material>& material = object.scene().Get<PlayerLooks>().materialGlobal;
  // Without a material the renderers keep their own colours too.
  if (!material) return;
  for (SpriteRenderer* r : object.GetComponentsInChildren<SpriteRenderer>(true)) {
    r->sharedMaterial = material;
    r->color = Color32{255, 255, 255, 255};
  }
}

void MiniPet::Start() { UseSharedPlayerMaterial(gameObject()); }

void MiniPet::Update() {
  const Entity* followed = owner.get();
  if (!followed) {
    scene().Destroy(gameObject());
    return;
  }
  if (autoMode) return;
  // It walks on the side the owner is not facing, so it stays out of the way.
  const float facing = followed->movementManager ? followed->movementManager->direction().x : 0;
  // Standing still counts as facing left: with the owner at x 5, the goal is 4.2 when facing
  // right, otherwise 5.8.
  const float side = facing > 0 ? -kSideOffset : kSideOffset;
  const Vec3 here = transform().position();
  const Vec2 goal = followed->position2() + Vec2(side, 0);
  const Vec2 offset = goal - Vec2(here.x, here.y);
  const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
  // Measured to the goal beside the owner, not to the owner.
  if (distance > kFarDistance) {
    transform().SetPosition({goal.x, goal.y, here.z});
    return;
  }
  // Keeps the division by distance below away from zero.
  if (distance < 1e-4f) return;
  const float speed = distance < kNearDistance ? followed->speed / 2 : followed->speed.get();
  // The cap prevents overshooting: owner speed 4 halves to 2, a 0.1 s frame allows 0.2, but with
  // 0.15 left it moves 0.15.
  const float step = std::min(distance, speed * scene().time().deltaTime);
  const Vec2 next = Vec2(here.x, here.y) + offset / distance * step;
  transform().SetPosition({next.x, next.y, here.z});
}

void Mount::Start() { UseSharedPlayerMaterial(gameObject()); }

void Mount::Update() {
  const Entity* rider = owner.get();
  if (!rider) {
    scene().Destroy(gameObject());
    return;
  }
  const float x = rider->movementManager ? rider->movementManager->direction().x : 0;
  // At x 0 neither test holds, so a halted mount keeps its last facing.
  if (x < 0) facingLeft_ = true;
  if (x > 0) facingLeft_ = false;
  // Facing left, the mount is turned half a turn about its vertical axis.
  transform().SetLocalEulerAngles({0, facingLeft_ ? 180.f : 0.f, 0});
}

}  // namespace ambrel
