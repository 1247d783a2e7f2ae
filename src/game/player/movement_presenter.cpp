/*
 * Each late update turns the entity's facing into the two animator parameters, and does nothing
 * without a movement component or an animator. An animator named in the field wins over the
 * object's own.
 */
#include "game/player/movement_presenter.h"

#include "engine/animation/animator.h"
#include "game/common/geometry.h"
#include "game/model/entity/entity.h"
#include "game/model/movement/movement_manager.h"

namespace ambrel {

// Down is tested first and up last, so diagonals resolve too: (1, -1) gives 0 and (1, 1) gives 2.
int MovementPresenter::DirectionIndex(Vec2 facing) {
  if (facing.y < 0) return 0;
  if (facing.x < 0) return 1;
  if (facing.x > 0) return 2;
  if (facing.y > 0) return 3;
  return -1;
}

Vec2 MovementPresenter::Facing() const {
  const auto* movement = GetComponent<MovementManager>();
  const auto* entity = GetComponent<Entity>();
  // A blow faces its target while its animation plays, as the look's layers do; then the walk's way.
  if (entity && entity->inAttackingAnim && entity->cacheTarget && entity->cacheTarget->health() >= 1)
    return GetDirection(entity->position2(), entity->cacheTarget->position2());
  return movement ? movement->direction() : Vec2(0, 0);
}

void MovementPresenter::LateUpdate() {
  const auto* movement = movement_.Get(*this);
  Animator* shown = animator ? animator.get() : ownAnimator_.Get(*this);
  if (!movement || !shown) return;
  // A zero facing gives -1, so a standing entity keeps looking the way it last went.
  if (int index = DirectionIndex(Facing()); index >= 0) direction_ = index;
  shown->SetBool("moving", movement->IsMoving());
  shown->SetFloat("direction", static_cast<float>(direction_));
}

}  // namespace ambrel
