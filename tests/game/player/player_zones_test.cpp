// The area tests read the zone set the flag hook stored, each its own bit, and the bonus experience
// test wants all three of its conditions.
#include "game/player/player_zones.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/player/player.h"
#include "replication/net/network_identity.h"
#include "tests/support/bare_player.h"

namespace ambrel {
namespace {

// Puts player state in place by hand and asks the free predicate functions for their answers. A
// small fixture holds a scene and one bare player, with the scene declared first because building
// the player needs it. One test walks a table of predicates through an empty set, a single bit and
// the remaining bits; the other switches off one condition at a time.
struct Lone {
  Scene scene;
  Player& player = testing::MakeBarePlayer(scene, "Player");
};

TEST(PlayerZones, EachTestReadsItsOwnBitOfTheStoredSet) {
  struct Case {
    const char* name;
    bool (*test)(const Player&);
    int32_t bit;
  };
  // inFriendlyPvp has two rows because either 32 or 2048 alone satisfies it; 2048 satisfies
  // inRankedPvp as well.
  const Case cases[] = {
      {"inPvpArea", &inPvpArea, 1},
      {"inTrainingArea", &inTrainingArea, 2},
      {"inGuildPvp", &inGuildPvp, 4},
      {"inDungeonArea", &inDungeonArea, 8},
      {"inCantSaveHereArea", &inCantSaveHereArea, 16},
      {"inFriendlyPvp", &inFriendlyPvp, 32},
      {"inVillageArea", &inVillageArea, 64},
      {"inMerchantArea", &inMerchantArea, 256},
      {"inBossArea", &inBossArea, 512},
      {"inJailArea", &inJailArea, 1024},
      {"inRankedPvp", &inRankedPvp, 2048},
      {"inFriendlyPvp", &inFriendlyPvp, 2048},
      {"inCrystalGuildArea", &inCrystalGuildArea, 4096},
      {"inJailBotArea", &inJailBotArea, 8192},
      {"inTrainingAxArea", &inTrainingAxArea, 16384},
      {"inTrainingPickArea", &inTrainingPickArea, 32768},
      {"inDungeonEvent", &inDungeonEvent, 65536},
      {"inBattleRoyal", &inBattleRoyal, 131072},
  };
  for (const Case& c : cases) {
    Lone lone;
    // The replicated value alone changes nothing: the tests read what the hook stored.
    lone.player.flagArea.Set(c.bit);
    // Written after flagArea, so the stored set is empty here whatever Set did to it.
    lone.player._flagArea = eZoneType::None;
    EXPECT_FALSE(c.test(lone.player)) << c.name;
    lone.player._flagArea = static_cast<eZoneType>(c.bit);
    EXPECT_TRUE(c.test(lone.player)) << c.name;
    // The 18 low bits without this one: for bit 1 that is 0x3FFFE. Clearing 32 leaves 2048 and the
    // reverse, so inFriendlyPvp alone stays true.
    lone.player._flagArea = static_cast<eZoneType>(~static_cast<uint32_t>(c.bit) & 0x3FFFF);
    EXPECT_EQ(c.test(lone.player), c.test == &inFriendlyPvp) << c.name << " among all the others";
  }
}

TEST(PlayerZones, BonusExperienceWantsTrainingStaminaAndSeconds) {
  Lone lone;
  auto& owned = lone.player.owned();
  owned.onlineTrainingActive = true;
  owned.staminaBonus = 5;
  owned.totalSecondsBonusXp = 10;
  EXPECT_TRUE(bonusXP(lone.player));
  owned.totalSecondsBonusXp = 0;
  EXPECT_FALSE(bonusXP(lone.player));
  // Restored before the next condition goes, so each refusal has a single cause.
  owned.totalSecondsBonusXp = 10;
  owned.staminaBonus = 0;
  EXPECT_FALSE(bonusXP(lone.player));
  owned.staminaBonus = 5;
  owned.onlineTrainingActive = false;
  EXPECT_FALSE(bonusXP(lone.player));
}

}  // namespace
}  // namespace ambrel
