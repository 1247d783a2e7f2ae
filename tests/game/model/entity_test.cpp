// The entity as the server changes it and its observers see it: replicated state and its bytes, health
// and mana bounds, timers, the attack check, buff and aura upkeep, death, line of sight and the inventory.
#include "game/model/entity/entity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/common/name_key.h"
#include "game/model/catalogues.h"
#include "game/model/item_definitions.h"
#include "game/model/skill_definition.h"
#include "game/model/world_map.h"
#include "tests/engine/log_capture.h"
#include "tests/game/shipped_content.h"
#include "tests/support/realm.h"

namespace ambrel {
namespace {

using testing::Dummy;
using testing::kDummyTemplate;
using testing::LogCapture;
using testing::Realm;

std::vector<uint8_t> Bytes(const NetworkWriter& writer) {
  return {writer.bytes().begin(), writer.bytes().end()};
}

Item ItemNamed(const std::string& name) {
  const ScriptableItem* data = Catalogues::Get().FindItem(GetStableHashCode(name));
  EXPECT_NE(data, nullptr) << name;
  return data ? Item::From(*data) : Item{};
}

Buff BuffNamed(const std::string& name, int32_t level, double end) {
  return Buff{GetStableHashCode(name), level, end, 0};
}

/// A dummy standing in a scene of its own, with no network: for the rules that need none.
struct Lone {
  Scene scene;
  Dummy& dummy = *testing::MakeDummy(scene).GetComponent<Dummy>();
};

/// A server with one observing client (whose player is a walker at (10, 10)), and dummies to spawn.
class EntityStory : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseShippedContent(); }

  Dummy& Spawn(Vec2 at = {11, 10}, EntityKind kind = EntityKind::Other) {
    NetworkIdentity& id = realm.SpawnOnServer(kDummyTemplate, at, nullptr,
                                              [&](GameObject& o) { o.GetComponent<Dummy>()->as = kind; });
    return *id.GetComponent<Dummy>();
  }
  /// The client's copy, once it has arrived.
  Dummy* Seen(const Dummy& dummy) {
    realm.RunUntil([&] { return ann.Find(dummy.netId()) != nullptr; });
    NetworkIdentity* copy = ann.Find(dummy.netId());
    return copy ? copy->GetComponent<Dummy>() : nullptr;
  }
  /// Runs until the server's last changes have reached the client.
  void Settle() { realm.Run(0.2); }

  Realm realm;
  testing::Client& ann = realm.Join("Ann");
};

// --- Replicated state ---

/// A dummy at level 5 (health 175, mana 150 at most) with one buff, one aura and one item slot.
void Dress(Dummy& d) {
  d.level = 5;
  d.SetHealth(100);
  d.SetMana(60);
  d.speed = 4.f;
  d.SetGold(1234);
  d.SetState("MOVING");
  d.lastCombatTime = 2.5;
  d.buffs.Add(Buff{7, 2, Buff::kEndless, 3});
  d.auras.Add(Aura{"Glow", 8});
  d.inventory.Add(ItemSlot{{781547, 0, 5, 0, 1, 5000, 0, 2, 100}, 1});
  d.ClearChanges();
}

