// A 2D body that carries its object along at its own velocity, one fixed step at a time. It has no
// forces, gravity, mass or contacts, as nothing in the world needs them yet; it moves only its own
// object, in the plane (z is kept).
#pragma once

#include <boost/describe.hpp>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace ambrel {

class Body2D : public Component {
 public:
  /// World units a second.
  Vec2 velocity{0, 0};

  void FixedUpdate() override;
};
BOOST_DESCRIBE_STRUCT(Body2D, (Component), (velocity))

}  // namespace ambrel
