// The stat bonuses a pet record gives its owner: the pet's effective level (its own level plus its
// rarity's share) and one fraction per bonus bit, shared out over every bit the pet carries. Pure
// single-precision rules over the record and its definition; no state, nothing sent.
#pragma once

#include <cstdint>

#include "game/model/feature_records.h"

namespace ambrel {

/// The bits of PetData::bonus.
enum class petAura : int64_t {
  None = 0,
  Crit = 1,
  Def = 2,
  RegenHeal = 4,
  RegenMana = 8,
  Speed = 16,
  Heal = 32,
  Loot = 64,
  xp = 128,
  Damage = 256,
  Gold = 512,
  BossDamage = 1024,
};

/// The pet's own level plus 25 a rarity step of its definition's first component; its own level
/// alone when the definition is unknown or has no components.
uint32_t PetEffectiveLevel(const PetData& pet);
/// How many bonus bits are set, over all 64.
int32_t PetTotalBonus(const PetData& pet);
/// The fraction a bonus bit gives: 0 without the bit, else
/// ((effective level - 1) * 0.00025 + 0.02) / the number of bits set.
float PetBonus(const PetData& pet, petAura bit);

inline float GetBonusCrit(const PetData& pet) { return PetBonus(pet, petAura::Crit); }
inline float GetBonusDef(const PetData& pet) { return PetBonus(pet, petAura::Def); }
inline float GetBonusRegenHealh(const PetData& pet) { return PetBonus(pet, petAura::RegenHeal); }
inline float GetBonusRegenMana(const PetData& pet) { return PetBonus(pet, petAura::RegenMana); }

}  // namespace ambrel
