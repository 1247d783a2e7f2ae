// The mark around the enemy the local player fights: it stands on the local player's target every
// frame and destroys itself once the target is gone, dead or no longer one the player may attack,
// so that the player's update makes a new one for the next enemy. Moves only itself.
#pragma once

#include <boost/describe.hpp>

#include "engine/scene/component.h"

namespace ambrel {

class IndicatorEnemy : public Component {
 public:
  void LateUpdate() override;
};
BOOST_DESCRIBE_STRUCT(IndicatorEnemy, (Component), ())

}  // namespace ambrel
