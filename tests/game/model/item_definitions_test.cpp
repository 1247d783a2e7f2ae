/*
 * Pins down the numbers and texts that item definitions give for a particular piece. Most
 * equipment tests build a definition with Piece, whose category and equipment type steer the
 * formulas, then pass rarity, rank and level with each call. The stat-text tests run the same
 * bonuses through the tooltip, so a changed formula shows up in both places. The remaining tests
 * cover descriptions by language, a recipe that describes its result, and the cooldown category
 * shared between potions.
 */
#include "game/model/item_definitions.h"

#include <locale>

#include <gtest/gtest.h>

#include "game/model/other_definitions.h"

namespace ambrel {
namespace {

// The category does double duty: it fills the name and selects the weight or the kind of tool. The
// name is built first because the category is moved from on the next line.
template <typename T = EquipmentItem>
T Piece(std::string category, EquipmentType type = EquipmentType::Equipment) {
  T item;
  item.name = category + " piece";
  item.category = std::move(category);
  item.equipmentType = type;
  return item;
}

// Armour is rarety + max(1, rank + weight * n), with the product cut to a whole number. For Legs
// at level 10 with 5 elite levels, n = 10 + 4 * 5 = 30. Hand2 at level 1 gives 0.1, cut to 0, and
// the floor of 1 applies.
TEST(EquipmentBonus, ArmourFollowsCategoryWeightLevelRankAndRarity) {
  struct Case {
    std::string category;
    uint32_t level;
    uint8_t rarety, rank, elite;
    int32_t armour;
  };
  const Case cases[] = {
      {"Chest", 10, 2, 1, 0, 10},  // n = 28, 0.28 * 28 = 7.84: 2 + max(1, 1 + 7)
      {"Ring", 30, 0, 0, 0, 1},    // no weight: rarety + max(1, rank)
      {"Cape", 30, 3, 2, 0, 5},    // an unknown category weighs nothing either
      {"Legs", 10, 0, 0, 5, 6},    // elite levels count: n = 30, 0.2 * 30 = 6
      {"Hand2", 1, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    EquipmentItem piece = Piece(c.category);
    piece.eliteItem = c.elite;
    EXPECT_EQ(piece.GetArmorBonus(c.rarety, c.rank, c.level), c.armour) << c.category;
  }
  EquipmentItem plain = Piece("Chest");
  // The noArmor flag silences both the plain and the elemental armour, even for a category that
  // has weight.
  plain.noArmor = true;
  EXPECT_EQ(plain.GetArmorBonus(2, 1, 10), 0);
  EXPECT_EQ(plain.GetArmorElementalBonus(1, 2, 1, 10), 0);
  EquipmentItem chest = Piece("Chest");
  EXPECT_FLOAT_EQ(chest.GetArmorElementalBonus(3, 2, 1, 10), 0.31f);
  // Armour and attack exclude each other by equipment type: a weapon gives no armour here, and the
  // chest gives no attack in the next test.
  EXPECT_EQ(Piece("Sword", EquipmentType::Weapon).GetArmorBonus(2, 1, 10), 0);
  // An absurd level from the wire stops at the largest value instead of overflowing.
  EXPECT_EQ(chest.GetArmorBonus(4, 255, UINT32_MAX), INT32_MAX);
}

TEST(EquipmentBonus, WeaponAttackAndTheSignedBonuses) {
  EquipmentItem sword = Piece("Sword", EquipmentType::Weapon);
  EXPECT_EQ(sword.GetAttackBonus(0, 0, 20), 22);  // 20 * 0.13 + 20 = 22.6
  EXPECT_EQ(sword.GetAttackBonus(1, 2, 20), 28);
  sword.data0 = 40;
  // A data0 that is set replaces the computed attack altogether: rarity 4, rank 9 and level 300
  // still give 40.
  EXPECT_EQ(sword.GetAttackBonus(4, 9, 300), 40);
  EXPECT_EQ(Piece("Chest").GetAttackBonus(0, 0, 20), 0);

  EquipmentItem ring = Piece("Ring");
  ring.meleeBonus = -3;
  ring.magicBonus = 2;
  ring.regenMana = 4;
  ring.damageBonus = 3;
  ring.critPercent = 0.05f;
  ring.skillXpBonus = 0.1f;
  // Rarity and rank push a bonus away from zero: -3 becomes -3 - 1 - 1 = -5 and 2 becomes 4. A
  // bonus of zero stays zero, so a piece gains no stat it was not given.
  EXPECT_EQ(ring.GetMeleeBonus(1, 1, 10), -5);
  EXPECT_EQ(ring.GetMagicBonus(1, 1, 10), 4);
  EXPECT_EQ(ring.GetIntelBonus(1, 1, 10), 0);
  // Regeneration grows twice as fast as the other whole-number bonuses: 4 + 2 * (1 + 1) = 8.
  EXPECT_EQ(ring.GetRegenManaBonus(1, 1, 10), 8);
  EXPECT_EQ(ring.GetRegenHealthBonus(1, 1, 10), 0);
  EXPECT_EQ(ring.GetDamageBonus(1, 1, 10), 5);
  // The critical chance gains a hundredth per step, 0.05 + 0.02, while the skill experience bonus
  // below ignores rarity and rank.
  EXPECT_FLOAT_EQ(ring.GetCriticalBonus(1, 1, 10), 0.07f);
  EXPECT_EQ(ring.GetSpeedBonus(1, 1, 10), 0);
  EXPECT_FLOAT_EQ(ring.GetSkillXpBonus(1, 1, 10), 0.1f);
  // At the limits of the type, the added steps must saturate instead of wrapping to the other
  // sign.
  ring.regenMana = INT32_MAX;
  ring.meleeBonus = INT32_MIN;
  EXPECT_EQ(ring.GetRegenManaBonus(4, 255, 10), INT32_MAX);
  EXPECT_EQ(ring.GetMeleeBonus(4, 255, 10), INT32_MIN);
}

TEST(EquipmentBonus, CategoryWeights) {
  const std::pair<std::string, float> weights[] = {
      {"Chest", 0.28f}, {"Legs", 0.2f}, {"Shield", 0.2f}, {"Head", 0.15f}, {"Foot", 0.15f},
      {"Belt", 0.12f},  {"Hand", 0.1f}, {"Hand2", 0.1f},  {"chest", 0},    {"Ring", 0}};
  // The lookup is case-sensitive: "chest" weighs nothing although "Chest" has the largest weight
  // in the table.
  for (const auto& [category, weight] : weights)
    EXPECT_EQ(GetEquipmentCategoryHeavy(category), weight) << category;
}

TEST(EquipmentStatText, ReadsAsTheWindowsShowIt) {
  WeaponItem sword = Piece<WeaponItem>("Sword", EquipmentType::Weapon);
  EXPECT_EQ(sword.GetToolTip(0, 0, 20, 2), "Level: 20\nClass: Warrior\nAttack: 22\n");

  EquipmentItem chest = Piece("Chest");
  // A class number without a name keeps its label and leaves the rest of the line empty.
  EXPECT_EQ(chest.GetToolTip(2, 1, 10, 7), "Level: 10\nClass: \nArmor: 10\n");
  // Level 1 gets no level line; the sword and the chest above, at 20 and 10, do.
  EXPECT_EQ(chest.GetToolTip(0, 0, 1, 3), "Class: Priest\nArmor: 1\n");

  WeaponItem ax = Piece<WeaponItem>("Ax", EquipmentType::Weapon);
  ax.data0 = 10;
  // The category turns a weapon into a tool with its own lines. Sharp is data0 and a half more,
  // rounded down: 10 gives 15, and 7 gives 10 for the pick below.
  EXPECT_EQ(ax.GetToolTip(0, 0, 1, 0), "Logging: 1\nSharp: 15\n");
  WeaponItem pick = Piece<WeaponItem>("Pick", EquipmentType::Weapon);
  pick.data0 = 7;
  EXPECT_EQ(pick.GetToolTip(0, 0, 1, 0), "Mining: 1\nSharp: 10\n");

  EquipmentItem bag = Piece("Bag", EquipmentType::Bag);
  bag.bagSize = 8;
  bag.critPercent = 0.5f;
  // A bag shows its capacity and skips the critical bonus set above; its text also ends without a
  // line break.
  EXPECT_EQ(bag.GetToolTip(0, 0, 3, 0), "Level: 3\nCapacity: 8");

  EquipmentItem ring = Piece("Ring");
  ring.noArmor = true;
  ring.critPercent = 0.028f;
  EXPECT_EQ(ring.GetToolTip(0, 0, 1, 0), "Crit: +2.8%\n");

  EquipmentItem necklace = Piece("Necklace");
  necklace.noArmor = true;
  necklace.deathNeck = true;
  necklace.xpStop = true;
  necklace.aggro = true;
  necklace.critPercent = 0.06f;
  necklace.regenHealth = 5;
  necklace.regenMana = 3;
  necklace.speed = 0.1f;
  necklace.damageBonus = 4;
  necklace.skillXpBonus = 0.125f;
  necklace.intelBonus = 1;
  necklace.meleeBonus = -3;
  necklace.minningBonus = 2;
  // The lines follow a fixed order, not the order of the assignments. With rarity 1 and rank 1,
  // speed 0.1 shows as 10 + 2 = 12 and regeneration gains 4, while the skill bonus stays at 12.5%.
  EXPECT_EQ(necklace.GetToolTip(1, 1, 5, 0),
            "Level: 5\n"
            "Avoids experience death penalities, one use only\n"
            "Stop base experience gains\n"
            "Aggro the monsters around you\n"
            "Crit: +8%\n"
            "Regen health: +9\n"
            "Regen mana: +7\n"
            "Speed: +12\n"
            "Damage: +6\n"
            "Skill: +12.5%\n"
            "Intelligence: +3\n"
            "Melee: -5\n"
            "Minning: +4\n");
}

struct DecimalComma : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The string holds the character with value 3, not the digit, which asks for groups of three
  // digits.
  std::string do_grouping() const override { return "\3"; }
};

TEST(EquipmentStatText, FractionsIgnoreTheProcessLocale) {
  // A process locale with a decimal comma must not change the texts the windows show.
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
  EquipmentItem ring = Piece("Ring");
  ring.noArmor = true;
  ring.skillXpBonus = 0.125f;
  // Chosen to reach four digits before the point, so a thousands separator would show up as well
  // as a decimal comma.
  ring.critPercent = 12.345f;
  std::string text = ring.GetToolTip(0, 0, 1, 0);
  // The old locale returns before the check, so neither its failure message nor later tests run
  // under the comma.
  std::locale::global(previous);
  EXPECT_EQ(text, "Crit: +1234.5%\nSkill: +12.5%\n");
}

TEST(ItemDescription, PicksTheLanguageAndFallsBackToEnglish) {
  PotionItem potion;
  potion.tooltip = "Restores health.";
  potion.tooltipES = "Restaura la salud.";
  EXPECT_EQ(potion.GetToolTip(Language::Spanish), "Restaura la salud.");
  // No Portuguese text was set, so the English one stands in, as it does for the language number 3
  // below.
  EXPECT_EQ(potion.GetToolTip(Language::Portuguese), "Restores health.");
  EXPECT_EQ(potion.GetToolTip(static_cast<Language>(3)), "Restores health.");
  EXPECT_EQ(potion.GetToolTip(Language::English), "Restores health.");

  LevelBoost boost;
  boost.level = 30;
  // The boost has no tooltip set; its text is built from the level.
  EXPECT_EQ(boost.GetToolTip(Language::English), "Boost Level 30");
}

TEST(ItemDescription, ARecipeShowsItsResult) {
  WeaponItem wand = Piece<WeaponItem>("Wand", EquipmentType::Weapon);
  wand.itemName = "Oak Wand";
  wand.data0 = 12;
  wand.tooltip = "A light wand.";
  wand.tooltipPT = "Uma varinha leve.";
  ScriptableRecipe recipe;
  recipe.result = &wand;
  recipe.resultLevel = 4;
  recipe.resultClassAttribution = 2;
  LearnRecipe scroll;
  scroll.scriptableRecipe = &recipe;
  // The result's name comes first, then its stat text, then its description in the asked language.
  // Class number 2 reads Mage on this wand but Warrior on the sword above, so the number alone
  // does not settle the name.
  EXPECT_EQ(scroll.GetToolTip(Language::Portuguese),
            "Oak Wand\nLevel: 4\nClass: Mage\nAttack: 12\nUma varinha leve.");

  PotionItem potion;
  potion.itemName = "Tonic";
  potion.tooltip = "Fizzy.";
  recipe.result = &potion;
  // The recipe still holds level 4 and class 2, but a result that is no equipment shows neither.
  EXPECT_EQ(scroll.GetToolTip(Language::English), "Tonic\nFizzy.");
  recipe.result = nullptr;
  EXPECT_EQ(scroll.GetToolTip(Language::English), "");
}

TEST(UsableItem, CooldownCategoryFallsBackToTheName) {
  PotionItem potion;
  potion.name = "Small Health Potion";
  // A category made only of blanks counts as none, so the potion falls back to its own name.
  potion._cooldownCategory = " \t";
  EXPECT_EQ(potion.CooldownCategory(), "Small Health Potion");
  potion._cooldownCategory = "Health";
  EXPECT_EQ(potion.CooldownCategory(), "Health");
  PotionItem large;
  large._cooldownCategory = "Health";
  EXPECT_EQ(large.CooldownKey(), potion.CooldownKey());  // one cooldown for the whole category
}

}  // namespace
}  // namespace ambrel
