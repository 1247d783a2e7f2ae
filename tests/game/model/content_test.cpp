// The shipped definitions: they load, key and satisfy the rules the editor keeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/error.h"
#include "game/common/name_key.h"
#include "game/model/definition_kinds.h"
#include "game/model/item_definitions.h"
#include "game/model/records.h"
#include "game/shipped_content.h"

namespace ambrel {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using testing::ShippedContent;

// Reads and builds a catalogue afresh from the shipped paths and registry and returns it by value,
// so that each test owns the one it inspects.
Catalogues LoadShipped() {
  ContentDocuments documents(ShippedContent().documents.paths());
  GameDefinitions read = LoadGameDefinitions(documents, ShippedContent().registry);
  return Catalogues::Build(std::move(read.game));
}

TEST(Content, EveryItemIsDescribedPricedAndPictured) {
  Catalogues catalogues = LoadShipped();
  EXPECT_GE(catalogues.items().size(), 50u);
  for (const auto& [key, item] : catalogues.items()) {
    SCOPED_TRACE(item->name);
    // Lookups go by hash, so an entry stored under any other key could not be found by its name.
    EXPECT_EQ(key, GetStableHashCode(item->name));
    EXPECT_FALSE(item->itemName.empty());
    EXPECT_FALSE(item->tooltip.empty());
    EXPECT_FALSE(item->tooltipES.empty());
    EXPECT_FALSE(item->tooltipPT.empty());
    ASSERT_NE(item->image, nullptr);
    EXPECT_THAT(item->image->name, ::testing::StartsWith("items/"));
    // The price in the file must already satisfy the editor's rule, that is, applying the rule
    // changes nothing.
    EXPECT_EQ(EditorSellPrice(*item), item->sellPrice);
    EXPECT_GE(item->maxStack, 1);
  }
}

TEST(Content, PotionsAndRunesShareTheCooldownTheirQuickSlotsWaitFor) {
  Catalogues catalogues = LoadShipped();
  int potions = 0, runes = 0;
  for (const auto& [key, item] : catalogues.items()) {
    SCOPED_TRACE(item->name);
    if (const auto* potion = dynamic_cast<const PotionItem*>(item)) {
      // Only the kinds a quick key drinks; a pet's potion keeps its own category.
      if (potion->usageHealthMax > 0) {
        EXPECT_EQ(potion->CooldownCategory(), kHealthPotionCooldown);
      }
      // A separate test, not an else: a potion that restores both health and mana is held to both
      // categories.
      if (potion->usageManaMax > 0) {
        EXPECT_EQ(potion->CooldownCategory(), kManaPotionCooldown);
      }
      ++potions;
    } else if (const auto* rune = dynamic_cast<const RuneItem*>(item)) {
      EXPECT_EQ(rune->CooldownCategory(), kRuneCooldown);
      ++runes;
    }
  }
  // Without these minimums the loop would pass even if no item were a potion or a rune.
  EXPECT_GE(potions, 4);
  EXPECT_GE(runes, 2);
}

TEST(Content, PetsQuestsAndLootFollowTheEditorRules) {
  Catalogues catalogues = LoadShipped();
  ASSERT_FALSE(catalogues.pets().empty());
  for (const auto& [key, pet] : catalogues.pets()) EXPECT_EQ(pet->gold, EditorPetGold(*pet)) << pet->name;
  ASSERT_FALSE(catalogues.quests().empty());
  for (const auto& [nb, quest] : catalogues.quests()) {
    EXPECT_EQ(quest->rewardNumber, EditorQuestReward(*quest)) << quest->name;
    EXPECT_TRUE(quest->icon || !quest->monsterkill.empty() || quest->item) << quest->name;
  }
  for (int band : {0, 10, 20}) EXPECT_TRUE(catalogues.HasDropForLevel(band)) << band;
  EXPECT_FALSE(catalogues.mounts().empty());
  EXPECT_FALSE(catalogues.achievements().empty());
  EXPECT_FALSE(catalogues.emojis().empty());
  for (const auto& [name, recipe] : catalogues.recipes()) {
    ASSERT_NE(recipe->result, nullptr) << name;
    EXPECT_FALSE(recipe->ingredients.empty()) << name;
  }
}

TEST(Content, AnIronSwordFromTheCatalogueIsPricedAndDescribed) {
  const Catalogues& catalogues = testing::UseShippedContent();
  const ScriptableItem& definition = catalogues.GetItem(GetStableHashCode("Iron Sword"));
  // Through the process's catalogues, as records read their definitions.
  Item sword = Item::From(definition);
  sword.SetLevel(51);
  EXPECT_EQ(sword.sellPrice, 2677);
  sword.SetDurability(1'000'000);
  // The million asked for is capped at 51000, the full amount at level 51, which is why the
  // percentage below reads 100.
  EXPECT_EQ(sword.durability, 51000u);
  EXPECT_EQ(sword.DurabilityPct(), 100);
  EXPECT_EQ(sword.ItemName(), "Iron Sword");
  EXPECT_EQ(sword.Image()->name, "items/iron_sword");
  // Compares addresses: the record must lead back to the very definition it was made from, not to
  // an equal copy.
  EXPECT_EQ(&sword.data(), &definition);

  // A key that came from the server and names nothing costs a log line, not the process.
  Item unknown = sword;
  unknown.hash = 12345;
  // FindData reports an unknown key with null, while data() throws; code holding a key from
  // outside needs the first.
  EXPECT_EQ(unknown.FindData(), nullptr);
  EXPECT_THROW(unknown.data(), std::out_of_range);
  const auto& weapon = dynamic_cast<const WeaponItem&>(definition);
  EXPECT_EQ(weapon.GetToolTip(0, 0, 20, 3), "Level: 20\nClass: Warrior\nAttack: 22\nDamage: +2\n");
  EXPECT_EQ(weapon.requiredAmmo, nullptr);
  const auto& bow = dynamic_cast<const WeaponItem&>(catalogues.GetItem(GetStableHashCode("Short Bow")));
  ASSERT_NE(bow.requiredAmmo, nullptr);
  EXPECT_EQ(bow.requiredAmmo->name, "Arrow");

  const auto& plans = catalogues.GetItem(GetStableHashCode("Iron Sword Plans"));
  // The plans' tooltip embeds the sword's own lines. With Spanish asked for, those lines stay in
  // English while the description is Spanish.
  EXPECT_THAT(plans.GetToolTip(Language::Spanish), HasSubstr("Iron Sword\nLevel: 20\nClass: Warrior\n"));
  EXPECT_THAT(plans.GetToolTip(Language::Spanish), HasSubstr("Una espada pesada de hierro forjado."));
}

// Runs the given texts through reading and building as if they were files, and returns the faults
// of a CatalogueError raised by either step. An empty list means both succeeded; any other
// exception passes through to the test.
std::vector<std::string> FaultsOfFiles(const std::vector<std::pair<std::string, std::string>>& texts) {
  ContentDocuments documents(ShippedContent().documents.paths());
  std::vector<ContentTemplate> parsed;
  for (const auto& [file, text] : texts) parsed.push_back(documents.Parse(file, text));
  std::vector<const ContentTemplate*> files;
  // Pointers are taken only once parsed is complete, since push_back can move its elements and
  // leave earlier pointers dangling.
  for (const ContentTemplate& file : parsed) files.push_back(&file);
  try {
    GameDefinitions read = ReadGameDefinitions(ShippedContent().registry, files);
    Catalogues::Build(std::move(read.game));
  } catch (const CatalogueError& error) {
    return error.faults();
  }
  return {};
}

TEST(Content, ARepeatedNameFailsStartUpNamingEveryFileAndLine) {
  auto faults = FaultsOfFiles({
      {"definitions/Item/Warrior/rings.xml",
       "<Definitions>\n  <EquipmentItem name=\"Ring\" category=\"Ring\"/>\n"
       "  <PotionItem name=\"Tonic\"/>\n</Definitions>\n"},
      {"definitions/Item/Archer/rings.xml",
       "<Definitions>\n\n  <EquipmentItem name=\"Ring\"/>\n"
       "  <PotionItem name=\"Tonic\"/>\n</Definitions>\n"},
      // Well-numbered quests beside them: only the names are at fault.
      {"definitions/Quests/quests.xml",
       "<Definitions>\n  <ScriptableQuest name=\"Rats\" questNb=\"1\"/>\n"
       "  <ScriptableQuest name=\"Wolves\" questNb=\"2\"/>\n</Definitions>\n"},
  });
  // ElementsAre also fixes the count and the order: one fault per repeated name, Ring before
  // Tonic, and none for the quests.
  EXPECT_THAT(faults, ElementsAre(HasSubstr("multiple ScriptableItems with the name Ring."),
                                  HasSubstr("multiple ScriptableItems with the name Tonic.")));
  EXPECT_THAT(faults.front(),
              HasSubstr("[definitions/Item/Warrior/rings.xml:2, definitions/Item/Archer/rings.xml:3]"));
}

TEST(Content, CollidingNameKeysFailStartUp) {
  auto faults = FaultsOfFiles({{"definitions/Item/odd.xml",
                                "<Definitions>\n  <PotionItem name=\"Ab\"/>\n  <PotionItem name=\"BC\"/>\n"
                                "</Definitions>\n"}});
  // Worked with a start of 23 and a factor of 31: Ab is (23 * 31 + 65) * 31 + 98 = 24216, and BC
  // is (23 * 31 + 66) * 31 + 67 = 24216. B over A adds 31, which C takes back by being 31 below b.
  EXPECT_THAT(faults, ElementsAre(HasSubstr("Ab and BC have the same item name key 24216 "
                                            "[definitions/Item/odd.xml:2, definitions/Item/odd.xml:3]")));
}

}  // namespace
}  // namespace ambrel
