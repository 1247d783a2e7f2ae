/*
 * Writes small item files to a temporary content root, loads them with LoadDefinitions and checks
 * the resulting set. The first test covers the order of the set and how names become pointers
 * between items. The second loads several folders together and shows that a reference must find
 * its target within the folders given. The item types and their registry come from the shared
 * fixtures.
 */
#include "engine/content/definitions.h"

#include <gtest/gtest.h>

#include "engine/content/error.h"
#include "fixtures.h"
#include "temp_content.h"

namespace ambrel {
namespace {

using namespace content_test;

TEST(Definitions, LoadInFileAndDocumentOrderAndReferEachOtherByName) {
  // The files are read in path order, subfolders included: ammo/arrows.xml, potions.xml,
  // weapons.xml. That is why Arrow comes first and Bow last. The .txt file adds no definition and
  // raises no error.
  TempContent content({
      {"definitions/Items/weapons.xml", R"(<Definitions>
  <WeaponItem name="Bow" price="40" ammo="Arrow"/>
</Definitions>)"},
      {"definitions/Items/ammo/arrows.xml", R"(<Definitions>
  <AmmoItem name="Arrow" price="1" damage="3"/>
  <AmmoItem name="Bolt" price="2" damage="5"/>
</Definitions>)"},
      {"definitions/Items/potions.xml", R"(<Definitions>
  <PotionItem name="Small Potion" price="5" heal="20" upgrade="Big Potion"/>
  <PotionItem name="Big Potion" price="12" heal="60"/>
</Definitions>)"},
      {"definitions/Items/notes.txt", "not content"},
  });
  ContentDocuments documents(content.paths);
  ContentRegistry registry = ItemRegistry();
  DefinitionSet items = LoadDefinitions(documents, registry, "Items");

  std::vector<std::string> names;
  for (const auto& d : items.all) names.push_back(d->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Arrow", "Bolt", "Small Potion", "Big Potion", "Bow"}));

  // Find returns the base type, so the casts also check that each element produced its own class.
  auto* bow = dynamic_cast<const WeaponItem*>(items.Find("Bow"));
  auto* small = dynamic_cast<const PotionItem*>(items.Find("Small Potion"));
  ASSERT_TRUE(bow && small);
  EXPECT_EQ(bow->price, 40);
  // Compares addresses: the reference points at the very object in the set, not at a copy.
  EXPECT_EQ(bow->ammo, items.Find("Arrow"));
  EXPECT_EQ(bow->ammo->damage, 3);
  EXPECT_EQ(small->upgrade, items.Find("Big Potion"));  // a reference forwards in the same file
  EXPECT_EQ(small->heal, 20);
}

TEST(Definitions, ReadsSeveralFoldersAsOneSet) {
  TempContent content({
      {"definitions/Weapons/bow.xml", R"(<Definitions><WeaponItem name="Bow" ammo="Arrow"/></Definitions>)"},
      {"definitions/Ammo/arrow.xml", R"(<Definitions><AmmoItem name="Arrow"/></Definitions>)"},
  });
  ContentDocuments documents(content.paths);
  ContentRegistry registry = ItemRegistry();
  // Weapons comes before Ammo, so the bow is read before its arrow. References are therefore
  // resolved across all the folders, after they have been read.
  const std::string folders[] = {"Weapons", "Ammo"};
  DefinitionSet set = LoadDefinitions(documents, registry, folders);
  EXPECT_EQ(dynamic_cast<const WeaponItem*>(set.Find("Bow"))->ammo, set.Find("Arrow"));
  EXPECT_THROW(LoadDefinitions(documents, registry, "Weapons"), ContentError);  // Arrow is not in it
  // A folder that does not exist is an error, not an empty set.
  EXPECT_THROW(LoadDefinitions(documents, registry, "Armour"), ContentError);
}

}  // namespace
}  // namespace ambrel
