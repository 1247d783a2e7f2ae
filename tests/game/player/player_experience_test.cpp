// Progress toward the next level and the server's experience arithmetic: the bars' fractions with
// their zero guards, the pet's progress, the party share, the balanced reward and the level window.
#include "game/player/player_experience.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene.h"
#include "game/model/entity/monster.h"
#include "game/player/player.h"
#include "replication/net/network_identity.h"
#include "tests/game/shipped_content.h"
#include "tests/support/bare_player.h"

namespace ambrel {
namespace {

struct Lone {
  Lone() { testing::UseShippedContent(); }
  void Progress(ExperienceType type, uint32_t level, int64_t experience) {
    auto& list = player.owned().experienceSkillList;
    while (list.size() <= static_cast<size_t>(ExperienceType::Tree)) list.Add(Experience{1, 0});
    list.Set(static_cast<size_t>(type), Experience{level, experience});
  }
  Scene scene;
  Player& player = testing::MakeBarePlayer(scene, "Player");
};

TEST(Experience, PercentagesOfTheLevelsMaximum) {
  Lone lone;
  EXPECT_EQ(ExperiencePercent(lone.player), 0) << "before the list arrives";
  lone.Progress(ExperienceType::Normal, 1, 0);
  EXPECT_EQ(GetExperienceMax(lone.player, ExperienceType::Normal), 99);
  EXPECT_EQ(ExperiencePercent(lone.player), 0);
  lone.Progress(ExperienceType::Normal, 1, 33);
  EXPECT_EQ(ExperiencePercent(lone.player), 33.f / 99.f);
  EXPECT_EQ(GetExperiencePercent(lone.player, ExperienceType::Normal), 33.f / 99.f);
  lone.Progress(ExperienceType::Mine, 1, 99);
  EXPECT_EQ(GetExperienceMax(lone.player, ExperienceType::Mine), 198);
  EXPECT_EQ(GetExperiencePercent(lone.player, ExperienceType::Mine), 0.5f);
  EXPECT_EQ(GetExperience(lone.player, ExperienceType::Tree), 0);
}

TEST(Experience, ThePetsProgressUsesItsOwnLevelOnTheWarriorTable) {
  Lone lone;
  EXPECT_EQ(ExperiencePetPercent(lone.player), 0) << "no pet";
  lone.player.currentPetName = std::optional<std::string>("Little Owl");
  EXPECT_EQ(ExperiencePetPercent(lone.player), 0) << "a pet that is not in the list";
  lone.player.owned().listPet.Add(PetData{"Little Owl", 1, 3, 0, 0});
  EXPECT_EQ(ExperiencePetPercent(lone.player), 0) << "no experience yet";
  lone.player.owned().listPet.Set(0, PetData{"Little Owl", 1, 3, 40, 0});
  const int64_t max = Entity::GetExperienceTypeMax(3, ExperienceType::Warrior);
  EXPECT_EQ(ExperiencePetPercent(lone.player), 40.f / static_cast<float>(max));
}

TEST(Experience, PartySharesRoundUpThenHalfToEven) {
  struct Case {
    int64_t total;
    int32_t members;
    float bonus;
    int64_t expected;
  };
  const Case cases[] = {
      {100, 3, 0.1f, 34 + 7},                       // 2 x 0.1 x 34 = 6.8
      {10, 4, 0.25f, 3 + 2},                        // a share of 2.5 rounds up; 2.25 rounds down
      {4, 2, 0.25f, 2 + 0},                         // 0.5 to the even 0
      {12, 2, 0.25f, 6 + 2},                        // 1.5 to the even 2
      {20, 2, 0.25f, 10 + 2},                       // 2.5 to the even 2
      {7, 1, 0.5f, 7},        {100, 0, 0.1f, 100},  // no members: taken as one, never a division by zero
      {100, -3, 0.1f, 100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CalculatePartyExperienceShare(c.total, c.members, c.bonus, 1, 1, 10, 20), c.expected)
        << c.total << " over " << c.members;
}

TEST(Experience, BalancedRewardsByLevelGap) {
  struct Case {
    int64_t reward;
    int32_t attacker, victim, maxDifference, stop;
    int64_t expected;
  };
  const Case cases[] = {
      {100, 5, 10, 10, 20, 100},   // a higher victim gives it all
      {100, 10, 10, 10, 20, 100},  // the same level too
      {100, 15, 10, 10, 20, 50},  {100, 20, 10, 10, 20, 0},
      {100, 25, 10, 10, 20, 0},   {100, 31, 10, 10, 20, 0},  // past the stop
      {100, 5, 30, 10, 20, 0},                               // far below the victim: past the stop too
      {5, 15, 10, 10, 20, 2},                                // 2.5 to the even 2
      {7, 15, 10, 10, 20, 4},                                // 3.5 to the even 4
      {100, 11, 10, 3, 20, 67},                              // (1 - 1/3) x 100
      {100, 10, 10, 0, 20, 100},  // no difference allowed: the same level keeps it all
      {100, 11, 10, 0, 20, 0},    //   and any lead gives none, never a division by zero
  };
  for (const Case& c : cases)
    EXPECT_EQ(BalanceExpReward(c.reward, c.attacker, c.victim, c.maxDifference, c.stop), c.expected)
        << c.attacker << " on " << c.victim;
}

TEST(Experience, TheLevelWindowForMonsters) {
  Lone lone;
  Monster& monster = *lone.scene
                          .Construct([&] {
                            GameObject& o = lone.scene.CreateObject("Monster");
                            o.AddComponent<NetworkIdentity>();
                            o.AddComponent<Monster>();
                            return &o;
                          })
                          ->GetComponent<Monster>();
  struct Case {
    int32_t player, monster;
    bool ok;
  };
  const Case cases[] = {
      {50, 70, true},    {50, 71, false},   {50, 30, true},    {199, 219, true},
      {199, 220, false}, {205, 150, false}, {205, 200, true},  {210, 225, true},
      {219, 250, true},  {220, 215, true},  {220, 199, false}, {230, 210, true},
  };
  for (const Case& c : cases) {
    lone.player.level = c.player;
    monster.level = c.monster;
    EXPECT_EQ(hasLevelOkForMonster(lone.player, monster), c.ok) << c.player << " against " << c.monster;
  }
}

TEST(Experience, TrainingEndsAtTheVeryInstant) {
  Lone lone;  // no network: the network time stands at 0
  lone.player.timeEndTraining = 0.5;
  EXPECT_TRUE(lone.player.isInTraining());
  lone.player.timeEndTraining = 0.0;
  EXPECT_FALSE(lone.player.isInTraining());
  EXPECT_FALSE(InPvpTimer(lone.player));
  lone.player.owned().lastPvpHitAttack = 3.0;
  EXPECT_TRUE(InPvpTimer(lone.player));
}

}  // namespace
}  // namespace ambrel
