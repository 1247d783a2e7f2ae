// What a player's look brings along: the pet that follows it, the mount it rides, and the shield and
// power effects that last until their end time. Each holds its owner, takes the players' shared
// material when it starts, and removes itself once its owner is gone (the effects also once their time
// is over or the owner died). Client-side pictures only: nothing here is replicated or sent.
#pragma once

#include <boost/describe.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"

namespace ambrel {

class Entity;
class Player;

/// Gives every sprite renderer of the object the players' shared material, when there is one.
void UseSharedPlayerMaterial(GameObject& object);

class MiniPet : public Component {
 public:
  /// Distance beyond which the pet is put back beside its owner, and within which it slows to half
  /// the owner's speed.
  static constexpr float kFarDistance = 3;
  static constexpr float kNearDistance = 1.5f;
  /// How far beside the owner it walks.
  static constexpr float kSideOffset = 0.8f;

  Ref<Entity> owner;
  /// Wanders on its own instead of following.
  bool autoMode = false;

  void Start() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(MiniPet, (Component), (autoMode))

class Mount : public Component {
 public:
  Ref<Entity> owner;
  /// Where the rider sits, facing right and facing left.
  Ref<GameObject> anchorPlayer, anchorPlayerLeft;

  void Start() override;
  void Update() override;

 private:
  bool facingLeft_ = false;
};
BOOST_DESCRIBE_STRUCT(Mount, (Component), (anchorPlayer, anchorPlayerLeft))

}  // namespace ambrel
