/*
 * Turns a direction vector into one of four facings, taking it from the entity's movement, or from
 * the line to its cached target during an attack.
 */
#include "game/model/entity/facing.h"

#include "game/common/geometry.h"
#include "game/model/entity/entity.h"
#include "game/model/movement/movement_manager.h"

namespace ambrel {
namespace {

constexpr float kSameDirectionSquared = 1e-10f;

bool Same(Vec2 a, Vec2 b) {
  const Vec2 d = a - b;
  return d.x * d.x + d.y * d.y < kSameDirectionSquared;
}

}  // namespace

Facing FacingOf(Vec2 direction) {
  // Compares with unit vectors, so the input must be normalised: (0, 2) gives None, not Up.
  if (Same(direction, {0, -1})) return Facing::Down;
  if (Same(direction, {-1, 0})) return Facing::Left;
  if (Same(direction, {1, 0})) return Facing::Right;
  if (Same(direction, {0, 1})) return Facing::Up;
  return Facing::None;
}

const MovementManager* MovementOf(const Entity& entity) {
  const MovementManager* kept = entity.movementManager.get();
  // The kept pointer is used until it is null or destroyed; then the component is looked up.
  return kept && !kept->destroyed() ? kept : entity.GetComponent<MovementManager>();
}

Facing FacingOf(const Entity& entity) {
  if (entity.inAttackingAnim && entity.cacheTarget)
    return FacingOf(GetDirection(entity.position2(), entity.cacheTarget->position2()));
  const auto* movement = MovementOf(entity);
  return movement ? FacingOf(movement->direction()) : Facing::None;
}

}  // namespace ambrel
