// The replicated base of every living or interactive object of the world (players, monsters, NPCs,
// chests): its state text, target, level, health and mana with their percent bytes, speed, gold, combat
// timers, buffs, auras and inventory, the virtual stat getters with their base rules, and the combat and
// inventory rules they share. The server is authoritative: a rule that changes state runs only where a
// server is active and otherwise logs the guard warning and returns its default. It never draws, never
// reads input and never includes a window; what a higher layer adds, it adds by overriding.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/signal.h"
#include "engine/time/routine.h"
#include "game/model/enums.h"
#include "game/model/movement/moving_entity.h"
#include "game/model/record_lists.h"
#include "game/model/records.h"
#include "replication/net/network_behaviour.h"
#include "replication/net/remote_call.h"
#include "replication/sync/sync_var.h"
#include "replication/wire/object_ref.h"

namespace ambrel {

class Animator;
class AudioSource;
class AudioClip;
class GameObject;
class MovementManager;
struct Sprite;
class SpriteRenderer;
class WorldTile;

/// What kind of world object an entity is: the rules that tell kinds apart ask this, never a cast.
enum class EntityKind : uint8_t { Other, Player, Monster, Npc, Chest };

// Broadcast calls of every entity (bodies on the clients, registered by whoever shows them).
inline constexpr Rpc<int32_t, DamageType> RpcOnDamageReceived{"RpcOnDamageReceived", 0xE47E};
inline constexpr Rpc<Skill> RpcSkillCast{"RpcSkillCast", 0xEAEE};
inline constexpr Rpc<Vec2> RpcDeadObject{"RpcDeadObject", 0x4498};
inline constexpr Rpc<std::string> RpcTriggerAttack{"RpcTriggerAttack", 0xB85F};
inline constexpr Rpc<std::string> RpcPlayTriggerAnim{"RpcPlayTriggerAnim", 0x724A};
inline constexpr Rpc<std::string, uint8_t, uint8_t, uint8_t> RpcShowUpPopup{"RpcShowUpPopup", 0xC3DA};
/// The skill's name key and the point the projectile flies to.
inline constexpr Rpc<int32_t, Vec2> RpcSpawnProjectile{"RpcSpawnProjectile", 0x2BEC};
inline constexpr Rpc<int32_t, std::vector<Vec2>> RpcSpawnEffect{"RpcSpawnEffect", 0x4A32};
inline constexpr Rpc<int32_t, ObjectRef> RpcSpawnEffectTarget{"RpcSpawnEffectTarget", 0x404D};
/// To one connection, named when sent.
inline constexpr Target<int32_t, DamageType> TargetOnDamageReceived{"TargetOnDamageReceived", 0x19D1};

class Entity;
/// The entity `ref` names in `scene`: among the server's objects where a server is active there,
/// else among the client's; null when it names none.
Entity* ResolveEntity(Scene& scene, ObjectRef ref);

class Entity : public NetworkBehaviour, public MovingEntity {
 public:
  // Replicated variables; declaration order is their dirty bit (0..11), a subclass's follow.
  SyncVar<std::string> _state{this, std::string(kIdle), &Entity::OnStateChanged};
  /// Network time of the last combat action.
  SyncVar<double> lastCombatTime{this, 0.0};
  SyncVar<ObjectRef> _target{this, ObjectRef{}, &Entity::OnTargetChanged};
  /// Hidden by an administrator: no damage numbers are shown for it.
  SyncVar<bool> m_AdminHide{this, false};
  SyncVar<int32_t> level{this, 1};
  SyncVar<int32_t> _health{this, 1};
  SyncVar<uint8_t> healthPct{this, 100};
  SyncVar<uint8_t> manaPct{this, 100};
  SyncVar<int32_t> _mana{this, 1};
  /// World units per second.
  SyncVar<float> speed{this, 1.f};
  SyncVar<int64_t> _gold{this, 0};
  /// Network time until which the entity is slowed.
  SyncVar<double> timerSpeed{this, 0.0, &Entity::OnTimerSpeedChange};

  // Replicated lists, registered in this order before any subclass's.
  SyncListBuff buffs{this};
  SyncListAura auras{this};
  SyncListItemSlot inventory{this};

  static constexpr std::string_view kIdle = "IDLE";
  static constexpr std::string_view kMoving = "MOVING";
  static constexpr std::string_view kDead = "DEAD";
  static constexpr std::string_view kTrading = "TRADING";

