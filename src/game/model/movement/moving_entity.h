// What the movement component asks of the entity it moves: its speed, whether it is a harvest node,
// what it faces while standing, and the local player's destination marker. The entity implements it;
// the movement component never needs to know the entity's class.
#pragma once

#include "engine/scene/object.h"

namespace ambrel {

class MovingEntity {
 public:
  virtual ~MovingEntity() = default;
  /// Cells per second, as the server replicates it.
  virtual float MoveSpeed() const = 0;
  /// Harvest nodes never move on a client.
  virtual bool IsHarvestNode() const { return false; }
  /// The object the entity keeps facing while it stands (its cached target), or null.
  virtual const Transform* FacingTarget() const { return nullptr; }
  /// The local player's destination changed to a point other than the origin: place its marker.
  virtual void ShowDestination(Vec2 destination) {}
};

}  // namespace ambrel
