/*
 * Once per frame, after the other updates, the layer advances a frame clock, reads the facing of
 * its owning entity and writes one sprite, a sorting order and a mirror flag to the main renderer.
 * Start looks the owner up in the parents once. Animation frames are copied into the per-facing
 * sprite fields, so those fields hold the frame shown last and the renderer is fed from them in
 * frames without a change too.
 */
#include "game/player/appearance_layer.h"

#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/common/geometry.h"
#include "game/model/movement/movement_manager.h"
#include "game/player/player.h"

namespace ambrel {

namespace {

constexpr float kSameDirection = 1e-10f;

// Works on the squared distance, so two vectors match when they lie within about 0.00001 of each
// other.
bool Same(Vec2 a, Vec2 b) {
  const Vec2 d = a - b;
  return d.x * d.x + d.y * d.y < kSameDirection;
}

// Only the four unit axes match: (1, 0) gives 2, while a diagonal or a zero vector gives -1.
int FacingOf(Vec2 v) {
  if (Same(v, {0, -1})) return 0;
  if (Same(v, {-1, 0})) return 1;
  if (Same(v, {1, 0})) return 2;
  if (Same(v, {0, 1})) return 3;
  return -1;
}

}  // namespace

void AppearanceLayer::SetSprite(const Sprite* sprite) {
  if (renderer) renderer->sprite = sprite;
}

void AppearanceLayer::Clear() {
  for (const Ref<SpriteRenderer>* r : {&renderer, &renderer1, &renderer2, &renderer3, &renderer4})
    if (*r) (*r)->sprite = nullptr;
  spriteDown = spriteLeftRight = spriteUp = nullptr;
  spriteDownAnim.clear();
  spriteLeftRightAnim.clear();
  spriteUpAnim.clear();
}

void AppearanceLayer::Start() {
  entity_ = gameObject().GetComponentInParent<Entity>(true);
  player_ = gameObject().GetComponentInParent<Player>(true);
}

int AppearanceLayer::CurrentFacing() const {
  const Entity* entity = entity_.get();
  if (!entity) return 0;  // a layer without an owner faces down
  if (entity->inAttackingAnim && entity->cacheTarget)
    return FacingOf(GetDirection(entity->position2(), entity->cacheTarget->position2()));
  return entity->movementManager ? FacingOf(entity->movementManager->direction()) : -1;
}

bool AppearanceLayer::HatHeldBySkull() const { return isHat && player_ && player_->pvpLvl != 0; }

void AppearanceLayer::LateUpdate() {
  bool changed = false;
  if (timerAnim > 0) {
    timeTotal_ += scene().time().deltaTime;
    if (timeTotal_ > timerAnim) {
      changed = true;
      // The surplus over timerAnim is dropped, so even a long frame advances the animation by one
      // step.
      timeTotal_ = 0;
      // The down frames set the cycle for every facing: with 4 down frames and 2 up frames, steps
      // 2 and 3 leave the up sprite as it was.
      if (!spriteDownAnim.empty()) countAnim_ = (countAnim_ + 1) % static_cast<int>(spriteDownAnim.size());
    }
  }
  if (!renderer) return;
  if (!spriteDown && !spriteLeftRight && !spriteUp) {
    if (changed && countAnim_ < static_cast<int>(spriteDownAnim.size()))
      renderer->sprite = spriteDownAnim[countAnim_];
    return;
  }
  if (int f = CurrentFacing(); f >= 0) facing_ = f;
  static constexpr int32_t AppearanceLayer::*kLayers[] = {
      &AppearanceLayer::layerDown, &AppearanceLayer::layerLeft, &AppearanceLayer::layerRight,
      &AppearanceLayer::layerUp};
  renderer->orderInLayer = this->*kLayers[facing_];
  // A pointer to the field, not a copy: the frame stored through it has to last until the next
  // step.
  const Sprite** shown = facing_ == 0 ? &spriteDown : facing_ == 3 ? &spriteUp : &spriteLeftRight;
  const std::vector<const Sprite*>& frames = facing_ == 0   ? spriteDownAnim
                                             : facing_ == 3 ? spriteUpAnim
                                                            : spriteLeftRightAnim;
  // The back view animates only on a player; a skull on the hat never animates.
  const bool animates = !HatHeldBySkull() && (facing_ != 3 || player_);
  if (changed && animates && countAnim_ < static_cast<int>(frames.size())) *shown = frames[countAnim_];
  renderer->sprite = *shown;
  renderer->flipX = facing_ == 1;
}

}  // namespace ambrel
