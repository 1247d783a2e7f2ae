/*
 * Checks the editor's price and reward formulas and the levelling formulas against fixed numbers.
 * Each test fills a bare definition or passes a level and compares the returned value, so no
 * catalogue is loaded. The content tests hold the shipped definitions to the same editor
 * functions, so a changed formula can fail there too.
 */
#include <gtest/gtest.h>

#include "game/model/other_definitions.h"
#include "game/model/progression.h"

namespace ambrel {
namespace {

TEST(EditorRules, PetGoldGrowsTwoPercentPerLootLevel) {
  // A positive loot level n gives n * 100 * 1.02^n with the fraction dropped: 10 gives 1218.99, so
  // 1218. At zero or below the stored gold is kept.
  const std::tuple<int32_t, int32_t, int32_t> cases[] = {
      {10, 0, 1218}, {5, 0, 552}, {1, 0, 102}, {0, 77, 77}, {-2, 9, 9}};
  for (const auto& [levelLoot, gold, expected] : cases) {
    ScriptablePet pet;
    pet.levelLoot = levelLoot;
    pet.gold = gold;
    EXPECT_EQ(EditorPetGold(pet), expected) << levelLoot;
  }
}

TEST(EditorRules, QuestRewardsByType) {
  struct Case {
    RewardQuestType type;
    Difficulty difficulty;
    int32_t lvlMin;
    uint32_t reward;
  };
  // The small share that difficulty adds vanishes when the fraction is dropped: 450.8 becomes 450,
  // not 451.
  const Case cases[] = {
      {RewardQuestType::gold, Difficulty::easy, 1, 15},        // 0.2 + 15
      {RewardQuestType::gold, Difficulty::veryHard, 30, 450},  // 0.8 + 450
      {RewardQuestType::xp, Difficulty::medium, 5, 675},       // 0.4 + (5 + 10) * 3 * 15
      {RewardQuestType::ticket, Difficulty::hard, 40, 15},
  };
  for (const Case& c : cases) {
    ScriptableQuest quest;
    quest.rewardType = c.type;
    quest.difficulty = c.difficulty;
    quest.lvlMin = c.lvlMin;
    EXPECT_EQ(EditorQuestReward(quest), c.reward) << static_cast<int>(c.type) << " " << c.lvlMin;
  }
}

TEST(EditorRules, SellPriceNeverAboveBuyPrice) {
  ScriptableItem item;
  item.buyPrice = 30;
  item.sellPrice = 45;
  EXPECT_EQ(EditorSellPrice(item), 30);
  item.sellPrice = 10;
  EXPECT_EQ(EditorSellPrice(item), 10);
}

TEST(Progression, AttackMediumAndMonsterExperience) {
  EXPECT_EQ(GetAttackMedium(0), 20);
  EXPECT_EQ(GetAttackMedium(20), 22);
  EXPECT_EQ(GetAttackMedium(100), 33);
  EXPECT_EQ(GetMonsterXp(5), 45);
}

}  // namespace
}  // namespace ambrel
