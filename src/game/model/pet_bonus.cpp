#include "game/model/pet_bonus.h"

#include <bit>
#include <limits>

#include "game/common/name_key.h"
#include "game/model/catalogues.h"
#include "game/model/other_definitions.h"

namespace ambrel {
namespace {
/// Levels a rarity step of the pet's first component adds.
constexpr int64_t kLevelsPerRarity = 25;
/// A bonus starts at 2% and grows by 0.025% a level past the first.
constexpr float kBonusBase = 0.02f;
constexpr float kBonusPerLevel = 0.00025f;
/// The boss damage bonus starts at 3% and grows by 0.05% a level.
constexpr float kBossBonusBase = 0.03f;
constexpr float kBossBonusPerLevel = 0.0005f;
}  // namespace

uint32_t PetEffectiveLevel(const PetData& pet) {
  const ScriptablePet* data = Catalogues::Get().FindPet(GetStableHashCode(pet.namePet));
  if (!data || data->componentLists.empty()) return pet.level;
  // A rarity from content could be anything: the sum saturates instead of wrapping.
  const int64_t level = static_cast<int64_t>(pet.level) + kLevelsPerRarity * data->componentLists[0].rarity;
  if (level < 0) return 0;
  return level > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                      : static_cast<uint32_t>(level);
}

int32_t PetTotalBonus(const PetData& pet) { return std::popcount(static_cast<uint64_t>(pet.bonus)); }

float PetBonus(const PetData& pet, petAura bit) {
  if ((pet.bonus & static_cast<int64_t>(bit)) == 0) return 0;
  const bool boss = bit == petAura::BossDamage;
  const float perLevel = boss ? kBossBonusPerLevel : kBonusPerLevel;
  const float base = boss ? kBossBonusBase : kBonusBase;
  const int64_t levels = static_cast<int64_t>(PetEffectiveLevel(pet)) - 1;
  return (static_cast<float>(levels) * perLevel + base) / static_cast<float>(PetTotalBonus(pet));
}

}  // namespace ambrel
