#include "sandbox/creature_rules.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/map/tmx.h"
#include "engine/scene/scene.h"
#include "game/model/catalogues.h"
#include "game/model/entity/chest.h"
#include "game/model/entity/creature_templates.h"
#include "game/model/entity/item_drop.h"
#include "game/model/entity/monster.h"
#include "game/model/navigation/nav_mesh_agent_2d.h"
#include "game/model/world/grid_manager.h"
#include "game/model/world_map.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"
#include "game/player/player_experience.h"
#include "replication/net/network_identity.h"
#include "replication/net/network_server.h"
#include "replication/net/spawn_templates.h"
#include "sandbox/battle_royal_standin.h"
#include "sandbox/grid_walker.h"
#include "sandbox/kill_experience.h"
#include "sandbox/regeneration.h"
#include "sandbox/sandbox_grid.h"

namespace ambrel {
namespace {

/// Seconds between two new paths of a chaser: a walk is searched again only this often.
constexpr double kRepathSeconds = 0.5;
/// How far, in world units, a player may pick a target.
constexpr float kTargetReach = 15;
/// A player hits for this, plus this much per level.
constexpr int32_t kPlayerBaseDamage = 8;
constexpr int32_t kPlayerDamagePerLevel = 2;
/// How far from the mark, in cells, a wandering monster picks its next cell.
constexpr int kWanderCells = 3;
/// The nearest walkable cell to a mark is searched this many cells out at most.
constexpr int kPlaceSearch = 8;
/// A chasing agent stops this share of the reach from its target, so that it ends within it.
constexpr float kChaseStopShare = 0.6f;

double Now(const Scene& scene) { return scene.Find<NetworkServer>()->localTime(); }

Entity* Resolve(Scene& scene, ObjectRef ref) {
  NetworkIdentity* object = scene.Get<NetworkServer>().Resolve(ref);
  return object ? object->GetComponent<Entity>() : nullptr;
}

std::optional<Cell> WalkableNear(const WorldMap& world, Cell from) {
  for (int r = 0; r <= kPlaceSearch; ++r)
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (std::max(std::abs(dx), std::abs(dy)) == r && world.Walkable(from + Cell(dx, dy)))
          return from + Cell(dx, dy);
  return std::nullopt;
}

/// Whether another living monster stands on `cell` or walks to it.
bool TakenByAnother(Scene& scene, const Entity& self, Cell cell) {
  for (const Monster* other : scene.Get<Monsters>().onlineMonsters) {
    if (other == &self || other->health() <= 0) continue;
    if (TileMap::WorldToCell(other->position2()) == cell) return true;
    const auto* agent = other->GetComponent<NavMeshAgent2D>();
    if (agent && agent->hasPath() && TileMap::WorldToCell(agent->destination()) == cell) return true;
  }
  return false;
}

/// The walkable cell beside `goal`'s, nearest to `self`, that no other monster holds or heads for; none
/// when every one is taken.
std::optional<Cell> FreeCellBeside(Entity& self, const Entity& goal) {
  Scene& scene = self.scene();
  const WorldMap& world = scene.Get<WorldMap>();
  const Cell centre = TileMap::WorldToCell(goal.position2());
  std::optional<Cell> best;
  float bestDistance = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const Cell cell = centre + Cell(dx, dy);
      if ((dx == 0 && dy == 0) || !world.Walkable(cell) || TakenByAnother(scene, self, cell)) continue;
      const float distance = glm::distance(TileMap::CellCenter(cell), self.position2());
      if (!best || distance < bestDistance) best = cell, bestDistance = distance;
    }
  }
  return best;
}

/// Sends the agent to a free cell beside `goal`, so that chasers gather round their target instead of
/// piling onto it; with every cell beside it taken, toward the target itself, to stop a little inside
/// the reach. Not again until a while after the last time.
void Chase(NavMeshAgent2D& agent, Monster& self, const Entity& goal, double now, double& nextPath) {
  if (now < nextPath) return;
  nextPath = now + kRepathSeconds;
  if (const std::optional<Cell> beside = FreeCellBeside(self, goal)) {
    agent.SetStoppingDistance(0);
    agent.SetDestination(TileMap::CellCenter(*beside));
    return;
  }
  agent.SetStoppingDistance(MonsterBrain::kMeleeReach * kChaseStopShare);
  agent.SetDestination(goal.position2());
}

/// Walks the walker to a free cell beside `goal`'s (to `goal`'s own when every one is taken), unless it
/// walked there lately.
void Chase(GridWalker& walker, Entity& self, const Entity& goal, double now, double& nextPath) {
  if (now < nextPath) return;
  nextPath = now + kRepathSeconds;
  const WorldMap& world = walker.scene().Get<WorldMap>();
  walker.WalkTo(FreeCellBeside(self, goal).value_or(TileMap::WorldToCell(goal.position2())), world);
}

