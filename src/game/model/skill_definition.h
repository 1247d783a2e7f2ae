// The skill definitions: the base every skill, spell, buff and aura shares, and the buff and aura
// kinds whose values the entities read (bonuses of a running buff, the look an aura gives).
// Definitions are immutable once loaded: a rule here reads or changes the caster it is handed and
// keeps nothing of it.
#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "game/model/definition.h"
#include "game/model/records.h"

namespace ambrel {

class Entity;
class VisualEquipmentItem;

class ScriptableSkill : public ScriptableObjectNonAlloc {
 public:
  const Sprite* image = nullptr;
  const Sprite* imageCooldown = nullptr;
  /// Fixed mana cost; 0 makes the skill free.
  int32_t manaCosts = 0;
  /// Added cost in percent of a player's mana maximum for its level.
  int32_t manaCostsPct = 0;
  /// Seconds between two uses.
  float cooldown = 0;
  /// Reach in world units.
  uint8_t range = 0;
  /// The animator trigger of the cast; empty for a skill that is not announced.
  std::string animationName;
  std::string speakText;
  bool dynamicOrientationTarget = false;
  int32_t classSkill = 0;
  /// Castable with no health left.
  bool canCastOnDeath = false;

  virtual ~ScriptableSkill() = default;
  /// Whether the caster may cast now: alive (unless the skill allows death) and with the mana.
  virtual bool CheckSelf(Entity& caster) const;
  /// Whether the caster's target suits the skill; a skill of no kind has none that does.
  virtual bool CheckTarget(Entity& caster) const;
  /// What the cast does, on the server; a skill of no kind does nothing.
  virtual bool Apply(Entity& caster) const;

  int32_t getManaCost(const Entity* caster) const;

  BOOST_DESCRIBE_CLASS(ScriptableSkill, (ScriptableObjectNonAlloc), (), (),
                       (image, imageCooldown, manaCosts, manaCostsPct, cooldown, range, animationName,
                        speakText, dynamicOrientationTarget, classSkill, canCastOnDeath))
};

/// The stat bonuses of a buff; each scales with the buff's level.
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
  /// Fractions of the maximum regained per second.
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
  /// The entity under the buff can neither move nor act.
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

/// A buff: bonuses for a time.
class BuffSkill : public BonusSkill {
 public:
  LinearFloat buffTime{60, 0};
  /// Kept when the entity dies.
  bool remainAfterDeath = false;

  BOOST_DESCRIBE_CLASS(BuffSkill, (BonusSkill), (), (), (buffTime, remainAfterDeath))
};

/// An aura: a look that lasts `timer` seconds.
class AuraSkill : public ScriptableSkill {
 public:
  double timer = 0;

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

/// Scales the entity's picture.
class SizeAuraSkill : public AuraSkill {
 public:
  float coeff = 0;
  BOOST_DESCRIBE_CLASS(SizeAuraSkill, (AuraSkill), (), (), (coeff))
};

class SpellAuraSkill : public AuraSkill {
  BOOST_DESCRIBE_CLASS(SpellAuraSkill, (AuraSkill), (), (), ())
};

/// The definition of a running buff or aura, or null when this side's catalogue has none of that kind
/// (a record from the server may name one this client does not know).
const BuffSkill* FindBuffSkill(const Buff& buff);
const AuraSkill* FindAuraSkill(const Aura& aura);

}  // namespace ambrel
