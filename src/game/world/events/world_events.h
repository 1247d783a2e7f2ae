// The scene's plain components for events and tile interactions: doors with keys or timers, the
// battle royal's bonuses and its event, the ball, a leaderboard's name plate and marker flags, and
// the data holders the server's event logic reads (managers, spawners, teleporters). Most hold only
// the values set in content; the few that act on a client say so. None is replicated and none sends.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/document.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "game/model/enums.h"
#include "game/model/navigation/nav_mesh_agent_2d.h"

namespace ambrel {

class Entity;
class Monster;
class NetworkManagerMMO;
class Rift;
class ScriptableItem;
class ScriptableSkill;
class WorldTile;

/// The base of what stands on a cell and acts when a player uses it (listed in its tile's eventTiles).
class EventTile : public Component {};
BOOST_DESCRIBE_STRUCT(EventTile, (Component), ())

/// A door that moves the player elsewhere once the server's conditions hold.
class DoorKey : public EventTile {
 public:
  const ScriptableItem* item = nullptr;
  Ref<GameObject> transformTP;
  int32_t lvlMin = 0;
  bool consumeKey = false;
  bool inCombatOk = false;
  bool onlyCastleOwner = false;
  bool switchBackServer = false;
  Ref<NetworkManagerMMO> manager;
  /// Network time until which the door stays open to all; -1 none.
  double timerRestriction = -1;
  /// Network time until which the door is shut; -1 none.
  double timerLock = -1;
  bool onlyVIP = false;
  std::string cantTPifMonsterLife;
  std::string cantTPifAura;
  std::string switchServer;
  std::string SwitchServerOld;
  bool dontLoadNeighboors = false;

  void SetTimerRestrictionOff(int32_t seconds);
  void SetTimerLock(int32_t seconds);
};
BOOST_DESCRIBE_STRUCT(DoorKey, (EventTile),
                      (item, transformTP, lvlMin, consumeKey, inCombatOk, onlyCastleOwner, switchBackServer,
                       manager, onlyVIP, cantTPifMonsterLife, cantTPifAura, switchServer, SwitchServerOld,
                       dontLoadNeighboors))

/// A door to a fixed point.
class DoorTimer : public EventTile {
 public:
  const ScriptableItem* item = nullptr;
  Vec2 position{0, 0};
  int32_t lvlMin = 0;
  bool consumeKey = false;
};
BOOST_DESCRIBE_STRUCT(DoorTimer, (EventTile), (item, position, lvlMin, consumeKey))

enum class battleRoyalBonus : uint8_t { Shield = 0, Attack = 1, Speed = 2 };
BOOST_DESCRIBE_ENUM(battleRoyalBonus, Shield, Attack, Speed)

/// A bonus lying on a cell of the battle royal.
class BattleRoyalBonus : public EventTile {
 public:
  battleRoyalBonus type = battleRoyalBonus::Shield;
  bool alreadyTake = false;
};
BOOST_DESCRIBE_STRUCT(BattleRoyalBonus, (EventTile), (type, alreadyTake))

enum class battleRoyalState : uint8_t { Close = 0, Call = 1, InProgress = 2, Finish = 3 };
BOOST_DESCRIBE_ENUM(battleRoyalState, Close, Call, InProgress, Finish)

/// The battle royal: its entry, the shrinking safe circle and the start points. The scene's one.
class BattleRoyalEvent : public Component {
 public:
  battleRoyalState state = battleRoyalState::Close;
  Ref<DoorKey> entry;
  Ref<Monster> doorEntry;
  /// The safe circle's radius in world units (the server's bound).
  float circleBound = 0;
  /// The safe circle's display; the player's battle-royal calls move and size it.
  Ref<GameObject> visualSafeArea;
  Ref<GameObject> listStartPoint;
  std::vector<Ref<GameObject>> bonusList;

