/*
 * Implements the base rules that the kinds of world entity share: lifecycle, stats, health and
 * mana, state, target and the lookup of references. Server rules pass ServerGuard first where they
 * check their side, then write replicated variables, while change hooks such as OnTargetChanged
 * turn replicated values into local caches. Awake must run before OnStartClient and Start, because
 * both read the component references it fills. Between OnEnable and OnDisable the entity stands in
 * the scene's Entities list. Damage is gathered by AddPendingDamage and leaves as one number
 * through ShowLastDamages.
 */
#include "game/model/entity/entity.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/animation/controller.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/model/catalogues.h"
#include "game/model/movement/movement_manager.h"
#include "game/model/progression.h"
#include "game/model/skill_definition.h"
#include "game/model/world/world_tile.h"
#include "replication/net/network_client.h"
#include "replication/net/network_identity.h"
#include "replication/net/network_server.h"

namespace ambrel {
namespace {

constexpr int32_t kHealthPerLevel = 15;
constexpr int32_t kManaPerLevel = 10;
constexpr int32_t kBaseHealthMana = 100;
constexpr float kPercent = 100.f;
/// A pending damage total goes out after this many seconds at the latest.
constexpr double kDamageShowSeconds = 1.0;
constexpr float kAttackMediumPerLevel = 0.13f;
constexpr float kAttackMediumBase = 15.f;

/// Rounds to the nearest whole number, halves to even, in single precision.
int32_t RoundToInt(float value) { return SaturateToInt(RoundHalfEven(value)); }

// A maximum of zero or less gives 0, which also avoids the division. The clamp keeps the result
// within a byte even when the value lies outside its range: 50 of 200 gives 25, and 300 of 200
// gives 100.
uint8_t PercentByte(int32_t value, int32_t max) {
  if (max <= 0) return 0;
  float pct = static_cast<float>(value) / static_cast<float>(max) * kPercent;
  return static_cast<uint8_t>(std::clamp(SaturateToInt(pct), 0, 100));
}

}  // namespace

// On an unknown text `out` keeps its old value. OnStateChanged ignores the result and relies on
// this to keep the last valid state.
bool ParseStateType(std::string_view text, StateType& out) {
  if (text == Entity::kIdle) {
    out = StateType::IDLE;
  } else if (text == Entity::kMoving) {
    out = StateType::MOVING;
  } else if (text == Entity::kDead) {
    out = StateType::DEAD;
  } else if (text == Entity::kTrading) {
    out = StateType::TRADING;
  } else {
    return false;
  }
  return true;
}

void RegisterEntityCalls(CallRegistry& calls) {
  // In the order the entity's calls are listed.
  calls.Handle(RpcShowUpPopup, &Entity::OnShowUpPopup);
  calls.Handle(RpcOnDamageReceived, &Entity::OnDamageReceived);
  calls.Handle(RpcTriggerAttack, &Entity::OnTriggerAttack);
  calls.Handle(RpcSpawnProjectile, &Entity::OnSpawnProjectile);
  calls.Handle(RpcSpawnEffect, &Entity::OnSpawnEffect);
  calls.Handle(RpcPlayTriggerAnim, &Entity::OnPlayTriggerAnim);
  calls.Handle(RpcSpawnEffectTarget, &Entity::OnSpawnEffectTarget);
  calls.Handle(RpcSkillCast, &Entity::OnSkillCast);
  calls.Handle(RpcDeadObject, &Entity::OnDeadObject);
  // The call to a single connection shares its body with the broadcast registered above, so a
  // number is shown the same way whichever call brings it.
  calls.Handle(TargetOnDamageReceived, &Entity::OnDamageReceived);
}

// --- Guards and time.

bool Entity::ServerGuard(std::string_view signature) const {
  // A false result only logs; the caller has to return by itself.
  if (isServer()) return true;
  spdlog::warn("[Server] function '{}' called when server was not active", signature);
  return false;
}

bool Entity::ClientGuard(std::string_view signature) const {
  if (isClient()) return true;
  spdlog::warn("[Client] function '{}' called when client was not active", signature);
  return false;
}

double Entity::NetworkTime() const {
  // The server's clock wins when both sides run in one scene. A server that exists but is not
  // active falls through to the client's clock, and with neither the time is 0.
  if (const NetworkServer* server = scene().Find<NetworkServer>(); server && server->active())
    return server->localTime();
  if (const NetworkClient* client = scene().Find<NetworkClient>()) return client->networkTime();
  return 0;
}

// --- Lifecycle.

void Entity::Awake() {
  // The object's own parts; a template that has none leaves the reference empty.
  movementManager = GetComponent<MovementManager>();
  animator = GetComponent<Animator>();
  audioSource = GetComponent<AudioSource>();
}

void Entity::OnStartClient() {
  // Listens for as long as the entity lives: a dropped Connection would end the listening at once.
  auras.OnChange(this, [this](SyncListOp, size_t, const Aura&, const Aura&) { OnAurasChanged(); });
  // Fills the cache from the reference as it stands now; after this, OnTargetChanged updates it
  // when the reference changes.
  RefreshCacheTarget();
  _hasAnimator = static_cast<bool>(animator);
  if (kind() == EntityKind::Monster) isHarvest = harvestType() != HarvestType::None;
}

void Entity::Start() {
  // A player's template names the scene's generic projectile.
  if (kind() == EntityKind::Player && !cachePrefabProjectile.empty())
    scene().Get<Entities>().cachePrefabProjectile = cachePrefabProjectile;
  cacheMovementManagerExist = static_cast<bool>(movementManager);
  netIdentityCache = identity();
  // Where no client runs, nobody sees the animation. The animator is only disabled, so the
  // reference stays usable.
  if (!isClient() && animator) animator->SetEnabled(false);
}

void Entity::Update() {
  // The kind's client logic runs where a client is; a server's copy has none to run.
  if (isClient()) UpdateClient();
  if (const NetworkClient* client = scene().Find<NetworkClient>(); client && client->localPlayer()) {
    // Only x and y count, so a different depth does not put an entity out of view. Without a local
    // player the flag keeps its last value, which starts as true.
    Vec3 me = client->localPlayer()->transform().position();
    Vec3 here = transform().position();
    isInCameraView = glm::distance(Vec2(me.x, me.y), Vec2(here.x, here.y)) <= kCameraViewDistance;
  }
}

void Entity::OnEnable() { scene().Get<Entities>().onlineEntity.push_back(this); }

void Entity::OnDisable() {
  auto& online = scene().Get<Entities>().onlineEntity;
  // Keeps the order of the remaining entities and does nothing when this one is absent, so
  // OnDestroy can call it a second time.
  online.erase(std::remove(online.begin(), online.end(), this), online.end());
}

void Entity::OnDestroy() {
  // Disabling already took it out of the live set; a server's grid tile is left here.
  OnDisable();
  // The field is cleared before the tile is told, so code run by RemoveEntity already finds the
  // entity without a tile.
  if (WorldTile* tile = std::exchange(currentWorldTile, nullptr)) tile->RemoveEntity(this);
}

// --- Stats.

int32_t Entity::GetLevelScale(int32_t) const { return level; }
int32_t Entity::healthMax() const { return healthMaxForLevel(level); }
int32_t Entity::manaMax() const { return manaMaxForLevel(level); }
// Level 1 gives 115 health and level 10 gives 250; mana below follows the same form with 10 per
// level, so level 10 gives 200.
int32_t Entity::healthMaxForLevel(int32_t levelCalc) { return levelCalc * kHealthPerLevel + kBaseHealthMana; }
int32_t Entity::manaMaxForLevel(int32_t levelCalc) { return levelCalc * kManaPerLevel + kBaseHealthMana; }
int32_t Entity::getAttackMedium(int32_t level) { return GetAttackMedium(level); }
int32_t Entity::getDamageMedium(int32_t level) { return GetDamageMedium(level); }
int32_t Entity::getMaxHealth(int32_t level) { return GetMaxHealth(level); }

// Level 10 gives 10 * 0.13 + 15 = 16.3 before the conversion to a whole number.
int32_t Entity::attackMedium() const {
  return SaturateToInt(static_cast<float>(level.get()) * kAttackMediumPerLevel + kAttackMediumBase);
}

float Entity::GetarmorCoeffDamageOnElement(Element elemental) const {
  const float f = GetarmorElemCoeff(Element::Fire);
  const float p = GetarmorElemCoeff(Element::Plant);
  const float w = GetarmorElemCoeff(Element::Water);
  switch (elemental) {
    case Element::Fire:
      return w + 0.4f * p + 0.5f * f;
    case Element::Plant:
      return 0.4f * w + 0.8f * p + f;
    case Element::Water:
      return 0.8f * w + p + 0.4f * f;
    default:
      return w + p + f;
  }
}

// The bonuses are fractions of the maximum, added up first and rounded once: 0.02 and 0.03 at a
// maximum of 200 give 10, plus 1 makes 11. A buff without skill data adds nothing, and with no
// buffs the rate is 1.
int32_t Entity::healthRecoveryRate() const {
  float sum = 0;
  for (const Buff& buff : buffs)
    if (const BuffSkill* data = FindBuffSkill(buff)) sum += data->healthPercentPerSecondBonus.Get(buff.level);
  return RoundToInt(sum * static_cast<float>(healthMax())) + 1;
}

int32_t Entity::manaRecoveryRate() const {
  float sum = 0;
  for (const Buff& buff : buffs)
    if (const BuffSkill* data = FindBuffSkill(buff)) sum += data->manaPercentPerSecondBonus.Get(buff.level);
  return RoundToInt(sum * static_cast<float>(manaMax())) + 1;
}

// Each buff is rounded and sent on its own, without the extra 1, so the numbers shown need not add
// up to healthRecoveryRate. Two buffs of 0.015625 at a maximum of 160 are 2.5 each and go out as 2
// and 2, while the rate is 5 + 1 = 6. This changes no health.
void Entity::AnnounceHealthRecovery() {
  if (!ServerGuard("void Entity::AnnounceHealthRecovery()")) return;
  for (const Buff& buff : buffs) {
    const BuffSkill* data = FindBuffSkill(buff);
    if (!data) continue;
    const float bonus = data->healthPercentPerSecondBonus.Get(buff.level);
    if (bonus > 0)
      Send(RpcOnDamageReceived, RoundToInt(bonus * static_cast<float>(healthMax())), DamageType::Heal);
  }
}

// --- Health, mana and gold.

void Entity::SetHealth(int32_t value) {
  const int32_t max = healthMax();
  // The inner max keeps the upper bound from falling below 0, because std::clamp is undefined when
  // its bounds are reversed. The percent byte reflects the maximum at the time of this call.
  const int32_t stored = std::clamp(value, 0, std::max(max, 0));
  _health = stored;
  healthPct = PercentByte(stored, max);
}

// Capped on reading as well, since the maximum can fall after the value was stored. The stored
// value itself is left alone.
int32_t Entity::mana() const { return std::min(_mana.get(), manaMax()); }

void Entity::SetMana(int32_t value) {
  const int32_t max = manaMax();
  const int32_t stored = std::clamp(value, 0, std::max(max, 0));
  _mana = stored;
  manaPct = PercentByte(stored, max);
}

// Returns a fraction, not a percentage: 50 of 200 gives 0.25. The byte in healthPct would hold 25
// for the same values.
float Entity::HealthPercent() const {
  const int32_t max = healthMax();
  if (health() == 0 || max == 0) return 0;
  return static_cast<float>(health()) / static_cast<float>(max);
}

float Entity::ManaPercent() const {
  const int32_t max = manaMax();
  const int32_t now = std::min(mana(), max);
  if (now == 0 || max == 0) return 0;
  return static_cast<float>(now) / static_cast<float>(max);
}

void Entity::SetGold(int64_t value) { _gold = std::max<int64_t>(value, 0); }

void Entity::Revive(float healthPercentage) {
  if (!ServerGuard("void Entity::Revive(float)")) return;
  // The argument is a fraction of the maximum: 0.5 at 130 gives 65. SetHealth clamps values
  // outside the range. Mana is filled completely whatever the fraction, and the state text is not
  // touched.
  SetHealth(RoundToInt(static_cast<float>(healthMax()) * healthPercentage));
  SetMana(manaMax());
}

void Entity::Recover() { ServerGuard("void Entity::Recover()"); }

void Entity::Hide() {
  if (!ServerGuard("void Entity::Hide()")) return;
  if (NetworkIdentity* id = identity()) id->Hide();
}

void Entity::Show() {
  if (!ServerGuard("void Entity::Show()")) return;
  if (NetworkIdentity* id = identity()) id->Show();
}

bool Entity::IsHidden() const {
  const NetworkIdentity* id = identity();
  return id && id->forceHidden();
}

bool Entity::IsWorthUpdating() const {
  const NetworkIdentity* id = identity();
  return id && id->observerCount() > 0;
}

int32_t Entity::HealAt(Entity*, float, float, int32_t) {
  // The guard's result is dropped because both sides return 0; the call serves only to log a
  // misplaced use.
  ServerGuard("int Entity::HealAt(Entity,float,float,int)");
  return 0;
}

int32_t Entity::DealDamageAt(Entity*, float, float, int32_t, const std::string&, bool) {
  ServerGuard(
      "int Entity::DealDamageAt(Entity,float,float,int,std::string,"
      "bool)");
  return 0;
}

void Entity::DealDamageAt_Example(Entity*, int32_t) {
  ServerGuard("void Entity::DealDamageAt_Example(Entity,int)");
}

void Entity::OnDamageReceived_Example(int32_t, DamageType) {
  ClientGuard("void Entity::OnDamageReceived_Example(int,DamageType)");
}

void Entity::AddPendingDamage(int32_t amount) {
  // The clock starts with the first hit of a new total, and later hits do not restart it. Hits of
  // 5 at second 10.0 and 7 at 10.6 are therefore sent as a single 12, once the time has passed
  // 11.0.
  if (lastDamageShowAmount == 0) lastDamageShowTime = NetworkTime();
  lastDamageShowAmount += amount;
}

void Entity::ShowLastDamages() {
  if (lastDamageShowAmount <= 0) return;
  const double now = NetworkTime();
  // An entity at 0 health does not wait, so its last hit is shown at once. For a living one the
  // total is held until more than the full interval has gone by.
  if (health() > 0 && now - lastDamageShowTime <= kDamageShowSeconds) return;
  Send(RpcOnDamageReceived, lastDamageShowAmount, DamageType::Normal);
  lastDamageShowTime = now;
  lastDamageShowAmount = 0;
}

// --- State and target.

void Entity::OnStateChanged(const std::string&, const std::string& newState) {
  // Keeps the number in step with the replicated text, so that rules can compare stateInt instead
  // of strings.
  ParseStateType(newState, stateInt);
}

void Entity::SetState(const std::string& newState) {
  // Parses into newStatInt first, so an unknown text changes neither the state text nor its
  // number. An unchanged state returns before the replicated variable is written.
  if (!ParseStateType(newState, newStatInt)) return;
  if (newStatInt == stateInt) return;
  _state = newState;
  stateInt = newStatInt;
}

Entity* ResolveEntity(Scene& scene, ObjectRef ref) {
  if (!ref) return nullptr;
  const SpawnLookup* lookup = nullptr;
  // An active server's objects take precedence over the client's. The result is also null when
  // neither side is present or when the object found carries no Entity component.
  if (const NetworkServer* server = scene.Find<NetworkServer>(); server && server->active()) {
    lookup = server;
  } else if (const NetworkClient* client = scene.Find<NetworkClient>()) {
    lookup = client;
  }
  NetworkIdentity* object = lookup ? lookup->Resolve(ref) : nullptr;
  return object ? object->GetComponent<Entity>() : nullptr;
}

Entity* Entity::target() const { return Resolve(_target.get()); }

void Entity::RefreshCacheTarget() { cacheTarget = target(); }

void Entity::OnTargetChanged(ObjectRef, ObjectRef newTarget) {
  Entity* now = Resolve(newTarget);
  cacheTarget = now;
  // Reset before the new target is looked at, so a harvest type does not linger when the target
  // moves from a node to an NPC or to nothing.
  targetHarvest = HarvestType::None;
  if (now) {
    if (now->kind() == EntityKind::Npc && isLocalPlayer()) ShowDestination(now->position2());
    if (now->kind() == EntityKind::Monster) targetHarvest = now->harvestType();
  }
  // Runs last, and also when the target became null, so an override finds both cacheTarget and
  // targetHarvest already updated.
  OnCachedTargetChanged();
}

void Entity::SetTarget(Entity* value) {
  targetHarvest = HarvestType::None;
  // Called before the write below, so an override can still read the previous target from _target.
  // A null value is passed on too and clears the reference.
  OnSetTarget(value);
  _target = value ? RefTo(value->identity()) : ObjectRef{};
  if (value && value->kind() == EntityKind::Monster) targetHarvest = value->harvestType();
}

void Entity::OnTimerSpeedChange(double oldSpeed, double newSpeed) {
  const double now = NetworkTime();
  // Only a slow that begins now gets an effect: the old end must be past and the new one ahead. At
  // time 100, a change from 95 to 103 spawns it, while 101 to 103 merely extends a running slow
  // and 95 to 99 is already over.
  if (!(oldSpeed < now && now < newSpeed)) return;
  if (auto& spawn = scene().Get<Entities>().spawnSlowEffect) spawn(*this);
}

// --- Movement and looks.

float Entity::MoveSpeed() const {
  const float value = speed;
  return std::isfinite(value) && value > 0 ? value : 0.f;
}

const Transform* Entity::FacingTarget() const {
  Entity* t = cacheTarget.get();
  return t ? &t->transform() : nullptr;
}

Vec2 Entity::position2() const {
  Vec3 p = transform().position();
  return {p.x, p.y};
}

bool Entity::IsMoving() const { return movementManager && movementManager->IsMoving(); }

const Transform& Entity::effectMount() const {
  if (const Transform* mount = transform().Find("EffectMount")) return *mount;
  return transform();
}

SpriteRenderer* Entity::spritEntityRO() {
  // Only a successful search is remembered, so calls repeat the search until a sprite exists. An
  // animator without a sprite renderer on its own object ends the search with null; the first
  // child is tried only when there is no animator.
  if (spriteEntityOK) return spriteEntity.get();
  SpriteRenderer* found = nullptr;
  if (animator) {
    found = animator->GetComponent<SpriteRenderer>();
  } else if (!transform().children().empty()) {
    found = transform().children().front()->gameObject().GetComponent<SpriteRenderer>();
  }
  if (found) {
    spriteEntity = found;
    spriteEntityOK = true;
  }
  return found;
}

bool Entity::HasAnimatorParameterNamed(const std::string& name) {
  if (!ClientGuard("bool Entity::HasAnimatorParameterNamed(std::string)")) return false;
  if (!animator) return false;
  if (!animatorParametersFound) {
    // Set before the controller is checked, so the table is built at most once. A controller that
    // is absent at that moment leaves the table empty, and one assigned later is not read.
    animatorParametersFound = true;
    if (animator->controller)
      for (const AnimatorParameter& p : animator->controller->parameters)
        animatorParameters.push_back(p.name);
  }
  return std::find(animatorParameters.begin(), animatorParameters.end(), name) != animatorParameters.end();
}

// --- Progression.

int64_t Entity::GetMonsterToKill(uint32_t level) { return ambrel::GetMonsterToKill(level); }
// The ambrel:: prefix is required in these forwarders: without it the name would find the member
// itself, and the call would recurse without end.
int64_t Entity::GetMonsterToKillSkill(uint32_t level) { return ambrel::GetMonsterToKillSkill(level); }
int64_t Entity::GetMonsterXp(uint32_t level) { return ambrel::GetMonsterXp(level); }
int64_t Entity::GetExperienceTypeMax(uint32_t level, ExperienceType type) {
  return ambrel::GetExperienceTypeMax(level, type);
}
int32_t Entity::GetPriceStones(uint32_t level) { return ambrel::GetPriceStones(level); }
int64_t Entity::GetMonsterToKillLog(uint32_t level) { return ambrel::GetMonsterToKillLog(level); }
int64_t Entity::GetMonsterToKillLog10(uint32_t level) { return ambrel::GetMonsterToKillLog10(level); }
int64_t Entity::GetTotalMonsterToKill(uint32_t level) { return ambrel::GetTotalMonsterToKill(level); }
int64_t Entity::GetTotalGoldEarn(uint32_t level) { return ambrel::GetTotalGoldEarn(level); }

}  // namespace ambrel
