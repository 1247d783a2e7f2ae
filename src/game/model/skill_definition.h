// The skill definitions: what every skill, spell, buff and aura shares, the three questions a definition
// answers for a caster (may it cast now, is its target acceptable, what happens), and the kinds content
// may write with their checks and server rules. Definitions are immutable data: a rule that has to
// remember something between casts keeps it with the caster, never here. The server rules run only
// where a server is active.
#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/math.h"
#include "game/model/definition.h"
#include "game/model/records.h"

namespace ambrel {

class AmmoItem;
class Entity;
class Scene;
class VisualEquipmentItem;

class ScriptableSkill : public ScriptableObjectNonAlloc {
 public:
  /// Life and mana: false for a dead caster unless `canCastOnDeath`, else whether its mana covers the
  /// cost. The cooldown is the learned skill's business and is asked before.
  virtual bool CheckSelf(const Entity& caster) const;
  /// Whether the caster's target (or the lack of one) suits this kind.
  virtual bool CheckTarget(const Entity& caster) const = 0;
  /// The server's part of a cast; runs only where a server is active.
  virtual bool Apply(Entity& caster) const = 0;

  /// The fixed cost, plus for a player a share of the mana maximum of its class level.
  int32_t getManaCost(const Entity* caster) const;

  // The client's effect spawners, called by the cast announcements: a pooled copy of the target's or
  // the caster's effect template there, when the skill has one and the scene pools effects. The
  // effects show unturned; the angle is taken for the announcements' sake.
  void SpawnEffectTarget(Scene& scene, Vec2 position, float angle) const;
  void SpawnEffectTargetEntity(Entity& entity, float angle) const;
  void SpawnEffectCaster(Entity& caster) const;

  const Sprite* image = nullptr;
  const Sprite* imageCooldown = nullptr;
  int32_t manaCosts = 0;      // 0 makes the skill free, whatever the percentage
  int32_t manaCostsPct = 0;   // of the caster's mana maximum for its class level; players only
  float cooldown = 0;         // seconds
  uint8_t range = 0;          // world units
  std::string castSound;      // a clip of sounds/, by its file stem; empty for none
  std::string animationName;  // animator trigger; "Attack" in it marks an attack
  std::string speakText;
  bool dynamicOrientationTarget = false;
  std::string animationOnCaseTarget;  // effect template shown at the target
  std::string animationOnCaseCaster;  // effect template shown at the caster
  int32_t classSkill = 0;
  bool canCastOnDeath = false;

  BOOST_DESCRIBE_CLASS(ScriptableSkill, (ScriptableObjectNonAlloc), (), (),
                       (image, imageCooldown, manaCosts, manaCostsPct, cooldown, range, castSound,
                        animationName, speakText, dynamicOrientationTarget, animationOnCaseTarget,
                        animationOnCaseCaster, classSkill, canCastOnDeath))
};

class DamageSkill : public ScriptableSkill {
 public:
  float damage = 0;
  int32_t size = 0;  // area size; 1 or more lets a player cast without a target

  BOOST_DESCRIBE_CLASS(DamageSkill, (ScriptableSkill), (), (), (damage, size))
};

/// Kinds whose server effect is the server's own: the definition only answers yes.
#define AMBREL_ANSWERS_YES                                        \
  bool CheckTarget(const Entity&) const override { return true; } \
  bool Apply(Entity&) const override { return true; }

class AOEDamageSkill : public DamageSkill {
 public:
  AMBREL_ANSWERS_YES
  bool launchIfTargetTooFar = false;

  BOOST_DESCRIBE_CLASS(AOEDamageSkill, (DamageSkill), (), (), (launchIfTargetTooFar))
};

class TargetAggroSkill : public DamageSkill {
 public:
  AMBREL_ANSWERS_YES
  BOOST_DESCRIBE_CLASS(TargetAggroSkill, (DamageSkill), (), (), ())
};

class TargetDamageSkill : public DamageSkill {
 public:
  /// An attackable target in reach (range + half a unit) and in sight; an area skill of a player needs none.
  bool CheckTarget(const Entity& caster) const override;
  bool Apply(Entity&) const override { return true; }

  BOOST_DESCRIBE_CLASS(TargetDamageSkill, (DamageSkill), (), (), ())
};

class TargetDamageSkillSelect : public DamageSkill {
 public:
  AMBREL_ANSWERS_YES
  bool wall = false;

  BOOST_DESCRIBE_CLASS(TargetDamageSkillSelect, (DamageSkill), (), (), (wall))
};

class TargetHealSkill : public DamageSkill {
 public:
  AMBREL_ANSWERS_YES
  BOOST_DESCRIBE_CLASS(TargetHealSkill, (DamageSkill), (), (), ())
};

class TargetProjectileSkill : public DamageSkill {
 public:
  /// Ammunition first: a player holding none of `ammoNeeded` may not cast.
  bool CheckSelf(const Entity& caster) const override;
  /// Several targets or none needed: yes; else an attackable target in sight within `range` cells.
  bool CheckTarget(const Entity& caster) const override;
  /// The projectiles are fired by ApplyOnTarget.
  bool Apply(Entity&) const override { return true; }

  /// Server: fires one projectile at the target, or at up to `nbTarget` entities around the caster.
  bool ApplyOnTarget(Entity& caster, Entity* target) const;
  void ApplyOnTargets(Entity&, bool) const {}

  std::string projectile;  // projectile effect template
  const AmmoItem* ammoNeeded = nullptr;
  int32_t nbTarget = 1;
  bool directionOnly = false;
  bool randomDirection = false;
  bool ally = false;
  float slowEffect = 0;
  bool useWarriorWeapon = false;  // the projectile shows the caster's weapon
  bool noNeedTarget = false;

