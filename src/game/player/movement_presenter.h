// Shows an entity's walk through an Animator (its own, or the one named, such as its body's): "moving" while
// the movement component walks, and "direction" (0 down, 1 left, 2 right, 3 up) from the way it faces: the
// way it walks, or toward its living target while its attack animation plays. Reads the movement and the
// entity only; it never moves anything and never sends.
#pragma once

#include <boost/describe.hpp>

#include "engine/animation/animator.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/sibling.h"

namespace ambrel {

class MovementManager;

class MovementPresenter : public Component {
 public:
  void LateUpdate() override;

  /// The animator's direction for a four-way facing; -1 for no facing, which keeps the last one.
  static int DirectionIndex(Vec2 facing);

  /// The animator shown; unset, the object's own.
  Ref<Animator> animator;

 private:
  Vec2 Facing() const;
  int direction_ = 0;
  Sibling<MovementManager> movement_;
  Sibling<Animator> ownAnimator_;
};
BOOST_DESCRIBE_STRUCT(MovementPresenter, (Component), (animator))

}  // namespace ambrel
