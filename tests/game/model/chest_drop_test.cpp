// Chests and drops: the loot roll, the chest's state machine and its timing, spreading loot as drops
// with every field of each item, the drops' decay and reservation, and what each client shows.
#include "game/model/entity/chest.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/common/name_key.h"
#include "game/model/catalogues.h"
#include "game/model/entity/item_drop.h"
#include "game/model/entity/material_floats.h"
#include "game/model/network_name.h"
#include "tests/game/shipped_content.h"
#include "tests/support/realm.h"

namespace ambrel {
namespace {

using testing::Realm;

constexpr uint32_t kChestId = 61;

// Throws with the name when the catalogue has no such item, so a test stops there instead of
// reading through a null pointer.
const ScriptableItem& ItemCalled(const std::string& name) {
  const ScriptableItem* data = Catalogues::Get().FindItem(GetStableHashCode(name));
  if (!data) throw std::runtime_error("no item " + name);
  return *data;
}

GameObject& MakeChest(Scene& scene) {
  return *scene.Construct([&] {
    GameObject& o = scene.CreateObject("Chest");
    o.AddComponent<NetworkIdentity>();
    o.AddComponent<Chest>();
    o.AddComponent<TransformSync>();
    return &o;
  });
}

GameObject& MakeDrop(Scene& scene) {
  return *scene.Construct([&] {
    GameObject& o = scene.CreateObject("Item");
    o.AddComponent<NetworkIdentity>();
    o.AddComponent<NetworkName>();
    // Decay is switched on while the object is being built, so each drop made by this builder
    // counts down; the reservation and decay tests rely on that.
    o.AddComponent<ItemDrop>().decayActivated = true;
    o.AddComponent<TransformSync>();
    o.AddComponent<SpriteRenderer>();
    o.AddComponent<TextRenderer>();
    return &o;
  });
}

// Returns a copy of the list that the scene keeps; the server and each client have their own. The
// copy does not follow later changes, so tests ask again once a drop may have gone.
std::vector<ItemDrop*> Drops(Scene& scene) { return scene.Get<ItemDrops>().onlineItemDrop; }

// A server with two clients, Ann and Bob, so that what one player sees can be held against the
// other. realm must stay declared before ann and bob, which are references obtained from it during
// construction.
class ChestStory : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseShippedContent();
    realm.AddTemplate(kChestId, "Chest", &MakeChest);
    realm.AddTemplate(kItemDropTemplate, "Item", &MakeDrop);
  }
  Chest& SpawnChest(const std::function<void(Chest&)>& prepare = {}) {
    return *realm
                .SpawnOnServer(kChestId, {10.5f, 11.5f}, nullptr,
                               [&](GameObject& o) {
                                 if (prepare) prepare(*o.GetComponent<Chest>());
                               })
                .GetComponent<Chest>();
  }
  /// Steps the chest's state machine as a server does.
  void Drive(Chest& chest, double seconds) {
    // The state is decided before each frame, and the loop runs whole frames, so at least one
    // passes for any positive time and the total can overshoot slightly.
    for (double t = 0; t < seconds; t += Realm::kFrameSeconds) {
      chest.SetState(chest.UpdateServer());
      realm.Step();
    }
  }
  Realm realm;
  testing::Client& ann = realm.Join("Ann");
  testing::Client& bob = realm.Join("Bob");
};

