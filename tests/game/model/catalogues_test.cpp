/*
 * Feeds hand-made definitions to Catalogues::Build and checks both outcomes: the lookups of a
 * catalogue that builds, and the fault texts of content that does not. Content gathers the
 * definitions and gives them up in one list, which goes to Build directly or through FaultsOf,
 * which turns the thrown error into its list of faults. The references Add returns still name the
 * objects after they are handed over, so the lookup tests can compare addresses.
 */
#include "game/model/catalogues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/common/name_key.h"
#include "game/model/skill_definition.h"

namespace ambrel {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// Definitions as the loader hands them over, each with the file and line it came from.
class Content {
 public:
  template <typename T>
  T& Add(std::string folder, std::string name, int line = 0) {
    // Each definition lives on the heap and only its pointer moves, so the returned reference
    // survives both growth of the list and the move in Take. It lasts as long as whoever then owns
    // the definition.
    auto definition = std::make_unique<T>();
    definition->name = std::move(name);
    // Must come before the push_back below, which moves the folder's text away.
    definition->origin = {folder + "/defs.xml", line};
    T& ref = *definition;
    list_.push_back({std::move(folder), std::move(definition)});
    return ref;
  }
  // Empties the builder, so call it once, after the last Add.
  DefinitionList Take() { return std::move(list_); }