TEST(EntityBytes, ASpawnCarriesTheListsThenTheTwelveVariablesInBitOrder) {
  Lone lone;
  Dress(lone.dummy);
  NetworkWriter writer;
  lone.dummy.SerializeState(writer, true);
  const std::vector<uint8_t> expected{
      // buffs: one, then no changes ahead
      0x01, 0x00, 0x00, 0x00, 0x0E, 0x04, 0, 0, 0, 0, 0, 0, 0xF0, 0xBF, 0x03, 0x00, 0x00, 0x00, 0x00,
      // auras
      0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 'G', 'l', 'o', 'w', 0, 0, 0, 0, 0, 0, 0x20, 0x40, 0, 0, 0, 0,
      // inventory
      0x01, 0x00, 0x00, 0x00, 0xFA, 0xD6, 0xD9, 0x17, 0x00, 0x05, 0x00, 0x01, 0xF9, 0x0A, 0x98, 0x00, 0x02,
      0xC8, 0x02, 0, 0, 0, 0,
      // state "MOVING", last combat 2.5, no target, not hidden, level 5, health 100, 57 %, 40 %, mana 60
      0x07, 0x00, 'M', 'O', 'V', 'I', 'N', 'G', 0, 0, 0, 0, 0, 0, 0x04, 0x40, 0, 0, 0, 0, 0x00, 0x0A, 0xC8,
      0x39, 0x28, 0x78,
      // speed 4, gold 1234, slowed until 0
      0x00, 0x00, 0x80, 0x40, 0xF9, 0x00, 0xB4, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Bytes(writer), expected);

  // A client's copy reads it back whole, the state hook included.
  Lone other;
  NetworkReader reader(writer.bytes());
  other.dummy.DeserializeState(reader, true);
  ASSERT_TRUE(reader.ok());
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(other.dummy.stateInt, StateType::MOVING);
  EXPECT_EQ(other.dummy.health(), 100);
  EXPECT_EQ(other.dummy.gold(), 1234);
  EXPECT_EQ(other.dummy.inventory[0].amount, 1);
  EXPECT_EQ(other.dummy.auras[0].name, "Glow");
}

TEST(EntityBytes, ADeltaOfOnlyHealthIsTheEmptyListMaskTheMaskAndTheValue) {
  Lone lone;
  Dress(lone.dummy);
  lone.dummy.SetHealth(101);  // still 57 %: the percent byte stays out
  NetworkWriter writer;
  lone.dummy.SerializeState(writer, false);
  const std::vector<uint8_t> expected{0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0xCA};
  EXPECT_EQ(Bytes(writer), expected);
}

TEST_F(EntityStory, ObserversSeeStateTargetHealthManaAndListsAsTheServerChangesThem) {
  Dummy& hero = Spawn({11, 10});
  Dummy& foe = Spawn({12, 10}, EntityKind::Monster);
  Dummy* seenHero = Seen(hero);
  Dummy* seenFoe = Seen(foe);
  ASSERT_TRUE(seenHero && seenFoe);

  hero.level = 3;
  hero.SetHealth(50);
  hero.SetMana(20);
  hero.SetTarget(&foe);
  hero.SetState("DEAD");
  hero.buffs.Add(Buff{5, 1, Buff::kEndless, 0});
  hero.auras.Add(Aura{"Glow", 8});
  EXPECT_FALSE(hero.InventoryAdd(ItemNamed("Stamina"), 3));  // no slots yet
  hero.inventory.Add(ItemSlot{});
  ASSERT_TRUE(hero.InventoryAdd(ItemNamed("Stamina"), 3));
  Settle();

  EXPECT_EQ(seenHero->health(), 50);
  EXPECT_EQ(seenHero->healthPct, 34);  // 50 of 145
  EXPECT_EQ(seenHero->manaPct, 15);    // 20 of 130
  EXPECT_EQ(seenHero->stateInt, StateType::DEAD);
  EXPECT_EQ(seenHero->target(), seenFoe);
  EXPECT_EQ(seenHero->cacheTarget.get(), seenFoe);
  EXPECT_EQ(seenHero->buffs.size(), 1u);
  EXPECT_EQ(seenHero->auras.size(), 1u);
  EXPECT_EQ(seenHero->auraChanges, 1);  // the kind hears each change of its auras
  ASSERT_EQ(seenHero->inventory.size(), 1u);
  EXPECT_EQ(seenHero->inventory[0].amount, 3);

  // A text that is no state leaves the number as it was.
  hero._state = std::string("FLYING");
  Settle();
  EXPECT_EQ(seenHero->state(), "FLYING");
  EXPECT_EQ(seenHero->stateInt, StateType::DEAD);
}

TEST_F(EntityStory, ASlowingThatStartsMakesOneSlowEffectAndAnExtensionNone) {
  Dummy& d = Spawn();
  Dummy* seen = Seen(d);
  ASSERT_NE(seen, nullptr);
  int effects = 0;
  ann.scene().Get<Entities>().spawnSlowEffect = [&](Entity& slowed) {
    EXPECT_EQ(&slowed, seen);
    ++effects;
  };
  d.timerSpeed = d.NetworkTime() + 5;
  Settle();
  EXPECT_EQ(effects, 1);
  d.timerSpeed = d.NetworkTime() + 8;  // the first still runs
  Settle();
  EXPECT_EQ(effects, 1);
}