TEST_F(ChestStory, TheLootRollFollowsItsRowsAndAnEmptyGoldRangeGivesItsMinimum) {
  Chest& chest = SpawnChest();
  const ScriptableItem& tail = ItemCalled("Rat Tail");
  const ScriptableItem& pelt = ItemCalled("Wolf Pelt");
  const auto items = [&] { return chest.InventorySlotsOccupied(); };
  const auto clear = [&] {
    // Overwrites the slots in place, keeping their number, so that the next roll starts without
    // the previous round's items.
    for (size_t i = 0; i < chest.inventory.size(); ++i) chest.inventory.Set(i, ItemSlot{});
  };
  for (int round = 0; round < 30; ++round) {
    clear();
    chest.onlyOneLoot = true;
    chest.dropChances = {ItemDropChance{.item = &tail, .probability = 0},
                         ItemDropChance{.item = &pelt, .probability = 0}};
    chest.RollLoot();
    EXPECT_EQ(items(), 1) << "one row, whatever its chance";

    clear();
    chest.onlyOneLoot = false;
    chest.dropChances = {ItemDropChance{.item = &tail, .probability = 1},
                         ItemDropChance{.item = &pelt, .probability = 0}};
    chest.RollLoot();
    EXPECT_EQ(chest.InventoryCount(Item::From(tail)), 1);
    EXPECT_EQ(chest.InventoryCount(Item::From(pelt)), 0);
  }
  chest.onlyOneLoot = true;
  chest.dropChances.clear();
  clear();
  chest.RollLoot();
  EXPECT_EQ(items(), 0) << "no rows, nothing";

  // The rows pin the edges of the range: 9..3 is upside down and gives its minimum, 9, and 4..5
  // gives 4 because the upper end is not included.
  for (auto [min, max, expected] : {std::tuple{7, 7, 7}, {9, 3, 9}, {4, 5, 4}}) {
    chest.lootGoldMin = min;
    chest.lootGoldMax = max;
    chest.RollLoot();
    EXPECT_EQ(chest.gold(), expected) << min << ".." << max;
  }
}

TEST_F(ChestStory, AnOpenedChestIsHiddenAfterThirtySecondsAndBackAfterForty) {
  Chest& chest = SpawnChest([](Chest& c) { c.lootGoldMax = 0; });
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(chest.netId()) != nullptr; }));
  const double opened = realm.now();
  chest.SetHealth(0);
  Drive(chest, 0.05);
  EXPECT_EQ(chest.state(), Entity::kDead);
  EXPECT_NEAR(chest.deathTimeEnd - opened, 30, 0.05);
  // Running total since opening: about 29.85 s after this drive, still visible; 30.25 after the
  // next, hidden; 30.45 after Run; 39.95 after 9.5 more, still dead; 40.55 at the last, idle
  // again. The drives stop just short of a limit or just past it, so changing one means redoing
  // the sum.
  Drive(chest, 29.8);
  EXPECT_FALSE(chest.IsHidden());
  Drive(chest, 0.4);
  EXPECT_TRUE(chest.IsHidden());
  realm.Run(0.2);
  EXPECT_EQ(ann.Find(chest.netId()), nullptr) << "gone from the clients while hidden";
  Drive(chest, 9.5);
  EXPECT_EQ(chest.state(), Entity::kDead);
  Drive(chest, 0.6);
  EXPECT_EQ(chest.state(), Entity::kIdle);
  EXPECT_EQ(chest.health(), chest.healthMax());
  EXPECT_EQ(chest.killerNetID, 0u);
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(chest.netId()) != nullptr; }));
}

TEST_F(ChestStory, ADropCopiesEveryFieldOfItsItemAndOnlyOccupiedSlotsWithTheirAmounts) {
  Chest& chest = SpawnChest();
  Item tail = Item::From(ItemCalled("Rat Tail"));
  tail.rarety = 3;
  tail.rank = 2;
  tail.level = 17;
  tail.element = 1;
  tail.durability = 44;
  tail.linked = 1;
  tail.classAttribution = 3;
  chest.inventory.Add(ItemSlot{tail, 3});
  chest.inventory.Add(ItemSlot{Item::From(ItemCalled("Wolf Pelt")), 0});  // an empty slot
  chest.SetGold(12);
  // One drop for the 12 gold and one for the tails; the pelt slot has amount 0 and makes none. The
  // 0 passed here reserves the drops for nobody.
  EXPECT_EQ(SpreadDrops(chest, 0), 2);
  realm.Step();
  std::vector<ItemDrop*> drops = Drops(realm.server());
  ASSERT_EQ(drops.size(), 2u);
  ItemDrop& gold = *drops[0];
  ItemDrop& dropped = *drops[1];
  EXPECT_EQ(gold.gameObject().name(), "Gold");
  EXPECT_EQ(gold.amount, 12);
  EXPECT_EQ(dropped.gameObject().name(), "Rat Tail");
  EXPECT_EQ(dropped.amount, 3);
  const Item back = dropped.item();
  EXPECT_TRUE(back.Equals(tail));
  // Fields are also compared one by one, so the check does not rest on what Equals chooses to
  // compare.
  EXPECT_EQ(back.classAttribution, 3);
  EXPECT_EQ(back.durability, 44u);
  EXPECT_EQ(back.linked, 1);
  EXPECT_EQ(back.element, 1);
  EXPECT_EQ(dropped.uniqueId.size(), 36u);
  EXPECT_NE(dropped.uniqueId, gold.uniqueId);
  EXPECT_EQ(Vec2(dropped.transform().position()), Vec2(10.5f, 11.5f)) << "the centre of the chest's cell";
}