bool InReach(const Entity& a, const Entity& b) {
  return glm::distance(a.position2(), b.position2()) <= MonsterBrain::kMeleeReach;
}

/// Turns a named loot table of the content into the monster's rows.
void TakeLootTable(Monster& monster) {
  if (monster.dropChances.empty() && !monster.lootTable.empty())
    monster.dropChances = LootTableRows(monster.lootTable);
}

void SetTarget(Player& player, ObjectRef ref) {
  Entity* target = Resolve(player.scene(), ref);
  if (ref && !target) {
    spdlog::warn("CmdSetTarget from {} ignored: {} is no entity", player.gameObject().name(), ref.netId);
    return;
  }
  if (target && glm::distance(target->position2(), player.position2()) > kTargetReach) {
    spdlog::warn("CmdSetTarget from {} ignored: the target is out of reach", player.gameObject().name());
    return;
  }
  player.SetTarget(target);
  if (!player.GetComponent<PlayerFighter>()) player.gameObject().AddComponent<PlayerFighter>();
}

void ChestOpenBody(Player& player, ObjectRef ref) { ChestOpen(player, Resolve(player.scene(), ref)); }

void ItemPickupBody(Player& player, ObjectRef ref) {
  NetworkIdentity* object = player.scene().Get<NetworkServer>().Resolve(ref);
  ItemPickup(player, object ? object->GetComponent<ItemDrop>() : nullptr);
}

}  // namespace

namespace {
/// A player's server hooks hear the damage it deals.
void TellDamageDealt(Entity& attacker, Entity& victim, int32_t damage) {
  if (attacker.kind() != EntityKind::Player) return;
  auto& player = static_cast<Player&>(attacker);
  if (victim.kind() == EntityKind::Monster)
    OnDamageDealtToMonster(player, static_cast<Monster&>(victim), damage);
  if (victim.kind() == EntityKind::Player) OnDamageDealtToPlayer(player, static_cast<Player&>(victim));
}
}  // namespace

int32_t HitDamage(const Entity& attacker, const Entity& victim) {
  if (attacker.kind() == EntityKind::Player)
    return kPlayerBaseDamage + kPlayerDamagePerLevel * attacker.level;
  return std::max(1, attacker.attack() - victim.armor() / 2);
}

void Hit(Entity& attacker, Entity& victim) {
  const double now = Now(attacker.scene());
  const int32_t damage = HitDamage(attacker, victim);
  const bool wasAlive = victim.health() > 0;
  victim.SetHealth(victim.health() - damage);
  attacker.lastCombatTime = now;
  victim.lastCombatTime = now;
  victim.Send(RpcOnDamageReceived, damage, DamageType::Normal);
  TellDamageDealt(attacker, victim, damage);
  if (victim.kind() == EntityKind::Monster) {
    if (victim.health() <= 0) victim.killerNetID = attacker.netId();
    victim.OnAggro(&attacker);
  }
  // A fallen player dies through its state machine (PlayerStates), which also brings it back; the
  // blow that fells it is told here, a monster's death where it dies.
  if (victim.kind() == EntityKind::Player && wasAlive && victim.health() <= 0) AnnounceKill(attacker, victim);
}

// --- Monsters.

void MonsterBrain::Start() {
  if (Monster* monster = GetComponent<Monster>()) {
    monster->startTile = TileMap::WorldToCell(monster->position2());
    TakeLootTable(*monster);
    monster->SetHealth(monster->healthMax());
  }
  standing_ = TileMap::WorldToCell(Vec2(transform().position()));
}

void MonsterBrain::KeepTile(Monster& monster) {
  const Cell now = TileMap::WorldToCell(monster.position2());
  if (now == standing_ || GetComponent<GridWalker>()) return;
  standing_ = now;
  const GridManager* grid = GridManager::singleton(scene());
  StandOn(monster, grid ? grid->TileAt(now) : nullptr);
}

void MonsterBrain::Update() {
  Monster* monster = GetComponent<Monster>();
  if (!monster || !monster->isServer()) return;
  const double now = Now(scene());
  if (monster->stateInt == StateType::DEAD) {
    if (monster->EventRespawnTimeElapsed() && monster->respawn) {
      Respawn(*monster);
    } else if (monster->EventDeathTimeElapsed() && !monster->IsHidden()) {
      if (monster->respawn) {
        monster->Hide();
      } else {
        scene().Get<NetworkServer>().Destroy(gameObject());
      }
    }
    return;
  }
  if (monster->EventDied()) {
    Die(*monster);
    return;
  }
  if (monster->isHarvestNode()) return;
  auto* agent = GetComponent<NavMeshAgent2D>();
  if (agent) agent->SetSpeed(monster->MoveSpeed());
  Fight(*monster);
  if (!monster->target()) Wander(*monster);
  KeepTile(*monster);
  const auto* walker = GetComponent<GridWalker>();
  const bool walking = agent ? agent->hasPath() || agent->pathPending() : walker && walker->walking();
  monster->SetState(std::string(monster->IsMoving() || walking ? Entity::kMoving : Entity::kIdle));
  (void)now;
}

