/*
 * Gives monsters their starting values, their looks and the server rules for aggro, respawn and
 * experience, along with the small components that work beside them. Awake copies the start values
 * into the replicated variables, and Start enters the monster in the scene's list. Each late
 * update then compares the replicated state with the last one seen, so the looks and the death
 * effect are handled once per change. AggroArea feeds OnAggro, SecondarySpell casts on a timer,
 * and SpawnOnDead raises a successor when health reaches zero.
 */
#include "game/model/entity/monster.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/animator.h"
#include "engine/map/tmx.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/common/effects/effect_pool.h"
#include "game/common/hooks.h"
#include "game/model/entity/material_floats.h"
#include "game/model/movement/movement_manager.h"
#include "game/model/skill_definition.h"
#include "replication/net/network_identity.h"
#include "replication/net/network_server.h"
#include "replication/net/spawn_templates.h"

namespace ambrel {
namespace {

/// The share of the set respawn time a random respawn starts from, and its spread either way.
constexpr double kRespawnBase = 0.4;
constexpr double kRespawnSpread = 0.1;
/// Beyond this many observers, the respawn is divided among them (less one).
constexpr size_t kCrowdObservers = 2;
/// A chest's respawn is a whole number of seconds in this range.
constexpr int kChestRespawnMin = 7000;
constexpr int kChestRespawnMax = 10000;
/// Each quick-respawn carrier near by divides the respawn by this.
constexpr double kQuickRespawnDivisor = 3;
/// Experience of a monster below this level; from it on, doubling every ten levels.
constexpr int32_t kExperienceLevelStep = 10;
constexpr int64_t kBaseExperience = 10;
/// A new target must be nearer than this share of the current one's distance.
constexpr float kAggroSwitchRatio = 0.8f;
constexpr float kHalf = 0.5f;

bool ServerActive(const Component& c) {
  const NetworkServer* server = c.scene().Find<NetworkServer>();
  return server && server->active();
}

}  // namespace

Monster::Monster() : rotationRight(glm::angleAxis(glm::pi<float>(), Vec3(0, 1, 0))) {}

// The order matters: the maximum health is stored before SetHealth because healthMax() reads it,
// and the changes are cleared last so that these first values do not count as changes.
void Monster::Awake() {
  Entity::Awake();
  level = startLevel;
  _healthMax = startHealthMax;
  hue = startHue;
  // Clamped before it is narrowed to 8 bits: 300 becomes 255, where a bare cast would wrap to 44.
  eliteLvl = static_cast<uint8_t>(std::clamp(startEliteLvl, 0, 255));
  miniBoss = startMiniBoss;
  element = startElement;
  speed = speedValue;
  SetHealth(startHealthMax);
  SetMana(manaMax());
  ClearChanges();
}

// --- Stats.

int32_t Monster::GetLevelScale(int32_t levelCheck) const {
  // Scaling needs 0 < min < max; otherwise the monster's own level is returned and the argument
  // ignored. With a range of 10 to 20, a level of 25 gives 20 and 5 gives 10.
  if (!isScaling()) return level;
  return std::clamp(levelCheck, scalingLevelMin, scalingLevelMax);
}

float Monster::crit() const { return Entity::crit() * (isBoss ? kBossCritFactor : 1.f); }

// The base rule runs first, and the entity is dereferenced only once that has passed.
bool Monster::CanAttack(const Entity* entity) const {
  if (!Entity::CanAttack(entity) || entity->kind() != EntityKind::Player) return false;
  return !entity->isInTraining();
}

// --- Lifecycle.

void Monster::OnStartClient() {
  Entity::OnStartClient();
  UpdateVisual();
}

void Monster::Start() {
  Entity::Start();
  isDoorMonster = isDoor;
  auto& online = scene().Get<Monsters>().onlineMonsters;
  if (std::find(online.begin(), online.end(), this) == online.end()) online.push_back(this);
  // The Boss component decides this, overwriting whatever isBoss held before; crit() depends on
  // it.
  isBoss = GetComponent<Boss>() != nullptr;
}

// The list holds raw pointers, so the monster must leave it before it is gone.
void Monster::OnDestroy() {
  Entity::OnDestroy();
  std::erase(scene().Get<Monsters>().onlineMonsters, this);
}

std::string Monster::UpdateServer() {
  if (!ServerGuard("std::string Monster::UpdateServer()")) return {};
  return std::string(kIdle);
}

void Monster::UpdateClient() { ClientGuard("void Monster::UpdateClient()"); }

void Monster::UpdateClient_ItemDrop() {
  // Without a collider component in this engine, the collider is the object's being shown to hits:
  // nothing to switch, and nothing runs this hook anyway.
}

// --- Looks.

void Monster::UpdateVisual() {
  // A mini-boss of elite level 30 is drawn at 30 / 15 + 1 = 3 times the normal size; for other
  // monsters the elite level has no effect on size.
  const float size = miniBoss ? static_cast<float>(eliteLvl.get()) / kEliteLevelsPerSize + 1 : 1.f;
  transform().SetLocalScale(Vec3(size, size, 1));
  if (SpriteRenderer* sprite = spritEntityRO()) {
    SetHitEffectBlend(*sprite, 0);
    SetHsvShift(*sprite, static_cast<float>(hue.get()));
  }
}

void Monster::LateUpdate() {
  // Without a sprite the body and its death are not shown, but the walk still reaches the controller.
  if (SpriteRenderer* sprite = spritEntityRO()) ShowBody(*sprite);
  Animate();
}

void Monster::ShowBody(SpriteRenderer& sprite) {
  GameObject& shown = sprite.gameObject();
  // Visibility follows health, while the steps further down follow the replicated state, so the
  // body can vanish before the state reads DEAD.
  if (health() <= 0) {
    if (shown.shown()) shown.SetShown(false);
  } else if (!shown.shown()) {
    shown.SetShown(true);
    sprite.SetEnabled(true);
  }

  if (stateInt != lastCacheState) {
    // The old state is tested before it is overwritten: a monster coming back from death gets its
    // size and hue applied afresh.
    if (lastCacheState == StateType::DEAD) UpdateVisual();
    lastCacheState = stateInt;
    if (stateInt == StateType::DEAD) {
      // Must precede ShowFall, which copies the scale and material values set here.
      UpdateVisual();
      if (isClient()) ShowFall();
    }
  }
}

void Monster::ShowFall() {
  if (spawnPrefab.empty()) return;
  GameObject* fall = scene().Get<EffectPool>().InstantiateOrEnable(spawnPrefab, Vec3(position2(), 0));
  if (!fall) return;
  // The fall is this monster's own: its size, facing and hue, and its clip from the first frame even
  // when the copy comes back from the pool.
  fall->transform().SetLocalScale(transform().localScale());
  if (animator) fall->transform().SetLocalRotation(animator->transform().localRotation());
  SpriteRenderer* body = spritEntityRO();
  if (auto* sprite = fall->GetComponent<SpriteRenderer>(); sprite && body) {
    // Copies the hue along with the other material floats, then clears the hit blend so the fall
    // is not drawn in the hit colour.
    sprite->materialFloats = body->materialFloats;
    SetHitEffectBlend(*sprite, 0);
  }
  if (auto* clip = fall->GetComponent<Animator>()) clip->SetController(clip->controller);
}

void Monster::Animate() {
  if (!animator) return;
  animator->SetBool("MOVING", IsMoving());
  const Vec2 dir = movementManager ? movementManager->direction() : Vec2(0, 0);
  // Only an exact left or right direction turns the sprite. Standing still or walking any other
  // way keeps the last facing.
  if (dir == Vec2(1, 0)) {
    animator->transform().SetLocalRotation(rotationRight);
  } else if (dir == Vec2(-1, 0)) {
    animator->transform().SetLocalRotation(Quat(1, 0, 0, 0));
  }
  animator->SetBool("DEAD", stateInt == StateType::DEAD);
  animator->SetFloat("LookX", dir.x);
  animator->SetFloat("LookY", dir.y);
}

// --- Server rules.

void Monster::OnAggro(Entity* entity) {
  if (!ServerActive(*this)) return;
  if (isPVHolder || isTrainingMonster || !entity || !CanAttack(entity)) return;
  Entity* current = target();
  const Vec2 here = position2();
  if (!current) {
    SetTarget(entity);
  } else if (glm::distance(here, current->position2()) * kAggroSwitchRatio >
             glm::distance(here, entity->position2())) {
    SetTarget(entity);
  }
  // Runs for every accepted entity, even when the target stayed the same.
  HookRegistry::Instance().InvokeMany(*this, "OnAggro_", entity);
}

// With respawnTime 100 and a random value from 0 to 1, the start is 40 give or take 10, so 30 to
// 50 seconds. A fixed respawn skips all of this.
double Monster::respawnTimeRandom() {
  if (fixRespawn) return respawnTime;
  Random& random = scene().Get<Random>();
  const double spread = respawnTime * kRespawnSpread;
  double t = respawnTime * kRespawnBase + (static_cast<double>(random.Value()) * 2 - 1) * spread;
  const size_t observers = identity() ? identity()->observerCount() : 0;
  // Five observers divide the time by 4. The threshold keeps the divisor at 2 or more.
  if (observers > kCrowdObservers) t /= static_cast<double>(observers - 1);
  // An ordinary chest discards the time computed so far, so neither its respawnTime nor the
  // observers or carriers matter.
  if (isChest && isChestQuest < 0 && !isDoor) return random.Range(kChestRespawnMin, kChestRespawnMax);
  if (auto& carriers = scene().Get<Monsters>().quickRespawnCarriers) {
    const int count = carriers(position2(), kQuickRespawnRange);
    // The division compounds: two carriers turn 36 seconds into 4.
    for (int i = 0; i < count; ++i) t /= kQuickRespawnDivisor;
  }
  return t;
}

bool Monster::EventMoveRandomly(float deltaTime) {
  return scene().Get<Random>().Value() <= moveProbability * kHalf * deltaTime;
}

bool Monster::HasLoot() const {
  if (gold() > 0) return true;
  return std::any_of(inventory.begin(), inventory.end(), [](const ItemSlot& s) { return s.amount > 0; });
}

// Levels below 10 give 10, level 10 gives 20 and level 25 gives 40, since the division drops the
// remainder.
int64_t Monster::GenericExperience(int32_t level) {
  if (level < kExperienceLevelStep) return kBaseExperience;
  const int32_t doublings = level / kExperienceLevelStep;
  // 10 x 2^62 is past a long: from there on the experience saturates.
  constexpr int kMaxDoublings = 59;
  // Level 599 means 59 doublings, about 5.76e18, which still fits; level 600 would overflow and
  // gets the largest value instead.
  if (doublings > kMaxDoublings) return std::numeric_limits<int64_t>::max();
  return kBaseExperience << doublings;
}

// The replicated skill is a value and cannot itself be null, so skillNull records whether a
// definition was given.
void Monster::UpdateSkill(const ScriptableSkill* newSkill) {
  skill = Skill::From(newSkill);
  skillNull = newSkill == nullptr;
}

// The template only decides whether to cast; what is cast is skillDeath, which must have been
// filled beforehand.
void Monster::CastSkillDeath() {
  if (skillTemplateOnDeath) CastSkill(skillDeath);
}

// --- Companions.

void AggroArea::OnTrigger(GameObject& other) {
  if (!owner) owner = gameObject().GetComponentInParent<Entity>();
  Entity* entity = other.GetComponentInParent<Entity>();
  if (!owner || !entity || entity == owner.get() || entity->m_AdminHide || other.destroyed()) return;
  owner->OnAggro(entity);
}

// Takes a percentage from 0 to 100. The limits are strict: 24 waits timer25, exactly 25 waits
// timer50 and exactly 50 waits timer100.
float SecondarySpell::WaitFor(float healthPercent) const {
  constexpr float kQuarter = 25, kHalfHealth = 50;
  if (healthPercent < kQuarter) return timer25;
  if (healthPercent < kHalfHealth) return timer50;
  return timer100;
}

Routine SecondarySpell::Run() {
  constexpr float kPercent = 100;
  while (true) {
    const float pct = monster ? monster->HealthPercent() * kPercent : kPercent;
    // The wait is fixed before it begins, so health lost meanwhile shortens only the next one. The
    // monster may be gone afterwards, hence the second check.
    co_await Seconds(WaitFor(pct));
    if (!monster) co_return;
    // A dead or targetless monster skips this cast but stays in the loop.
    if (monster->health() > 0 && monster->target() && skill) monster->CastSkill(Skill::From(skill));
  }
}

void SpawnOnDead::Update() {
  if (!monster) monster = GetComponent<Monster>();
  if (!monster || spawnDone || monster->health() > 0 || monsterToSpawn == 0) return;
  NetworkServer* server = scene().Find<NetworkServer>();
  const SpawnTemplates::Factory* factory = scene().Get<SpawnTemplates>().Find(monsterToSpawn);
  // spawnDone is still false here, so a missing server or template means another try at the next
  // update.
  if (!server || !server->active() || !factory) return;
  GameObject& object = (*factory)(scene());
  const Cell cell = TileMap::WorldToCell(monster->position2());
  object.transform().SetPosition(Vec3(TileMap::CellCenter(cell), 0));
  // Set before the spawn. The raised monster does not respawn, and a dead level 10 gives one of
  // level 15.
  if (Monster* raised = object.GetComponent<Monster>()) {
    raised->canSpawnWithPlayer = true;
    raised->SetState(std::string(Entity::kIdle));
    raised->respawn = false;
    raised->level = monster->level + kLevelsAbove;
    raised->aggroDistance = kAggroDistance;
  }
  Boss* mine = GetComponent<Boss>();
  // Boss data passes on only when both monsters carry a Boss; the shown name comes from this
  // component, not from the dead boss.
  if (Boss* boss = object.GetComponent<Boss>(); boss && mine) {
    boss->mediumimerInSeconds = mine->mediumimerInSeconds;
    boss->mediumPlayerCount = mine->mediumPlayerCount;
    boss->lootPct = mine->lootPct;
    boss->bossManager = mine->bossManager;
    boss->nameShow = nameShow;
  }
  server->Spawn(object, monsterToSpawn);
  // Nothing in this class resets the flag, so a monster that revives and dies again raises no
  // second one.
  spawnDone = true;
}

}  // namespace ambrel
