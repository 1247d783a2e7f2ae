#include "game/model/world/world_tile.h"

#include <algorithm>
#include <deque>

#include "engine/scene/scene.h"
#include "game/model/entity/entity.h"

namespace ambrel {
namespace {

/// Ids are issued on the main thread only, like every other change of a tile.
int64_t& LastTileId() {
  static int64_t last = 0;
  return last;
}

/// Two positions this close are the same point (vector equality with tolerance 1e-5).
constexpr float kSamePointSquared = 1e-10f;

bool Alive(const Entity* entity) { return entity && entity->health() >= 1; }

bool NotHarvest(const Entity* entity) { return !entity->isHarvest; }

}  // namespace

void TileCollection::Add(Entity* entity) {
  if (entity && found.insert(entity).second) entities.push_back(entity);
}

WorldTile::WorldTile() : id(++LastTileId()) {}

int64_t WorldTile::maxId() { return LastTileId(); }

int WorldTile::CompareTo(const WorldTile* other) const {
  if (!other) return 1;
  if (_fCost != other->_fCost) return _fCost < other->_fCost ? -1 : 1;
  if (_hCost != other->_hCost) return _hCost < other->_hCost ? -1 : 1;
  return 0;
}

Entity* WorldTile::GetAttackableEntity(const Entity* attacker) const {
  if (!attacker) return nullptr;
  for (Entity* entity : entities) {
    if (Alive(entity) && attacker->CanAttack(entity)) return entity;
  }
  return nullptr;
}

Entity* WorldTile::GetNoneAttackableEntitySingle(const Entity* player) const {
  if (!player) return nullptr;
  for (Entity* entity : entities) {
    if (!Alive(entity) || entity->destroyed() || entity->kind() != EntityKind::Player || entity == player)
      continue;
    if (entity->InParty() && player->InParty() && entity->PartyId() == player->PartyId()) return entity;
  }
  return nullptr;
}

void WorldTile::Collect(uint8_t range, const Examine& examine, TileCollection& into) const {
  // Breadth first from this tile's neighbours: a tile is examined at the first depth a walk reaches
  // it, which is exactly the set of tiles that walks of 1..range steps reach (this tile itself
  // included, two steps out and back), each looked at once.
  std::deque<std::pair<const WorldTile*, uint8_t>> open;
  std::unordered_set<int64_t> walked;
  auto reach = [&](const WorldTile* tile, uint8_t depth) {
    if (!tile) return;
    if (into.alreadyChecked.insert(tile->id).second) into.Add(examine(*tile));
    if (depth < range && walked.insert(tile->id).second) open.emplace_back(tile, depth);
  };
  if (range == 0) return;
  for (const WorldTile* next : myNeighbours) reach(next, 1);
  while (!open.empty()) {
    auto [tile, depth] = open.front();
    open.pop_front();
    for (const WorldTile* next : tile->myNeighbours) reach(next, static_cast<uint8_t>(depth + 1));
  }
}

void WorldTile::GetAttackableListEntityInRangeConstruct(uint8_t range, const Entity* attacker,
                                                        TileCollection& into) const {
  Collect(
      range, [attacker](const WorldTile& t) { return t.GetAttackableEntity(attacker); }, into);
}

void WorldTile::GetAllyListEntityInRangeConstruct(uint8_t range, const Entity* player,
                                                  TileCollection& into) const {
  Collect(
      range, [player](const WorldTile& t) { return t.GetNoneAttackableEntitySingle(player); }, into);
}

std::vector<Entity*> WorldTile::GetAttackableListEntityInRange(uint8_t range, const Entity* attacker) const {
  TileCollection collection;
  GetAttackableListEntityInRangeConstruct(range, attacker, collection);
  return std::move(collection.entities);
}

std::vector<Entity*> WorldTile::GetNoneAttackableListEntityInRange(uint8_t range,
                                                                   const Entity* player) const {
  TileCollection collection;
  if (player && player->InParty()) GetAllyListEntityInRangeConstruct(range, player, collection);
  return std::move(collection.entities);
}

Entity* WorldTile::GetAttackableEntityInRange(uint8_t range, const Entity* attacker) const {
  // A search that came back empty from a tile with some range stays empty there with any smaller
  // range, so it is not repeated: the first hit in depth-first order is the same, found once.
  std::unordered_map<int64_t, uint8_t> fruitless;
  return Search(range, attacker, fruitless);
}

Entity* WorldTile::Search(uint8_t range, const Entity* attacker,
                          std::unordered_map<int64_t, uint8_t>& fruitless) const {
  if (range == 0) return nullptr;
  if (auto it = fruitless.find(id); it != fruitless.end() && it->second >= range) return nullptr;
  for (const WorldTile* next : myNeighbours) {
    if (Entity* hit = next ? next->GetAttackableEntity(attacker) : nullptr) return hit;
  }
  if (range > 1) {
    for (const WorldTile* next : myNeighbours) {
      if (Entity* hit = next ? next->Search(static_cast<uint8_t>(range - 1), attacker, fruitless) : nullptr)
        return hit;
    }
  }
  uint8_t& known = fruitless[id];
  known = std::max(known, range);
  return nullptr;
}

void WorldTile::AddEntity(Entity* entity) {
  if (!entity) return;
  if (std::find(entities.begin(), entities.end(), entity) != entities.end()) return;
  entities.push_back(entity);
  if (entity->isHarvest) haveHarvest = true;
  const EntityKind kind = entity->kind();
  if ((kind == EntityKind::Monster && !entity->isHarvest) || kind == EntityKind::Npc) ++countMonster;
  if (kind == EntityKind::Player) ++countPlayer;
  if (kind == EntityKind::Monster && entity->isDoorMonster) haveWall = true;
  RefreshHasEntity();
}

void WorldTile::RemoveEntity(Entity* entity) {
  auto it = std::find(entities.begin(), entities.end(), entity);
  if (!entity || it == entities.end()) return;
  entities.erase(it);
  const EntityKind kind = entity->kind();
  if (entity->isHarvest) haveHarvest = false;
  if ((kind == EntityKind::Monster && !entity->isHarvest) || kind == EntityKind::Npc) --countMonster;
  if (kind == EntityKind::Player) {
    CheckGoldDropInRange(*entity);
    --countPlayer;
  }
  if (kind == EntityKind::Monster && entity->isDoorMonster) haveWall = false;
  RefreshHasEntity();
}

void WorldTile::RefreshHasEntity() { hasEntity = std::any_of(entities.begin(), entities.end(), NotHarvest); }

void WorldTile::CheckGoldDropInRange(Entity& player) {
  const WorldTile* tile = player.currentWorldTile;
  OnlineGoldDrops* drops = player.scene().Find<OnlineGoldDrops>();
  if (!tile || !drops) return;
  // A pick-up may take the drop out of the list: walk a copy.
  const std::vector<GoldDrop> snapshot = drops->onlineGoldDrop;
  for (const GoldDrop& drop : snapshot) {
    if (drop.playerAttribution != 0 && drop.playerAttribution != player.netId()) continue;
    const Vec2 d = tile->worldPosition - drop.position;
    if (d.x * d.x + d.y * d.y >= kSamePointSquared) continue;
    if (player.health() < 1 || player.destroyed() || !drops->itemPickup) continue;
    drops->itemPickup(player, drop.identity);
  }
}

}  // namespace ambrel
