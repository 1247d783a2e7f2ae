/*
 * Skill definitions are shared and constant, so their methods read the skill's numbers here and
 * write only to the caster or its scene. CheckSelf and CheckTarget decide whether a cast may go
 * ahead; Apply and ApplyOnTarget then carry it out and refuse to run where the entity is not on
 * the server. Apply methods do not repeat the mana, health or ammunition checks, so those have to
 * come first. Projectiles and buff visuals are handed to the scene's SkillEffects, and the jump
 * leaves its chosen targets in the caster's JumpTargets.
 */
#include "game/model/skill_definition.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/map/tmx.h"
#include "engine/scene/scene.h"
#include "game/common/effects/effect_pool.h"
#include "game/common/name_key.h"
#include "game/model/catalogues.h"
#include "game/model/entity/entity.h"
#include "game/model/item_definitions.h"
#include "game/model/skill_world.h"

namespace ambrel {

namespace {
// A target stands within reach up to half a unit past the skill's range.
constexpr float kReachSlack = 0.5f;
// The many-target volley looks for targets this many cells around the caster.
constexpr int kVolleyCells = 5;
// A player this weak at attack (9 or less) gets one more target on a volley.
constexpr int32_t kWeakAttack = 9;
// The jump looks for an ally within 8 cells and, failing its own target, for an enemy within 7.
constexpr int kJumpAllyCells = 8;
constexpr int kJumpEnemyCells = 7;
// The jump's self-heal is a tenth of its damage.
constexpr float kJumpSelfHeal = 0.1f;
// Below this length a direction is taken as none.
constexpr float kNoDirection = 0.00001f;

// The signature serves only the log line; callers return at once when this gives false.
bool ServerActive(const Entity& entity, std::string_view signature) {
  if (entity.isServer()) return true;
  spdlog::warn("[Server] function '{}' called when server was not active", signature);
  return false;
}

Vec2 CellCentre(Vec2 position) { return TileMap::CellCenter(TileMap::WorldToCell(position)); }

// Both positions are snapped to their cell's centre first, so moving about within a cell does not
// change the distance.
float CellDistance(const Entity& a, const Entity& b) {
  return glm::distance(CellCentre(a.position2()), CellCentre(b.position2()));
}

// A vector of almost no length gives zero, since dividing by its length would yield NaN or a wild
// direction.
Vec2 Unit(Vec2 v) {
  const float length = glm::length(v);
  return length <= kNoDirection ? Vec2(0, 0) : v / length;
}
}  // namespace

// A flat cost of 0 makes the skill free, whatever the percentage says. Only players pay the share
// on top: a cost of 10 and 5 percent of a maximum of 200 make 20. A null caster gets the flat
// cost.
int32_t ScriptableSkill::getManaCost(const Entity* caster) const {
  if (manaCosts == 0) return 0;
  if (!caster || caster->kind() != EntityKind::Player) return manaCosts;
  const float maximum = static_cast<float>(Entity::manaMaxForLevel(caster->GetLevelWithoutBonus()));
  const float share = static_cast<float>(manaCostsPct) / 100.f * maximum;
  return manaCosts + SaturateToInt(share);
}

void ScriptableSkill::SpawnEffectTarget(Scene& scene, Vec2 position, float) const {
  scene.Get<EffectPool>().ShowPooled(animationOnCaseTarget, Vec3(position, 0));
}

// The effect is placed where the entity stands at this moment, with its depth set to 0.
void ScriptableSkill::SpawnEffectTargetEntity(Entity& entity, float) const {
  const Vec3 at = entity.transform().position();
  entity.scene().Get<EffectPool>().ShowPooled(animationOnCaseTarget, Vec3(at.x, at.y, 0));
}

void ScriptableSkill::SpawnEffectCaster(Entity& caster) const {
  const Vec3 at = caster.transform().position();
  caster.scene().Get<EffectPool>().ShowPooled(animationOnCaseCaster, Vec3(at.x, at.y, 0));
}

// Mana equal to the cost is enough.
bool ScriptableSkill::CheckSelf(const Entity& caster) const {
  if (caster.health() <= 0 && !canCastOnDeath) return false;
  return caster.mana() >= getManaCost(&caster);
}

bool TargetDamageSkill::CheckTarget(const Entity& caster) const {
  const Entity* target = caster.target();
  // A player may cast a skill with a size of at least 1 without any target; one that is set still
  // has to pass the checks below.
  if (caster.kind() == EntityKind::Player && size >= 1 && !target) return true;
  if (!target) return false;
  if (!caster.CanAttack(target) && !canCastOnDeath) return false;
  // This measures the real distance, not cells: a range of 3 reaches 3.5 units.
  if (glm::distance(caster.position2(), target->position2()) > static_cast<float>(range) + kReachSlack)
    return false;
  return caster.isInlineOfSight(target->position2(), false);
}

// Only players need ammunition; the usual health and mana checks follow for everyone.
bool TargetProjectileSkill::CheckSelf(const Entity& caster) const {
  if (ammoNeeded && caster.kind() == EntityKind::Player &&
      InventoryAmountByName(caster, ammoNeeded->name) <= 0)
    return false;
  return ScriptableSkill::CheckSelf(caster);
}

bool TargetProjectileSkill::CheckTarget(const Entity& caster) const {
  // A volley picks its own targets later in ApplyOnTarget, so the caster's current target is not
  // examined here.
  if (nbTarget > 1 || noNeedTarget) return true;
  const Entity* target = caster.target();
  if (!target || !caster.CanAttack(target)) return false;
  if (!caster.isInlineOfSight(target->position2(), false)) return false;
  // Unlike TargetDamageSkill, this counts between cell centres and allows no slack.
  return CellDistance(caster, *target) <= static_cast<float>(range);
}

bool TargetProjectileSkill::ApplyOnTarget(Entity& caster, Entity* target) const {
  if (!ServerActive(caster, "bool TargetProjectileSkill::ApplyOnTarget(Entity,Entity)")) return false;
  std::vector<Entity*> targets;
  int32_t wanted = nbTarget;
  if (wanted < 2) {
    targets.push_back(target);
  } else {
    // With nbTarget 3 and an attack of 9 or less, up to 4 targets are hit. The volley ignores the
    // target passed in and takes the first ones in sight, in the order the search returns them.
    if (caster.kind() == EntityKind::Player && caster.attack() <= kWeakAttack) ++wanted;
    for (Entity* entity : AttackableInRange(caster, kVolleyCells)) {
      if (static_cast<int32_t>(targets.size()) >= wanted) break;
      if (caster.isInlineOfSight(entity->position2(), false)) targets.push_back(entity);
    }
  }
  SkillEffects& effects = caster.scene().Get<SkillEffects>();
  const Vec2 from = caster.position2();
  for (Entity* entity : targets) {
    if (projectile.empty()) {
      spdlog::warn("{}: missing projectile", name);
      continue;
    }
    // The last value is the number of targets actually found, which can be lower than the number
    // wanted.
    ProjectileShot shot{this, &caster, entity, {0, 0}, static_cast<int32_t>(targets.size())};
    if (directionOnly) {
      // The target may be null when the skill needs none; the direction is then zero and the aim
      // falls on the caster, unless a random direction replaces it.
      Vec2 direction = entity ? Unit(entity->position2() - from) : Vec2(0, 0);
      if (randomDirection) direction = Unit(caster.scene().random().InsideUnitCircle());
      shot.aim = from + static_cast<float>(range) * direction;
    }
    effects.FireProjectile(shot);
  }
  return true;
}

bool TargetProjectileSkillJump::Apply(Entity& caster) const {
  if (!ServerActive(caster, "bool TargetProjectileSkillJump::Apply(Entity)")) return false;
  if (!animationName.empty()) caster.Send(RpcPlayTriggerAnim, animationName);
  JumpTargets& chosen = JumpTargets::Of(caster);
  // Cleared first, so an ally from an earlier jump does not linger when none is in sight now.
  chosen.ally = nullptr;
  if (ally) {
    // The heal is cut to a whole number before it is applied: a damage of 57 heals 5.
    caster.HealAt(&caster, static_cast<float>(SaturateToInt(damage * kJumpSelfHeal)), cooldown, 1);
    for (Entity* entity : NotAttackableInRange(caster, kJumpAllyCells)) {
      if (caster.isInlineOfSight(entity->position2(), false)) {
        chosen.ally = entity;
        break;
      }
    }
  }
  if (enemy) {
    Entity* target = caster.target();
    // The caster's own target is kept only if it can be attacked, is in sight and lies within
    // range in cells. Otherwise the first enemy in sight nearby takes its place, or null when
    // there is none.
    if (target && (!caster.CanAttack(target) || !caster.isInlineOfSight(target->position2(), false) ||
                   CellDistance(caster, *target) > static_cast<float>(range)))
      target = nullptr;
    if (!target) {
      for (Entity* entity : AttackableInRange(caster, kJumpEnemyCells)) {
        if (caster.isInlineOfSight(entity->position2(), false)) {
          target = entity;
          break;
        }
      }
    }
    chosen.enemy = target;
  }
  return true;
}

bool BuffSkill::Apply(Entity& caster) const {
  if (!ServerActive(caster, "bool BuffSkill::Apply(Entity)")) return false;
  constexpr int32_t kLevel = 1;
  const Buff buff{NameKey(), kLevel, caster.NetworkTime() + buffTime.Get(kLevel), caster.netId()};
  const int32_t index = caster.GetBuffIndexByName(name);
  // A buff of the same name is replaced whole, so casting again restarts its time and records the
  // new giver instead of stacking a second entry.
  if (index >= 0) {
    caster.buffs.Set(static_cast<size_t>(index), buff);
  } else {
    caster.buffs.Add(buff);
  }
  return true;
}

void BuffSkill::SpawnEffect(Entity& caster, Entity& spawnTarget) const {
  if (!ServerActive(caster, "void BuffSkill::SpawnEffect(Entity,Entity)")) return;
  if (effect.empty()) return;
  caster.scene().Get<SkillEffects>().SpawnBuffEffect({this, &caster, &spawnTarget});
}

// An ordinary aura pushes out hat auras, while the size version below pushes out size auras
// instead.
bool AuraSkill::Displaces(const ScriptableSkill& other) const {
  return dynamic_cast<const HatAuraSkill*>(&other) != nullptr;
}

bool SizeAuraSkill::Displaces(const ScriptableSkill& other) const {
  return dynamic_cast<const SizeAuraSkill*>(&other) != nullptr;
}

bool AuraSkill::Apply(Entity& caster) const {
  if (!ServerActive(caster, "bool AuraSkill::Apply(Entity)")) return false;
  const Catalogues& catalogues = Catalogues::Get();
  // Removing keeps the walk on the entry that moved into the removed place.
  for (size_t i = 0; i < caster.auras.size();) {
    // Auras carry a name instead of a key, so the name is hashed for the lookup. An aura whose
    // skill is unknown is left alone.
    const ScriptableSkill* data = catalogues.FindSkill(GetStableHashCode(caster.auras[i].name));
    if (data && Displaces(*data)) {
      caster.auras.RemoveAt(i);
    } else {
      ++i;
    }
  }
  // Added only after the walk: a size aura counts as one that size auras displace, so adding it
  // earlier would remove it again.
  caster.AddOrRefreshAura(Aura{name, caster.NetworkTime() + timer});
  return true;
}

// Null both for an unknown key and for a skill of another kind, since the cast passes null
// through; FindAuraSkill does the same from the hashed name.
const BuffSkill* FindBuffSkill(const Buff& buff) {
  return dynamic_cast<const BuffSkill*>(Catalogues::Get().FindSkill(buff.hash));
}

const AuraSkill* FindAuraSkill(const Aura& aura) {
  return dynamic_cast<const AuraSkill*>(Catalogues::Get().FindSkill(GetStableHashCode(aura.name)));
}

}  // namespace ambrel