void MonsterBrain::Fight(Monster& monster) {
  const double now = Now(scene());
  Entity* target = monster.target();
  const Vec2 home = TileMap::CellCenter(monster.startTile);
  if (target && (!monster.CanAttack(target) || glm::distance(target->position2(), home) > kLeashDistance)) {
    monster.SetTarget(nullptr);
    target = nullptr;
  }
  if (!target) {
    // Whoever comes within the monster's notice is taken, as its aggro area would.
    for (Entity* e : scene().Get<Entities>().onlineEntity) {
      if (e->kind() != EntityKind::Player) continue;
      const Cell a = TileMap::WorldToCell(e->position2()), b = TileMap::WorldToCell(monster.position2());
      if (std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)) <= monster.aggroDistance) monster.OnAggro(e);
    }
    target = monster.target();
    if (!target) return;
  }
  if (!InReach(monster, *target)) {
    if (auto* agent = GetComponent<NavMeshAgent2D>()) {
      Chase(*agent, monster, *target, now, nextPath_);
    } else if (auto* walker = GetComponent<GridWalker>()) {
      Chase(*walker, monster, *target, now, nextPath_);
    }
    return;
  }
  if (auto* agent = GetComponent<NavMeshAgent2D>()) agent->ResetPath();
  if (now < nextAttack_) return;
  nextAttack_ = now + kAttackSeconds;
  Hit(monster, *target);
}

void MonsterBrain::Wander(Monster& monster) {
  auto* agent = GetComponent<NavMeshAgent2D>();
  auto* walker = GetComponent<GridWalker>();
  const bool busy = agent ? agent->hasPath() || agent->pathPending() : !walker || walker->walking();
  if (busy || !monster.EventMoveRandomly(scene().time().deltaTime)) return;
  Random& random = scene().Get<Random>();
  const Cell goal = monster.startTile + Cell(random.Range(-kWanderCells, kWanderCells + 1),
                                             random.Range(-kWanderCells, kWanderCells + 1));
  const WorldMap& world = scene().Get<WorldMap>();
  if (!world.Walkable(goal)) return;
  if (agent) {
    agent->SetStoppingDistance(0);
    agent->SetDestination(TileMap::CellCenter(goal));
  } else {
    walker->WalkTo(goal, world);
  }
}

void MonsterBrain::Die(Monster& monster) {
  monster.Entity::OnDeath();
  // Fighting gives character experience; what a harvest gives is not the sandbox's.
  Entity* killer = Resolve(scene(), ObjectRef{monster.killerNetID});
  if (killer && !monster.isHarvestNode()) AnnounceKill(*killer, monster);
  if (killer && killer->kind() == EntityKind::Player && !monster.isHarvestNode()) {
    auto& player = static_cast<Player&>(*killer);
    GainExperience(player, KillExperience(player, monster));
  }
  monster.CastSkillDeath();
  Random& random = scene().Get<Random>();
  monster.SetGold(random.Range(monster.goldMin, monster.goldMax));
  for (const ItemDropChance& row : monster.dropChances) {
    if (!row.item || row.probability < random.Value()) continue;
    const Item item = Item::From(*row.item);
    if (!monster.InventoryAdd(item, 1)) monster.inventory.Add(ItemSlot{item, 1});
  }
  SpreadDrops(monster, monster.killerNetID);
  // What lay on the ground is no longer carried: a second death drops nothing twice.
  monster.SetGold(0);
  for (size_t i = 0; i < monster.inventory.size(); ++i)
    if (monster.inventory[i].amount > 0) monster.inventory.Set(i, ItemSlot{});
  const double now = Now(scene());
  monster.deathTimeEnd = now + monster.deathTime;
  monster.respawnTimeEnd = monster.deathTimeEnd + monster.respawnTimeRandom();
  monster.SetState(std::string(Entity::kDead));
  if (auto* walker = GetComponent<GridWalker>()) walker->Place(walker->cell());
  ResetMovement(GetComponent<NavMeshAgent2D>());
}

void MonsterBrain::Respawn(Monster& monster) {
  if (auto* walker = GetComponent<GridWalker>()) walker->Place(monster.startTile);
  if (auto* agent = GetComponent<NavMeshAgent2D>()) {
    ResetMovement(agent);
    if (!agent->Warp(TileMap::CellCenter(monster.startTile)))
      spdlog::warn("{} could not go back to its start: no navigation mesh there",
                   monster.gameObject().name());
  }
  monster.Show();
  monster.Revive(1);
  monster.killerNetID = 0;
  monster.SetState(std::string(Entity::kIdle));
  monster.lastRespawnTime = Now(scene());
}