// --- Health and mana ---

TEST(EntityHealth, StaysWithinZeroAndTheMaximumWithItsPercentByte) {
  struct Case {
    int32_t value, stored, pct;
  };
  const Case cases[] = {{-5, 0, 0}, {0, 0, 0}, {1, 1, 0}, {58, 58, 50}, {115, 115, 100}, {500, 115, 100}};
  Lone lone;  // level 1: 115 health at most
  for (const Case& c : cases) {
    lone.dummy.SetHealth(c.value);
    EXPECT_EQ(lone.dummy.health(), c.stored) << c.value;
    EXPECT_EQ(lone.dummy.healthPct, c.pct) << c.value;
  }
  EXPECT_FLOAT_EQ(lone.dummy.HealthPercent(), 1.f);

  // Mana read while it exceeds a lowered maximum gives the maximum.
  lone.dummy.level = 5;
  lone.dummy.SetMana(150);
  lone.dummy.level = 1;
  EXPECT_EQ(lone.dummy._mana.get(), 150);
  EXPECT_EQ(lone.dummy.mana(), 110);
  EXPECT_FLOAT_EQ(lone.dummy.ManaPercent(), 1.f);
  lone.dummy.SetGold(-3);
  EXPECT_EQ(lone.dummy.gold(), 0);
}

TEST(EntityHealth, ASpeedFromTheWireThatIsNoNumberMovesNothing) {
  Lone lone;
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -2.f}) {
    lone.dummy.speed = bad;
    EXPECT_EQ(lone.dummy.MoveSpeed(), 0.f) << bad;
  }
  lone.dummy.speed = 4.f;
  EXPECT_EQ(lone.dummy.MoveSpeed(), 4.f);
}

// --- Timers ---

TEST_F(EntityStory, CombatHarvestAndRespawnTimersRunTheirSeconds) {
  Dummy& d = Spawn();
  struct Case {
    double ago;
    bool combat, large, harvest, respawn;
  };
  const Case cases[] = {
      {0, true, true, true, true},        {9.9, true, true, true, true},
      {10.1, false, true, true, false},   {14.9, false, true, true, false},
      {15.1, false, true, false, false},  {29.9, false, true, false, false},
      {30.1, false, false, false, false},
  };
  for (const Case& c : cases) {
    const double then = d.NetworkTime() - c.ago;
    d.lastCombatTime = then;
    d.lastHarvestTime = then;
    d.lastRespawnTime = then;
    EXPECT_EQ(d.InCombatTimer(), c.combat) << c.ago;
    EXPECT_EQ(d.InCombatTimerLarge(), c.large) << c.ago;
    EXPECT_EQ(d.InHarvestTimer(), c.harvest) << c.ago;
    EXPECT_EQ(d.InRespawnTimer(), c.respawn) << c.ago;
  }
}

// --- Attack ---

TEST_F(EntityStory, AnEntityAttacksOnlyAnotherLivingEntityThatIsNoChest) {
  Dummy& me = Spawn({11, 10});
  Dummy& foe = Spawn({12, 10});
  Dummy& chest = Spawn({13, 10}, EntityKind::Chest);
  Dummy& ghost = Spawn({14, 10});
  ghost.SetState("DEAD");  // health 1 still
  EXPECT_TRUE(me.CanAttack(&foe));
  EXPECT_FALSE(me.CanAttack(&me));
  EXPECT_FALSE(me.CanAttack(&chest));
  EXPECT_FALSE(me.CanAttack(&ghost));
  EXPECT_FALSE(me.CanAttack(nullptr));
  foe.SetHealth(0);
  EXPECT_FALSE(me.CanAttack(&foe));
  foe.SetHealth(5);
  me.SetHealth(0);
  EXPECT_FALSE(me.CanAttack(&foe));
}

// --- Buffs and auras ---

