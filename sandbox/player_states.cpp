/*
 * Takes a player from alive to DEAD and back. Commands only leave an event name in cmdEvents;
 * Update acts on it later, and only while the player is dead. Die and StandUp both clear the
 * events, so none carries over from one life to the next.
 */
#include "sandbox/player_states.h"

#include <spdlog/spdlog.h>

#include "engine/scene/scene.h"
#include "game/model/movement/movement_manager.h"
#include "game/model/world_map.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"
#include "sandbox/grid_walker.h"

namespace ambrel {
namespace {

void Revive(Player& player) { player.cmdEvents.insert("Revive"); }
void Respawn(Player& player) { player.cmdEvents.insert("Respawn"); }

void PlayerInit(Player& player) { spdlog::info("{} is ready to play", player.gameObject().name()); }

void PlayerInitOnPlatform(Player& player, int32_t index) {
  spdlog::info("{} plays on platform {}", player.gameObject().name(), index);
}

}  // namespace

void PlayerStates::Update() {
  auto* player = GetComponent<Player>();
  if (!player || !player->isServer()) return;
  if (player->stateInt != StateType::DEAD) {
    if (player->EventDied()) Die(*player);
    return;
  }
  // Tested first, so a revive wins when both events are waiting.
  if (player->EventRevive()) return StandUp(*player, false);
  // Uses the same event as the player's own command, so the next line handles both alike. After a
  // fall at time 100, the respawn timer is set to 103 and this applies from 108.
  if (player->NetworkTime() >= diedAt_ + kAutoRespawnSeconds) player->cmdEvents.insert("Respawn");
  if (player->EventRespawn()) StandUp(*player, true);
}

void PlayerStates::Die(Player& player) {
  player.OnDeath();
  player.SetState(std::string(Entity::kDead));
  diedAt_ = player.NetworkTime();
  player.SetTimerRespawn(diedAt_ + kRespawnWaitSeconds);
  // Events asked for before the fall are no answer to it.
  player.cmdEvents.clear();
}

void PlayerStates::StandUp(Player& player, bool atVillage) {
  if (atVillage) {
    const WorldMap& world = scene().Get<WorldMap>();
    // Only a respawn moves the player; with no spawn object on the map it goes to the middle cell.
    if (auto* walker = GetComponent<GridWalker>())
      walker->Place(world.ObjectCell(kPlayerSpawn).value_or(world.size() / 2));
  }
  player.Revive(atVillage ? 1.f : kReviveHealth);
  player.SetState(std::string(Entity::kIdle));
  player.cmdEvents.clear();
}

void RegisterPlayerStateCalls(CallRegistry& calls) {
  calls.Handle(CmdRevive, &Revive);
  calls.Handle(CmdRespawn, &Respawn);
  calls.Handle(CmdPlayerInit, &PlayerInit);
  calls.Handle(CmdPlayerInitOnPlatform, &PlayerInitOnPlatform);
}

}  // namespace ambrel
