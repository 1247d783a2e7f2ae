/*
 * Moves x and y by `velocity` times the fixed step: 3 units a second over 0.02 s adds 0.06.
 */
#include "engine/physics/body_2d.h"

#include "engine/scene/scene.h"

namespace ambrel {

void Body2D::FixedUpdate() {
  const Vec2 move = velocity * scene().time().fixedDeltaTime;
  Vec3 at = transform().position();
  at.x += move.x;
  at.y += move.y;
  transform().SetPosition(at);
}

}  // namespace ambrel