TEST_F(EntityStory, ExpiredBuffsAndAurasGoAndARefreshedAuraReplacesTheFirstOfItsName) {
  Dummy& d = Spawn();
  Dummy* seen = Seen(d);
  ASSERT_NE(seen, nullptr);
  const double now = d.NetworkTime();
  d.buffs.Add(BuffNamed("Second Wind", 1, now - 1));
  d.buffs.Add(BuffNamed("Stone Skin", 1, now - 2));
  d.buffs.Add(BuffNamed("Frost Bind", 1, now + 5));
  d.buffs.Add(BuffNamed("Stone Skin", 1, Buff::kEndless));
  d.CleanupBuffs();
  ASSERT_EQ(d.buffs.size(), 2u);
  EXPECT_EQ(d.buffs[0].hash, GetStableHashCode("Frost Bind"));
  EXPECT_TRUE(d.isFreeze());
  d.RemoveBuff("Frost Bind");
  EXPECT_EQ(d.buffs.size(), 1u);
  EXPECT_FALSE(d.isFreeze());

  d.auras.Add(Aura{"Crown of Embers", now + 5});
  d.auras.Add(Aura{"Crown of Embers", now + 6});
  d.AddOrRefreshAura(Aura{"Crown of Embers", now + 50});
  EXPECT_EQ(d.auras[0].timerEnd, now + 50);
  EXPECT_EQ(d.auras[1].timerEnd, now + 6);
  d.auras.Insert(0, Aura{"Faded", now - 1});
  d.CleanupAuras();
  EXPECT_EQ(d.auras.size(), 2u);
  Settle();
  EXPECT_EQ(seen->buffs.size(), 1u);
  ASSERT_EQ(seen->auras.size(), 2u);
  EXPECT_EQ(seen->auras[0].timerEnd, now + 50);
  // The client's copy ran its aura hook for the changes it was told of; the server's copy never does.
  EXPECT_GT(seen->auraChanges, 0);
  EXPECT_EQ(d.auraChanges, 0);
}

TEST_F(EntityStory, AuraLookupsFindTheirKindsAndSkipAurasWithoutADefinition) {
  Dummy& d = Spawn();
  EXPECT_EQ(d.GetAuraIndexHat(), -1);
  EXPECT_EQ(d.TotalAuraSizeMult(), 0.f);
  d.auras.Add(Aura{"Unknown Glow", 1e9});
  d.auras.Add(Aura{"Giant Growth", 1e9});
  d.auras.Add(Aura{"Ember Mantle", 1e9});
  d.auras.Add(Aura{"Crown of Embers", 1e9});
  EXPECT_EQ(d.GetAuraIndexByName("Unknown Glow"), 0);
  EXPECT_EQ(d.GetAuraIndexHat(), 3);
  EXPECT_EQ(d.GetAuraIndexBody(), 2);
  EXPECT_FLOAT_EQ(d.TotalAuraSizeMult(), 1.5f);
  d.buffs.Add(BuffNamed("Stone Skin", 1, Buff::kEndless));
  EXPECT_EQ(d.GetBuffIndexByName("Stone Skin"), 0);
  EXPECT_EQ(d.GetBuffIndexByName("Second Wind"), -1);
}

TEST_F(EntityStory, RecoveryIsReadWithoutSendingAndTheStepAnnouncesItsHealOnce) {
  Dummy& d = Spawn();
  Dummy* seen = Seen(d);
  ASSERT_NE(seen, nullptr);
  std::vector<std::pair<int32_t, DamageType>> heard;
  Connection listening = seen->damageReceived.Connect([&](int32_t n, DamageType t) {
    heard.push_back({n, t});
  });
  EXPECT_EQ(d.healthRecoveryRate(), 1);
  // Second Wind at level 3 gives 3 % a second: 0.03 * 115 = 3.45, so 3, plus 1.
  d.buffs.Add(BuffNamed("Second Wind", 3, Buff::kEndless));
  d.buffs.Add(BuffNamed("Stone Skin", 1, Buff::kEndless));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(d.healthRecoveryRate(), 4);
  EXPECT_EQ(d.manaRecoveryRate(), 1);
  Settle();
  EXPECT_TRUE(heard.empty());
  d.AnnounceHealthRecovery();
  Settle();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], std::make_pair(3, DamageType::Heal));
}