  void Start() override;
};
BOOST_DESCRIBE_STRUCT(BattleRoyalEvent, (Component),
                      (state, entry, doorEntry, circleBound, visualSafeArea, listStartPoint, bonusList))

/// The ball: steered by its navigation agent, and animated as moving while the agent is on its way.
class Football : public Component {
 public:
  /// The agent on the ball's object unless content names another; none, the ball never moves.
  Ref<NavMeshAgent2D> agent;
  Ref<Animator> animator;
  bool inWay = true;

  /// Whether the agent's path is pending, it has way left beyond its stopping distance, or it has speed.
  bool IsMoving() const;
  void Start() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(Football, (Component), (agent, animator, inWay))

/// A name plate of a leaderboard's row: the first name of row `index` of the local player's boards.
class ShowTop : public Component {
 public:
  int32_t index = 0;
  Ref<TextRenderer> nameTop;

  static constexpr double kRefreshSeconds = 30;

  void Start() override;

 private:
  Routine Refresh();
};
BOOST_DESCRIBE_STRUCT(ShowTop, (Component), (index, nameTop))

/// Marker flags on scene objects that the server's rules look for.
class SpecialItem : public Component {
 public:
  bool dance = false;
  bool elite = false;
  /// A monster within kQuickRespawnReach of one comes back three times sooner, once per marker.
  bool quickRespawn = false;
  bool speedBonus = false;