  BOOST_DESCRIBE_CLASS(TargetProjectileSkill, (DamageSkill), (), (),
                       (projectile, ammoNeeded, nbTarget, directionOnly, randomDirection, ally, slowEffect,
                        useWarriorWeapon, noNeedTarget))
};

class TargetProjectileSkillJump : public DamageSkill {
 public:
  bool CheckTarget(const Entity&) const override { return true; }
  /// Server: heals the caster and picks an ally and an enemy for the jump, kept with the caster.
  bool Apply(Entity& caster) const override;

  std::string projectile;
  int32_t nbJump = 3;
  bool ally = false;
  bool enemy = false;

  BOOST_DESCRIBE_CLASS(TargetProjectileSkillJump, (DamageSkill), (), (), (projectile, nbJump, ally, enemy))
};

/// What a buff adds while it runs, each at the buff's level.
class BonusSkill : public ScriptableSkill {
 public:
  LinearInt healthMaxBonus;
  LinearInt manaMaxBonus;
  LinearInt damageBonus;
  LinearInt damagePctBonus;
  LinearInt defenseBonus;
  LinearInt defensePctBonus;
  LinearInt attackPctBonus;
  LinearFloat blockChanceBonus;
  LinearFloat criticalChanceBonus;
  LinearFloat healthPercentPerSecondBonus;
  LinearFloat manaPercentPerSecondBonus;
  LinearInt healthPerSecondBonus;
  LinearFloat healthPerSecondBonusStrenghtPct;
  LinearInt healthMaxPctBonus;
  LinearFloat speedBonus;
  float bonusXP = 0;
  float bonusDrop = 0;
  float bonusPetXP = 0;
  float bonusGold = 0;
  float bonusSize = 0;
  bool bonusNoPVP = false;
  bool freeze = false;
  bool reflect = false;
  const ScriptableSkill* castSkillPerSecond = nullptr;

  BOOST_DESCRIBE_CLASS(BonusSkill, (ScriptableSkill), (), (),
                       (healthMaxBonus, manaMaxBonus, damageBonus, damagePctBonus, defenseBonus,
                        defensePctBonus, attackPctBonus, blockChanceBonus, criticalChanceBonus,
                        healthPercentPerSecondBonus, manaPercentPerSecondBonus, healthPerSecondBonus,
                        healthPerSecondBonusStrenghtPct, healthMaxPctBonus, speedBonus, bonusXP, bonusDrop,
                        bonusPetXP, bonusGold, bonusSize, bonusNoPVP, freeze, reflect, castSkillPerSecond))
};

/// A buff as content writes it: cast, it runs on the caster at level 1 (added, or its time renewed).
/// Handing it to others is the server's rule.
class BuffSkill : public BonusSkill {
 public:
  bool CheckTarget(const Entity&) const override { return true; }
  bool Apply(Entity& caster) const override;
  /// Server: the buff's effect object at the spawn target, for all clients.
  void SpawnEffect(Entity& caster, Entity& spawnTarget) const;

  LinearFloat buffTime{60, 0};
  bool remainAfterDeath = false;
  std::string effect;  // buff effect template

  BOOST_DESCRIBE_CLASS(BuffSkill, (BonusSkill), (), (), (buffTime, remainAfterDeath, effect))
};

class AuraSkill : public ScriptableSkill {
 public:
  bool CheckTarget(const Entity&) const override { return true; }
  /// Server: replaces the auras this kind displaces, then adds or refreshes its own.
  bool Apply(Entity& caster) const override;

  double timer = 0;  // seconds

 protected:
  /// Whether an aura of definition `other` gives way to this one.
  virtual bool Displaces(const ScriptableSkill& other) const;

  BOOST_DESCRIBE_CLASS(AuraSkill, (ScriptableSkill), (), (), (timer))
};

class BodyAuraSkill : public AuraSkill {
 public:
  const VisualEquipmentItem* body = nullptr;

  BOOST_DESCRIBE_CLASS(BodyAuraSkill, (AuraSkill), (), (), (body))
};

class HatAuraSkill : public AuraSkill {
 public:
  const VisualEquipmentItem* hat = nullptr;

  BOOST_DESCRIBE_CLASS(HatAuraSkill, (AuraSkill), (), (), (hat))
};

class SizeAuraSkill : public AuraSkill {
 public:
  float coeff = 0;

 protected:
  bool Displaces(const ScriptableSkill& other) const override;

  BOOST_DESCRIBE_CLASS(SizeAuraSkill, (AuraSkill), (), (), (coeff))
};

class SpellAuraSkill : public AuraSkill {
  BOOST_DESCRIBE_CLASS(SpellAuraSkill, (AuraSkill), (), (), ())
};

class AuraPower : public ScriptableSkill {
 public:
  AMBREL_ANSWERS_YES
  BOOST_DESCRIBE_CLASS(AuraPower, (ScriptableSkill), (), (), ())
};

class AuraShield : public ScriptableSkill {
 public:
  AMBREL_ANSWERS_YES
  BOOST_DESCRIBE_CLASS(AuraShield, (ScriptableSkill), (), (), ())
};

class SpawnArea : public ScriptableSkill {
 public:
  AMBREL_ANSWERS_YES
  std::string gob;  // object template placed by the server
  float damage = 0;

  BOOST_DESCRIBE_CLASS(SpawnArea, (ScriptableSkill), (), (), (gob, damage))
};

#undef AMBREL_ANSWERS_YES

/// The definition of a running buff or aura, or null when this side's catalogue has none of that kind
/// (a record from the server may name one this client does not know).
const BuffSkill* FindBuffSkill(const Buff& buff);
const AuraSkill* FindAuraSkill(const Aura& aura);

}  // namespace ambrel
