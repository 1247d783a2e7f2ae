// Stories of using items in the sandbox: the client asks the item's rules, sends the command when they
// agree, and the server's answer arrives as replicated state, toasts and chat lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "game/common/name_key.h"
#include "game/items/inventory/player_inventory.h"
#include "game/items/use/item_use_rules.h"
#include "game/model/catalogues.h"
#include "game/net/owner_state/player_sync_to_owner.h"
#include "game/net/player_calls.h"
#include "game/net/player_chat.h"
#include "game/player/player.h"
#include "game/player/soft_popup.h"
#include "tests/support/realm.h"

namespace ambrel::testing {
namespace {

const ScriptableItem& Definition(const std::string& name) {
  return Catalogues::Get().GetItem(GetStableHashCode(name));
}

/// Ann in the sandbox, as it outfits a new player: level 1 (115 health at most), a small bag of ten slots,
/// potions, a sword, a backpack, five iron ore and a smelting kit, at 60% of her health.
class ItemUse : public ::testing::Test {
 protected:
  /// Until the outfit the server gave Ann has reached her.
  void SetUp() override { Settle(); }

  Player& server() { return *realm.ServerPlayerOf(ann)->GetComponent<Player>(); }
  Player& mine() { return *ann.player()->GetComponent<Player>(); }

  /// The first slot of Ann's own copy of her inventory holding that item, or -1.
  int32_t SlotOf(const std::string& name) {
    for (size_t i = 0; i < mine().inventory.size(); ++i) {
      const ItemSlot& slot = mine().inventory[i];
      if (slot.amount > 0 && slot.item.Name() == name) return static_cast<int32_t>(i);
    }
    return -1;
  }
  int32_t Count(const std::string& name) { return GetItemAmountInInventory(mine(), name); }

  /// What the inventory window does: ask the rules, and send only when they agree.
  bool Use(const std::string& name) {
    const int32_t index = SlotOf(name);
    const auto& usable = dynamic_cast<const UsableItem&>(Definition(name));
    if (index < 0 || !CanUse(usable, mine(), index)) return false;
    mine().Send(CmdUseInventoryItem, index);
    Settle();
    return true;
  }
  void Settle() { realm.Run(0.2); }
  /// Fills every empty slot of the server's inventory with a stack that takes nothing else.
  void FillBag() {
    const Item tail = Item::From(Definition("Rat Tail"));
    for (size_t i = 0; i < server().inventory.size(); ++i)
      if (server().inventory[i].amount == 0) server().inventory.Set(i, ItemSlot{tail, tail.MaxStack()});
  }
  std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    for (const SoftPopup& popup : ann.scene().Get<SoftPopups>().history) out.push_back(popup.text);
    return out;
  }
  std::vector<std::string> Chat() {
    std::vector<std::string> out;
    for (const ChatLine& line : mine().GetComponent<PlayerChat>()->lines) out.push_back(line.message);
    return out;
  }

