// Keeps the local player (or a set target) in view, eased, at a whole number of screen pixels per art
// pixel and inside the map where the map is larger than the view. Moves only its own camera object.
#pragma once

#include <boost/describe.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace ambrel {

class CameraFollow : public Component {
 public:
  /// What to follow; unset, the scene's local player once there is one.
  Ref<GameObject> target;
  float smoothTime = 0.15f;

  void Start() override;
  void LateUpdate() override;

 private:
  GameObject* Followed() const;
  Vec2 velocity_{0, 0};
  Vec2 eased_{0, 0};
  bool placed_ = false;
};
BOOST_DESCRIBE_STRUCT(CameraFollow, (Component), (target, smoothTime))

}  // namespace ambrel
