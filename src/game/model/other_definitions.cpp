/*
 * Computes the loot band and the editor's derived prices and rewards from a definition's fields,
 * without changing the definition.
 */
#include "game/model/other_definitions.h"

#include <algorithm>
#include <cmath>

#include "game/model/progression.h"

namespace ambrel {

namespace {
constexpr int32_t kLootBandWidth = 10;
constexpr float kPetGoldPerLevel = 100.f;
constexpr float kPetGoldGrowth = 1.02f;
constexpr float kQuestDifficultyWeight = 0.2f;
constexpr float kQuestRewardPerLevel = 15.f;
constexpr uint32_t kTicketsPerDifficulty = 5;
}  // namespace

// Integer division drops the remainder: 37 gives 30, and 9 gives 0.
int32_t LootBand(int32_t level) { return level / kLootBandWidth * kLootBandWidth; }

int64_t EditorSellPrice(const ScriptableItem& item) { return std::min(item.sellPrice, item.buyPrice); }

int32_t EditorPetGold(const ScriptablePet& pet) {
  if (pet.levelLoot < 1) return pet.gold;
  float level = static_cast<float>(pet.levelLoot);
  // The power is taken in double, then narrowed to float before multiplying: levelLoot 10 gives
  // about 1000 * 1.219 = 1219.
  float growth =
      static_cast<float>(std::pow(static_cast<double>(kPetGoldGrowth), static_cast<double>(level)));
  return SaturateToInt(level * kPetGoldPerLevel * growth);
}

uint32_t EditorQuestReward(const ScriptableQuest& quest) {
  float difficulty = static_cast<float>(quest.difficulty);
  switch (quest.rewardType) {
    // A hard quest (3) from level 10 gives 3 * 0.2 + 10 * 15 = 150.6 before conversion.
    case RewardQuestType::gold:
      return SaturateToUInt(difficulty * kQuestDifficultyWeight +
                            static_cast<float>(quest.lvlMin) * kQuestRewardPerLevel);
    case RewardQuestType::xp: {
      // A negative lvlMin becomes 0 first, as the unsigned cast would wrap it to a huge level.
      float xp = static_cast<float>(GetMonsterXp(static_cast<uint32_t>(std::max(0, quest.lvlMin))));
      return SaturateToUInt(difficulty * kQuestDifficultyWeight + xp * kQuestRewardPerLevel);
    }
    case RewardQuestType::ticket:
      return static_cast<uint32_t>(quest.difficulty) * kTicketsPerDifficulty;
  }
  // Reached only when rewardType holds none of the three values; the stored number then stands.
  return quest.rewardNumber;
}

}  // namespace ambrel
