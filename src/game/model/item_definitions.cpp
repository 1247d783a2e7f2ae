/*
 * Turns an immutable item definition plus an instance's rarity, rank and level into bonus numbers
 * and description text. Rank and rarity are summed into one step count, which most bonus getters
 * add to the definition's field; integer results stop at the 32-bit limits. The equipment tooltip
 * asks the armour and attack getters for their values but works out critical chance, speed,
 * regeneration, damage and skills itself with the same helpers, so those formulas exist in two
 * places and have to change together. A recipe's tooltip reuses the equipment text for the item it
 * yields.
 */
#include "game/model/item_definitions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <utility>

#include <fmt/format.h>

#include "engine/core/text.h"
#include "game/common/name_key.h"
#include "game/model/other_definitions.h"
#include "game/model/progression.h"

namespace ambrel {

namespace {
// Each rank and rarity step adds one hundredth to the fractional bonuses.
constexpr float kStepFraction = 0.01f;
// Bonuses are stored as fractions and shown times a hundred: 0.05 reads as 5.
constexpr float kPercent = 100.f;
// An axe or a pick cuts half again as hard as its attack.
constexpr float kSharpFactor = 1.5f;

struct CategoryWeight {
  std::string_view category;
  float weight;
};
// Looked up by exact text. A category without a row weighs 0, yet such a piece still has at least
// 1 armour through the floor in GetArmorBonus.
constexpr std::array<CategoryWeight, 8> kCategoryWeights{{{"Chest", 0.28f},
                                                          {"Legs", 0.2f},
                                                          {"Shield", 0.2f},
                                                          {"Head", 0.15f},
                                                          {"Foot", 0.15f},
                                                          {"Belt", 0.12f},
                                                          {"Hand", 0.1f},
                                                          {"Hand2", 0.1f}}};

// Read for the tooltip's class line of a WeaponItem; a weapon category without a row, such as
// "Ax", gets no class line.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kWeaponClasses{
    {{"Sword", "Warrior"}, {"Bow", "Hunter"}, {"Wand", "Mage"}, {"Mace", "Priest"}}};

// Both inputs are bytes, so the sum is at most 510 and cannot overflow.
int32_t Steps(uint8_t rarety, uint8_t rank) { return static_cast<int32_t>(rank) + rarety; }

/// Sums of content values and steps can pass the 32-bit range; they stop at its ends instead.
int32_t Clamped(int64_t value) {
  // The clamp runs in 64 bits before the cast, so the narrowing never changes the value.
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

/// A positive bonus grows by `per` for each step; no bonus stays none.
int32_t GrowingBonus(int32_t field, int32_t steps, int64_t per) {
  // A negative field counts as no bonus. With a field of 3, 4 steps and 2 per step the result is 3
  // + 8 = 11.
  return field <= 0 ? 0 : Clamped(static_cast<int64_t>(field) + per * steps);
}

/// 0 for no bonus, then the bonus moves away from zero by the instance's steps.
int32_t SignedSkillBonus(int32_t field, int32_t steps) {
  if (field == 0) return 0;
  // Steps deepen a penalty as well as raise a bonus: with 3 steps, 5 becomes 8 and -5 becomes -8.
  return Clamped(field < 0 ? static_cast<int64_t>(field) - steps : static_cast<int64_t>(field) + steps);
}

/// A single-precision value in at most 7 significant digits, trailing zeros dropped, "." as separator.
std::string Decimal(float value) { return fmt::format("{:.7g}", value); }

bool IsAxOrPick(const std::string& category) { return category == "Ax" || category == "Pick"; }
}  // namespace

std::string_view ClassName(int classNumber) {
  // The order follows the numbers of CharacterClass, because the argument is the index: 2 gives
  // "Mage".
  static constexpr std::array<std::string_view, 4> kNames{"Warrior", "Hunter", "Mage", "Priest"};
  if (classNumber < 0 || classNumber >= static_cast<int>(kNames.size())) return {};
  return kNames[static_cast<size_t>(classNumber)];
}

std::string ScriptableItem::GetToolTip(Language language) const {
  if (language == Language::Spanish && !tooltipES.empty()) return tooltipES;
  if (language == Language::Portuguese && !tooltipPT.empty()) return tooltipPT;
  return tooltip;
}

const std::string& UsableItem::CooldownCategory() const {
  // Trim only decides whether the category is blank. The category itself is returned with its
  // spaces, and as a reference into this definition, so the result must not outlive the item.
  return Trim(_cooldownCategory).empty() ? name : _cooldownCategory;
}

// Items with the same category text get the same key and so share a cooldown; an item with a blank
// category is keyed by its own name.
int32_t UsableItem::CooldownKey() const { return GetStableHashCode(CooldownCategory()); }

float GetEquipmentCategoryHeavy(std::string_view category) {
  for (const CategoryWeight& row : kCategoryWeights)
    if (row.category == category) return row.weight;
  return 0;
}

int32_t EquipmentItem::GetArmorBonus(uint8_t rarety, uint8_t rank, uint32_t level) const {
  if (equipmentType != EquipmentType::Equipment || noArmor) return 0;
  // Widened first, because twice a large unsigned level does not fit in 32 bits.
  int64_t n = 2 * (static_cast<int64_t>(level) + eliteItem + 2 * rarety);
  int32_t weighted = SaturateToInt(GetEquipmentCategoryHeavy(category) * static_cast<float>(n));
  // Rarity counts twice, inside the weighted part and again here. Legs at level 8 with no elite
  // value, rarity 1 and rank 3: n is 2 * (8 + 2) = 20, weighted is 0.2 * 20 = 4, and the result is
  // 1 + max(1, 3 + 4) = 8.
  return Clamped(rarety + std::max<int64_t>(1, static_cast<int64_t>(rank) + weighted));
}

float EquipmentItem::GetArmorElementalBonus(uint8_t, uint8_t rarety, uint8_t rank, uint32_t) const {
  if (equipmentType != EquipmentType::Equipment || noArmor) return 0;
  // The category weight is added whole and the level plays no part: a shield of rarity 1 and rank
  // 2 gives 0.03 + 0.2 = 0.23.
  return static_cast<float>(Steps(rarety, rank)) * kStepFraction + GetEquipmentCategoryHeavy(category);
}

int32_t EquipmentItem::GetAttackBonus(uint8_t rarety, uint8_t rank, uint32_t level) const {
  if (equipmentType != EquipmentType::Weapon) return 0;
  // A positive data0 is a fixed attack: level, rarity and rank no longer matter.
  if (data0 > 0) return data0;
  // Added as double, since the unsigned sum would wrap round near the top of its range.
  int32_t itemLevel = SaturateToInt(static_cast<double>(level) + eliteItem);
  // Each step is worth 2 attack, so rarity 1 with rank 2 adds 6; a weapon never falls below 1.
  return std::max(1, Clamped(static_cast<int64_t>(GetAttackMedium(itemLevel)) + 2 * Steps(rarety, rank)));
}

float EquipmentItem::GetCriticalBonus(uint8_t rarety, uint8_t rank, uint32_t) const {
  if (critPercent <= 0) return 0;
  // The field is a fraction: 0.05 with 3 steps gives 0.08, which the tooltip shows as a
  // percentage.
  return critPercent + static_cast<float>(Steps(rarety, rank)) * kStepFraction;
}

float EquipmentItem::GetSpeedBonus(uint8_t rarety, uint8_t rank, uint32_t) const {
  if (speed <= 0) return 0;
  return speed + static_cast<float>(Steps(rarety, rank)) * kStepFraction;
}

float EquipmentItem::GetSkillXpBonus(uint8_t, uint8_t, uint32_t) const {
  // Does not grow with the instance; a negative field reads as none.
  return skillXpBonus > 0 ? skillXpBonus : 0;
}

int32_t EquipmentItem::GetRegenManaBonus(uint8_t rarety, uint8_t rank, uint32_t) const {
  return GrowingBonus(regenMana, Steps(rarety, rank), 2);
}

int32_t EquipmentItem::GetRegenHealthBonus(uint8_t rarety, uint8_t rank, uint32_t) const {
  return GrowingBonus(regenHealth, Steps(rarety, rank), 2);
}

int32_t EquipmentItem::GetDamageBonus(uint8_t rarety, uint8_t rank, uint32_t) const {
  return GrowingBonus(damageBonus, Steps(rarety, rank), 1);
}

int32_t EquipmentItem::GetIntelBonus(uint8_t rarety, uint8_t rank, uint32_t) const {
  // This and the six getters below keep the field's sign, unlike regeneration and damage, where a
  // negative field gives 0.
  return SignedSkillBonus(intelBonus, Steps(rarety, rank));
}
int32_t EquipmentItem::GetMeleeBonus(uint8_t rarety, uint8_t rank, uint32_t) const {
  return SignedSkillBonus(meleeBonus, Steps(rarety, rank));
}
int32_t EquipmentItem::GetMagicBonus(uint8_t rarety, uint8_t rank, uint32_t) const {
  return SignedSkillBonus(magicBonus, Steps(rarety, rank));
}
int32_t EquipmentItem::GetDistanceBonus(uint8_t rarety, uint8_t rank, uint32_t) const {
  return SignedSkillBonus(distanceBonus, Steps(rarety, rank));
}
int32_t EquipmentItem::GetDefenseBonus(uint8_t rarety, uint8_t rank, uint32_t) const {
  return SignedSkillBonus(defenseBonus, Steps(rarety, rank));
}
int32_t EquipmentItem::GetMinningBonus(uint8_t rarety, uint8_t rank, uint32_t) const {
  return SignedSkillBonus(minningBonus, Steps(rarety, rank));
}
int32_t EquipmentItem::GetLoggingBonus(uint8_t rarety, uint8_t rank, uint32_t) const {
  return SignedSkillBonus(loggingBonus, Steps(rarety, rank));
}

// The order of the blocks is the order of the lines shown: level, bag capacity, class, flags,
// stats, then skills.
std::string EquipmentItem::GetToolTip(uint8_t rarety, uint8_t rank, uint32_t level,
                                      uint8_t attributionClass) const {
  std::string text;
  // Axes and picks show their level even at 0 or 1, under the skill's name; other equipment shows
  // it from 2 upwards.
  if (category == "Ax") {
    text += fmt::format("Logging: {}\n", level);
  } else if (category == "Pick") {
    text += fmt::format("Mining: {}\n", level);
  } else if (level >= 2) {
    text += fmt::format("Level: {}\n", level);
  }
  // A bag ends here, so its class, flags and stats are never listed. The test is the size, not
  // EquipmentType::Bag.
  if (bagSize > 0) return text + fmt::format("Capacity: {}", bagSize);

  // The C++ type decides, not equipmentType: a weapon's class follows from its category, other
  // equipment's from the instance's attribution.
  if (dynamic_cast<const WeaponItem*>(this)) {
    for (const auto& [weaponCategory, className] : kWeaponClasses)
      if (category == weaponCategory) text += fmt::format("Class: {}\n", className);
  } else if (category != "Shield" && category != "Necklace" && category != "Ring") {
    text += fmt::format("Class: {}\n", ClassName(attributionClass));
  }

  // Each flag ends its line, so the next line does not run into it.
  if (deathNeck) text += "Avoids experience death penalities, one use only\n";
  if (xpStop) text += "Stop base experience gains\n";
  if (aggro) text += "Aggro the monsters around you\n";

  if (int32_t armor = GetArmorBonus(rarety, rank, level); armor > 0)
    text += fmt::format("Armor: {}\n", armor);
  if (int32_t attack = GetAttackBonus(rarety, rank, level); attack > 0) {
    if (IsAxOrPick(category)) {
      // Changes the shown number only: an attack of 10 reads as "Sharp: 15", while GetAttackBonus
      // still returns 10.
      text += fmt::format("Sharp: {}\n", SaturateToInt(static_cast<float>(attack) * kSharpFactor));
    } else {
      text += fmt::format("Attack: {}\n", attack);
    }
  }
  const int32_t steps = Steps(rarety, rank);
  if (critPercent > 0) {
    float crit = critPercent + static_cast<float>(steps) * kStepFraction;
    if (crit > 0) text += "Crit: +" + Decimal(crit * kPercent) + "%\n";
  }
  if (int32_t health = GrowingBonus(regenHealth, steps, 2); health > 0)
    text += fmt::format("Regen health: +{}\n", health);
  if (int32_t mana = GrowingBonus(regenMana, steps, 2); mana > 0)
    text += fmt::format("Regen mana: +{}\n", mana);
  if (speed > 0) {
    float s = speed + static_cast<float>(steps) * kStepFraction;
    // Speed is shown as a whole number without a percent sign, unlike the critical chance above.
    if (s > 0) text += fmt::format("Speed: +{}\n", SaturateToInt(s * kPercent));
  }
  if (damageBonus > 0) text += fmt::format("Damage: +{}\n", GrowingBonus(damageBonus, steps, 1));
  if (skillXpBonus > 0) text += "Skill: +" + Decimal(skillXpBonus * kPercent) + "%\n";

  // Holds the unmodified fields; the steps are applied in the loop. The row order is the display
  // order.
  const std::array<std::pair<std::string_view, int32_t>, 7> skills{{
      {"Intelligence: ", intelBonus},
      {"Magic: ", magicBonus},
      {"Melee: ", meleeBonus},
      {"Distance: ", distanceBonus},
      {"Defense: ", defenseBonus},
      {"Minning: ", minningBonus},
      {"Logging: ", loggingBonus},
  }};
  for (const auto& [label, field] : skills) {
    if (field == 0) continue;
    int32_t value = SignedSkillBonus(field, steps);
    // A negative value brings its own minus sign, so a plus is added to positive ones alone. Zero
    // cannot occur, as steps move a bonus away from it.
    text += fmt::format("{}{}{}\n", label, value > 0 ? "+" : "", value);
  }
  return text;
}

std::string LearnRecipe::GetToolTip(Language language) const {
  // A recipe without a result is broken content: show only what exists.
  if (!scriptableRecipe || !scriptableRecipe->result) return {};
  const ScriptableItem& result = *scriptableRecipe->result;
  std::string text = result.itemName + "\n";
  // The result is described as a fresh instance with rarity 0 and rank 0, so its bonuses appear
  // without any steps.
  if (const auto* equipment = dynamic_cast<const EquipmentItem*>(&result))
    text +=
        equipment->GetToolTip(0, 0, scriptableRecipe->resultLevel, scriptableRecipe->resultClassAttribution);
  // A virtual call: a result such as a LevelBoost describes itself through its own override.
  return text + result.GetToolTip(language);
}

// Ignores the language and the stored tooltip fields, so the text is the same in every language.
std::string LevelBoost::GetToolTip(Language) const { return fmt::format("Boost Level {}", level); }

}  // namespace ambrel
