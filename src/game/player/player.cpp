#include "game/player/player.h"

#include "engine/scene/scene.h"

namespace ambrel {

void Player::OnStartLocalPlayer() { scene().Get<Players>().localPlayer = this; }

void Player::OnDestroy() {
  Players& players = scene().Get<Players>();
  if (players.localPlayer == this) players.localPlayer = nullptr;
}

}  // namespace ambrel
