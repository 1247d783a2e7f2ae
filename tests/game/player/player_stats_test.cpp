// A character's stats from what it wears, its skill levels and its pet: the shipped equipment worn
// intact, broken, off-class and in the bag slot, each getter against the same player wearing nothing.
#include "game/player/player_stats.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/scene.h"
#include "game/common/name_key.h"
#include "game/model/catalogues.h"
#include "game/model/item_definitions.h"
#include "game/player/player.h"
#include "replication/net/network_identity.h"
#include "tests/game/shipped_content.h"
#include "tests/support/bare_player.h"

namespace ambrel {
namespace {

constexpr uint8_t kWarrior = 0, kHunter = 1, kMage = 2;

/// A player of one class in a scene of its own, and the shipped items to dress it.
struct Wearer {
  explicit Wearer(uint8_t currentClass = kWarrior) {
    testing::UseShippedContent();
    player.currentClass = currentClass;
  }

  const EquipmentItem& Definition(const std::string& name) {
    const auto* data =
        dynamic_cast<const EquipmentItem*>(Catalogues::Get().FindItem(GetStableHashCode(name)));
    EXPECT_NE(data, nullptr) << name;
    return *data;
  }
  /// Wears a level 1 item made for `forClass`, intact unless `broken`, in a slot of `amount`.
  Item Wear(const std::string& name, uint8_t forClass, bool broken = false, int32_t amount = 1) {
    Item item = Item::From(Definition(name));
    item.level = 1;
    item.classAttribution = forClass;
    item.durability = broken ? 0 : 100;
    player.equipment.Add(ItemSlot{item, amount});
    return item;
  }
  /// Gives every experience kind a level, and `type` the level asked for.
  void Level(ExperienceType type, uint32_t level) {
    auto& list = player.owned().experienceSkillList;
    while (list.size() <= static_cast<size_t>(ExperienceType::Tree)) list.Add(Experience{1, 0});
    list.Set(static_cast<size_t>(type), Experience{level, 0});
  }

