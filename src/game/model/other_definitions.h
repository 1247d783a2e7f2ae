// The definitions that are not items or skills: mounts, pets, quests, achievements, recipes, emojis and
// loot tables, with the editor rules their shipped values satisfy. Immutable data, no scene access.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "game/model/item_definitions.h"

namespace ambrel {

class ScriptableMount : public ScriptableObjectNonAlloc {
 public:
  std::string nameMount;
  const Sprite* icon = nullptr;
  int32_t costGold = 0;
  int32_t costGems = 0;
  std::string mount;  // object template of the ridden mount
  float speedMount = 0;

  BOOST_DESCRIBE_CLASS(ScriptableMount, (ScriptableObjectNonAlloc), (), (),
                       (nameMount, icon, costGold, costGems, mount, speedMount))
};

struct ItemMaterial {
  const ScriptableItem* item = nullptr;
  int32_t amount = 0;
  int32_t rarity = 0;
};
BOOST_DESCRIBE_STRUCT(ItemMaterial, (), (item, amount, rarity))

class ScriptablePet : public ScriptableObjectNonAlloc {
 public:
  std::string namePet;
  float attack = 0;
  float attackSpeed = 0;
  float distance = 0;
  const Sprite* visual = nullptr;
  std::vector<ItemMaterial> componentLists;
  int32_t gold = 0;
  int32_t diamonds = 0;
  bool disable = false;
  int32_t levelLoot = 0;
  std::string miniPet;  // object template of the follower

  BOOST_DESCRIBE_CLASS(ScriptablePet, (ScriptableObjectNonAlloc), (), (),
                       (namePet, attack, attackSpeed, distance, visual, componentLists, gold, diamonds,
                        disable, levelLoot, miniPet))
};

enum class Difficulty : int32_t { easy = 1, medium = 2, hard = 3, veryHard = 4 };
BOOST_DESCRIBE_ENUM(Difficulty, easy, medium, hard, veryHard)

enum class RewardQuestType : int32_t { gold = 0, xp = 1, ticket = 2 };
BOOST_DESCRIBE_ENUM(RewardQuestType, gold, xp, ticket)

class ScriptableQuest : public ScriptableObjectNonAlloc {
 public:
  uint16_t questNb = 0;
  std::string questName;
  const Sprite* icon = nullptr;
  int32_t lvlMin = 0;
  const ScriptableQuest* previousQuest = nullptr;
  std::string monsterkill;  // monster template of a kill objective; empty for none
  bool elite = false;
  const ScriptableItem* item = nullptr;
  int32_t nb = 0;
  Difficulty difficulty = Difficulty::easy;
  RewardQuestType rewardType = RewardQuestType::gold;
  uint32_t rewardNumber = 0;
  const ScriptableItem* itemReward = nullptr;

  BOOST_DESCRIBE_CLASS(ScriptableQuest, (ScriptableObjectNonAlloc), (), (),
                       (questNb, questName, icon, lvlMin, previousQuest, monsterkill, elite, item, nb,
                        difficulty, rewardType, rewardNumber, itemReward))
};

class ScriptableAchievement : public ScriptableObjectNonAlloc {
 public:
  uint16_t nb = 0;
  std::string achievementName;
  std::string achievementTooltip;
  uint16_t amount = 0;
  int32_t maxLevel = 0;
  std::string titleReward;
  int32_t maxLevel2 = 0;
  std::string titleReward2;

  BOOST_DESCRIBE_CLASS(ScriptableAchievement, (ScriptableObjectNonAlloc), (), (),
                       (nb, achievementName, achievementTooltip, amount, maxLevel, titleReward, maxLevel2,
                        titleReward2))
};

struct ScriptableItemAndAmount {
  const ScriptableItem* item = nullptr;
  int32_t amount = 0;
};
BOOST_DESCRIBE_STRUCT(ScriptableItemAndAmount, (), (item, amount))

/// A crafting recipe; its catalogue key is its name itself.
class ScriptableRecipe : public ScriptableObjectNonAlloc {
 public:
  static constexpr size_t kIngredientRoom = 6;
  ScriptableRecipe() { ingredients.reserve(kIngredientRoom); }

  std::vector<ScriptableItemAndAmount> ingredients;
  const ScriptableItem* result = nullptr;
  uint32_t resultLevel = 0;
  uint8_t resultClassAttribution = 0;
  float craftingTime = 1;
  float probability = 1;

  BOOST_DESCRIBE_CLASS(ScriptableRecipe, (ScriptableObjectNonAlloc), (), (),
                       (ingredients, result, resultLevel, resultClassAttribution, craftingTime, probability))
};

class ScriptableEmojie : public ScriptableObjectNonAlloc {
 public:
  int32_t id = 0;
  const Sprite* sprite = nullptr;

  BOOST_DESCRIBE_CLASS(ScriptableEmojie, (ScriptableObjectNonAlloc), (), (), (id, sprite))
};

/// A row of a loot table.
struct ItemDropChance {
  const ScriptableItem* item = nullptr;
  bool probabilityAuto = false;
  float probabilityAutoCoeff = 0;
  float probability = 0;
  int32_t amout = 1;
  int32_t amountMax = 1;
  bool rarityGearBoss = false;
};
BOOST_DESCRIBE_STRUCT(ItemDropChance, (),
                      (item, probabilityAuto, probabilityAutoCoeff, probability, amout, amountMax,
                       rarityGearBoss))

class ScriptableLoots : public ScriptableObjectNonAlloc {
 public:
  std::vector<ItemDropChance> dropChances;

  BOOST_DESCRIBE_CLASS(ScriptableLoots, (ScriptableObjectNonAlloc), (), (), (dropChances))
};

/// The loot band of a level: the level rounded down to a multiple of 10.
int32_t LootBand(int32_t level);

// Editor rules: the shipped definitions satisfy them, and the content test checks that they do.

/// The sell price the editor keeps: never above the buy price.
int64_t EditorSellPrice(const ScriptableItem& item);
/// A pet's gold: levelLoot * 100 * 1.02^levelLoot in single precision, or `gold` when levelLoot < 1.
int32_t EditorPetGold(const ScriptablePet& pet);
/// A quest's reward by its type (gold, experience or tickets).
uint32_t EditorQuestReward(const ScriptableQuest& quest);

}  // namespace ambrel
