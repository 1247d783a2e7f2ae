// Stories of experience in the sandbox: Ann's kills fill her character level by the level gap, and
// what she sees of her progress is what the server counted.
#include "sandbox/kill_experience.h"

#include <gtest/gtest.h>

#include "game/model/entity/combat_presentation.h"
#include "game/model/entity/monster.h"
#include "game/player/player.h"
#include "game/player/player_experience.h"
#include "tests/support/realm.h"

namespace ambrel::testing {
namespace {

Player& PlayerOf(NetworkIdentity* identity) { return *identity->GetComponent<Player>(); }

/// The texts of the shown objects of that name in a client's scene.
std::vector<std::string> TextsOf(Client& client, std::string_view name) {
  std::vector<std::string> out;
  for (GameObject* root : client.scene().roots()) {
    if (root->name() != name || !root->activeSelf()) continue;
    if (const TextRenderer* text = root->GetComponentInChildren<TextRenderer>()) out.push_back(text->text);
  }
  return out;
}

class KillStory : public ::testing::Test {
 protected:
  void Settle() { realm.Run(0.2); }
  Monster& Slime() {
    for (Monster* m : realm.server().Get<Monsters>().onlineMonsters)
      if (m->level == 1 && !m->isHarvestNode() && m->health() > 0) return *m;
    ADD_FAILURE() << "no slime in the field";
    return *realm.server().Get<Monsters>().onlineMonsters.front();
  }

  Realm realm{{.sandbox = true}};
  Client& ann = realm.Join("Ann");
};

TEST_F(KillStory, ASlainSlimeGivesItsExperienceAndAFullLevelRisesByOne) {
  Settle();
  Player& onServer = PlayerOf(realm.ServerPlayerOf(ann));
  Player& mine = PlayerOf(ann.player());
  Monster& slime = Slime();
  slime.killerNetID = onServer.netId();
  slime.SetHealth(0);
  Settle();
  EXPECT_EQ(GetExperience(mine, ExperienceType::Normal), 33) << "(1 + 10) x 3";
  const int64_t max = GetExperienceMax(mine, ExperienceType::Normal);
  EXPECT_EQ(ExperiencePercent(mine), 33.f / static_cast<float>(max));

  // Filling the level and 5 more: one level up, 5 into the next.
  const uint32_t before = mine.skillExperienceList()[0].level;
  GainExperience(onServer, max - 33 + 5);
  Settle();
  EXPECT_EQ(mine.skillExperienceList()[0].level, before + 1);
  EXPECT_EQ(mine.level, 2);
  EXPECT_EQ(GetExperience(mine, ExperienceType::Normal), 5);
}

TEST_F(KillStory, AnnAloneSeesHerExperienceFlyAndEveryoneSeesHerRiseALevel) {
  Client& bob = realm.Join("Bob");
  Settle();
  Player& onServer = PlayerOf(realm.ServerPlayerOf(ann));
  Monster& slime = Slime();
  slime.killerNetID = onServer.netId();
  slime.SetHealth(0);
  realm.Run(0.1);
  EXPECT_EQ(TextsOf(ann, "DamagePopup"), std::vector<std::string>{"33xp"});
  EXPECT_TRUE(TextsOf(bob, "DamagePopup").empty()) << "the experience is told to its owner only";
  EXPECT_TRUE(TextsOf(ann, "UpPopup").empty()) << "no level gained yet";

  GainExperience(onServer, GetExperienceMax(PlayerOf(ann.player()), ExperienceType::Normal));
  realm.Run(0.1);
  EXPECT_EQ(TextsOf(ann, "UpPopup"), std::vector<std::string>{"Level 2"});
  EXPECT_EQ(TextsOf(bob, "UpPopup"), std::vector<std::string>{"Level 2"});
}

TEST_F(KillStory, TheLevelGapBalancesTheReward) {
  Settle();
  Player& onServer = PlayerOf(realm.ServerPlayerOf(ann));
  Monster& slime = Slime();
  struct Case {
    int32_t player, monster;
    int64_t experience;
  };
  const Case cases[] = {
      {1, 1, 33},   // the same level: all of it
      {1, 15, 75},  // a stronger monster within the window: all of its own
      {10, 5, 22},  // 5 levels ahead: half of 45, rounded to the even 22
      {20, 5, 0},   // 15 ahead: past the maximum difference
      {1, 30, 0},   // outside the level window
  };
  for (const Case& c : cases) {
    onServer.level = c.player;
    slime.level = c.monster;
    EXPECT_EQ(KillExperience(onServer, slime), c.experience) << c.player << " on " << c.monster;
  }
}

}  // namespace
}  // namespace ambrel::testing
