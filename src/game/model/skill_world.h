// What the skill rules ask of the world around a caster: who stands within some cells of it, what it
// carries, where the targets of its last jump are kept, and who makes the effect objects a cast spawns.
// Kept out of the definitions so they stay immutable; nothing here draws or reads input.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace ambrel {

class BuffSkill;
class Entity;
class TargetProjectileSkill;

/// The units of the inventory whose item's definition has that name.
int32_t InventoryAmountByName(const Entity& entity, std::string_view itemName);

/// The living entities within `cells` cells of the caster's cell (the caster's own cell included from
/// two cells up) that it may attack, nearest ring first, each ring in the order the entities came online.
std::vector<Entity*> AttackableInRange(const Entity& caster, int cells);
/// The fellow party members around a player that it may not attack. Without a party, nobody.
std::vector<Entity*> NotAttackableInRange(const Entity& caster, int cells);

/// The ally and the enemy that the caster's last jump picked: per cast state, so it lives with the
/// caster, never with the shared definition.
class JumpTargets : public Component {
 public:
  Ref<Entity> ally;
  Ref<Entity> enemy;

  /// The caster's own, made on its first jump.
  static JumpTargets& Of(Entity& caster);
};

/// One projectile a cast fires: what the effect object is told.
struct ProjectileShot {
  const TargetProjectileSkill* skill = nullptr;
  Entity* caster = nullptr;
  Entity* target = nullptr;
  /// Where a shot fired in a direction flies to; (0, 0) for a shot that follows its target.
  Vec2 aim{0, 0};
  /// How many shots the cast fired in all.
  int32_t totalTarget = 1;
};

/// A buff's effect object, shown on the one who got the buff.
struct BuffEffectSpawn {
  const BuffSkill* skill = nullptr;
  Entity* caster = nullptr;
  Entity* target = nullptr;
};

/// Scene service: whoever holds the effect templates makes and spawns the objects. Without a maker
/// a shot is logged and dropped.
class SkillEffects {
 public:
  std::function<void(const ProjectileShot&)> fireProjectile;
  std::function<void(const BuffEffectSpawn&)> spawnBuffEffect;

  void FireProjectile(const ProjectileShot& shot);
  void SpawnBuffEffect(const BuffEffectSpawn& spawn);
};

}  // namespace ambrel
