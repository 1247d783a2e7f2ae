// What a character's stats come to: the worn equipment's bonus sums, the skill levels of the owner-only
// experience list, the current pet's record, the class table they share, the inventory size and the
// player's overrides of the entity's stat getters. Pure rules over replicated state, single precision
// truncated toward zero as the server computes them; nothing here changes state but EquipmentRemove,
// which runs only on a server. The skill levels and pets are the owner's state, so on another
// player's object those getters read the defaults.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/model/enums.h"
#include "game/model/feature_records.h"

namespace ambrel {

class Player;

/// The category of shields: only a Warrior's shield counts for its armour.
inline constexpr std::string_view kShieldCategory = "Shield";
/// Categories that count for the skill bonuses whatever class they were made for.
inline constexpr std::string_view kRingCategory = "Ring";
inline constexpr std::string_view kNecklaceCategory = "Necklace";
/// The gathering tools' categories.
inline constexpr std::string_view kPickCategory = "Pick";
inline constexpr std::string_view kAxCategory = "Ax";
inline constexpr std::string_view kMaceCategory = "Mace";

/// What a class is measured by: its experience kind, the weapon category it fights with and the
/// equipment bonus that adds to its level.
struct ClassRow {
  ExperienceType levelType;
  std::string_view weaponCategory;
  int32_t (*skillBonus)(const Player&);
};
/// The row of `currentClass` (0 Warrior, 1 Hunter, 2 Mage, 3 Priest); null for any other value.
const ClassRow* ClassRowOf(uint8_t currentClass);

/// The six trained skills as the server numbers them (0 Warrior ... 5 Tree), each with its
/// experience kind and equipment bonus: the one table between those numbers and ExperienceType.
struct TrainedSkill {
  ExperienceType type;
  int32_t (*bonus)(const Player&);
};
/// The skill numbered `type`; null outside 0..5.
const TrainedSkill* TrainedSkillOf(uint8_t type);

// --- Levels.
/// The level of an experience kind, from the owner-only list; 1 before the list holds that kind.
int32_t GetLevel(const Player& player, ExperienceType type);
/// max(0, the level of trained skill `type`); 0 for a number outside 0..5.
int32_t GetLevelWithoutBonus(const Player& player, uint8_t type);
/// max(0, the level of trained skill `type` + its equipment bonus); 0 outside 0..5.
int32_t GetLevelWithBonus(const Player& player, uint8_t type);

// --- The seven equipment skill bonuses: worn, intact, and of the player's class or a ring or
// necklace.
int32_t GetIntelBonus(const Player& player);
int32_t GetMeleeBonus(const Player& player);
int32_t GetMiningBonus(const Player& player);
int32_t GetLoggingBonus(const Player& player);
int32_t GetDistanceBonus(const Player& player);
int32_t GetDefenseBonus(const Player& player);
int32_t GetMagicBonus(const Player& player);

// --- Pets.
/// Whether a pet follows the player: its name is neither null nor empty.
bool hasPet(const Player& player);
/// The first record of the owner's pet list bearing that name; an all-zero record when none does.
PetData GetPetData(const Player& player, const std::string& namePet);

// --- Other sums.
/// Inventory slots the player may use: the bag sizes of the worn equipment.
int32_t inventorySize(const Player& player);
/// Attack bonuses of the worn picks and axes (no intact or class test).
int32_t attackPick(const Player& player);
int32_t attackAx(const Player& player);
/// The item level of the first worn equipment of that category; 0 when none is worn.
uint32_t GetLevelEquipmentType(const Player& player, std::string_view equipmentType);
/// The skill experience bonus of the worn class weapons, truncated toward zero; 0 for an unknown class.
float skillXpBonus(const Player& player);
bool hasNeckDeath(const Player& player);
bool hasXPStoper(const Player& player);
/// Server: the first worn slot holding an item of that name is taken off (amount 0, the item stays);
/// false when none matches, and where no server is active.
bool EquipmentRemove(Player& player, const std::string& nameItem);
/// The damage bonuses of every worn equipment.
int32_t GetDamageBonus(const Player& player);
/// Whether the player has no player-killer level, respectively has one.
bool isInocent(const Player& player);
bool isPk(const Player& player);
/// A copy of the item cooldowns: the name key of a cooldown category -> the network time it ends.
std::map<int32_t, double> GetItemCooldown(const Player& player);

// --- The player's rules for the entity's stat getters.
int32_t healthMax(const Player& player);
bool aggroItem(const Player& player);
int32_t manaMax(const Player& player);
int32_t actualClassStat(const Player& player);
int32_t actualHealClassStat(const Player& player);
int32_t attack(const Player& player);
int32_t attackHeal(const Player& player);
Element getElementalDamage(const Player& player);
int32_t armor(const Player& player);
float GetarmorElemCoeff(const Player& player, Element elemental);
float crit(const Player& player);
float regenManaBonusPct(const Player& player);
float regenHealthBonusPct(const Player& player);
int32_t regenManaBonus(const Player& player);
int32_t regenHealthBonus(const Player& player);

/// The armour formula: (1 + the pet's defence bonus) x (max(0, defence level + defence bonus) + the
/// worn armour), in single precision, truncated.
int32_t ArmorOf(int32_t defenseLevel, int32_t defenseBonus, int32_t armorSum, float petDefenseBonus);

}  // namespace ambrel
