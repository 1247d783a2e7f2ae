#include "game/player/player.h"

#include "engine/scene/scene.h"
#include "game/net/player_calls.h"

namespace ambrel {

void Player::OnStartLocalPlayer() { scene().Get<Players>().localPlayer = this; }

void Player::OnDestroy() {
  Entity::OnDestroy();
  Players& players = scene().Get<Players>();
  if (players.localPlayer == this) players.localPlayer = nullptr;
}

void Player::OnSetTarget(Entity* value) {
  if (value && value == target() && value->kind() == EntityKind::Npc)
    Send(TargetSetIndicator, value->position2());
}

}  // namespace ambrel
