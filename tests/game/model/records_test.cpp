/*
 * Pins the numbers that item, slot, skill, buff and aura records compute, by building records by
 * hand and comparing them with literal results. An item is made from a definition, and the same
 * definition is passed again to its setters and its percent query, so the tests edit a definition
 * between two calls and check that the next result follows it. Times are plain arguments too, so
 * no clock or scene is needed here.
 */
#include "game/model/records.h"

#include <gtest/gtest.h>

#include "game/model/item_definitions.h"

namespace ambrel {
namespace {

EquipmentItem Equipment(std::string category = "Chest") {
  EquipmentItem item;
  // The name must be built before the category is moved from on the next line.
  item.name = "Test " + category;
  item.category = std::move(category);
  item.hasDurability = true;
  return item;
}

struct PriceCase {
  uint32_t level;
  uint8_t rank;
  uint8_t rarety;
  std::string category;
  int64_t price;
};

TEST(ItemSellPrice, EquipmentWithoutShopPriceFollowsLevelRankAndRarity) {
  // Without a shop price, a level is worth 35 up to level 50 and 52.5 from 51, four times as much
  // for an Ax or Pick. Fractions are cut: 51 * 52.5 = 2677.5 gives 2677. The rows at 50 and 51,
  // and at 168 and 169, stand on both sides of a step in the rate.
  const PriceCase cases[] = {
      {10, 0, 0, "Chest", 350},   {10, 0, 0, "Ax", 1400},      {10, 0, 0, "Pick", 1400},
      {50, 0, 0, "Chest", 1750},  {51, 0, 0, "Chest", 2677},   {60, 1, 2, "Chest", 5040},
      {168, 0, 0, "Chest", 8820}, {169, 0, 0, "Chest", 17745}, {239, 0, 0, "Chest", 37642},
      {30, 2, 4, "Chest", 2309},
  };
  for (const PriceCase& c : cases) {
    EquipmentItem definition = Equipment(c.category);
    Item item = Item::From(definition);
    item.SetRank(c.rank, definition);
    item.SetRarety(c.rarety, definition);
    // The level is set last, so the price checked below must already include the rank and rarety
    // set before it.
    item.SetLevel(c.level, definition);
    EXPECT_EQ(item.sellPrice, c.price)
        << "level " << c.level << " rank " << int(c.rank) << " rarity " << int(c.rarety) << " " << c.category;
  }
}

TEST(ItemSellPrice, AShopPriceFixesItAndOtherKindsKeepTheirs) {
  EquipmentItem chest = Equipment();
  Item item = Item::From(chest);
  EXPECT_EQ(item.level, 1u);
  EXPECT_EQ(item.sellPrice, 0);  // not computed until a setter runs
  // From here the shop price alone decides, about a third of it in whole numbers: 100 gives 33 at
  // level 40 and rank 3, and 2 still gives 1, not 0.
  chest.buyPrice = 2;
  item.SetLevel(40, chest);
  EXPECT_EQ(item.sellPrice, 1);
  chest.buyPrice = 100;
  item.SetRank(3, chest);
  EXPECT_EQ(item.sellPrice, 33);

  PotionItem potion;
  Item drink = Item::From(potion);
  drink.sellPrice = 7;
  drink.SetLevel(30, potion);
  EXPECT_EQ(drink.sellPrice, 7);
}

TEST(ItemDurability, MaximumCapAndPercent) {
  // The maximum is 1000 per level plus a tenth for each rarety step: 10 * 1000 * 1.4 = 14000. The
  // last row expects 32499, one below the exact 32500, so rounding to nearest would change it.
  const std::tuple<uint32_t, uint8_t, uint32_t> maxima[] = {{10, 0, 10000}, {10, 4, 14000}, {25, 3, 32499}};
  for (const auto& [level, rarety, max] : maxima) {
    Item item;
    item.level = level;
    item.rarety = rarety;
    EXPECT_EQ(item.DurabilityMax(), max) << level << " " << int(rarety);
  }

  EquipmentItem chest = Equipment();
  Item item = Item::From(chest);
  item.level = 10;
  // Each row is the value written, the value stored and the percent. Writes stop at the maximum of
  // 10000, and the percent is cut, so 9999 shows 99 and only a full item shows 100.
  const std::tuple<uint32_t, uint32_t, int8_t> writes[] = {
      {5000, 5000, 50}, {9999, 9999, 99}, {10000, 10000, 100}, {20000, 10000, 100}, {0, 0, 0}};
  for (const auto& [written, stored, pct] : writes) {
    item.SetDurability(written, chest);
    EXPECT_EQ(item.durability, stored) << written;
    EXPECT_EQ(item.DurabilityPct(chest), pct) << written;
  }

  // Wire data can carry more than the maximum: the percent is capped, not wrapped.
  item.durability = 3'000'000;
  // The field was assigned directly, past the cap in SetDurability. 3,000,000 of 10,000 would be
  // 30000 percent, far more than an int8_t holds.
  EXPECT_EQ(item.DurabilityPct(chest), 99);
  // A level-0 item has no room for wear and must not divide by zero.
  item.level = 0;
  item.durability = 0;
  EXPECT_EQ(item.DurabilityPct(chest), 100);

  // For a kind without durability the write of 500 leaves 0, and -1 marks "no percent", distinct
  // from a worn-out item's 0.
  chest.hasDurability = false;
  item.level = 10;
  item.SetDurability(500, chest);
  EXPECT_EQ(item.durability, 0u);
  EXPECT_EQ(item.DurabilityPct(chest), -1);
  EXPECT_EQ(Item::DurabilityForLevel(7), 7000u);
}

TEST(ItemCraftingPrices, FollowLevelTensRankAndRarity) {
  Item item;
  item.level = 25;
  item.rarety = 1;
  item.rank = 2;
  EXPECT_EQ(item.GetOrideconPriceCraft(), 36);
  EXPECT_EQ(item.GetDungeonPriceCraft(), 270);
  // Level 9 has no full ten, yet both prices stay above zero.
  item.level = 9;
  item.rarety = 0;
  item.rank = 0;
  EXPECT_EQ(item.GetOrideconPriceCraft(), 6);
  EXPECT_EQ(item.GetDungeonPriceCraft(), 10);
}

TEST(ItemRarity, ColoursAndWhiteBeyondTheKnownRarities) {
  // 5 is the first value past the known rareties and 255 the largest the type holds.
  const std::pair<uint8_t, Color> cases[] = {
      {0, Color{1, 1, 1, 1}}, {1, kRaretyUncommun},   {2, kRaretyRare},        {3, kRaretyEpique},
      {4, kRaretyLegendary},  {5, Color{1, 1, 1, 1}}, {255, Color{1, 1, 1, 1}}};
  for (const auto& [rarety, colour] : cases) {
    ItemSlot slot;
    slot.item.rarety = rarety;
    EXPECT_EQ(slot.getRaretyColor(), colour) << int(rarety);
  }
  EXPECT_EQ(kRaretyRare.To32(), (Color32{60, 188, 252, 166}));
}

TEST(ItemEquality, IgnoresTheSellPriceAndOptionallyTheDurability) {
  Item a{.hash = 5,
         .linked = 1,
         .level = 3,
         .classAttribution = 2,
         .element = 1,
         .durability = 90,
         .rank = 1,
         .rarety = 2,
         .sellPrice = 10};
  Item pricier = a;
  pricier.sellPrice = 999;
  EXPECT_TRUE(a.Equals(pricier));
  Item worn = a;
  worn.durability = 10;
  EXPECT_FALSE(a.Equals(worn));
  EXPECT_TRUE(a.EqualsWithoutDurability(worn));
  Item other = a;
  other.element = 3;
  EXPECT_FALSE(a.EqualsWithoutDurability(other));
  // The two differ in element alone, so the visual comparison leaves the element out.
  EXPECT_TRUE((ItemVisual{a}).Equals(ItemVisual{other}));
}

TEST(ItemSlot, AmountsNeverGoNegativeOrAboveTheStack) {
  PotionItem potion;
  potion.maxStack = 50;
  struct Case {
    int32_t start, change;
    bool increase;
    int32_t moved, end;
  };
  // The result is the amount really moved, not the one asked for: 45 + 10 in a stack of 50 moves
  // 5. A negative change moves nothing in either direction.
  const Case cases[] = {
      {4, -3, false, 0, 4},  {4, 10, false, 4, 0}, {4, 2, false, 2, 2},  {4, -3, true, 0, 4},
      {45, 10, true, 5, 50}, {10, 5, true, 5, 15}, {60, 5, true, 0, 60},  // already above the stack: keeps
                                                                          // all
  };
  for (const Case& c : cases) {
    ItemSlot slot{Item::From(potion), c.start};
    int32_t moved = c.increase ? slot.IncreaseAmount(c.change, potion) : slot.DecreaseAmount(c.change);
    EXPECT_EQ(moved, c.moved) << c.start << (c.increase ? " + " : " - ") << c.change;
    EXPECT_EQ(slot.amount, c.end) << c.start << (c.increase ? " + " : " - ") << c.change;
  }
}

TEST(Timers, CountDownOnTheNetworkClock) {
  Skill fresh = Skill::From(nullptr);
  EXPECT_EQ(fresh.hash, 0);
  EXPECT_TRUE(fresh.IsReady(100));

  Skill skill{1, 105.5};
  EXPECT_FLOAT_EQ(skill.CooldownRemaining(100), 5.5f);
  EXPECT_TRUE(skill.IsOnCooldown(100));
  // The end time itself already counts as ready; later times give 0, never a negative rest.
  EXPECT_TRUE(skill.IsReady(105.5));
  EXPECT_EQ(skill.CooldownRemaining(200), 0);

  Buff endless{1, 1, Buff::kEndless, 7};
  // -1 means endless, while 0 means run out.
  EXPECT_EQ(endless.BuffTimeRemaining(0), -1);
  EXPECT_EQ(endless.BuffTimeRemaining(1e9), -1);
  Buff timed{1, 1, 30, 7};
  EXPECT_FLOAT_EQ(timed.BuffTimeRemaining(20), 10);
  EXPECT_EQ(timed.BuffTimeRemaining(31), 0);
  Aura aura{"Glow", 12};
  EXPECT_FLOAT_EQ(aura.AuraTimeRemaining(10), 2);
  EXPECT_EQ(aura.AuraTimeRemaining(12), 0);

  // Level 1 gives the base and each further level adds the step: 2.5 + 0.5 * (3 - 1) = 3.5.
  EXPECT_FLOAT_EQ((LinearFloat{2.5f, 0.5f}).Get(3), 3.5f);
  EXPECT_EQ((LinearInt{10, 4}).Get(1), 10);
  // A level from the wire at the ends of the range wraps as the server's does, never undefined.
  EXPECT_EQ((LinearInt{0, 2}).Get(INT32_MIN), 2 * (INT32_MIN - 1LL) + (1LL << 32));
  // 1 + 2^30 * 2 is 2^31 + 1, which wraps to INT32_MIN + 1.
  EXPECT_EQ((LinearInt{1, 1 << 30}).Get(3), INT32_MIN + 1);
  // The float form must not wrap: one below INT32_MIN stays a large negative number.
  EXPECT_FLOAT_EQ((LinearFloat{0, 1}).Get(INT32_MIN), -2147483649.f);
}

}  // namespace
}  // namespace ambrel
