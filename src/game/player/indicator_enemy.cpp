/*
 * The checks run before the move, so a missing player or target ends the mark before any position
 * is read.
 */
#include "game/player/indicator_enemy.h"

#include "engine/scene/scene.h"
#include "game/player/player.h"

namespace ambrel {

void IndicatorEnemy::LateUpdate() {
  Player* player = scene().Get<Players>().localPlayer.get();
  Entity* enemy = player ? player->target() : nullptr;
  if (!enemy || enemy->health() < 1 || !player->CanAttack(enemy)) {
    scene().Destroy(gameObject());
    return;
  }
  transform().SetPosition(enemy->transform().position());
}

}  // namespace ambrel
