// The player's life on a client: the platform number it starts with, the online-player table that a
// stale duplicate cannot empty, and when it may leave the world.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/player/player.h"
#include "replication/net/network_identity.h"
#include "tests/support/bare_player.h"

namespace ambrel {
namespace {

// The page value matters only for a web build, where 4 and 5 pass through and anything else, -1
// and -7 included, falls back to 3. Android with page 4 still sends 1, and kOther with page 5
// still sends -1.
TEST(PlayerStart, ThePlatformNumberTrustsOnlyTheKnownPageValues) {
  struct Row {
    BuildKind kind;
    int32_t page;
    int32_t sent;
  };
  const Row rows[] = {
      {BuildKind::kDesktop, -1, 6}, {BuildKind::kIPhone, -1, 2}, {BuildKind::kAndroid, 4, 1},
      {BuildKind::kWeb, -1, 3},     {BuildKind::kWeb, 4, 4},     {BuildKind::kWeb, 5, 5},
      {BuildKind::kWeb, 6, 3},      {BuildKind::kWeb, -7, 3},    {BuildKind::kOther, 5, -1},
  };
  for (const Row& row : rows)
    EXPECT_EQ(PlatformNumber(row.kind, row.page), row.sent) << BuildKindName(row.kind) << " " << row.page;
}

// The id is set before OnStartClient because the online table is keyed by it; the scene owns the
// player, so the reference lasts only until the object is destroyed.
Player& MakePlayer(Scene& scene, uint32_t id) {
  Player& player = testing::MakeBarePlayer(scene, "Player");
  player.id = id;
  player.OnStartClient();
  return player;
}

TEST(PlayerStart, AStaleDuplicateDoesNotRemoveTheLivePlayer) {
  Scene scene;
  Players& players = scene.Get<Players>();
  Player& stale = MakePlayer(scene, 7);
  Player& live = MakePlayer(scene, 7);
  ASSERT_EQ(players.onlinePlayers.at(7), &live) << "the later object replaces the entry";

  // Both objects carry id 7, so removal by id alone would drop the live entry here; the frame lets
  // the destruction run before the table is read.
  scene.Destroy(stale.gameObject());
  scene.Frame(0.01f);
  ASSERT_EQ(players.onlinePlayers.count(7), 1u);
  EXPECT_EQ(players.onlinePlayers.at(7), &live);

  live.gameObject().SetName("Ann");
  EXPECT_EQ(players.GetPlayerByName("Ann"), &live);
  // This time the entry does hold the object being destroyed, so id 7 goes.
  scene.Destroy(live.gameObject());
  scene.Frame(0.01f);
  EXPECT_EQ(players.onlinePlayers.count(7), 0u);
}

TEST(PlayerLogout, AStallOrTrainingHoldsThePlayerElseTheLaterOfCombatAndAPvpHit) {
  // Now is 0 on a scene with no network; the combat delay is the session's default, 5 seconds.
  struct Row {
    const char* story;
    double merchantEnd, trainingEnd, lastCombat, lastPvpHit;
    double allowed, remaining;
  };
  // A stall or training end still ahead of now decides alone, even against a PvP hit at 200.
  // Otherwise the later of lastCombat + 5 and the hit counts: max(-2 + 5, 9) = 9, max(1 + 5, 0) =
  // 6. In the last row max(-55, -30) leaves the allowed time at -30, and only the remaining time
  // is clamped to 0.
  const Row rows[] = {
      {"a stall open wins over a fight", 100, 50, -1, 200, 100, 100},
      {"training next", -1, 50, -1, 200, 50, 50},
      {"a PvP hit later than the combat delay", -1, -1, -2, 9, 9, 9},
      {"the combat delay", -1, -1, 1, 0, 6, 6},
      {"long past: never negative", -1, -1, -60, -30, -30, 0},
  };
  for (const Row& row : rows) {
    // A new scene for each row keeps one row's times and table entry out of the next.
    Scene scene;
    Player& player = MakePlayer(scene, 1);
    player.timeEndMerchant = row.merchantEnd;
    player.timeEndTraining = row.trainingEnd;
    player.lastCombatTime = row.lastCombat;
    player.SetLastPvpHitAttack(row.lastPvpHit);
    EXPECT_EQ(player.allowedLogoutTime(), row.allowed) << row.story;
    EXPECT_EQ(player.remainingLogoutTime(), row.remaining) << row.story;
  }
}

}  // namespace
}  // namespace ambrel
