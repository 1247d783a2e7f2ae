// One directional sprite layer of a figure's look (armour, head, hat, back, a held tool): the sprites
// it shows facing down, sideways (mirrored for left) and up, optional frames per facing, and the
// sorting order per facing. The appearance fills it from the worn visuals; this only shows what it was
// given. It sets only its own renderers and never sends anything.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/model/entity/facing.h"

namespace ambrel {

class Entity;
class Player;

/// Each frame shows the sprite for the owning entity's facing on `sourceAnimation` and orders
/// `renderer` by that facing.
class SubAnimation : public Component {
 public:
  Ref<SpriteRenderer> sourceAnimation;
  /// The slot's main renderer: `SetSprite` writes it and its order follows the facing.
  Ref<SpriteRenderer> renderer;
  /// Further renderers of the slot (hands, hands, feet, feet); each optional, emptied by Clear.
  Ref<SpriteRenderer> renderer1, renderer2, renderer3, renderer4;
  /// The hat slot: it keeps its sprite (a skull) while its player has a player-killer level.
  bool isHat = false;
  const Sprite* spriteDown = nullptr;
  /// Left and right share one sprite, drawn mirrored when facing left.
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
  void Show(const Sprite*& sprite, const std::vector<const Sprite*>& frames, int32_t order, bool animates,
            bool mirrored);
};
BOOST_DESCRIBE_STRUCT(SubAnimation, (Component),
                      (sourceAnimation, renderer, renderer1, renderer2, renderer3, renderer4, isHat,
                       spriteDown, spriteLeftRight, spriteUp, spriteDownAnim, spriteLeftRightAnim,
                       spriteUpAnim, layerDown, layerLeft, layerRight, layerUp, timerAnim, Clear))

}  // namespace ambrel
