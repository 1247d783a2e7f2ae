/*
 * Feeds the battle royal HUD of each player from the server. The component on a player waits until
 * that player has settled in, sends the circle once, and then sends the survivors' count whenever
 * it differs from the last one sent. Kill lines take a separate path, pushed by AnnounceKill at
 * the moment of a kill. Both the count and the kill lines rest on the same list of online players
 * who are in a battle royal.
 */
#include "sandbox/battle_royal_standin.h"

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/model/entity/entity.h"
#include "game/net/game_messages.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"
#include "game/player/player_zones.h"
#include "replication/net/network_identity.h"
#include "replication/net/network_server.h"

namespace ambrel {
namespace {

/// The server's players that are in a battle royal.
std::vector<Player*> InBattleRoyal(Scene& scene) {
  std::vector<Player*> found;
  for (Entity* entity : scene.Get<Entities>().onlineEntity) {
    if (entity->kind() != EntityKind::Player) continue;
    // The cast is valid only because the kind was checked just above.
    auto* player = static_cast<Player*>(entity);
    if (inBattleRoyal(*player)) found.push_back(player);
  }
  return found;
}

/// What the kill lines call an entity: a player by its shown name when it has one, else (a monster) by
/// its object's name.
std::string ShownName(const Entity& entity) {
  if (entity.kind() == EntityKind::Player) {
    const std::string& shown = static_cast<const Player&>(entity).nameShow.get();
    if (!shown.empty()) return shown;
  }
  return entity.gameObject().name();
}

struct Count {
  int32_t alive = 0, total = 0;
};

/// The players in a battle royal, and how many of them still live.
Count CountPlayers(Scene& scene) {
  Count count;
  for (const Player* player : InBattleRoyal(scene)) {
    ++count.total;
    // The dead stay in the total: healths of 10, 0 and 5 count as 2 alive of 3.
    if (player->health() > 0) ++count.alive;
  }
  return count;
}

}  // namespace

void BattleRoyalStandIn::Update() {
  Player* player = GetComponent<Player>();
  if (!player || !player->isServer() || !inBattleRoyal(*player)) return;
  // Time adds up only while the player is in a battle royal, and both messages wait for it.
  age_ += scene().time().deltaTime;
  if (age_ < kSettleSeconds) return;
  if (!circleSent_) {
    const SandboxBattleRoyal& royal = scene().Get<SandboxBattleRoyal>();
    const Vec2 at = player->position2();
    // With the default settings a player at (10, 5) gets radius 9 around itself, shrinking to
    // radius 4 around (12, 5), which lies wholly inside the first circle.
    player->Send(TargetSetBattleRoyalRedZone, royal.startRadius, at, royal.endRadius, at + royal.endOffset,
                 royal.speed);
    circleSent_ = true;
  }
  const Count count = CountPlayers(scene());
  // The sent values start at -1, which no count can equal, so the first pass after settling always
  // sends.
  if (count.alive == aliveSent_ && count.total == totalSent_) return;
  player->Send(TargetUpdateAliveBR, count.alive, count.total);
  aliveSent_ = count.alive;
  totalSent_ = count.total;
}

void AnnounceKill(const Entity& killer, const Entity& killed) {
  Scene& scene = killer.scene();
  NetworkServer& server = scene.Get<NetworkServer>();
  const BattleRoyalKillMsg kill{ShownName(killer), ShownName(killed)};
  for (const Player* player : InBattleRoyal(scene)) {
    const NetworkIdentity* identity = player->identity();
    // A player without an identity or a connection is passed over and the others are still told.
    if (NetworkConnection* connection =
            identity ? server.connection(identity->connectionToClient()) : nullptr)
      server.Send(*connection, kBattleRoyalKillMsg, kill);
  }
}

}  // namespace ambrel
