// The directional sprite layers of a character's look: a layer whose sprite and drawing order follow
// the way its entity faces, with optional frames of its own, and the hat and weapon sprites that
// follow the player's look. They set only their own renderers and the objects they show or hide.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/world/camera_mmo.h"

namespace ambrel {

class Player;

/// One directional layer of an entity's look (a body part, armour, a hat): each frame it shows the
/// sprite for the entity's facing on `sourceAnimation` and orders `renderer` by that facing.
class SubAnimation : public Component {
 public:
  Ref<SpriteRenderer> sourceAnimation;
  Ref<SpriteRenderer> renderer;
  Ref<SpriteRenderer> renderer1, renderer2, renderer3, renderer4;
  bool isHat = false;
  const Sprite* spriteDown = nullptr;
  /// Left and right share one sprite.
  const Sprite* spriteLeftRight = nullptr;
  const Sprite* spriteUp = nullptr;
  /// Frames per facing; when present, the three hold as many frames.
  std::vector<const Sprite*> spriteDownAnim, spriteLeftRightAnim, spriteUpAnim;
  int32_t layerDown = 0, layerLeft = 0, layerRight = 0, layerUp = 0;
  /// Seconds per frame; 0 or less: no animation.
  float timerAnim = 0;
  Ref<Entity> entity;
  Ref<Player> player;
  bool hasEntity = false;
  bool hasPlayer = false;
  float timeTotal = 0;
  bool changeAnim = false;
  int32_t countAnim = 0;

  /// Sets `renderer`'s sprite.
  void SetSprite(const Sprite* sprite);
  /// Clears every renderer of the slot and forgets the slot's sprites and frames.
  void Clear();

  void Start() override;
  void LateUpdate() override;

 private:
  void Advance(float deltaTime);
  /// Whether a facing's sprite takes the next frame: a hat only while its player is out of PvP.
  bool Animates(bool up) const;
  void Show(const Sprite*& sprite, const std::vector<const Sprite*>& frames, int32_t order, bool animates);
};
BOOST_DESCRIBE_STRUCT(SubAnimation, (Component),
                      (sourceAnimation, renderer, renderer1, renderer2, renderer3, renderer4, isHat,
                       spriteDown, spriteLeftRight, spriteUp, spriteDownAnim, spriteLeftRightAnim,
                       spriteUpAnim, layerDown, layerLeft, layerRight, layerUp, timerAnim, Clear))

/// The facing of a player's look: its movement direction, normalised (under 1e-5 long is none).
Facing LookFacing(const Entity& entity);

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
/// facing left or right when it has a side sprite.
class SpriteWeapon : public Component {
 public:
  Ref<SpriteRenderer> renderer;
  Ref<GameObject> animContent;
  Ref<GameObject> animContentSide;
  const Sprite* sprite = nullptr;
  const Sprite* spriteSide = nullptr;
  Ref<Player> player;

  void ActiveTopDownAnim();
  void ActiveSideAnim();
  void Start() override;
  void LateUpdate() override;
};
BOOST_DESCRIBE_STRUCT(SpriteWeapon, (Component),
                      (renderer, animContent, animContentSide, sprite, spriteSide, ActiveTopDownAnim,
                       ActiveSideAnim))

}  // namespace ambrel
