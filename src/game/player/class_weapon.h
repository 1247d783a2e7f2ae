// The weapon a class fights with, drawn in the body's hand while that class is played: a sword, a
// bow, a wand or a mace. Reads the player's class only; what the equipped item looks like is the
// appearance's, which may draw over it.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace ambrel {

class Player;

class ClassWeapon : public Component {
 public:
  /// 0 Warrior, 1 Hunter, 2 Mage, 3 Priest.
  int32_t classIndex = 0;

  void Start() override;
  void LateUpdate() override;

 private:
  Ref<Player> player_;
};
BOOST_DESCRIBE_STRUCT(ClassWeapon, (Component), (classIndex))

}  // namespace ambrel
