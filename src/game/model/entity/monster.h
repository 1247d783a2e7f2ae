// The enemies and harvest nodes of the world: `Monster` with its seven replicated variables after the
// entity's, its looks (elite size, hue shift, facing, death effect), the stat overrides other rules
// query, and the server rules that remain in the shared code (aggro, respawn timing, experience,
// skills). Its small companions: the aggro trigger area, a boss's timed spell and the boss spawned when
// a monster dies, and the boss data holders. Server rules run only where a server is active; the
// monster's behaviour on a server (walking, fighting, looting) belongs to whoever serves.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/map/grid_path.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "game/model/entity/entity.h"
#include "game/model/other_definitions.h"

namespace ambrel {

class ScriptableSkill;
class ScriptableItem;
class BossManager;

enum class MonsterClass : uint8_t { Peon = 0, Basic = 1, Tank = 2, Assasin = 3, Strong = 4, Boss = 5 };
BOOST_DESCRIBE_ENUM(MonsterClass, Peon, Basic, Tank, Assasin, Strong, Boss)

class Monster;

/// A boss's data on its monster: what a boss spawned on a death inherits, and what marks a boss.
class Boss : public Component {
 public:
  Ref<Monster> monster;
  /// What the boss calls to its side, how often (seconds) and how many at most; server data.
  Ref<Monster> babyMonster;
  float babyTimer = 5;
  int32_t maxBaby = 0;
  std::vector<Ref<Monster>> listBaby;
  int32_t mediumimerInSeconds = 0;
  int32_t mediumPlayerCount = 0;
  float lootPct = 0;
  float pctPlayerGive = 0.05f;
  std::string nameShow;
  Ref<BossManager> bossManager;
};
BOOST_DESCRIBE_STRUCT(Boss, (Component),
                      (babyTimer, maxBaby, mediumimerInSeconds, mediumPlayerCount, lootPct, pctPlayerGive,
                       nameShow))

class Monster : public Entity {
 public:
  // Replicated after the entity's twelve: bits 12 to 18, no change hooks.
  SyncVar<Element> element{this, Element::None};
  SyncVar<Skill> skill{this, Skill{}};
  /// Dungeon marker: 0 none, n shows the n-th marker.
  SyncVar<int32_t> dungeonMod{this, 0};
  SyncVar<int32_t> _healthMax{this, 0};
  SyncVar<uint8_t> eliteLvl{this, 0};
  SyncVar<bool> miniBoss{this, false};
  /// Hue shift of the sprite, in degrees.
  SyncVar<int32_t> hue{this, 0};

  // Set by the template or at run time; most are read only by the server.
  const ScriptableSkill* skillTemplate = nullptr;
  const ScriptableSkill* skillDistTemplate = nullptr;
  const ScriptableSkill* skillTemplateOnDeath = nullptr;
  bool alwaysAttack = false;
  Skill skillDist;
  Skill skillDeath;
  float spellAmoutModifier = 0;
  /// Server: takes no damage while set (a boss between its phases).
  bool invincible = false;
  /// Chance factor of a random move.
  float moveProbability = 0.1f;
  float moveDistance = 3;
  float followDistance = 5;
  Vec2 finishPoint{0, 0};
  int32_t goldMin = 0;
  int32_t goldMax = 0;
  int32_t lootLvl = 0;
  MonsterClass monsterClass = MonsterClass::Basic;
  uint8_t runOut = 0;
  /// Cells within which a player is noticed.
  uint8_t aggroDistance = 1;
  float speedValue = 1;
  std::vector<ItemDropChance> dropChances;
  /// A loot table of the content whose rows the server takes when `dropChances` is empty.
  std::string lootTable;
  bool managedOutisedMonster = false;
  bool speedStatic = false;
  /// Seconds a dead monster stays shown before it is hidden.
  float deathTime = 30;
  double deathTimeEnd = 0;
  bool respawn = true;
  float respawnTime = 10;
  float fixDamageReceived = -1;
  float fixDamageDeal = -1;
  bool sendNotifServer = false;
  double respawnTimeEnd = 0;
  bool isBoss = false;
  bool canSpawnWithPlayer = false;
  int32_t dungeonEventLevel = 0;
  Cell startTile{0, 0};
  int32_t lastSkill = -1;
  int32_t scalingLevelMin = 0;
  int32_t scalingLevelMax = 0;
  int32_t gems = 0;
  bool isChest = false;
  HarvestType harvest = HarvestType::None;
  bool cantElite = false;
  bool dontGiveXp = false;
  bool fixRespawn = false;
  std::string cursedOnDead;
  int32_t cursedLevel = 0;
  const ScriptableItem* itemOpenChest = nullptr;
  bool isDoor = false;
  int16_t isChestQuest = -1;
  bool isPVHolder = false;
  bool isTrainingMonster = false;
  bool cantLockTrain = false;
  int32_t levelDiffAggro = 20;
  bool skillNull = true;
  bool cacheServerFinishPoint = false;
  int32_t _attack = 1;
  int32_t _armor = 1;
  StateType lastCacheState = StateType::IDLE;
  /// Facing when walking right: half a turn about the vertical axis.
  Quat rotationRight;

