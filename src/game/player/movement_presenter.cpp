#include "game/player/movement_presenter.h"

#include "engine/animation/animator.h"
#include "game/model/movement/movement_manager.h"

namespace ambrel {

int MovementPresenter::DirectionIndex(Vec2 facing) {
  if (facing.y < 0) return 0;
  if (facing.x < 0) return 1;
  if (facing.x > 0) return 2;
  if (facing.y > 0) return 3;
  return -1;
}

void MovementPresenter::LateUpdate() {
  const auto* movement = movement_.Get(*this);
  Animator* shown = animator ? animator.get() : ownAnimator_.Get(*this);
  if (!movement || !shown) return;
  if (int index = DirectionIndex(movement->direction()); index >= 0) direction_ = index;
  shown->SetBool("moving", movement->IsMoving());
  shown->SetFloat("direction", static_cast<float>(direction_));
}

}  // namespace ambrel