  void OnEnable() override;
  void OnDisable() override;
};
BOOST_DESCRIBE_STRUCT(SpecialItem, (Component), (dance, elite, quickRespawn, speedBonus))

/// The scene's markers, in enabling order.
struct SpecialItems {
  std::vector<SpecialItem*> all;
  /// How many quick-respawn markers stand within `range` of `point`.
  int QuickRespawnCarriers(Vec2 point, float range) const;
};

// --- The server's data holders: fields only, read by the server's event logic.

class AreaTrigger : public Component {
 public:
  float damagePct = 0.1f;
  float timerDamage = 1;
  float lifeTime = 15;
  WorldTile* currentWorldTile = nullptr;
};
BOOST_DESCRIBE_STRUCT(AreaTrigger, (Component), (damagePct, timerDamage, lifeTime))

/// The scene's trigger areas.
struct AreaTriggers {
  std::vector<Ref<AreaTrigger>> allAreaTrigger;
};

class ArenaCompeticionManager : public Component {
 public:
  Ref<GameObject> position1, position2;
  std::vector<Ref<GameObject>> positionWall1, positionWall2;
  Ref<GameObject> positionOut;
  Ref<GameObject> wall;
};
BOOST_DESCRIBE_STRUCT(ArenaCompeticionManager, (Component),
                      (position1, position2, positionWall1, positionWall2, positionOut, wall))

class ChestManager : public Component {
 public:
  const ContentTemplate* prefabChest = nullptr;
};
BOOST_DESCRIBE_STRUCT(ChestManager, (Component), (prefabChest))

class ChestPVE : public Component {};
BOOST_DESCRIBE_STRUCT(ChestPVE, (Component), ())
class GameManager : public Component {};
BOOST_DESCRIBE_STRUCT(GameManager, (Component), ())
class GameDistribution : public Component {};
BOOST_DESCRIBE_STRUCT(GameDistribution, (Component), ())
class ItemManager : public Component {};
BOOST_DESCRIBE_STRUCT(ItemManager, (Component), ())

class ChestPvpEvent : public Component {
 public:
  const ContentTemplate* prefabChest = nullptr;
  Ref<GameObject> currentChest;
  Ref<GameObject> flagPosition;
  bool startedEvent = false;
};
BOOST_DESCRIBE_STRUCT(ChestPvpEvent, (Component), (prefabChest, currentChest, flagPosition, startedEvent))

class ChestRandomEvent : public Component {
 public:
  const ContentTemplate* prefabChest = nullptr;
  Ref<GameObject> currentChest;
  bool startedEvent = false;
};
BOOST_DESCRIBE_STRUCT(ChestRandomEvent, (Component), (prefabChest, currentChest, startedEvent))

class CityAttack : public Component {
 public:
  std::vector<const ContentTemplate*> monsterAttack;
  std::vector<Ref<GameObject>> positions, positions2;
  int32_t timer = 0;
  double timerSpawn = 0;
  bool inProgress = false;
  bool init = false;
  int32_t health = 0;
};
BOOST_DESCRIBE_STRUCT(CityAttack, (Component),
                      (monsterAttack, positions, positions2, timer, timerSpawn, inProgress, init, health))

class Dungeon : public Component {
 public:
  const ContentTemplate* prefab = nullptr;
};
BOOST_DESCRIBE_STRUCT(Dungeon, (Component), (prefab))

/// One room of a dungeon event.
struct DungeonRoom {
  int32_t id = 0;
  Ref<Monster> door;
  Ref<GameObject> turretPoint;
  Ref<GameObject> spawnPoints;
  std::vector<Ref<GameObject>> monsters;
};
BOOST_DESCRIBE_STRUCT(DungeonRoom, (), (id, door, turretPoint, spawnPoints, monsters))

class DungeonEvent : public Component {
 public:
  std::vector<DungeonRoom> rooms;
  Ref<DoorKey> entry;
  Ref<Monster> doorEntry;
  Ref<GameObject> turret;
  Ref<Monster> boss;
  Ref<GameObject> bossSpawn;
};
BOOST_DESCRIBE_STRUCT(DungeonEvent, (Component), (rooms, entry, doorEntry, turret, boss, bossSpawn))

class FlagEvent : public Component {
 public:
  const ContentTemplate* prefabFlag = nullptr;
  Ref<GameObject> currentFlag;
  Ref<GameObject> flagPosition;
  bool startedEvent = false;
};
BOOST_DESCRIBE_STRUCT(FlagEvent, (Component), (prefabFlag, currentFlag, flagPosition, startedEvent))

class MobTicketEvent : public Component {
 public:
  const ContentTemplate* prefabMob = nullptr;
  Ref<GameObject> currentMob;
  std::vector<Ref<GameObject>> possibleSpawn;
  bool startedEvent = false;
};
BOOST_DESCRIBE_STRUCT(MobTicketEvent, (Component), (prefabMob, currentMob, possibleSpawn, startedEvent))

class SnailRaceEvent : public Component {
 public:
  const ContentTemplate* prefabSnail1 = nullptr;
  const ContentTemplate* prefabSnail2 = nullptr;
  const ContentTemplate* prefabSnail3 = nullptr;
  Ref<GameObject> spawn1, spawn2, spawn3;
  Ref<GameObject> currentSnail1, currentSnail2, currentSnail3;
  Ref<GameObject> finishPoint1, finishPoint2, finishPoint3;
  bool startedEvent = false;
  bool finish = false;
};
BOOST_DESCRIBE_STRUCT(SnailRaceEvent, (Component),
                      (prefabSnail1, prefabSnail2, prefabSnail3, spawn1, spawn2, spawn3, finishPoint1,
                       finishPoint2, finishPoint3, startedEvent, finish))

class EventManager : public Component {
 public:
  Ref<FlagEvent> flagEvent;
  Ref<ChestPvpEvent> chestEvent;
  Ref<ChestRandomEvent> chestRandomEvent;
  Ref<MobTicketEvent> mobTicketEvent;
  Ref<SnailRaceEvent> snailRaceEvent;
};
BOOST_DESCRIBE_STRUCT(EventManager, (Component),
                      (flagEvent, chestEvent, chestRandomEvent, mobTicketEvent, snailRaceEvent))

/// One kind of harvest node and where it may grow.
struct HarvestObj {
  float density = 0;
  const ContentTemplate* harvestObject = nullptr;
  HarvestType type{};
  std::vector<Ref<GameObject>> spawnPoints;
};
BOOST_DESCRIBE_STRUCT(HarvestObj, (), (density, harvestObject, type, spawnPoints))

class HarvestManager : public Component {
 public:
  std::vector<HarvestObj> harvestObjects;
  std::map<std::string, std::vector<Ref<Monster>>> chestHarvest;
};
BOOST_DESCRIBE_STRUCT(HarvestManager, (Component), (harvestObjects))

class RandomChestManager : public Component {
 public:
  std::vector<Ref<GameObject>> pointsSpawn;
  float timer = 0;
  const ContentTemplate* chestPrefab = nullptr;
  const ContentTemplate* chestPrefabRand = nullptr;
};
BOOST_DESCRIBE_STRUCT(RandomChestManager, (Component), (pointsSpawn, timer, chestPrefab, chestPrefabRand))

class RandomMonsterManager : public Component {
 public:
  int32_t nbSpawn = 0;
  std::vector<Ref<GameObject>> pointsSpawn;
  float timer = 0;
  const ContentTemplate* monsterPrefb = nullptr;
};
BOOST_DESCRIBE_STRUCT(RandomMonsterManager, (Component), (nbSpawn, pointsSpawn, timer, monsterPrefb))

class RandomMultipleChestManager : public Component {
 public:
  float timer = 0;
  const ContentTemplate* chestPrefab = nullptr;
  int32_t maxChest = 0;
};
BOOST_DESCRIBE_STRUCT(RandomMultipleChestManager, (Component), (timer, chestPrefab, maxChest))

class Respawner : public Component {
 public:
  int32_t levelMin = 0, levelMax = 0;
  bool inGuildPvp = false;
};
BOOST_DESCRIBE_STRUCT(Respawner, (Component), (levelMin, levelMax, inGuildPvp))

class RiftManager : public Component {
 public:
  const ContentTemplate* prefabRift = nullptr;
  std::vector<Ref<GameObject>> positionSpawns;
  const ContentTemplate* golemPrefab = nullptr;
  const ContentTemplate* bossPrefab = nullptr;
  std::vector<Ref<GameObject>> golemMob;
  Ref<GameObject> bossMob;
  Ref<GameObject> positionGolem, positionBoss;
  Ref<Rift> currentRift;
};
BOOST_DESCRIBE_STRUCT(RiftManager, (Component),
                      (prefabRift, positionSpawns, golemPrefab, bossPrefab, positionGolem, positionBoss))

class SpawnBattleRoyalBonus : public Component {
 public:
  std::vector<Ref<GameObject>> bonusList;
  Ref<Monster> monster;
};
BOOST_DESCRIBE_STRUCT(SpawnBattleRoyalBonus, (Component), (bonusList, monster))

class SpawnerNetworkGob : public Component {
 public:
  float timer = 0;
  const ContentTemplate* gob = nullptr;
  Ref<Entity> entity;
  bool onlyWhenMoving = false;
};
BOOST_DESCRIBE_STRUCT(SpawnerNetworkGob, (Component), (timer, gob, entity, onlyWhenMoving))

class Teleporter : public Component {
 public:
  Ref<GameObject> teleportPoint;
  const ScriptableSkill* buffNeeded = nullptr;
  int32_t levelMin = 0;
  Ref<Entity> isEntityInNotCombat;
  const ScriptableItem* needkey = nullptr;
  int32_t minimumHonor = 0;
  std::string errorString;
};
BOOST_DESCRIBE_STRUCT(Teleporter, (Component),
                      (teleportPoint, buffNeeded, levelMin, isEntityInNotCombat, needkey, minimumHonor,
                       errorString))

class TemporaryNetworkGob : public Component {
 public:
  float timer = 0;
};
BOOST_DESCRIBE_STRUCT(TemporaryNetworkGob, (Component), (timer))

struct GameRegistry;
/// Registers the event components and the holders.
void RegisterWorldEvents(GameRegistry& registry);

}  // namespace ambrel