  // Plain state, kept on each side.
  StateType stateInt = StateType::IDLE;
  StateType newStatInt = StateType::IDLE;
  Ref<Entity> cacheTarget;
  HarvestType targetHarvest = HarvestType::None;
  bool isHarvest = false;
  /// Within reach of the local player's view; refreshed every frame.
  bool isInCameraView = true;
  bool cacheMovementManagerExist = false;
  /// Network time of the last respawn and the last harvest.
  double lastRespawnTime = 0;
  double lastHarvestTime = 0;
  /// On a server: the player that opened or killed it.
  uint32_t killerNetID = 0;
  bool isGuildCrystal = false;
  bool isDoorMonster = false;
  /// Server: the grid tile it stands on, kept by the server's grid; null on a client.
  WorldTile* currentWorldTile = nullptr;
  /// True for a short while after an attack trigger: the entity faces its target.
  bool inAttackingAnim = false;
  bool rescaleOnHit = true;

  // Taken from the object's own components when it wakes.
  Ref<MovementManager> movementManager;
  Ref<Animator> animator;
  Ref<AudioSource> audioSource;
  std::shared_ptr<AudioClip> audioOnDead;

  // Combat presentation, from the object's template. Templates are references ("@templates/effects/x"),
  // sounds the stems of content/sounds; empty shows or plays nothing.
  /// The flying text of a number (a child text, a CurveVelocity and a DamagePopupDestroy).
  std::string damagePopupPrefab = "@templates/effects/damage_popup";
  /// The floating-number style: used when the "OldDamage" setting is off and the Normal one is set.
  std::string damageNumberPopupPrefabNormal;
  std::string damageNumberPopupPrefabNormalSelf;
  std::string damageNumberPopupPrefabCrit;
  std::string damageNumberPopupPrefabHeal;
  std::string damageNumberPopupPrefabExp;
  std::string damageNumberPopupPrefabMana;
  std::string damageNumberPopupPrefaStamina;
  /// The rising text of RpcShowUpPopup (a child text); not pooled.
  std::string upPopupPrefab = "@templates/effects/up_popup";
  /// The death effect of RpcDeadObject, from the effect pool.
  std::string deadPrefab;
  /// What is left where the entity goes, from the effect pool: a monster's fall when it dies.
  std::string spawnPrefab;
  /// Played on the local player's own entity when it is struck.
  std::string hitSound;
  /// A player's: played with its rising text (a level gained).
  std::string levelUpSound;
  /// A player's: the generic projectile's template; the first player to start sets it for the scene.
  std::string cachePrefabProjectile;

  /// Client: each number the server announces over the entity (damage, heals, experience), in the
  /// order they come, for whatever shows them.
  Signal<int32_t, DamageType> damageReceived;

  Entity() = default;
  ~Entity() override = default;

  // --- Virtual operations, in their fixed order. The state's writing and reading are the layer's.
  void OnStartServer() override {}
  void OnStartClient() override;
  virtual int32_t GetLevelScale(int32_t levelCheck) const;
  virtual int32_t healthMax() const;
  virtual bool aggroItem() const { return false; }
  /// Health regained per second: the buffs' percentages of the maximum, plus 1. Reads only.
  virtual int32_t healthRecoveryRate() const;
  virtual int32_t manaMax() const;
  virtual int32_t actualClassStat() const { return 1; }
  virtual int32_t actualHealClassStat() const { return 1; }
  virtual int32_t attack() const { return 1; }
  virtual int32_t attackHeal() const { return 1; }
  virtual Element getElementalDamage() const { return Element::None; }
  virtual int32_t armor() const { return 1; }
  virtual float GetarmorElemCoeff(Element elemental) const { return 0; }
  virtual float crit() const { return kBaseCrit; }
  virtual float regenManaBonusPct() const { return 1; }
  virtual float regenHealthBonusPct() const { return 1; }
  virtual int32_t regenManaBonus() const { return 0; }
  virtual int32_t regenHealthBonus() const { return 0; }
  /// Where the entity's projectiles start: the child named "EffectMount", else the entity itself.
  virtual const Transform& effectMount() const;
  void Awake() override;
  void Start() override;
  /// Server side: whether any connection observes the object.
  virtual bool IsWorthUpdating() const;
  /// The server's per-frame step; returns the state text for the next frame.
  virtual std::string UpdateServer() = 0;
  /// The per-frame client logic of the kind.
  virtual void UpdateClient() = 0;
  /// Server only; what was healed. The base heals nothing.
  virtual int32_t HealAt(Entity* entity, float amount, float cooldown, int32_t totalTargetDevided);
  /// Server only; what was dealt. The base deals nothing.
  virtual int32_t DealDamageAt(Entity* entity, float amount, float cooldown, int32_t totalTargetDevided,
                               const std::string& nameSkill, bool isPet);
  virtual void OnAggro(Entity* entity) {}
  /// Whether it is in a party, and which; a player answers, every other kind is in none.
  virtual bool InParty() const { return false; }
  virtual int32_t PartyId() const { return 0; }
  /// Whether this entity may attack `entity`: both alive, not itself, and not a chest.
  virtual bool CanAttack(const Entity* entity) const;
  /// Server: drops the auras, respectively buffs, whose time is over.
  virtual void CleanupAuras();
  virtual void CleanupBuffs();
  virtual void RemoveBuff(const std::string& name);
  /// Server only: what dying does to every entity.
  virtual void OnDeath();
  /// A collider entered the entity's trigger.
  virtual void OnTriggerEnter(GameObject& other) {}