 private:
  DefinitionList list_;
};

// An empty result means the build succeeded; the catalogue itself is discarded. An exception of
// another type is not caught here and fails the test.
std::vector<std::string> FaultsOf(DefinitionList list) {
  try {
    Catalogues::Build(std::move(list));
  } catch (const CatalogueError& error) {
    return error.faults();
  }
  return {};
}

TEST(Catalogues, KeysEachKindFromItsFolder) {
  Content content;
  auto& potion = content.Add<PotionItem>("Item/Potions", "Small Health Potion");
  content.Add<PotionItem>("Itemized", "Not An Item");  // a folder that only starts like "Item"
  auto& skill = content.Add<TargetDamageSkill>("Skills/Warrior", "NormalAttack");
  auto& mount = content.Add<ScriptableMount>("Mount", "Brown Horse");
  auto& pet = content.Add<ScriptablePet>("Pet", "Little Owl");
  auto& quest = content.Add<ScriptableQuest>("Quests", "Rats");
  // Quests and achievements are looked up by number and emojis by id, while the other kinds here
  // are looked up by name or its hash.
  quest.questNb = 7;
  auto& achievement = content.Add<ScriptableAchievement>("Achievements", "Hunter");
  achievement.nb = 3;
  auto& recipe = content.Add<ScriptableRecipe>("Recipes", "Iron Sword Recipe");
  auto& emoji = content.Add<ScriptableEmojie>("Emojis", "Smile");
  emoji.id = 12;

  Catalogues catalogues = Catalogues::Build(content.Take());
  EXPECT_EQ(catalogues.FindItem(GetStableHashCode("Small Health Potion")), &potion);
  EXPECT_EQ(catalogues.FindItem(GetStableHashCode("Not An Item")), nullptr);
  // Two PotionItems went in and one counts: the folder decides what is an item, not the C++ type.
  EXPECT_EQ(catalogues.items().size(), 1u);
  EXPECT_EQ(&catalogues.GetSkill(GetStableHashCode("NormalAttack")), &skill);
  EXPECT_EQ(catalogues.FindMount(GetStableHashCode("Brown Horse")), &mount);
  EXPECT_EQ(catalogues.FindPet(GetStableHashCode("Little Owl")), &pet);
  EXPECT_EQ(catalogues.GetScriptableQuest(7), &quest);
  EXPECT_EQ(catalogues.GetScriptableQuest(8), nullptr);
  EXPECT_EQ(catalogues.GetScriptableAchievement(3), &achievement);
  EXPECT_EQ(catalogues.GetRecipe("Iron Sword Recipe"), &recipe);
  EXPECT_EQ(catalogues.GetRecipe("Gold Sword Recipe"), nullptr);
  EXPECT_EQ(catalogues.emojis().count(12), 1u);
}

// An unknown key gives null from FindItem but throws from GetItem and GetSkill.
TEST(Catalogues, ContentKeysThrowAndWireKeysAreChecked) {
  Catalogues empty = Catalogues::Build({});
  EXPECT_TRUE(empty.items().empty());
  EXPECT_EQ(empty.FindItem(-5), nullptr);
  try {
    empty.GetItem(-5);
    FAIL() << "expected a key-not-found error";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(
        error.what(),
        "There is no ScriptableItem with hash=-5. Make sure that all ScriptableItems are in the Resources "
        "folder so they are loaded properly.");
  }
  EXPECT_THROW(empty.GetSkill(9), std::out_of_range);
}

TEST(Catalogues, DuplicateNamesAreReportedOncePerNameWithEveryPlace) {
  Content content;
  content.Add<TargetDamageSkill>("Skills/Warrior", "NormalAttack", 4);
  content.Add<EquipmentItem>("Item/Warrior", "Ring", 2);
  content.Add<EquipmentItem>("Item/Archer", "Ring", 9);
  content.Add<PotionItem>("Item/Potions", "Tonic", 1);
  content.Add<EquipmentItem>("Item/Mage", "Ring", 5);
  content.Add<PotionItem>("Item/Potions", "Tonic", 3);
  content.Add<TargetDamageSkill>("Skills/Archer", "NormalAttack", 6);
  content.Add<ScriptableQuest>("Quests", "Rats", 1).questNb = 1;
  content.Add<ScriptableQuest>("Quests", "Rats", 2).questNb = 2;  // names are checked, not numbers

  auto faults = FaultsOf(content.Take());
  // Ring, Tonic, NormalAttack and Rats give one fault each, though Ring occurs three times. The
  // assertion also stops the test before a shorter list is indexed.
  ASSERT_EQ(faults.size(), 4u);
  // Items are reported before skills although a skill was added first. Within the fault the places
  // keep the order of adding, so lines read 2, 9, 5.
  EXPECT_EQ(
      faults[0],
      "Resources folder contains multiple ScriptableItems with the name Ring. If you are using subfolders "
      "like 'Warrior/Ring' and 'Archer/Ring', then rename them to 'Warrior/(Warrior)Ring' and "
      "'Archer/(Archer)Ring' instead. [Item/Warrior/defs.xml:2, Item/Archer/defs.xml:9, "
      "Item/Mage/defs.xml:5]");
  EXPECT_THAT(faults[1], HasSubstr("multiple ScriptableItems with the name Tonic."));
  EXPECT_THAT(faults[2], HasSubstr("multiple ScriptableSkills with the name NormalAttack. If you are using "
                                   "subfolders like 'Warrior/NormalAttack'"));
  EXPECT_THAT(faults[2], HasSubstr("[Skills/Warrior/defs.xml:4, Skills/Archer/defs.xml:6]"));
  EXPECT_THAT(faults[3], HasSubstr("multiple ScriptableQuests with the name Rats."));
}

TEST(Catalogues, CollidingKeysAndRepeatedNumbersFailTheBuild) {
  Content content;
  // Two different names with one name key: 31 * 'A' + 'b' == 31 * 'B' + 'C'.
  ASSERT_EQ(GetStableHashCode("Ab"), GetStableHashCode("BC"));
  // Both sums come to 2113: 2015 + 98 and 2046 + 67.
  content.Add<PotionItem>("Item", "Ab", 3);
  content.Add<PotionItem>("Item", "BC", 8);
  content.Add<ScriptableQuest>("Quests", "Rats", 1).questNb = 4;
  content.Add<ScriptableQuest>("Quests", "Wolves", 2).questNb = 4;
  content.Add<ScriptableAchievement>("Achievements", "First", 1).nb = 2;
  content.Add<ScriptableAchievement>("Achievements", "Second", 2).nb = 2;
  content.Add<ScriptableEmojie>("Emojis", "Smile", 1).id = 1;
  content.Add<ScriptableEmojie>("Emojis", "Frown", 2).id = 1;

  auto faults = FaultsOf(content.Take());
  // One build reports all four clashes, in this order, instead of stopping at the first.
  EXPECT_THAT(faults, ElementsAre(HasSubstr("Ab and BC have the same item"), HasSubstr("Rats and Wolves"),
                                  HasSubstr("First and Second"), HasSubstr("Smile and Frown")));
  EXPECT_THAT(faults[0], HasSubstr("[Item/defs.xml:3, Item/defs.xml:8]"));
}

TEST(Catalogues, ARecipeScrollWhoseResultLeadsBackToItFailsTheBuild) {
  // Its description would show its result's, which shows its own again, without end.
  Content content;
  auto& plans = content.Add<LearnRecipe>("Item", "Plans", 4);
  auto& copy = content.Add<LearnRecipe>("Item", "Copy of Plans", 5);
  auto& recipe = content.Add<ScriptableRecipe>("Recipes", "Plans Recipe");
  auto& copyRecipe = content.Add<ScriptableRecipe>("Recipes", "Copy Recipe");
  // The loop takes two steps: Plans teaches a recipe that makes Copy of Plans, which teaches one
  // that makes Plans. A check for a scroll that directly yields itself would miss it.
  plans.scriptableRecipe = &recipe;
  recipe.result = &copy;
  copy.scriptableRecipe = &copyRecipe;
  copyRecipe.result = &plans;
  // Both scrolls lie on the loop, so each gets its own fault with its own place.
  EXPECT_THAT(FaultsOf(content.Take()),
              ElementsAre("Plans teaches a recipe whose result leads back to it [Item/defs.xml:4]",
                          "Copy of Plans teaches a recipe whose result leads back to it [Item/defs.xml:5]"));
}

TEST(Catalogues, LootRowsFallIntoBandsOfTenLevels) {
  Content content;
  auto& low = content.Add<PotionItem>("Item", "Low");
  low.minLevel = 9;
  auto& mid = content.Add<PotionItem>("Item", "Mid");
  mid.minLevel = 47;
  auto& arrow = content.Add<AmmoItem>("Item", "Arrow");
  auto& table = content.Add<ScriptableLoots>("Loots", "Forest");
  // Low stands here twice on purpose: repeated rows are kept, which gives band 0 its two entries.
  table.dropChances = {{&low}, {&arrow}, {nullptr}, {&mid}, {&low}};

  Catalogues catalogues = Catalogues::Build(content.Take());
  ASSERT_TRUE(catalogues.HasDropForLevel(0));
  EXPECT_EQ(catalogues.GetDropForLevel(5)->size(), 2u);  // ammunition and empty rows are in no band
  // Level 47 falls into the band from 40 to 49, so asking for 40 or 49 finds the same row.
  ASSERT_TRUE(catalogues.HasDropForLevel(40));
  EXPECT_EQ(catalogues.GetDropForLevel(49)->front()->item, &mid);
  // Low's level 9 is the last of band 0; level 10 opens the next band, which has no rows.
  EXPECT_FALSE(catalogues.HasDropForLevel(10));
  EXPECT_EQ(LootBand(35), 30);
}

}  // namespace
}  // namespace ambrel
