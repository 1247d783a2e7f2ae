// One directional sprite layer of a figure's look (armour, head, hat, back): the sprites it shows
// facing down, sideways and up, optional animation frames per facing, and the sorting order per
// facing. The appearance fills it from the worn visuals; this only shows what it was given, from the
// facing of the entity it belongs to. Never reads replicated state other than the facing and never
// sends anything.
#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace ambrel {

class Entity;
class Player;

class AppearanceLayer : public Component {
 public:
  /// The slot's main renderer: its sprite follows the facing and its order the facing's layer.
  Ref<SpriteRenderer> renderer;
  /// Further renderers of the slot (hands, hands, feet, feet); each optional, emptied by Clear.
  Ref<SpriteRenderer> renderer1, renderer2, renderer3, renderer4;
  /// The hat slot: it keeps its sprite (a skull) while its player has a player-killer level.
  bool isHat = false;
  const Sprite* spriteDown = nullptr;
  const Sprite* spriteLeftRight = nullptr;  // drawn mirrored when facing left
  const Sprite* spriteUp = nullptr;
  std::vector<const Sprite*> spriteDownAnim, spriteLeftRightAnim, spriteUpAnim;
  /// Sorting order of `renderer` per facing.
  int32_t layerDown = 0, layerLeft = 0, layerRight = 0, layerUp = 0;
  /// Seconds per animation frame; 0 or less: no animation.
  float timerAnim = 0;

  /// Sets the main renderer's sprite.
  void SetSprite(const Sprite* sprite);
  /// Empties every renderer of the slot and forgets the direction and animation sprites.
  void Clear();
  /// 0 down, 1 left, 2 right, 3 up: the facing shown last.
  int facing() const { return facing_; }
  int frame() const { return countAnim_; }

  void Start() override;
  void LateUpdate() override;

 private:
  /// The facing of the owning entity, or -1 when it has none this frame (zero or diagonal).
  int CurrentFacing() const;
  bool HatHeldBySkull() const;

  Ref<Entity> entity_;
  Ref<Player> player_;
  float timeTotal_ = 0;
  int countAnim_ = 0;
  int facing_ = 0;
};
BOOST_DESCRIBE_STRUCT(AppearanceLayer, (Component),
                      (renderer, renderer1, renderer2, renderer3, renderer4, isHat, spriteDown,
                       spriteLeftRight, spriteUp, spriteDownAnim, spriteLeftRightAnim, spriteUpAnim,
                       layerDown, layerLeft, layerRight, layerUp, timerAnim))

}  // namespace ambrel