// --- Chests and players.

void ChestDriver::Update() {
  auto* chest = GetComponent<Chest>();
  if (chest && chest->isServer()) chest->SetState(chest->UpdateServer());
}

void PlayerFighter::Update() {
  auto* player = GetComponent<Player>();
  if (!player || !player->isServer() || player->health() <= 0) return;
  Entity* target = player->target();
  if (!target) return;
  const double now = Now(scene());
  // A chest the player picked is walked to and opened, by the same checks as the open command.
  if (target->kind() == EntityKind::Chest) {
    if (!InReach(*player, *target)) {
      if (auto* walker = GetComponent<GridWalker>()) Chase(*walker, *player, *target, now, nextPath_);
      return;
    }
    ChestOpen(*player, target);
    player->SetTarget(nullptr);
    return;
  }
  if (target->kind() != EntityKind::Monster || !player->CanAttack(target)) return;
  if (!InReach(*player, *target)) {
    if (auto* walker = GetComponent<GridWalker>()) Chase(*walker, *player, *target, now, nextPath_);
    return;
  }
  if (now < nextAttack_) return;
  nextAttack_ = now + MonsterBrain::kAttackSeconds;
  Hit(*player, *target);
}

// --- Placing and calls.

void SpawnCreatures(Scene& scene) {
  const WorldMap& world = scene.Get<WorldMap>();
  const Cell field = world.ObjectCell("SlimeSpawn").value_or(world.size() / 2);
  const Cell village = world.ObjectCell(kPlayerSpawn).value_or(world.size() / 2);
  const Cell wolves = world.ObjectCell("WolfSpawn").value_or(field);
  const Cell crypt = world.ObjectCell("SkeletonSpawn").value_or(field);
  const Cell lair = world.ObjectCell("BossSpawn").value_or(crypt);
  struct Place {
    uint32_t id;
    Cell anchor;
    Cell offset;
  };
  const Place places[] = {
      {kSlimeTemplate, field, {0, 0}},          {kSlimeTemplate, field, {3, 2}},
      {kSlimeTemplate, field, {-2, 3}},         {kWolfTemplate, field, {5, -2}},
      {kWolfTemplate, field, {6, 3}},           {kSkeletonTemplate, field, {-4, -3}},
      {kSlimeKingTemplate, field, {2, -5}},     {kOreTemplate, field, {-5, 2}},
      {kTreeTemplate, field, {7, 0}},           {kChestTemplate, field, {1, 4}},
      {kBogSlimeTemplate, field, {-3, -1}},     {kFrostWolfTemplate, wolves, {0, 0}},
      {kDireWolfTemplate, wolves, {3, 2}},      {kCaveSlimeTemplate, crypt, {-3, 1}},
      {kEmberSkeletonTemplate, crypt, {3, -1}}, {kSkeletonTemplate, crypt, {0, 2}},
      {kCryptLordTemplate, lair, {0, 0}},       {kMerchantTemplate, village, {16, 2}},
      {kElderTemplate, village, {16, -2}},      {kGuardTemplate, village, {18, 6}},
      {kSmithTemplate, village, {20, 2}},       {kHealerTemplate, village, {20, -2}},
  };
  NetworkServer& server = scene.Get<NetworkServer>();
  for (const Place& p : places) {
    const SpawnTemplates::Factory* factory = scene.Get<SpawnTemplates>().Find(p.id);
    const std::optional<Cell> cell = WalkableNear(world, p.anchor + p.offset);
    if (!factory || !cell) {
      spdlog::warn("creature template {} has no template or no room", p.id);
      continue;
    }
    GameObject& object = (*factory)(scene);
    const Vec2 centre = TileMap::CellCenter(*cell);
    object.transform().SetPosition({centre.x, centre.y, 0});
    if (object.GetComponent<Monster>()) {
      // A monster with a navigation agent walks with it; the others stand on the grid.
      if (!object.GetComponent<NavMeshAgent2D>()) object.AddComponent<GridWalker>().Place(*cell);
      object.AddComponent<MonsterBrain>();
      object.AddComponent<Regeneration>();
    }
    if (object.GetComponent<Chest>()) object.AddComponent<ChestDriver>();
    server.Spawn(object, p.id);
  }
}

void RegisterCreatureCalls(CallRegistry& calls) {
  calls.Handle(CmdSetTarget, &SetTarget);
  calls.Handle(CmdChestOpen, &ChestOpenBody);
  calls.Handle(CmdItemPickup, &ItemPickupBody);
}

}  // namespace ambrel