  // What the template gives the replicated values before the first state arrives or goes out.
  int32_t startLevel = 1;
  int32_t startHealthMax = 100;
  int32_t startHue = 0;
  int32_t startEliteLvl = 0;
  bool startMiniBoss = false;
  Element startElement = Element::None;

  Monster();
  void Awake() override;

  // --- Kind.
  EntityKind kind() const override { return EntityKind::Monster; }
  HarvestType harvestType() const override { return harvest; }
  bool isHarvestNode() const { return harvest != HarvestType::None; }
  bool isScaling() const { return 0 < scalingLevelMin && scalingLevelMin < scalingLevelMax; }

  // --- Virtual operations.
  void OnStartServer() override {}
  void OnStartClient() override;
  int32_t GetLevelScale(int32_t levelCheck) const override;
  int32_t healthMax() const override { return _healthMax; }
  int32_t actualClassStat() const override { return level; }
  int32_t attack() const override { return _attack; }
  Element getElementalDamage() const override { return element; }
  int32_t armor() const override { return _armor; }
  float GetarmorElemCoeff(Element e) const override { return e == element.get() ? 1.f : 0.f; }
  float crit() const override;
  void Start() override;
  std::string UpdateServer() override;
  void UpdateClient() override;
  void OnAggro(Entity* entity) override;
  /// The base rule, and only a player that is not in training.
  bool CanAttack(const Entity* entity) const override;
  void OnDeath() override {}
  void LateUpdate() override;
  void OnDestroy() override;

  /// Applies the elite size and the hue; at the client start and at the state changes.
  void UpdateVisual();

  // --- Server rules.
  /// Seconds until a dead monster comes back, from its settings and the observers.
  double respawnTimeRandom();
  bool EventDied() const { return health() <= 0; }
  bool EventDeathTimeElapsed() const { return stateInt == StateType::DEAD && NetworkTime() >= deathTimeEnd; }
  bool EventRespawnTimeElapsed() const {
    return stateInt == StateType::DEAD && NetworkTime() >= respawnTimeEnd;
  }
  bool EventMoveEnd() const { return stateInt == StateType::MOVING && !IsMoving(); }
  bool EventMoveRandomly(float deltaTime);
  bool HasLoot() const;
  void UpdateSkill(const ScriptableSkill* newSkill);
  void CastSkillDeath();
  /// Experience of killing a monster of this level when no other rule gives one.
  static int64_t GenericExperience(int32_t level);

  /// Never run: no part of the game runs the client update hooks.
  void UpdateClient_ItemDrop();

  /// Within this many units, a collider carrying a quick-respawn item shortens the respawn.
  static constexpr float kQuickRespawnRange = 8;
  /// The critical chance factor of a boss.
  static constexpr float kBossCritFactor = 5;
  /// Elite levels per extra unit of a mini-boss's size.
  static constexpr float kEliteLevelsPerSize = 15;