TEST_F(EntityStory, DamageIsGatheredIntoOneNumberASecondOrAtDeath) {
  Dummy& d = Spawn();
  Dummy* seen = Seen(d);
  ASSERT_NE(seen, nullptr);
  std::vector<int32_t> heard;
  Connection listening = seen->damageReceived.Connect([&](int32_t n, DamageType) { heard.push_back(n); });
  d.AddPendingDamage(5);
  d.AddPendingDamage(7);
  d.ShowLastDamages();  // not yet due
  realm.Run(0.5);
  d.ShowLastDamages();
  realm.Run(0.6);
  d.ShowLastDamages();
  d.ShowLastDamages();  // nothing left
  Settle();
  EXPECT_EQ(heard, std::vector<int32_t>{12});
  d.SetHealth(0);
  d.AddPendingDamage(3);
  d.ShowLastDamages();  // a death shows at once
  Settle();
  EXPECT_EQ(heard, (std::vector<int32_t>{12, 3}));
}

TEST_F(EntityStory, AnEntityIsTargetedByANearLivingMonsterOnly) {
  Dummy& me = Spawn({11, 10});
  Dummy& wolf = Spawn({20, 10}, EntityKind::Monster);
  Dummy& far = Spawn({27, 10}, EntityKind::Monster);  // 16 away
  Dummy& friendly = Spawn({12, 10});
  EXPECT_FALSE(me.IsTargeted());
  far.SetTarget(&me);
  friendly.SetTarget(&me);
  EXPECT_FALSE(me.IsTargeted());
  wolf.SetTarget(&me);
  EXPECT_TRUE(me.IsTargeted());
  wolf.SetState("DEAD");
  EXPECT_FALSE(me.IsTargeted());
}

// --- Death and server guards ---

TEST_F(EntityStory, DeathClearsTheTargetAndTheBuffsThatDoNotOutlastIt) {
  Dummy& d = Spawn();
  Dummy& foe = Spawn({12, 10});
  d.SetTarget(&foe);
  d.buffs.Add(BuffNamed("Second Wind", 1, Buff::kEndless));
  d.buffs.Add(BuffNamed("Stone Skin", 1, Buff::kEndless));
  d.buffs.Add(BuffNamed("Frost Bind", 1, Buff::kEndless));
  d.buffs.Add(Buff{12345, 1, Buff::kEndless, 0});  // no definition: nothing keeps it
  d.OnDeath();
  EXPECT_EQ(d.target(), nullptr);
  ASSERT_EQ(d.buffs.size(), 1u);
  EXPECT_EQ(d.buffs[0].hash, GetStableHashCode("Stone Skin"));
}

TEST_F(EntityStory, ServerRulesOnAClientCopyChangeNothingAndSaySo) {
  Dummy& d = Spawn();
  d.buffs.Add(BuffNamed("Second Wind", 1, Buff::kEndless));
  d.SetHealth(50);
  Dummy* seen = Seen(d);
  ASSERT_NE(seen, nullptr);
  Settle();
  LogCapture log;
  seen->OnDeath();
  seen->Revive(1.f);
  EXPECT_FALSE(seen->InventoryAdd(ItemNamed("Stamina"), 1));
  EXPECT_EQ(seen->buffs.size(), 1u);
  EXPECT_EQ(seen->health(), 50);
  EXPECT_TRUE(log.Has("[Server] function 'void Entity::OnDeath()' called when server was not active"));
  EXPECT_TRUE(log.Has("Entity::Revive(float)' called when server was not active"));

  d.Revive(0.5f);  // 57.5 rounds to the even 58
  EXPECT_EQ(d.health(), 58);
  EXPECT_EQ(d.mana(), d.manaMax());
}

// --- Line of sight ---

/// The shipped map's first blocked cell that has open cells left and right of it in its row.
std::optional<Cell> WallBetweenOpenCells(const WorldMap& world) {
  const glm::ivec2 size = world.size();
  for (int y = 0; y < size.y; ++y)
    for (int x = 1; x + 1 < size.x; ++x)
      if (!world.Walkable({x, y}) && world.Walkable({x - 1, y}) && world.Walkable({x + 1, y}))
        return Cell{x, y};
  return std::nullopt;
}

