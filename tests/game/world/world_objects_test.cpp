// The replicated world objects as a client draws them: the countdown texts, the arena's bar, the
// rift's bar, the crystal's shards, the flag's wire form and carrier, and what a bad value from the
// server costs.
#include "game/world/objects/world_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/content/prefabs.h"
#include "engine/scene/scene.h"
#include "game/common/effects/effect_pool.h"
#include "game/model/entity/monster.h"
#include "game/net/owner_state/player_sync_to_owner.h"
#include "game/player/player.h"
#include "game/shipped_content.h"
#include "replication/net/network_identity.h"
#include "replication/wire/network_writer.h"
#include "tests/replication/wire_bytes.h"

namespace ambrel {
namespace {

// Checks what a client shows for values that would come from the server, which the tests write
// straight into the components. The text functions take the current time as an argument and are
// held against this fixed one, while the components run in a scene without a network, a frame
// after each change, before their text, scale or shards are read. Several tests then send a value
// that must have no effect and check that the last good result stands. The flag is also written
// out, to compare its bytes.
constexpr double kNow = 5000;

// The functions treat the same situation differently. 3700 s is 1:01:40, of which the chest shows
// 01:40. The flag cuts toward zero, 10.9 to 10 and -0.4 to 0, and counts on below zero. The next
// event drops whole days, so 90061 s, a day and 3661 s, shows 01:01:01, and it drops the sign, so
// -61 s shows 00:01:01. The last row is far beyond a 32-bit count of seconds, yet must still leave
// 59.
TEST(WorldObjectTexts, CountdownsShowTheirClockComponentsOrNothing) {
  // Every ordered comparison with NaN is false, so a test for a passed or negative time does not
  // catch it.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::string shown, expected;
  } cases[] = {
      {"chest, an hour and more left: the hour is not shown", EndTimeText(kNow + 3700, kNow), "01:40"},
      {"chest, passed", EndTimeText(kNow - 0.5, kNow), ""},
      {"chest, none", EndTimeText(-1, kNow), ""},
      {"chest, ends now", EndTimeText(kNow, kNow), "00:00"},
      {"flag, 10.9 s left", FlagTimerText(kNow + 10.9, kNow), "10"},
      {"flag, 2 s past and not yet reset", FlagTimerText(kNow - 2, kNow), "-2"},
      {"flag, 0.4 s past", FlagTimerText(kNow - 0.4, kNow), "0"},
      {"flag, no timer", FlagTimerText(-1, kNow), ""},
      {"arena, 1 h 1 min 1 s left", ArenaTimerText(kNow + 3661, kNow), "01:01:01"},
      {"arena, may be taken", ArenaTimerText(kNow, kNow), ""},
      {"next battle royal, not scheduled", NextEventText(0, kNow), "--:--:--"},
      {"next battle royal, a day and 1:01:01 left", NextEventText(kNow + 90061, kNow), "01:01:01"},
      {"next catacombs, passed: no sign", NextEventText(kNow - 61, kNow), "00:01:01"},
      {"no number from the server", EndTimeText(nan, kNow), ""},
      {"no number on the flag", FlagTimerText(std::numeric_limits<double>::infinity(), kNow), ""},
      {"a huge end time keeps its place in the day", NextEventText(86400.0 * 1e9 + 59, 0), "00:00:59"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shown, c.expected) << c.what;
}

TEST(ChestPvp, ShowsItsTimeLeftEachFrameAndNothingOnceItPassed) {
  Scene scene;
  GameObject& chest = scene.CreateObject("ChestPvp");
  TextRenderer& text = scene.CreateObject("Timer", &chest.transform()).AddComponent<TextRenderer>();
  ChestPvp& pvp = chest.AddComponent<ChestPvp>();
  pvp.timerShow = &text;
  pvp.timer = 3700;  // no network here: now is 0
  scene.Frame(0.016f);
  EXPECT_EQ(text.text, "01:40");
  // At a now of 0 this is both the value for no timer and a time already past. Either way the old
  // text must be cleared, not left standing.
  pvp.timer = -1;
  scene.Frame(0.016f);
  EXPECT_EQ(text.text, "");
}

TEST(GuildArenaManager, TheBarFollowsThePointsOnceAndAByteOverAHundredShowsFull) {
  Scene scene;
  GameObject& arena = scene.CreateObject("Arena");
  GameObject& bar = scene.CreateObject("Bar", &arena.transform());
  GuildArenaManager& manager = arena.AddComponent<GuildArenaManager>();
  manager.m_FillBar = &bar;
  // Points count out of a hundred: 50 gives a width of 0.5, and 250 would give 2.5 but stops at 1.
  manager.points = 50;
  manager.actualGuild = "Wardens";
  scene.Frame(0.016f);
  EXPECT_EQ(bar.transform().localScale(), Vec3(0.5f, 1, 0));
  bar.transform().SetLocalScale({0.2f, 1, 0});  // a repeated value leaves the bar alone
  // Had the manager written the bar again for the same 50 points, the width would be back at 0.5.
  scene.Frame(0.016f);
  EXPECT_EQ(bar.transform().localScale(), Vec3(0.2f, 1, 0));
  manager.points = 250;
  scene.Frame(0.016f);
  EXPECT_EQ(bar.transform().localScale(), Vec3(1, 1, 0));
}

TEST(Rift, TheBarShrinksAsMonstersAppearAndACountOfNoneLeavesIt) {
  // The share is spawned over total. A total of zero or less has no share, which keeps the caller
  // from dividing by it.
  EXPECT_EQ(Rift::SpawnedShare(25, 100), 0.25f);
  EXPECT_EQ(Rift::SpawnedShare(3, 0), std::nullopt);
  EXPECT_EQ(Rift::SpawnedShare(3, -4), std::nullopt);

  Scene scene;
  GameObject* hero = scene.Construct([&] {
    GameObject& o = scene.CreateObject("Hero");
    o.AddComponent<NetworkIdentity>();
    o.AddComponent<Player>();
    o.AddComponent<PlayerSyncToOwner>();
    return &o;
  });
  scene.Get<Players>().localPlayer = hero->GetComponent<Player>();
  GameObject& rift = scene.CreateObject("Rift");
  GameObject& bar = scene.CreateObject("Bar", &rift.transform());
  Rift& component = rift.AddComponent<Rift>();
  component.scale = &bar;
  // The total is left at its default, which must be 100 for the bar to show what is still to come:
  // 1 - 25 / 100 = 0.75.
  component.totalMonsterSpawned = 25;
  scene.Frame(0.016f);
  EXPECT_EQ(bar.transform().localScale(), Vec3(0.75f, 1, 1));
  component.totalMonster = 0;
  // The count changes along with the total, so the bar has a reason to move and stays only because
  // there is no share to show.
  component.totalMonsterSpawned = 40;
  scene.Frame(0.016f);
  EXPECT_EQ(bar.transform().localScale(), Vec3(0.75f, 1, 1));
}

TEST(GuildCrystal, ShardsComeFasterTheLowerItsHealthAndNotAtAQuarterOrNothing) {
  struct Case {
    uint8_t health;
    float interval;
  } cases[] = {{1, 0.07f}, {10, 0.25f}, {24, 0.53f}};
  for (const Case& c : cases) EXPECT_NEAR(GuildCrystal::ShardInterval(c.health), c.interval, 1e-6f);

  Scene scene;
  GameContent& content = testing::ShippedContent();
  Prefabs& prefabs = scene.Set(std::make_unique<Prefabs>(scene, content.documents, content.registry));
  GameObject& object = scene.CreateObject("Crystal");
  object.transform().SetPosition({10, 20, 0});
  Monster& monster = object.AddComponent<Monster>();
  GuildCrystal& crystal = object.AddComponent<GuildCrystal>();
  crystal.animationDestroy = prefabs.Find("@templates/effects/slash");
  ASSERT_NE(crystal.animationDestroy, nullptr);
  // Puts the last shard 100 s before now, which is 0 here, so the wait is long over and only the
  // health can hold a shard back. The value also serves as a marker: while it reads -100, none has
  // come.
  crystal.lastSpawnDestroyAnim = -100;
  scene.Frame(0.016f);
  EXPECT_TRUE(monster.isGuildCrystal);
  // The two ends of the range in which shards fall, neither of them part of it: a crystal at 25 is
  // not yet low enough, and one at 0 is gone.
  for (uint8_t health : {uint8_t{25}, uint8_t{0}}) {
    monster.healthPct = health;
    scene.Frame(0.016f);
    EXPECT_EQ(crystal.lastSpawnDestroyAnim, -100) << int(health);
  }
  monster.healthPct = 10;
  scene.Frame(0.016f);
  EXPECT_EQ(crystal.lastSpawnDestroyAnim, 0) << "one shard, at now";
  GameObject* shard = scene.FindObject("Effect_slash");
  ASSERT_NE(shard, nullptr) << "the shard is a copy of the pool's";
  // Place and size may vary within limits, so the test checks bounds: up to 1 to either side, 0 to
  // 2 above, and one scale for both axes.
  const Vec3 at = shard->transform().position(), scale = shard->transform().localScale();
  EXPECT_LE(std::abs(at.x - 10), 1);
  EXPECT_GE(at.y, 20) << "never below the crystal";
  EXPECT_LE(at.y, 22);
  EXPECT_EQ(scale.x, scale.y);
  EXPECT_GE(scale.x, GuildCrystal::kShardScaleMin);
  EXPECT_LE(scale.x, GuildCrystal::kShardScaleMax);

  scene.Frame(0.016f);
  // Gives the copy back to the pool. The next shard is then asked for directly, because now stays
  // at 0 and the 0.25 s wait would not pass however many frames ran.
  shard->GetComponent<AnimationPooler>()->DestroyAnim();
  crystal.SpawnAnimDestroy();
  // Comparing the pointers tells reuse from a second copy, which would have the same name.
  EXPECT_EQ(scene.FindObject("Effect_slash"), shard) << "the next shard takes the copy back from the pool";
  EXPECT_TRUE(shard->activeSelf());
}

TEST(BossKraken, GrowsWithItsSizeAndRefusesOneThatIsNoNumberOrHuge) {
  Scene scene;
  GameObject& object = scene.CreateObject("Kraken");
  BossKraken& kraken = object.AddComponent<BossKraken>();
  kraken.sizeScale = 2.5f;
  scene.Frame(0.016f);
  EXPECT_EQ(object.transform().localScale(), Vec3(2.5f, 2.5f, 1));
  // 1e30 is a finite number, so a check for NaN and infinity alone would let it through; it takes
  // an upper limit as well. Both leave the last good scale of 2.5.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), 1e30f}) {
    kraken.sizeScale = bad;
    scene.Frame(0.016f);
    EXPECT_EQ(object.transform().localScale(), Vec3(2.5f, 2.5f, 1)) << bad;
  }
}

TEST(Flag, ADeltaOfItsTimerIsMaskTwoAndTheDoubleAndTheFullStateHoldsTheOwnerFirst) {
  Scene scene;
  Flag& flag = scene.CreateObject("Flag").AddComponent<Flag>();
  // Forgets whatever counts as changed on a new flag, so the delta holds only what is set after
  // this line.
  flag.ClearChanges();
  flag.timer = 12.5;
  NetworkWriter delta;
  flag.SerializeState(delta, false);
  // The expected bytes are the double as it lies in memory, so they match the wire on a
  // little-endian machine.
  std::vector<uint8_t> timer(8);
  const double value = 12.5;
  std::memcpy(timer.data(), &value, 8);
  const std::string timerHex = testing::ToHex(timer);
  // Only the end is compared, since what goes before the mask is not the subject here. Mask 02 is
  // the second bit, the timer's; the owner has the first.
  EXPECT_TRUE(testing::ToHex(delta.bytes()).ends_with("02 " + timerHex)) << testing::ToHex(delta.bytes());

  // On the wire the net id 7 takes four bytes, lowest first, and the component index 1 takes one:
  // 07 00 00 00 01. In the full state the timer follows directly, with no mask between.
  flag.playerOwner = ComponentRef{7, 1};
  NetworkWriter full;
  flag.SerializeState(full, true);
  EXPECT_TRUE(testing::ToHex(full.bytes()).ends_with("07 00 00 00 01 " + timerHex))
      << testing::ToHex(full.bytes());
}

}  // namespace
}  // namespace ambrel