  Realm realm{{.sandbox = true}};
  Client& ann = realm.Join("Ann");
};

TEST_F(ItemUse, APotionWaitsAtFullHealthAndHealsWhenHurt) {
  server().SetHealth(server().healthMax());
  Settle();
  ASSERT_TRUE(Use("Small Health Potion"));
  EXPECT_EQ(Count("Small Health Potion"), 5) << "kept at full health";
  EXPECT_GT(GetItemCooldown(mine(), kHealthPotionCooldown), 0.f) << "though its cooldown has started";
  EXPECT_FALSE(Use("Small Health Potion")) << "the window does not send while it cools down";
  EXPECT_THAT(Toasts(), ::testing::IsEmpty()) << "a cooldown refuses without a word";

  realm.Run(1);
  server().SetHealth(50);
  Settle();
  ASSERT_TRUE(Use("Small Health Potion"));
  EXPECT_EQ(Count("Small Health Potion"), 4);
  // 40 to 59 from the potion, and at most a point of regeneration meanwhile.
  EXPECT_GE(mine().health(), 90);
  EXPECT_LE(mine().health(), 111);
}

TEST_F(ItemUse, ABackpackEquipsAndGrowsTheInventory) {
  EXPECT_EQ(InventorySize(mine()), 10);
  ASSERT_EQ(mine().inventory.size(), 10u);
  ASSERT_TRUE(Use("Leather Backpack"));
  EXPECT_EQ(GetEquipmentIndexByName(mine(), "Leather Backpack"), 17);
  EXPECT_EQ(Count("Small Bag"), 1) << "the bag it replaced went to the backpack's slot";
  EXPECT_EQ(InventorySize(mine()), 20);
  EXPECT_EQ(mine().inventory.size(), 20u);
  // The small bag is now too small to be worn again.
  const auto& bag = dynamic_cast<const UsableItem&>(Definition("Small Bag"));
  EXPECT_FALSE(CanUse(bag, mine(), SlotOf("Small Bag")));

  ASSERT_TRUE(Use("Wooden Sword"));
  EXPECT_EQ(GetEquippedWeaponIndex(mine()), 11) << "the warrior's sword slot";
  EXPECT_EQ(Count("Wooden Sword"), 0);
}

TEST_F(ItemUse, ARingTakesTheFirstRingSlotWornOrNotWhateverItsClass) {
  Item first = Item::From(Definition("Copper Ring"));
  first.SetLevel(1);
  first.classAttribution = 1;  // a hunter's ring: ring slots are for any class
  Item second = first;
  second.classAttribution = 0;
  server().InventoryAdd(first, 1);
  server().InventoryAdd(second, 1);
  Settle();
  constexpr int32_t kFirstRingSlot = 8;

  ASSERT_TRUE(Use("Copper Ring"));
  EXPECT_EQ(mine().equipment[kFirstRingSlot].item.classAttribution, 1);
  EXPECT_EQ(mine().equipment[kFirstRingSlot + 1].amount, 0);

  // Once the rings' cooldown is over, the second goes to the same slot although the next one is free,
  // and the first comes back.
  realm.Run(dynamic_cast<const UsableItem&>(Definition("Copper Ring")).cooldown + 0.5);
  ASSERT_TRUE(Use("Copper Ring"));
  EXPECT_EQ(mine().equipment[kFirstRingSlot].item.classAttribution, 0);
  EXPECT_EQ(mine().equipment[kFirstRingSlot + 1].amount, 0);
  ASSERT_GE(SlotOf("Copper Ring"), 0);
  EXPECT_EQ(mine().inventory[static_cast<size_t>(SlotOf("Copper Ring"))].item.classAttribution, 1);
}

TEST_F(ItemUse, EquipmentWithACooldownStillEquips) {
  const int32_t index = SlotOf("Wooden Sword");
  auto sword = dynamic_cast<const WeaponItem&>(Definition("Wooden Sword"));
  sword.cooldown = 5;
  ambrel::Use(sword, server(), index);
  Settle();
  EXPECT_EQ(GetEquippedWeaponIndex(mine()), 11);
  EXPECT_GT(GetItemCooldown(mine(), "Wooden Sword"), 0.f);
}

TEST_F(ItemUse, ACraftRefusedForAFullBagLosesNothing) {
  const Item ore = Item::From(Definition("Iron Ore"));
  server().InventoryAdd(ore, 5);  // ten ores: a stack stays after the five the kit takes
  FillBag();
  Settle();
  ASSERT_TRUE(Use("Smelting Kit")) << "the ingredients are there";
  EXPECT_EQ(Count("Iron Ore"), 10);
  EXPECT_EQ(Count("Iron Ingot"), 0);
  EXPECT_EQ(Count("Smelting Kit"), 1);
  EXPECT_THAT(Toasts(), ::testing::ElementsAre("Your backpack is full"));

  server().inventory.Set(static_cast<size_t>(SlotOf("Rat Tail")), ItemSlot{});
  Settle();
  ASSERT_TRUE(Use("Smelting Kit"));
  EXPECT_EQ(Count("Iron Ore"), 5);
  EXPECT_EQ(Count("Iron Ingot"), 1);
  EXPECT_EQ(Count("Smelting Kit"), 1) << "the kit is a tool, not an ingredient";
  EXPECT_THAT(Chat(), ::testing::ElementsAre("You have crafted Iron Ingot"));
}

TEST_F(ItemUse, ABoxRefusesAFullBagBeforeItsCooldownAndAnEmptyOneGivesNothing) {
  server().InventoryAdd(Item::From(Definition("Wooden Box")), 1);
  FillBag();
  Settle();
  ASSERT_TRUE(Use("Wooden Box"));
  EXPECT_EQ(Count("Wooden Box"), 1);
  EXPECT_EQ(GetItemCooldown(mine(), "Wooden Box"), 0.f) << "free a slot and open it at once";
  EXPECT_THAT(Toasts(), ::testing::ElementsAre("Your backpack is full"));

  BoxItem empty;
  empty.name = "Empty Box";
  const int32_t index = SlotOf("Wooden Box");
  ambrel::Use(empty, server(), index);
  Settle();
  EXPECT_EQ(Count("Wooden Box"), 1);
  EXPECT_THAT(Toasts(), ::testing::ElementsAre("Your backpack is full", "Error"));
}

TEST_F(ItemUse, ABoxNoticeShowsAPlayersNameAsTyped) {
  server().gameObject().SetName("<b>Ann</b>");
  server().InventoryAdd(Item::From(Definition("Wooden Box")), 1);
  BoxItem box;
  box.name = "Gift";
  box.itemName = "Gift";
  box.sendMessageServer = true;
  box.listItem = {&Definition("Feather")};
  Settle();
  ambrel::Use(box, server(), SlotOf("Wooden Box"));
  Settle();
  EXPECT_THAT(Chat(),
              ::testing::ElementsAre("You receive Feather", "\u2039b>Ann\u2039/b> loot Feather from Gift."));
  EXPECT_EQ(Count("Feather"), 1);
}

TEST_F(ItemUse, APriestDrinksAtFullHealthAndIsBlessed) {
  server().currentClass = 3;
  server().SetHealth(server().healthMax());
  Settle();
  ASSERT_TRUE(Use("Small Health Potion"));
  EXPECT_EQ(Count("Small Health Potion"), 4) << "drunk all the same";
  EXPECT_EQ(mine().health(), mine().healthMax());
  ASSERT_EQ(mine().buffs.size(), 1u);
  EXPECT_EQ(mine().buffs[0].hash, GetStableHashCode("Priest3"));
}

TEST_F(ItemUse, ALastUnitCompactsTheBagExceptAScrollsWhichLeavesItsSlot) {
  const int32_t potions = SlotOf("Small Health Potion");
  ASSERT_EQ(potions, 0);
  // The last box moves the later stacks up; the last scroll leaves its slot empty where it was.
  BoxItem box;
  box.name = "Last Box";
  box.listItem = {&Definition("Feather")};
  server().inventory.Set(0, ItemSlot{Item::From(Definition("Wooden Box")), 1});
  ambrel::Use(box, server(), 0);
  Settle();
  EXPECT_EQ(mine().inventory[0].item.Name(), "Small Mana Potion");

  MonsterScrollItem scroll;
  scroll.name = "Empty Scroll";
  server().inventory.Set(0, ItemSlot{mine().inventory[0].item, 1});
  ambrel::Use(scroll, server(), 0);
  Settle();
  EXPECT_EQ(mine().inventory[0].amount, 0);
  EXPECT_EQ(mine().inventory[1].item.Name(), "Wooden Sword");
}

TEST_F(ItemUse, TheRulesRefuseWithTheseWords) {
  PotionItem elixir;
  elixir.name = "Elixir";
  SetItemCooldown(server(), "Cooling", 30);
  server().GetComponent<PlayerSyncToOwner>()->experienceSkillList.Set(
      static_cast<size_t>(ExperienceType::Mine), Experience{29, 0});
  Item sword = Item::From(Definition("Iron Sword"));
  sword.SetLevel(20);
  Item pick = Item::From(Definition("Miner Pick"));
  pick.SetLevel(30);
  Item bow = Item::From(Definition("Short Bow"));
  bow.classAttribution = 1;  // a hunter's bow, for a warrior
  // A second small bag, the size of the inventory the worn one gives.
  for (const Item& item : {sword, pick, bow, Item::From(Definition("Small Bag"))})
    server().InventoryAdd(item, 1);
  Settle();

  struct Row {
    const char* what;
    int32_t minLevel, maxLevel, playerLevel;
    std::string category;
    const char* item;  // an equipment item of the inventory, or none for the elixir
    bool allowed;
    std::vector<std::string> toasts;
  } rows[] = {
      {"too low", 10, 0, 5, "", nullptr, false, {"lvl 10 is required"}},
      {"too high", 1, 10, 11, "", nullptr, false, {"lvl 10 max required"}},
      {"in range", 1, 10, 10, "", nullptr, true, {}},
      {"cooling down", 1, 0, 5, "Cooling", nullptr, false, {}},
      {"a level-20 sword", 0, 0, 15, "", "Iron Sword", false, {"lvl 20 is required"}},
      {"a level-30 pick at Mine 29", 0, 0, 50, "", "Miner Pick", false, {"Skill 30 is required"}},
      {"a bag no bigger than the inventory", 0, 0, 5, "", "Small Bag", false, {}},
      {"another class's bow", 0, 0, 5, "", "Short Bow", false, {}},
      {"a sword for a warrior", 0, 0, 5, "", "Wooden Sword", true, {}},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.what);
    server().level = row.playerLevel;
    Settle();
    ann.scene().Get<SoftPopups>().history.clear();
    bool allowed;
    if (row.item) {
      const auto& equipment = dynamic_cast<const UsableItem&>(Definition(row.item));
      allowed = CanUse(equipment, mine(), SlotOf(row.item));
    } else {
      elixir.minLevel = row.minLevel;
      elixir.maxLevel = row.maxLevel;
      elixir._cooldownCategory = row.category;
      allowed = CanUse(elixir, mine(), 0);
    }
    EXPECT_EQ(allowed, row.allowed);
    EXPECT_EQ(Toasts(), row.toasts);
  }

