/*
 * Holds the small behaviours behind world events: door timers, the battle royal's start, the
 * football's animation, a leaderboard label and the markers that count towards quick respawns.
 * They meet through objects of the scene, not through each other: the event puts itself into
 * WorldEvents, and markers list themselves in SpecialItems, which Monsters queries through a
 * callback. RegisterWorldEvents makes these and the other world components known to the content
 * registry.
 */
#include "game/world/events/world_events.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "game/common/registration.h"
#include "game/model/entity/monster.h"
#include "game/model/item_definitions.h"
#include "game/model/skill_definition.h"
#include "game/net/session/network_manager_mmo.h"
#include "game/player/player.h"
#include "game/world/objects/world_objects.h"

namespace ambrel {
namespace {

// Compared with the squared speed, which spares a square root: it stands for a speed of 0.00001.
constexpr float kSameVelocitySquared = 1e-10f;

}  // namespace

// Stores the moment the timer ends, not a duration: 30 seconds set at 1000 gives 1030. A second
// call replaces the first and does not add to it.
void DoorKey::SetTimerRestrictionOff(int32_t seconds) { timerRestriction = WorldNow(scene()) + seconds; }

void DoorKey::SetTimerLock(int32_t seconds) { timerLock = WorldNow(scene()) + seconds; }

void BattleRoyalEvent::Start() {
  WorldEvents& events = scene().Get<WorldEvents>();
  // The scene keeps one battle royal, so the last to start takes the place of an earlier one.
  events.battleRoyal = this;
  events.battleRoyalTimerStart = -1;
}

bool Football::IsMoving() const {
  if (!agent) return false;
  const Vec2 v = agent->velocity();
  // Any one sign is enough. A pending path counts because the remaining distance does not describe
  // the new route yet, and the speed catches a ball still rolling within its stopping distance.
  return agent->pathPending() || agent->remainingDistance() > agent->stoppingDistance() ||
         v.x * v.x + v.y * v.y >= kSameVelocitySquared;
}

void Football::Start() {
  if (!animator) animator = GetComponent<Animator>();
  if (!agent) agent = GetComponent<NavMeshAgent2D>();
}

void Football::Update() {
  const Players* players = scene().Find<Players>();
  // Without a local player the animator is left alone and "Moving" keeps its last value.
  if (!animator || !players || !players->localPlayer) return;
  animator->SetBool("Moving", IsMoving());
}

void ShowTop::Start() { StartRoutine(Refresh()); }

Routine ShowTop::Refresh() {
  for (;;) {
    // Looked up anew on each pass, because the local player may come or go during the pause; no
    // pointer is carried across the wait.
    const Players* players = scene().Find<Players>();
    if (const Player* local = players ? players->localPlayer.get() : nullptr; local && nameTop) {
      const SyncListBoard& boards = local->listTop();
      // The row and its names come from the server: a missing one shows nothing.
      const bool has = index >= 0 && static_cast<size_t>(index) < boards.size() &&
                       !boards[static_cast<size_t>(index)].name.empty();
      // The first name is the board's leader. A missing one writes an empty text, so an old leader
      // does not linger.
      nameTop->text = has ? boards[static_cast<size_t>(index)].name.front() : "";
    }
    co_await Seconds(kRefreshSeconds);
  }
}

void SpecialItem::OnEnable() {
  // The list holds plain pointers, so each entry must leave in OnDisable before its marker is
  // destroyed.
  scene().Get<SpecialItems>().all.push_back(this);
  // The respawn rule asks the world how many markers stand near a monster.
  Monsters& monsters = scene().Get<Monsters>();
  // The first marker enabled installs the callback and later ones find it set. It captures the
  // scene and not the marker, so it keeps working after that marker is disabled and then counts
  // whichever are still listed.
  if (!monsters.quickRespawnCarriers) {
    Scene* at = &scene();
    monsters.quickRespawnCarriers = [at](Vec2 point, float range) {
      return at->Get<SpecialItems>().QuickRespawnCarriers(point, range);
    };
  }
}

// Erases by pointer value, and does nothing if the marker is not listed.
void SpecialItem::OnDisable() { std::erase(scene().Get<SpecialItems>().all, this); }

int SpecialItems::QuickRespawnCarriers(Vec2 point, float range) const {
  int count = 0;
  for (const SpecialItem* item : all) {
    // Only markers with quickRespawn set count. The distance ignores depth and includes the edge:
    // with a range of 5, a marker exactly 5 away counts.
    if (item->quickRespawn && glm::distance(Vec2(item->transform().position()), point) <= range) ++count;
  }
  return count;
}

// The string is the key a component is registered under, independent of the C++ name, so renaming
// a class does not change it by itself.
void RegisterWorldEvents(GameRegistry& registry) {
  auto& content = registry.content;
  content.RegisterComponent<DoorKey>("DoorKey");
  content.RegisterComponent<DoorTimer>("DoorTimer");
  content.RegisterComponent<BattleRoyalBonus>("BattleRoyalBonus");
  content.RegisterComponent<BattleRoyalEvent>("BattleRoyalEvent");
  content.RegisterComponent<Football>("Football");
  content.RegisterComponent<ShowTop>("ShowTop");
  content.RegisterComponent<SpecialItem>("SpecialItem");
  content.RegisterComponent<AreaTrigger>("AreaTrigger");
  content.RegisterComponent<ArenaCompeticionManager>("ArenaCompeticionManager");
  content.RegisterComponent<ChestManager>("ChestManager");
  content.RegisterComponent<ChestPVE>("ChestPVE");
  content.RegisterComponent<GameManager>("GameManager");
  content.RegisterComponent<GameDistribution>("GameDistribution");
  content.RegisterComponent<ItemManager>("ItemManager");
  content.RegisterComponent<ChestPvpEvent>("ChestPvpEvent");
  content.RegisterComponent<ChestRandomEvent>("ChestRandomEvent");
  content.RegisterComponent<CityAttack>("CityAttack");
  content.RegisterComponent<Dungeon>("Dungeon");
  content.RegisterComponent<DungeonEvent>("DungeonEvent");
  content.RegisterComponent<EventManager>("EventManager");
  content.RegisterComponent<FlagEvent>("FlagEvent");
  content.RegisterComponent<HarvestManager>("HarvestManager");
  content.RegisterComponent<MobTicketEvent>("MobTicketEvent");
  content.RegisterComponent<RandomChestManager>("RandomChestManager");
  content.RegisterComponent<RandomMonsterManager>("RandomMonsterManager");
  content.RegisterComponent<RandomMultipleChestManager>("RandomMultipleChestManager");
  content.RegisterComponent<Respawner>("Respawner");
  content.RegisterComponent<RiftManager>("RiftManager");
  content.RegisterComponent<SnailRaceEvent>("SnailRaceEvent");
  content.RegisterComponent<SpawnBattleRoyalBonus>("SpawnBattleRoyalBonus");
  content.RegisterComponent<SpawnerNetworkGob>("SpawnerNetworkGob");
  content.RegisterComponent<Teleporter>("Teleporter");
  content.RegisterComponent<TemporaryNetworkGob>("TemporaryNetworkGob");
}

}  // namespace ambrel