 private:
  /// The late update's body steps (shown while alive, the looks at each change of state) and its walk.
  void ShowBody(SpriteRenderer& sprite);
  /// Client: the fall (`spawnPrefab`) where the monster died, dressed as the monster.
  void ShowFall();
  void Animate();
};
BOOST_DESCRIBE_STRUCT(Monster, (Entity),
                      (alwaysAttack, monsterClass, moveProbability, moveDistance, followDistance, goldMin,
                       goldMax, lootLvl, aggroDistance, deathTime, respawn, respawnTime, scalingLevelMin,
                       scalingLevelMax, isChest, harvest, fixRespawn, isDoor, isPVHolder, isTrainingMonster,
                       levelDiffAggro, _attack, _armor, lootTable, startLevel, startHealthMax, startHue,
                       startEliteLvl, startMiniBoss, startElement, speedValue, skillTemplate,
                       skillDistTemplate, skillTemplateOnDeath, dropChances, spellAmoutModifier, runOut,
                       speedStatic, fixDamageReceived, fixDamageDeal, canSpawnWithPlayer, dungeonEventLevel,
                       gems, cantElite, dontGiveXp, cursedOnDead, cursedLevel, itemOpenChest, isChestQuest,
                       cantLockTrain))

/// The monsters present on this machine, in start order, and the server's scratch lists.
struct Monsters {
  std::vector<Monster*> onlineMonsters;
  std::vector<Cell> worldTileList;
  std::vector<ItemDropChance> dropChancesTmp;
  std::vector<ItemDropChance> dropChancesTmpProb;
  const ScriptableItem* ticketItem = nullptr;
  /// Server: how many colliders within reach of a point carry a quick-respawn item (world rules).
  std::function<int(Vec2 point, float range)> quickRespawnCarriers;
};

/// A trigger area that reports the entities entering or staying in it to the entity that holds it.
class AggroArea : public Component {
 public:
  /// Found on first use: the entity up the tree from the area.
  Ref<Entity> owner;
  /// A collider of `other` entered or stays in the area.
  void OnTrigger(GameObject& other);
};
BOOST_DESCRIBE_STRUCT(AggroArea, (Component), ())

/// A monster's second spell: cast at its target on a timer that quickens as its health falls.
class SecondarySpell : public Component {
 public:
  Ref<Monster> monster;
  const ScriptableSkill* skill = nullptr;
  float timer100 = 10;
  float timer50 = 6;
  float timer25 = 3;

  /// Seconds until the next cast at this health fraction.
  float WaitFor(float healthPercent) const;
  /// The casting loop; what starts it is the server's business.
  Routine Run();
};
BOOST_DESCRIBE_STRUCT(SecondarySpell, (Component), (timer100, timer50, timer25))

/// Raises another monster where this one dies, once.
class SpawnOnDead : public Component {
 public:
  Ref<Monster> monster;
  /// The network template of the monster raised; 0 raises none.
  uint32_t monsterToSpawn = 0;
  bool spawnDone = false;
  std::string nameShow;
  void Update() override;

  static constexpr int32_t kLevelsAbove = 5;
  static constexpr uint8_t kAggroDistance = 3;
};
BOOST_DESCRIBE_STRUCT(SpawnOnDead, (Component), (monsterToSpawn, nameShow))

struct BossData {
  Ref<Boss> boss;
  std::string nameBoss;
  std::string nameShow;
  int32_t level = 0;
  int32_t groupSize = 0;
  int32_t timerCombat = 0;
  int32_t respawnTimerMin = 0;
  int32_t respawnTimerMax = 0;
  Vec2 spawnPosition{0, 0};
  bool activated = false;
  float lootPct = 0;
  float pctPlayerGive = 0.05f;
  int32_t nextRespawn = 0;
  std::string message;
  bool messageSent = false;
  bool forceSpawn = false;
  Vec2 forcePosition{0, 0};
};

/// The server's bosses: those of the world and the names of those alive. Filled only by a server.
class BossManager : public Component {
 public:
  std::vector<Ref<Boss>> bossList;
  std::set<std::string> bossInLive;
};
BOOST_DESCRIBE_STRUCT(BossManager, (Component), ())

/// The scene's boss data, kept by the server.
struct BossDataList {
  std::vector<BossData> listBossData;
};

}  // namespace ambrel