  // --- Kind.
  virtual EntityKind kind() const { return EntityKind::Other; }
  /// For a monster, what harvesting it gives.
  virtual HarvestType harvestType() const { return HarvestType::None; }
  /// The level a skill's mana share is measured by: a player's class level without its bonuses.
  virtual int32_t GetLevelWithoutBonus() const { return level; }
  /// For a player, whether it trains offline; no monster attacks it then.
  virtual bool isInTraining() const { return false; }

  // --- MovingEntity.
  /// A speed from the wire that is not a finite, non-negative number moves nothing.
  float MoveSpeed() const override;
  bool IsHarvestNode() const override { return isHarvest; }
  const Transform* FacingTarget() const override;

  // --- State and target.
  const std::string& state() const { return _state.get(); }
  /// Server side: writes the state text when its number changes.
  void SetState(const std::string& newState);
  /// The target's entity; null without one or when this side has not spawned it.
  Entity* target() const;
  /// Server side.
  void SetTarget(Entity* value);

  // --- Health, mana, gold.
  int32_t health() const { return _health.get(); }
  /// Stores the value within [0, healthMax] and its percent byte.
  void SetHealth(int32_t value);
  int32_t mana() const;
  void SetMana(int32_t value);
  float HealthPercent() const;
  float ManaPercent() const;
  int64_t gold() const { return _gold.get(); }
  void SetGold(int64_t value);
  int32_t manaRecoveryRate() const;
  /// Server: what the regeneration step announces over the entity once per step: a heal number for
  /// each buff that restores health.
  void AnnounceHealthRecovery();
  void Revive(float healthPercentage);
  /// Server only; recovering is the regeneration step's, so nothing is left to do here.
  void Recover();
  void Hide();
  void Show();
  bool IsHidden() const;

  // --- Stats of a level.
  static int32_t healthMaxForLevel(int32_t levelCalc);
  static int32_t manaMaxForLevel(int32_t levelCalc);
  static int32_t getAttackMedium(int32_t level);
  static int32_t getArmorMedium(int32_t level) { return level * 2; }
  static int32_t getDamageMedium(int32_t level);
  static int32_t getMaxHealth(int32_t level);
  int32_t attackMedium() const;
  int32_t armorMedium() const { return level * 2; }
  float GetarmorCoeffDamageOnElement(Element elemental) const;

  // --- Progression (class-wide; the rules' numbers live in progression.h).
  static int64_t GetMonsterToKill(uint32_t level);
  static int64_t GetMonsterToKillSkill(uint32_t level);
  static int64_t GetMonsterXp(uint32_t level);
  static int64_t GetExperienceTypeMax(uint32_t level, ExperienceType type);
  static int32_t GetPriceStones(uint32_t level);
  static float GetProbabilityStone() { return kProbabilityStone; }
  static int64_t GetMonsterToKillLog(uint32_t level);
  static int64_t GetMonsterToKillLog10(uint32_t level);
  static int64_t GetTotalMonsterToKill(uint32_t level);
  static int64_t GetTotalGoldEarn(uint32_t level);