TEST(EntitySight, AWallInBetweenHidesAndTheWalkEndsForAnyPoint) {
  testing::UseShippedContent();
  Realm realm({.sandbox = true});
  Scene& scene = realm.server();
  const WorldMap& world = scene.Get<WorldMap>();
  const std::optional<Cell> wall = WallBetweenOpenCells(world);
  ASSERT_TRUE(wall);
  Dummy& d = *testing::MakeDummy(scene).GetComponent<Dummy>();
  const Vec2 left(wall->x - 0.5f, wall->y + 0.5f);
  const Vec2 right(wall->x + 1.5f, wall->y + 0.5f);
  d.transform().SetPosition(Vec3(left, 0));
  EXPECT_FALSE(d.isInlineOfSight(right, false));
  EXPECT_TRUE(d.isInlineOfSight(left + Vec2(0.2f, 0), true));  // nearer than a step: no tile is looked at
  EXPECT_TRUE(d.isInlineOfSight(left, true));
  // A point from the wire that is no number, or far beyond the map, ends the walk.
  EXPECT_FALSE(d.isInlineOfSight(Vec2(std::numeric_limits<float>::quiet_NaN(), 0), true));
  EXPECT_FALSE(d.isInlineOfSight(Vec2(std::numeric_limits<float>::infinity(), 3), true));
  EXPECT_FALSE(d.isInlineOfSight(Vec2(1e30f, 1e30f), true));
}

// --- Inventory ---

using Slots = std::vector<std::pair<std::string, int32_t>>;

/// Gives the dummy these slots: item names and amounts, "" for an empty slot.
void Fill(Dummy& d, const Slots& slots) {
  d.inventory.Clear();
  for (const auto& [name, amount] : slots)
    d.inventory.Add(name.empty() ? ItemSlot{} : ItemSlot{ItemNamed(name), amount});
}

TEST(EntityInventory, CapacityCountsRoomInEqualStacksAndEmptySlots) {
  testing::UseShippedContent();
  struct Case {
    Slots slots;
    int32_t amount;
    bool fits;
  };
  // Stamina stacks by 20.
  const Case cases[] = {
      {{{"Stamina", 10}, {"", 0}}, 25, true},
      {{{"Stamina", 10}}, 25, false},
      {{}, 1, false},
      {{{"Feather", 5}, {"", 0}}, 20, true},
      {{{"Feather", 5}, {"", 0}}, 21, false},
      {{{"", 0}, {"", 0}}, 40, true},
      {{{"", 0}, {"", 0}}, 41, false},
      {{{"Stamina", 20}, {"", 0}}, 20, true},
  };
  Lone lone;
  for (const Case& c : cases) {
    Fill(lone.dummy, c.slots);
    EXPECT_EQ(lone.dummy.InventoryCanAdd(ItemNamed("Stamina"), c.amount), c.fits)
        << c.slots.size() << " slots, " << c.amount;
  }
  Fill(lone.dummy, {{"Stamina", 10}, {"", 0}, {"Feather", 3}});
  EXPECT_EQ(lone.dummy.InventorySlotsFree(), 1);
  EXPECT_EQ(lone.dummy.InventorySlotsOccupied(), 2);
  EXPECT_EQ(lone.dummy.FirstInventorySpace(), 1);
  EXPECT_EQ(lone.dummy.GetInventoryIndexByName("Feather"), 2);
  // An empty slot's stale item is not found.
  lone.dummy.inventory.Set(2, ItemSlot{ItemNamed("Feather"), 0});
  EXPECT_EQ(lone.dummy.GetInventoryIndexByName("Feather"), -1);
}