  // A craft asks only for its ingredients, whatever the level.
  server().level = 1;
  Settle();
  auto kit = dynamic_cast<const CraftItem&>(Definition("Smelting Kit"));
  kit.minLevel = 40;
  EXPECT_TRUE(CanUse(kit, mine(), SlotOf("Smelting Kit")));
  server().inventory.Set(static_cast<size_t>(SlotOf("Iron Ore")), ItemSlot{});
  Settle();
  EXPECT_FALSE(CanUse(kit, mine(), SlotOf("Smelting Kit")));
}

TEST_F(ItemUse, AnItemKeyAsksTheRulesFirstSoARefusalShowsAtOnceAndSendsNothing) {
  // Five seconds each way: whatever the server answers arrives late.
  realm.link().delay = 5;
  ASSERT_EQ(SlotOf("Health Potion"), 6);
  ann.Hold(KeyCode::Digit7, 0.2);  // a potion for level 10, at level 1
  EXPECT_EQ(Toasts(), std::vector<std::string>{"lvl 10 is required"});
  realm.Run(11);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"lvl 10 is required"}) << "the server was not asked";

  // A use the rules allow goes to the server as before.
  ann.Hold(KeyCode::Digit1, 11);
  EXPECT_EQ(Count("Small Health Potion"), 4);
}

TEST_F(ItemUse, ACommandWithABadIndexCostsOnlyItself) {
  const auto before = mine().inventory.items();
  for (int32_t index : {-1, 10, 1 << 30}) mine().Send(CmdUseInventoryItem, index);
  mine().Send(CmdUseInventoryItemByName, std::string("No Such Thing"));
  Settle();
  EXPECT_EQ(mine().inventory.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(mine().inventory[i].amount, before[i].amount);
  // The connection is still served.
  server().SetHealth(100);
  Settle();
  EXPECT_TRUE(Use("Small Health Potion"));
}

}  // namespace
}  // namespace ambrel::testing