  // --- Looks.
  bool hasAnimator() const { return _hasAnimator; }
  /// The main sprite: the animator's, else the first child's; null until one is found.
  SpriteRenderer* spritEntityRO();
  bool IsMoving() const;
  Vec2 position2() const;
  /// Client only: whether the animator's controller has a parameter of that name (the table is built
  /// once); false without an animator.
  bool HasAnimatorParameterNamed(const std::string& name);

  // --- Combat timers (network time).
  bool InCombatTimer() const;
  bool InHarvestTimer() const;
  bool InCombatTimerLarge() const;
  bool InRespawnTimer() const;

  // --- Buffs and auras.
  int32_t GetBuffIndexByName(const std::string& buffName) const;
  int32_t GetAuraIndexByName(const std::string& buffName) const;
  int32_t GetAuraIndexHat() const;
  int32_t GetAuraIndexBody() const;
  float TotalAuraSizeMult() const;
  void AddOrRefreshAura(const Aura& aura);
  /// A buff with the freeze flag runs on the entity.
  bool isFreeze() const;
  bool isInsensible() const { return isFreeze(); }
  bool IsTargeted() const;

  // --- Casting.
  bool CastCheckSelf(const Skill& skill);
  bool CastCheckTarget(const Skill& skill);
  /// Server: checks, applies and announces the cast.
  void CastSkill(const Skill& skill);
  /// Whether nothing of the obstacle layer lies between `position` and this entity. Obstacles are
  /// always tested, whatever `checkWalls` says.
  bool isInlineOfSight(Vec2 position, bool checkWalls) const;

  // --- Inventory.
  int32_t GetInventoryIndexByName(const std::string& itemName) const;
  int32_t InventorySlotsFree() const;
  int32_t InventorySlotsOccupied() const;
  int32_t FirstInventorySpace() const;
  bool InventoryCanAdd(const Item& item, int32_t amount) const;
  /// Server: places the units, stacks first; false and no change when they do not fit.
  bool InventoryAdd(const Item& item, int32_t amount);
  int32_t InventoryCount(const Item& item) const;
  int32_t InventoryAmmoCount() const;
  /// Server: takes the units, first slots first; false and no change when the inventory holds fewer.
  bool InventoryRemove(const Item& item, int32_t amount);

  float GetRadianWith(Vec2 point) const;
  float GetAngleWith(Vec2 point) const;

  /// The first attackable entity within `range` steps of the entity's current tile (the tile's
  /// search); none when the entity stands on no tile. Ranges beyond the tile search's reach of 255
  /// steps search that far.
  Entity* GetAttackableEntityInRange(uint32_t range) const;
  /// Gold left on a tile for a killer. Gold reaches the ground as a drop in this game, so nothing
  /// happens here; whoever drops gold still calls it.
  static void SpawnGoldOnPosition(WorldTile* worldTile, int64_t gold, uint32_t killerId);

  /// The client body of RpcOnDamageReceived and TargetOnDamageReceived: tells the listeners, then
  /// shows the number unless an administrator hid the entity.
  void OnDamageReceived(int32_t amount, DamageType damageType);

  // --- Combat presentation (client bodies of the calls; entity_presentation.cpp).
  /// Client only: one number over the entity, in the style the settings choose.
  void ShowDamagePopup(int32_t amount, DamageType damageType);
  Routine ResetInAttack();
  Routine ResetBlink();
  Routine ResetShake();
  void OnShowUpPopup(const std::string& text, uint8_t r, uint8_t g, uint8_t b);
  void OnTriggerAttack(const std::string& skillName);
  void OnSpawnProjectile(int32_t indexSpell, Vec2 position);
  void OnSpawnEffect(int32_t indexSpell, const std::vector<Vec2>& positions);
  void OnPlayTriggerAnim(const std::string& nameAnim);
  void OnSpawnEffectTarget(int32_t indexSpell, ObjectRef entityTarget);
  /// The record is read and nothing is shown.
  void OnSkillCast(const Skill&) {}
  void OnDeadObject(Vec2 position);
  /// Client: the scene's generic projectile, from the effect pool at (x, y, 0) showing `sprite`; null
  /// without a cached template or a sprite.
  GameObject* SpawnEffectProjectile(Vec3 position, const Sprite* sprite);
  /// Every sprite of the entity and its children in that colour.
  void SetSpriteColor(Color32 color);
  /// The quadratic curve's point at `t` (the pop-ups' flight).
  static Vec2 GetPointDamagePopup(Vec2 p0, Vec2 p1, Vec2 p2, float t);
  Routine moveSpriteDamage();
  /// A player answers its shown melee weapon's sprite; other kinds have none.
  virtual const Sprite* MeleeWeaponSprite() const { return nullptr; }
  /// A player shows the text as its speech; other kinds say nothing.
  virtual void Speak(const std::string& text) {}

