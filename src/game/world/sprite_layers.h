// The hat and weapon sprites that follow the player's look (the directional layer itself,
// `SubAnimation`, lives with the player's appearance, which fills it). They set only their own
// renderers and the objects they show or hide.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/player/sub_animation.h"
#include "game/world/camera_mmo.h"

namespace ambrel {

class Player;

/// The facing of a player's look (`directionAnimLook`, which the player writes after each frame's
/// logic), normalised; a look under 1e-5 long is none.
Facing LookFacing(const Player& player);

/// The hat's sprite for the way its player looks.
class SpriteHat : public Component {
 public:
  Ref<SpriteRenderer> renderer;
  const Sprite* spriteDown = nullptr;
  const Sprite* spriteLeftRight = nullptr;
  const Sprite* spriteUp = nullptr;
  Ref<Player> player;

  void Start() override;
  void LateUpdate() override;
};
BOOST_DESCRIBE_STRUCT(SpriteHat, (Component), (renderer, spriteDown, spriteLeftRight, spriteUp))

/// The weapon's sprite and swing for the way its player looks: top-down facing down or up, side-on
/// facing left or right when it has a side sprite. Side sprites are drawn facing right and shown
/// mirrored facing left, like every other side-on layer of a figure.
class SpriteWeapon : public Component {
 public:
  Ref<SpriteRenderer> renderer;
  Ref<GameObject> animContent;
  Ref<GameObject> animContentSide;
  const Sprite* sprite = nullptr;
  const Sprite* spriteSide = nullptr;
  /// Seen from behind, facing up; unset, `sprite` serves both ways.
  const Sprite* spriteUp = nullptr;
  Ref<Player> player;

  void ActiveTopDownAnim();
  void ActiveSideAnim();
  void Start() override;
  void LateUpdate() override;
};
BOOST_DESCRIBE_STRUCT(SpriteWeapon, (Component),
                      (renderer, animContent, animContentSide, sprite, spriteSide, spriteUp,
                       ActiveTopDownAnim, ActiveSideAnim))

}  // namespace ambrel