  Scene scene;
  Player& player = testing::MakeBarePlayer(scene, "Player");
};

using Getter = std::function<double(const Player&)>;

TEST(PlayerStats, ABrokenItemCountsOnlyWhereNoIntactTestApplies) {
  struct Case {
    const char* getter;
    const char* item;
    Getter get;
    bool countsWhenBroken;
  };
  const Case cases[] = {
      {"GetIntelBonus", "Silver Ring", [](const Player& p) { return GetIntelBonus(p); }, false},
      {"GetDefenseBonus", "Iron Plate", [](const Player& p) { return GetDefenseBonus(p); }, false},
      {"armor", "Iron Plate", [](const Player& p) { return p.armor(); }, false},
      {"crit", "Copper Ring", [](const Player& p) { return p.crit(); }, false},
      {"regenManaBonus", "Amber Necklace", [](const Player& p) { return p.regenManaBonus(); }, false},
      {"regenHealthBonus", "Amber Necklace", [](const Player& p) { return p.regenHealthBonus(); }, true},
      {"attack", "Wooden Sword", [](const Player& p) { return p.attack(); }, true},
      {"attackHeal", "Wooden Mace", [](const Player& p) { return p.attackHeal(); }, true},
      {"attackPick", "Miner Pick", [](const Player& p) { return attackPick(p); }, true},
  };
  for (const Case& c : cases) {
    Wearer bare, intact, broken;
    intact.Wear(c.item, kWarrior);
    broken.Wear(c.item, kWarrior, true);
    const double none = c.get(bare.player), whole = c.get(intact.player);
    EXPECT_NE(whole, none) << c.getter << " of " << c.item << " adds nothing even intact";
    EXPECT_EQ(c.get(broken.player), c.countsWhenBroken ? whole : none)
        << c.getter << " of a broken " << c.item;
  }
}

TEST(PlayerStats, ClassShieldsRingsAndElements) {
  // A ring or necklace made for another class still counts for the skill bonuses.
  Wearer ring;
  ring.Wear("Silver Ring", kMage);
  EXPECT_EQ(GetIntelBonus(ring.player), ring.Definition("Silver Ring").GetIntelBonus(0, 0, 1));
  EXPECT_GT(GetIntelBonus(ring.player), 0);

  // A chest plate of another class counts for nothing.
  Wearer plate;
  plate.Wear("Iron Plate", kMage);
  EXPECT_EQ(GetDefenseBonus(plate.player), 0);
  EXPECT_EQ(plate.player.armor(), Wearer().player.armor());

  // Only a Warrior's shield adds to the armour.
  Wearer mage(kMage), warrior(kWarrior);
  mage.Wear("Wooden Shield", kMage);
  warrior.Wear("Wooden Shield", kWarrior);
  const int32_t shield = warrior.Definition("Wooden Shield").GetArmorBonus(0, 0, 1);
  EXPECT_GT(shield, 0);
  EXPECT_EQ(mage.player.armor(), Wearer(kMage).player.armor());
  EXPECT_EQ(warrior.player.armor(), Wearer().player.armor() + shield);

  // The elemental coefficient takes own-class items of that element, broken or not.
  Wearer fire;
  Item vest = fire.Wear("Leather Vest", kWarrior, true);
  fire.player.equipment.Clear();
  vest.element = static_cast<uint8_t>(Element::Fire);
  fire.player.equipment.Add(ItemSlot{vest, 1});
  const float coeff = fire.Definition("Leather Vest").GetArmorElementalBonus(1, 0, 0, 1);
  EXPECT_GT(coeff, 0);
  EXPECT_EQ(fire.player.GetarmorElemCoeff(Element::Fire), coeff);
  EXPECT_EQ(fire.player.GetarmorElemCoeff(Element::Water), 0);

  // The weapon of the class deals its element; a Hunter's bow is not a Warrior's weapon.
  Wearer hunter(kHunter);
  Item bow = Item::From(hunter.Definition("Short Bow"));
  bow.element = static_cast<uint8_t>(Element::Water);
  hunter.player.equipment.Add(ItemSlot{bow, 1});
  EXPECT_EQ(hunter.player.getElementalDamage(), Element::Water);
  hunter.player.currentClass = kWarrior;
  EXPECT_EQ(hunter.player.getElementalDamage(), Element::None);
  EXPECT_EQ(hunter.player.attack(), 0);
}

TEST(PlayerStats, LevelsBonusesAndTheClassTable) {
  Wearer w(kMage);
  w.Level(ExperienceType::Mage, 7);
  w.Level(ExperienceType::Mine, 12);
  w.Level(ExperienceType::Priest, 4);
  w.Level(ExperienceType::Defense, 10);
  w.Wear("Miner Pick", kMage);
  w.Wear("Silver Ring", kMage);
  const int32_t intel = GetIntelBonus(w.player), mining = GetMiningBonus(w.player);
  EXPECT_GT(mining, 0);
  EXPECT_EQ(w.player.actualClassStat(), 7);
  EXPECT_EQ(w.player.actualHealClassStat(), 4 + intel);
  EXPECT_EQ(w.player.GetLevelWithoutBonus(), 7) << "the class's own level, for the mana cost";
  EXPECT_EQ(GetLevelWithoutBonus(w.player, 4), 12);
  EXPECT_EQ(GetLevelWithBonus(w.player, 4), 12 + mining);
  EXPECT_EQ(GetLevelWithoutBonus(w.player, 6), 0);
  EXPECT_EQ(GetLevelWithBonus(w.player, 6), 0);
  EXPECT_EQ(GetLevelEquipmentType(w.player, "Pick"), 1u);
  EXPECT_EQ(GetLevelEquipmentType(w.player, "Sword"), 0u);
  EXPECT_EQ(attackPick(w.player), 10);
  EXPECT_EQ(attackAx(w.player), 0);
  w.player.currentClass = 9;
  EXPECT_EQ(w.player.actualClassStat(), 0);
  EXPECT_EQ(w.player.attack(), 0);
  EXPECT_EQ(skillXpBonus(w.player), 0);
  EXPECT_EQ(ClassRowOf(9), nullptr);
  EXPECT_EQ(ClassRowOf(3)->weaponCategory, "Mace");
}

TEST(PlayerStats, ArmourCritAndRegenerationWithAndWithoutAPet) {
  EXPECT_EQ(ArmorOf(10, -15, 40, 0.25f), 50) << "(0 + 40) x 1.25";
  EXPECT_EQ(ArmorOf(10, 5, 40, 0.f), 55);

  Wearer w;
  EXPECT_EQ(w.player.crit(), 0.03f);
  EXPECT_EQ(w.player.regenManaBonusPct(), 1.f);
  EXPECT_EQ(w.player.regenHealthBonusPct(), 1.f);

  // A level 1 owl with the defence and crit bonuses gives each half of 2%.
  w.Level(ExperienceType::Defense, 50);
  w.player.owned().listPet.Add(PetData{"Little Owl", 1, 1, 0, 1 | 2});
  EXPECT_EQ(w.player.armor(), 50) << "the pet counts only once it follows";
  w.player.currentPetName = std::optional<std::string>("Little Owl");
  EXPECT_EQ(w.player.armor(), static_cast<int32_t>((1.f + 0.02f / 2.f) * 50.f));
  EXPECT_EQ(w.player.crit(), 0.02f / 2.f + 0.03f);
  EXPECT_EQ(w.player.regenManaBonusPct(), 1.f) << "no mana bit";

  // A name that is not in the list is a zero record.
  w.player.currentPetName = std::optional<std::string>("Fire Fox");
  EXPECT_EQ(GetPetData(w.player, "Fire Fox").level, 0u);
  EXPECT_EQ(w.player.armor(), 50);
}

TEST(PlayerStats, WornFlagsDamageAndPlayerKillers) {
  Wearer w;
  EXPECT_FALSE(hasNeckDeath(w.player));
  EXPECT_FALSE(w.player.aggroItem());
  w.Wear("Guardian Necklace", kMage, true);
  EXPECT_TRUE(hasNeckDeath(w.player)) << "broken and of another class, still worn";
  EXPECT_FALSE(hasXPStoper(w.player));
  w.Wear("Iron Sword", kMage);
  EXPECT_EQ(GetDamageBonus(w.player), w.Definition("Iron Sword").GetDamageBonus(0, 0, 1));
  EXPECT_GT(GetDamageBonus(w.player), 0);
  EXPECT_TRUE(isInocent(w.player));
  w.player.pvpLvl = 2;
  EXPECT_TRUE(isPk(w.player));
  w.player.itemCooldowns.Set(7, 12.5);
  EXPECT_EQ(GetItemCooldown(w.player), (std::map<int32_t, double>{{7, 12.5}}));
  EXPECT_FALSE(EquipmentRemove(w.player, "Iron Sword")) << "a server's rule";
}

TEST(PlayerStats, InventorySizeCountsWornBagsOnly) {
  Wearer w;
  EXPECT_EQ(inventorySize(w.player), 0);
  w.Wear("Small Bag", kWarrior);
  EXPECT_EQ(inventorySize(w.player), 10);
  w.Wear("Leather Backpack", kMage);
  EXPECT_EQ(inventorySize(w.player), 30);
  w.Wear("Leather Backpack", kWarrior, false, 0);
  EXPECT_EQ(inventorySize(w.player), 30) << "an empty slot's stale bag";
}

}  // namespace
}  // namespace ambrel