  /// Most effect positions one RpcSpawnEffect shows; the rest of a longer list is dropped.
  static constexpr size_t kMaxEffectPositions = 32;

  /// Add-on examples: they only say where they would run.
  void DealDamageAt_Example(Entity* entity, int32_t amount);
  void OnDamageReceived_Example(int32_t amount, DamageType damageType);

  /// Server: sends the pending damage total as one number once it is due.
  void ShowLastDamages();
  /// Server: adds to the pending damage total.
  void AddPendingDamage(int32_t amount);

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// The network time of the side this entity lives on (the server's clock as this side knows it).
  double NetworkTime() const;

  static constexpr float kBaseCrit = 0.028f;
  static constexpr float kProbabilityStone = 0.05f;
  /// How near the local player an entity is in view, in world units.
  static constexpr float kCameraViewDistance = 15;

 protected:
  /// Runs on clients after the aura list changed; a player refreshes its looks.
  virtual void OnAurasChanged() {}
  /// Server side, before the replicated target changes: a player points its owner at an NPC.
  virtual void OnSetTarget(Entity* value) {}
  /// After the cached target changed on a client: a player refreshes its weapon.
  virtual void OnCachedTargetChanged() {}

  /// Whether a server is active here; otherwise logs the guard warning naming `signature`.
  bool ServerGuard(std::string_view signature) const;
  bool ClientGuard(std::string_view signature) const;
  /// The entity a reference names on this side (server objects where a server is active), or null.
  Entity* Resolve(ObjectRef ref) const { return ResolveEntity(scene(), ref); }

 private:
  void OnStateChanged(const std::string& oldState, const std::string& newState);
  void OnTargetChanged(ObjectRef oldTarget, ObjectRef newTarget);
  void OnTimerSpeedChange(double oldSpeed, double newSpeed);
  void RefreshCacheTarget();

  bool _hasAnimator = false;
  bool animatorParametersFound = false;
  std::vector<std::string> animatorParameters;
  Ref<SpriteRenderer> spriteEntity;
  bool spriteEntityOK = false;
  NetworkIdentity* netIdentityCache = nullptr;
  /// The pending damage total: since when, and how much.
  double lastDamageShowTime = 0;
  int32_t lastDamageShowAmount = 0;
};
BOOST_DESCRIBE_STRUCT(Entity, (NetworkBehaviour),
                      (isGuildCrystal, rescaleOnHit, damagePopupPrefab, damageNumberPopupPrefabNormal,
                       damageNumberPopupPrefabNormalSelf, damageNumberPopupPrefabCrit,
                       damageNumberPopupPrefabHeal, damageNumberPopupPrefabExp, damageNumberPopupPrefabMana,
                       damageNumberPopupPrefaStamina, upPopupPrefab, deadPrefab, spawnPrefab, hitSound,
                       levelUpSound, cachePrefabProjectile))

/// The scene's live entities, in the order they were enabled.
struct Entities {
  std::vector<Entity*> onlineEntity;
  /// Makes the slow effect under a slowed entity; set by whoever has the effect's template.
  std::function<void(Entity&)> spawnSlowEffect;
  /// The generic projectile's template (a player's `cachePrefabProjectile`).
  std::string cachePrefabProjectile;
  /// A sound by its stem, or null; set by whoever has the sounds.
  std::function<std::shared_ptr<AudioClip>(const std::string&)> loadSound;
  /// What a skill's projectile template shows: its renderer's sprite (null for none) and whether it
  /// turns towards its goal. Set by whoever has the templates.
  struct ProjectileLook {
    const Sprite* sprite = nullptr;
    bool orientationDynamic = false;
  };
  std::function<ProjectileLook(const std::string&)> projectileLook;
};

/// Registers the client bodies of the entity's calls that this layer handles.
void RegisterEntityCalls(CallRegistry& calls);

/// Parses a state text; false for a text that is none of the four.
bool ParseStateType(std::string_view text, StateType& out);

}  // namespace ambrel