TEST_F(EntityStory, AddingTopsUpStacksFirstAndAShortRemovalTakesNothing) {
  Dummy& d = Spawn();
  Fill(d, {{"Stamina", 10}, {"", 0}, {"Arrow", 4}, {"Stamina", 2}});
  Dummy* seen = Seen(d);
  ASSERT_NE(seen, nullptr);
  const Item stamina = ItemNamed("Stamina");

  ASSERT_TRUE(d.InventoryAdd(stamina, 25));  // 10 + 10 in the first stack, 15 in the second, 0 left
  EXPECT_EQ(d.inventory[0].amount, 20);
  EXPECT_EQ(d.inventory[1].amount, 0);
  EXPECT_EQ(d.inventory[3].amount, 17);
  ASSERT_TRUE(d.InventoryAdd(stamina, 5));  // 3 top up the second stack, 2 take the empty slot
  EXPECT_EQ(d.inventory[3].amount, 20);
  EXPECT_EQ(d.inventory[1].amount, 2);
  EXPECT_EQ(d.InventoryCount(stamina), 42);
  EXPECT_EQ(d.InventoryAmmoCount(), 4);
  EXPECT_FALSE(d.InventoryAdd(stamina, 19));  // 18 more fit in the second slot, not 19
  Settle();
  const std::vector<ItemSlot> before = seen->inventory.items();

  EXPECT_FALSE(d.InventoryRemove(stamina, 43));
  EXPECT_FALSE(d.InventoryRemove(stamina, -1));
  EXPECT_EQ(d.InventoryCount(stamina), 42);
  Settle();
  ASSERT_EQ(seen->inventory.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(seen->inventory[i].amount, before[i].amount) << i;

  EXPECT_TRUE(d.InventoryRemove(stamina, 21));  // the first stack, then one of the second
  Settle();
  EXPECT_EQ(seen->inventory[0].amount, 0);
  EXPECT_EQ(seen->inventory[1].amount, 1);
  EXPECT_EQ(seen->inventory[3].amount, 20);
}

// --- Progression ---

TEST(Progression, KillsExperienceAndStonesFollowTheLevel) {
  const std::pair<uint32_t, int64_t> kills[] = {{0, 3}, {1, 3}, {10, 6}, {50, 383}, {51, 394}, {160, 2368}};
  for (auto [level, expected] : kills) EXPECT_EQ(Entity::GetMonsterToKill(level), expected) << level;

  EXPECT_EQ(Entity::GetMonsterToKillSkill(41), Entity::GetMonsterToKill(40));
  EXPECT_EQ(Entity::GetMonsterToKill(40), 147);
  EXPECT_EQ(Entity::GetMonsterToKillSkill(999), Entity::GetMonsterToKill(519));
  EXPECT_EQ(Entity::GetMonsterToKillSkill(1000), Entity::GetMonsterToKill(1000));
  EXPECT_EQ(Entity::GetMonsterToKillSkill(39), Entity::GetMonsterToKill(39));

  EXPECT_EQ(Entity::GetExperienceTypeMax(1, ExperienceType::Normal), 99);
  EXPECT_EQ(Entity::GetExperienceTypeMax(1, ExperienceType::Warrior), 495);
  EXPECT_EQ(Entity::GetExperienceTypeMax(1, ExperienceType::Priest), 495);
  EXPECT_EQ(Entity::GetExperienceTypeMax(1, ExperienceType::Mine), 198);
  EXPECT_EQ(Entity::GetExperienceTypeMax(1, ExperienceType::Tree), 198);
  // At 999 the exact product needs more bits than single precision keeps.
  const int64_t exact = Entity::GetMonsterToKill(999) * Entity::GetMonsterXp(999);
  const int64_t kept = Entity::GetExperienceTypeMax(999, ExperienceType::Normal);
  EXPECT_EQ(kept, static_cast<int64_t>(static_cast<float>(exact)));
  EXPECT_EQ(kept, exact + 1);

  EXPECT_EQ(Entity::GetPriceStones(1), 1);
  EXPECT_EQ(Entity::GetPriceStones(100), 545);
  EXPECT_EQ(Entity::GetTotalMonsterToKill(3), 3 + 3 + Entity::GetMonsterToKill(2));
  EXPECT_EQ(Entity::GetTotalGoldEarn(3), 3 + 2 * Entity::GetMonsterToKill(2));
}

}  // namespace
}  // namespace ambrel
