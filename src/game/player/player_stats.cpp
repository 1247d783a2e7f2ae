/*
 * Walks the slots of `player.equipment` and turns them into the character's stats. Most sums go
 * through ForEachWorn, which hands a visitor the item and its definition; the visitor then applies
 * its own tests for wear, class, shield or category. The class and skill tables lead from a number
 * to a level kind, a weapon category and a bonus function, and LevelPlus joins level and bonus.
 * Nothing is cached, so a getter reads the equipment afresh at the call. The Player members at the
 * end forward to the free functions.
 */
#include "game/player/player_stats.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "game/model/item_definitions.h"
#include "game/model/pet_bonus.h"
#include "game/player/guards.h"
#include "game/player/player.h"

namespace ambrel {
namespace {

/// Every character has at least this chance to strike critically.
constexpr float kPlayerBaseCrit = 0.03f;
// Has to stay the index of the Warrior row in kClasses, since both are matched against
// currentClass.
constexpr uint8_t kWarriorClass = 0;

/// Calls `visit(item, definition)` for each worn slot (amount above 0) holding equipment.
template <typename Visit>
void ForEachWorn(const Player& player, Visit visit) {
  // Slots are visited in list order; getElementalDamage and GetLevelEquipmentType rely on that to
  // take the first match.
  for (const ItemSlot& slot : player.equipment) {
    if (slot.amount <= 0) continue;
    // The cast gives null both for a missing definition and for one that is no equipment, so the
    // test below skips either.
    const auto* definition = dynamic_cast<const EquipmentItem*>(slot.item.FindData());
    if (definition) visit(slot.item, *definition);
  }
}

// A definition without durability passes whatever the item's durability field holds; the others
// fail once it reaches 0.
bool Intact(const Item& item, const EquipmentItem& definition) {
  return !definition.hasDurability || item.durability > 0;
}

// Compares the class stored on the item, not on its definition, and needs an exact match: no value
// means "any class" here. The exception for rings and necklaces is made in SkillBonus.
bool OwnClass(const Player& player, const Item& item) {
  return item.classAttribution == player.currentClass.get();
}

/// A shield counts for the armour of a Warrior only.
bool ShieldCounts(const Player& player, const EquipmentItem& definition) {
  // True for anything that is not a shield, so it can be asked of every worn item.
  return definition.category != kShieldCategory || player.currentClass.get() == kWarriorClass;
}

using SkillBonusOf = int32_t (EquipmentItem::*)(uint8_t, uint8_t, uint32_t) const;

/// One of the seven skill bonuses: worn, intact, and of the player's class or a ring or necklace.
int32_t SkillBonus(const Player& player, SkillBonusOf bonus) {
  // Summed in 64 bits, so several large int bonuses can't overflow before the result is narrowed.
  int64_t sum = 0;
  ForEachWorn(player, [&](const Item& item, const EquipmentItem& definition) {
    if (!Intact(item, definition)) return;
    // Rings and necklaces are excused from the class test alone; a broken one has already been
    // dropped above.
    const bool anyClass = definition.category == kRingCategory || definition.category == kNecklaceCategory;
    if (!anyClass && !OwnClass(player, item)) return;
    // `bonus` points to one of the definition's methods, which lets the seven public getters share
    // this loop and its tests.
    sum += (definition.*bonus)(item.rarety, item.rank, item.level);
  });
  // A double holds whole numbers exactly up to 2^53, far past the int range, so the cast costs no
  // precision that the result could show.
  return SaturateToInt(static_cast<double>(sum));
}

/// The attack bonuses of the worn equipment of one category, with no intact or class test.
int32_t AttackOfCategory(const Player& player, std::string_view category) {
  int64_t sum = 0;
  ForEachWorn(player, [&](const Item& item, const EquipmentItem& definition) {
    // Two worn items of the category add up; the second is not ignored.
    if (definition.category == category) sum += definition.GetAttackBonus(item.rarety, item.rank, item.level);
  });
  return SaturateToInt(static_cast<double>(sum));
}

/// The level plus a bonus, never below 0 and never past the int range.
int32_t LevelPlus(int32_t level, int32_t bonus) {
  // Added in 64 bits because INT32_MAX plus a positive bonus would overflow an int. Level 5 with
  // bonus -8 gives 0; level 2147483647 with bonus 10 stays at 2147483647.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{level} + bonus, 0, INT32_MAX));
}

/// The record of the pet following the player; none without one.
std::optional<PetData> CurrentPet(const Player& player) {
  // Has to come before the dereference below, which is undefined on an empty optional.
  if (!hasPet(player)) return std::nullopt;
  // A pet name missing from the list still yields a filled optional, holding GetPetData's default
  // record.
  return GetPetData(player, *player.currentPetName.get());
}

// `flag` points to a bool of the definition. Wear and class are not tested, so a broken item's
// flag counts too.
bool AnyWorn(const Player& player, bool EquipmentItem::*flag) {
  bool found = false;
  ForEachWorn(player,
              [&](const Item&, const EquipmentItem& definition) { found = found || definition.*flag; });
  return found;
}

// Indexed directly by currentClass, so the order of the rows is part of the data. The weapon names
// must equal the definitions' category text exactly, or the class loses its attack and element.
constexpr ClassRow kClasses[] = {
    {ExperienceType::Warrior, "Sword", &GetMeleeBonus},
    {ExperienceType::Archer, "Bow", &GetDistanceBonus},
    {ExperienceType::Mage, "Wand", &GetMagicBonus},
    {ExperienceType::Priest, "Mace", &GetIntelBonus},
};

// Indexed by skill number. The first four rows follow the order of kClasses, which
// Player::GetLevelWithoutBonus relies on when it passes currentClass as the skill number.
constexpr TrainedSkill kTrainedSkills[] = {
    {ExperienceType::Warrior, &GetMeleeBonus}, {ExperienceType::Archer, &GetDistanceBonus},
    {ExperienceType::Mage, &GetMagicBonus},    {ExperienceType::Priest, &GetIntelBonus},
    {ExperienceType::Mine, &GetMiningBonus},   {ExperienceType::Tree, &GetLoggingBonus},
};

}  // namespace

// The argument is unsigned, so one comparison covers the range: 3 gives the last row, 4 gives
// null. The pointer is into a static table and stays valid.
const ClassRow* ClassRowOf(uint8_t currentClass) {
  return currentClass < std::size(kClasses) ? &kClasses[currentClass] : nullptr;
}

const TrainedSkill* TrainedSkillOf(uint8_t type) {
  return type < std::size(kTrainedSkills) ? &kTrainedSkills[type] : nullptr;
}

// --- Levels.

int32_t GetLevel(const Player& player, ExperienceType type) { return player.owned().GetLevel(type); }

int32_t GetLevelWithoutBonus(const Player& player, uint8_t type) {
  const TrainedSkill* skill = TrainedSkillOf(type);
  return skill ? std::max(0, GetLevel(player, skill->type)) : 0;
}

// Level 12 with bonus 3 gives 15; level 12 with bonus -20 gives 0.
int32_t GetLevelWithBonus(const Player& player, uint8_t type) {
  const TrainedSkill* skill = TrainedSkillOf(type);
  return skill ? LevelPlus(GetLevel(player, skill->type), skill->bonus(player)) : 0;
}

// --- Skill bonuses.

int32_t GetIntelBonus(const Player& player) { return SkillBonus(player, &EquipmentItem::GetIntelBonus); }
int32_t GetMeleeBonus(const Player& player) { return SkillBonus(player, &EquipmentItem::GetMeleeBonus); }
int32_t GetMiningBonus(const Player& player) { return SkillBonus(player, &EquipmentItem::GetMinningBonus); }
int32_t GetLoggingBonus(const Player& player) { return SkillBonus(player, &EquipmentItem::GetLoggingBonus); }
int32_t GetDistanceBonus(const Player& player) {
  return SkillBonus(player, &EquipmentItem::GetDistanceBonus);
}
int32_t GetDefenseBonus(const Player& player) { return SkillBonus(player, &EquipmentItem::GetDefenseBonus); }
int32_t GetMagicBonus(const Player& player) { return SkillBonus(player, &EquipmentItem::GetMagicBonus); }

// --- Pets.

bool hasPet(const Player& player) {
  const std::optional<std::string>& name = player.currentPetName.get();
  return name && !name->empty();
}

// Returns a copy, so the caller holds no reference into the list. When two pets share a name, the
// earlier one is found.
PetData GetPetData(const Player& player, const std::string& namePet) {
  for (const PetData& pet : player.listPet())
    if (pet.namePet == namePet) return pet;
  return PetData{};
}

// --- Other sums.

int32_t inventorySize(const Player& player) {
  int64_t size = 0;
  for (const ItemSlot& slot : player.equipment) {
    // Besides the amount test of ForEachWorn, a slot with hash 0 is passed over before its
    // definition is looked up. Wear and class don't matter for bags.
    if (slot.amount <= 0 || slot.item.hash == 0) continue;
    if (const auto* definition = dynamic_cast<const EquipmentItem*>(slot.item.FindData()))
      size += definition->bagSize;
  }
  return SaturateToInt(static_cast<double>(size));
}

int32_t attackPick(const Player& player) { return AttackOfCategory(player, kPickCategory); }
int32_t attackAx(const Player& player) { return AttackOfCategory(player, kAxCategory); }

uint32_t GetLevelEquipmentType(const Player& player, std::string_view equipmentType) {
  // The optional tells "nothing found yet" from a found level of 0: a first item of level 0
  // settles the answer, and a second of level 7 does not replace it.
  std::optional<uint32_t> level;
  ForEachWorn(player, [&](const Item& item, const EquipmentItem& definition) {
    if (!level && definition.category == equipmentType) level = item.level;
  });
  return level.value_or(0);
}

float skillXpBonus(const Player& player) {
  const ClassRow* row = ClassRowOf(player.currentClass.get());
  if (!row) return 0;
  float sum = 0;
  ForEachWorn(player, [&](const Item& item, const EquipmentItem& definition) {
    // The weapon is matched by category alone, so a broken one still gives its bonus.
    if (definition.category == row->weaponCategory)
      sum += definition.GetSkillXpBonus(item.rarety, item.rank, item.level);
  });
  // Truncated once, after summing: 1.5 + 1.75 gives 3, while truncating each part first would give
  // 2.
  return std::trunc(sum);
}

bool hasNeckDeath(const Player& player) { return AnyWorn(player, &EquipmentItem::deathNeck); }
bool hasXPStoper(const Player& player) { return AnyWorn(player, &EquipmentItem::xpStop); }

bool EquipmentRemove(Player& player, const std::string& nameItem) {
  if (!ServerActive(player, "bool EquipmentRemove(Player&, const std::string&)")) return false;
  for (size_t i = 0; i < player.equipment.size(); ++i) {
    // This is a copy; changing it has no effect on the equipment until Set writes it back below.
    ItemSlot slot = player.equipment[i];
    // A slot emptied by an earlier call keeps its item, so without this test the same name would
    // match again and return true.
    if (slot.amount <= 0) continue;
    const ScriptableItem* definition = slot.item.FindData();
    if (!definition || definition->name != nameItem) continue;
    // The whole amount goes at once: a slot of 3 becomes 0, not 2.
    slot.amount = 0;
    player.equipment.Set(i, slot);
    return true;
  }
  return false;
}

int32_t GetDamageBonus(const Player& player) {
  int64_t sum = 0;
  ForEachWorn(player, [&](const Item& item, const EquipmentItem& definition) {
    sum += definition.GetDamageBonus(item.rarety, item.rank, item.level);
  });
  return SaturateToInt(static_cast<double>(sum));
}

bool isInocent(const Player& player) { return player.pvpLvl.get() == 0; }
bool isPk(const Player& player) { return player.pvpLvl.get() != 0; }

std::map<int32_t, double> GetItemCooldown(const Player& player) { return player.itemCooldowns.entries(); }

// --- The getters.

int32_t healthMax(const Player& player) { return Entity::healthMaxForLevel(player.level.get()); }
// Like healthMax, this follows from the character level alone; equipment, class and pet play no
// part.
int32_t manaMax(const Player& player) { return Entity::manaMaxForLevel(player.level.get()); }

bool aggroItem(const Player& player) { return AnyWorn(player, &EquipmentItem::aggro); }

int32_t actualClassStat(const Player& player) {
  const ClassRow* row = ClassRowOf(player.currentClass.get());
  // For a Mage this is the Mage level plus GetMagicBonus; an unknown class has no row and gets 0.
  return row ? LevelPlus(GetLevel(player, row->levelType), row->skillBonus(player)) : 0;
}

// The Priest level is used for every class, but GetIntelBonus still tests items against the
// player's current class.
int32_t actualHealClassStat(const Player& player) {
  return LevelPlus(GetLevel(player, ExperienceType::Priest), GetIntelBonus(player));
}

// Only the weapon category of the current class counts: a Sword worn by a Mage adds nothing.
int32_t attack(const Player& player) {
  const ClassRow* row = ClassRowOf(player.currentClass.get());
  return row ? AttackOfCategory(player, row->weaponCategory) : 0;
}

int32_t attackHeal(const Player& player) { return AttackOfCategory(player, kMaceCategory); }

Element getElementalDamage(const Player& player) {
  const ClassRow* row = ClassRowOf(player.currentClass.get());
  if (!row) return Element::None;
  std::optional<uint8_t> element;
  ForEachWorn(player, [&](const Item& item, const EquipmentItem& definition) {
    // The first worn weapon of the class decides the element; later ones are ignored even if its
    // element turns out to be unknown.
    if (!element && definition.category == row->weaponCategory) element = item.element;
  });
  if (!element) return Element::None;
  // Tested before the cast so that no value outside the enum leaves this function. Water is taken
  // as the highest element, so one added after it needs this bound moved.
  if (*element > static_cast<uint8_t>(Element::Water)) {
    spdlog::warn("{}'s weapon has the unknown element {}; it deals none", player.gameObject().name(),
                 *element);
    return Element::None;
  }
  return static_cast<Element>(*element);
}

int32_t ArmorOf(int32_t defenseLevel, int32_t defenseBonus, int32_t armorSum, float petDefenseBonus) {
  const float pet = 1.f + petDefenseBonus;
  // The level and its bonus are clamped at 0 before the armour is added: level 3, bonus -10 and
  // armour 20 make 20, not 13.
  const int64_t base = int64_t{LevelPlus(defenseLevel, defenseBonus)} + armorSum;
  // With a base of 100 and a pet bonus of 0.25 this gives 125. A float is exact for whole numbers
  // up to 2^24, so larger bases are rounded.
  return SaturateToInt(pet * static_cast<float>(base));
}

int32_t armor(const Player& player) {
  int64_t sum = 0;
  ForEachWorn(player, [&](const Item& item, const EquipmentItem& definition) {
    // All three tests must hold. Rings and necklaces get no exception from the class test here,
    // unlike in SkillBonus.
    if (Intact(item, definition) && OwnClass(player, item) && ShieldCounts(player, definition))
      sum += definition.GetArmorBonus(item.rarety, item.rank, item.level);
  });
  const std::optional<PetData> pet = CurrentPet(player);
  return ArmorOf(GetLevel(player, ExperienceType::Defense), GetDefenseBonus(player),
                 SaturateToInt(static_cast<double>(sum)), pet ? GetBonusDef(*pet) : 0.f);
}

float GetarmorElemCoeff(const Player& player, Element elemental) {
  float sum = 0;
  const auto element = static_cast<uint8_t>(elemental);
  ForEachWorn(player, [&](const Item& item, const EquipmentItem& definition) {
    // Only items whose own element equals the one asked for add to the coefficient. Wear is not
    // tested, unlike in armor.
    if (OwnClass(player, item) && item.element == element && ShieldCounts(player, definition))
      sum += definition.GetArmorElementalBonus(element, item.rarety, item.rank, item.level);
  });
  return sum;
}

float crit(const Player& player) {
  float sum = 0;
  ForEachWorn(player, [&](const Item& item, const EquipmentItem& definition) {
    // Wear is tested but class is not, so an intact item made for another class still adds its
    // chance.
    if (Intact(item, definition)) sum += definition.GetCriticalBonus(item.rarety, item.rank, item.level);
  });
  if (const std::optional<PetData> pet = CurrentPet(player)) sum += GetBonusCrit(*pet);
  // Item bonuses of 0.05 and a pet bonus of 0.02 come to 0.10 with the base chance. The sum is not
  // capped here.
  return sum + kPlayerBaseCrit;
}

// A factor, not a share: 1 without a pet, 1.2 with a pet whose bonus is 0.2.
float regenManaBonusPct(const Player& player) {
  const std::optional<PetData> pet = CurrentPet(player);
  return pet ? 1.f + GetBonusRegenMana(*pet) : 1.f;
}

float regenHealthBonusPct(const Player& player) {
  const std::optional<PetData> pet = CurrentPet(player);
  return pet ? 1.f + GetBonusRegenHealh(*pet) : 1.f;
}

int32_t regenManaBonus(const Player& player) {
  int64_t sum = 0;
  ForEachWorn(player, [&](const Item& item, const EquipmentItem& definition) {
    if (Intact(item, definition)) sum += definition.GetRegenManaBonus(item.rarety, item.rank, item.level);
  });
  return SaturateToInt(static_cast<double>(sum));
}

// Broken items count here, while regenManaBonus leaves them out; the two loops are not
// interchangeable.
int32_t regenHealthBonus(const Player& player) {
  int64_t sum = 0;
  ForEachWorn(player, [&](const Item& item, const EquipmentItem& definition) {
    sum += definition.GetRegenHealthBonus(item.rarety, item.rank, item.level);
  });
  return SaturateToInt(static_cast<double>(sum));
}

// --- Player's overrides, each the rule above.

int32_t Player::healthMax() const { return ambrel::healthMax(*this); }
// The `ambrel::` is needed in these forwarders: inside the class the plain name would find the
// member itself instead of the free function.
bool Player::aggroItem() const { return ambrel::aggroItem(*this); }
int32_t Player::manaMax() const { return ambrel::manaMax(*this); }
int32_t Player::actualClassStat() const { return ambrel::actualClassStat(*this); }
int32_t Player::actualHealClassStat() const { return ambrel::actualHealClassStat(*this); }
int32_t Player::attack() const { return ambrel::attack(*this); }
int32_t Player::attackHeal() const { return ambrel::attackHeal(*this); }
Element Player::getElementalDamage() const { return ambrel::getElementalDamage(*this); }
int32_t Player::armor() const { return ambrel::armor(*this); }
float Player::GetarmorElemCoeff(Element elemental) const {
  return ambrel::GetarmorElemCoeff(*this, elemental);
}
float Player::crit() const { return ambrel::crit(*this); }
float Player::regenManaBonusPct() const { return ambrel::regenManaBonusPct(*this); }
float Player::regenHealthBonusPct() const { return ambrel::regenHealthBonusPct(*this); }
int32_t Player::regenManaBonus() const { return ambrel::regenManaBonus(*this); }
int32_t Player::regenHealthBonus() const { return ambrel::regenHealthBonus(*this); }
// Uses the class number as a skill number, which works because kClasses and the first four rows of
// kTrainedSkills share their order.
int32_t Player::GetLevelWithoutBonus() const {
  return ambrel::GetLevelWithoutBonus(*this, currentClass.get());
}

}  // namespace ambrel
