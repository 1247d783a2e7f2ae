// The player's timed status auras (the reflect shield and the power aura) and the marks a walking
// player leaves behind. An aura is made from the network manager's template as a child of its owner
// when the owner's end time moves from the past into the future, and ends with that time. Local to each
// client: nothing here is replicated or changes a player.
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/content/document.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/signal.h"

namespace ambrel {

class Player;
class Scene;

/// Ends once its owner is gone, dead or no longer shielded (`reflect`).
class ShieldVisualEffect : public Component {
 public:
  Ref<Player> owner;
  void Update() override;
  BOOST_DESCRIBE_CLASS(ShieldVisualEffect, (Component), (), (), ())
};

/// Ends once its owner is gone, dead or its `powerAura` has run out.
class PowerVisualEffect : public Component {
 public:
  Ref<Player> owner;
  void Update() override;
  BOOST_DESCRIBE_CLASS(PowerVisualEffect, (Component), (), (), ())
};

/// On the player's template: listens to its player's shield and power times and makes their auras.
class StatusAuras : public Component {
 public:
  void Awake() override;
  BOOST_DESCRIBE_CLASS(StatusAuras, (Component), (), (), ())

 private:
  Connection reflect_;
  Connection power_;
};

/// Every 0.5 s, when its player has moved, leaves a mark of the way it looks (`directionAnimLook`;
/// not pooled).
class SpawnOnMove : public Component {
 public:
  /// Unset, the player up the tree.
  Ref<Player> player;
  const ContentTemplate* down = nullptr;
  const ContentTemplate* left = nullptr;
  const ContentTemplate* right = nullptr;
  const ContentTemplate* up = nullptr;
  Vec3 lastPos{0, 0, 0};

  static constexpr double kCheckSeconds = 0.5;

  void Start() override;
  /// The mark of (0, -1), (-1, 0), (1, 0) or (0, 1); any other direction leaves none.
  void Spawn(Vec2 direction);
  /// The template for `direction`, or null.
  const ContentTemplate* MarkFor(Vec2 direction) const;

  BOOST_DESCRIBE_CLASS(SpawnOnMove, (Component), (), (), (down, left, right, up))

 private:
  void Check();
};

}  // namespace ambrel