TEST_F(ChestStory, AReservedDropIsSeenByItsOwnerAloneUntilTheReservationEnds) {
  Chest& chest = SpawnChest();
  Item tail = Item::From(ItemCalled("Rat Tail"));
  tail.classAttribution = 3;
  chest.inventory.Add(ItemSlot{tail, 2});
  const uint32_t annId = ann.player()->netId();
  ASSERT_EQ(SpreadDrops(chest, annId), 1);
  ItemDrop& onServer = *Drops(realm.server())[0];
  onServer.attributionTime = 898.5f;  // released after the second step
  // Bob's client receives the drop too; the reservation only changes how it is drawn there, with
  // alpha 0 and no text.
  ASSERT_TRUE(realm.RunUntil([&] { return !Drops(ann.scene()).empty() && !Drops(bob.scene()).empty(); }));
  realm.Step();
  ItemDrop& forAnn = *Drops(ann.scene())[0];
  ItemDrop& forBob = *Drops(bob.scene())[0];
  EXPECT_EQ(forAnn.gameObject().name(), "Rat Tail") << "the name travels";
  EXPECT_FLOAT_EQ(HsvShift(*forAnn.itemSprite), 75);
  EXPECT_EQ(forAnn.itemSprite->color.a, 255);
  EXPECT_EQ(forAnn.text->text, "2");
  EXPECT_EQ(forBob.itemSprite->color.a, 0);
  EXPECT_EQ(forBob.text->text, "");
  EXPECT_EQ(forBob.cache, ItemDrop::kHidden);

  // The server's release arrives as a playerAttribution of 0, and the step after it lets Bob's
  // copy redraw with full alpha and its amount.
  ASSERT_TRUE(realm.RunUntil([&] { return forBob.playerAttribution == 0u; }, 3));
  realm.Step();
  EXPECT_EQ(forBob.itemSprite->color.a, 255);
  EXPECT_EQ(forBob.text->text, "2");
  // The timer moves in whole steps: 899 is still above 898.5 and 898 is below it, so the release
  // belongs to this value.
  EXPECT_EQ(onServer.decayTime, 898);
}

TEST_F(ChestStory, DecayEndsADropEvenWhenAStepPassesZeroAndAOneIsShownAsNoNumber) {
  Chest& chest = SpawnChest();
  chest.inventory.Add(ItemSlot{Item::From(ItemCalled("Rat Tail")), 1});
  ASSERT_EQ(SpreadDrops(chest, 0), 1);
  ItemDrop& drop = *Drops(realm.server())[0];
  // Steps of one take this from 1.5 to 0.5 to -0.5 and never land on 0, so an end test for exactly
  // zero would leave the drop in the world.
  drop.decayTime = 1.5f;
  ASSERT_TRUE(realm.RunUntil([&] { return !Drops(ann.scene()).empty(); }));
  realm.Step();
  EXPECT_EQ(Drops(ann.scene())[0]->text->text, "");
  EXPECT_TRUE(realm.RunUntil([&] { return Drops(realm.server()).empty(); }, 2.5));
  EXPECT_TRUE(realm.RunUntil([&] { return Drops(ann.scene()).empty(); }, 0.5));
}

TEST_F(ChestStory, ADropNamingNoItemIsDestroyedByTheServer) {
  // Made directly rather than by SpreadDrops, so that the drop can carry a name the catalogue
  // cannot resolve.
  GameObject& o = MakeDrop(realm.server());
  o.SetName("No Such Thing");
  const uint32_t id = realm.net().Spawn(o, kItemDropTemplate).netId();
  realm.Run(0.1);
  EXPECT_TRUE(Drops(realm.server()).empty());
  // Leaving the drop list is not enough: the network must have forgotten the id as well.
  EXPECT_EQ(realm.net().FindObject(id), nullptr);
  EXPECT_TRUE(Drops(ann.scene()).empty());
}

}  // namespace
}  // namespace ambrel
