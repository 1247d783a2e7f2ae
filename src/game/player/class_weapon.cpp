/*
 * After each frame's updates the sprite is enabled only if the owning player has this class and is
 * not dead; without a player or renderer nothing changes.
 */
#include "game/player/class_weapon.h"

#include "engine/render/sprite_renderer.h"
#include "game/player/player.h"

namespace ambrel {

void ClassWeapon::Start() { player_ = gameObject().GetComponentInParent<Player>(true); }

void ClassWeapon::LateUpdate() {
  auto* renderer = GetComponent<SpriteRenderer>();
  if (!renderer || !player_) return;
  const bool shown = player_->currentClass == classIndex && player_->stateInt != StateType::DEAD;
  if (renderer->enabled() != shown) renderer->SetEnabled(shown);
}

}  // namespace ambrel
