// The sandbox's regeneration step on the server: once a second every living entity drops its expired
// buffs and auras and regains the health and mana its recovery rates give, and the heal numbers of its
// buffs are announced once. Server side only; the numbers themselves are the entity's rules.
#pragma once

#include "engine/scene/component.h"

namespace ambrel {

class Entity;

class Regeneration : public Component {
 public:
  /// Seconds between two steps: the recovery rates are per second.
  static constexpr double kStepSeconds = 1;

  void Start() override;
  /// One step for the entity on this object.
  void Step();
};

/// One regeneration step of `entity`, on a server.
void Regenerate(Entity& entity);

}  // namespace ambrel
