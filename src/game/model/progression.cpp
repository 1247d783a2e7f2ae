/*
 * Each formula takes a level and returns one number, and most build on two base curves.
 * GetMonsterToKill feeds the skill, experience, stone price and total formulas, while
 * GetAttackMedium feeds GetDamageMedium, which in turn feeds GetMaxHealth. A change to either
 * curve therefore moves everything derived from it. Values are computed in float and truncated at
 * the end of each step, so merging or reordering steps can shift a result by one.
 */
#include "game/model/progression.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/math.h"

namespace ambrel {

namespace {
constexpr float kAttackPerLevel = 0.13f;
constexpr float kAttackBase = 20.f;
constexpr int64_t kMonsterXpLevelOffset = 10;
constexpr int64_t kMonsterXpFactor = 3;

// Kills: the growth per level up to the cap, 2% more a level past it, and below the scaled range a
// share that starts at 30%.
constexpr float kKillGrowth = 1.09f;
constexpr uint32_t kKillGrowthCap = 50;
constexpr float kKillFactor = 10.f;
constexpr float kKillPastCapPerLevel = 0.02f;
constexpr uint32_t kKillScaledBelow = 160;
constexpr float kKillScaledSlope = 0.7f;
constexpr float kKillScaledFloor = 0.3f;
// Skills level at half the pace from level 40, and at the full pace again from 1000.
constexpr uint32_t kSkillSlowFrom = 40;
constexpr uint32_t kSkillFullFrom = 1000;
// Experience of the gathering skills is doubled, of the fighting ones five-fold.
constexpr float kGatherFactor = 2.f;
constexpr float kFightFactor = 5.f;
// A stone drops with this chance; the class switch costs an eighth of the expected kills, by five.
constexpr float kStoneChance = 0.05f;
constexpr float kStoneShare = 0.125f;
constexpr float kStoneScale = 0.2f;
constexpr float kLogFactor = 0.05f;
constexpr float kMediumHealthPerDamage = 7.5f;

int64_t Truncate(float v) { return SaturateToInt64(v); }

/// 10 * floor(base^level) in single precision; 0 when the power leaves the range.
int64_t KillsOfPower(float base, uint32_t level) {
  // Level 0 makes the base minus infinity through the logarithm, but a power of 0 is 1 for any
  // base, so levels 0 and 1 both give 10.
  const float power = std::pow(base, static_cast<float>(level));
  // The limit is a tenth of the int64 range because the floored power is still multiplied by 10
  // after the cast.
  if (!std::isfinite(power) || power >= static_cast<float>(std::numeric_limits<int64_t>::max() / 10))
    return 0;
  return static_cast<int64_t>(std::floor(power)) * 10;
}
}  // namespace

int32_t GetAttackMedium(int32_t level) {
  float attack = static_cast<float>(level) * kAttackPerLevel + kAttackBase;
  return SaturateToInt(attack);
}

int64_t GetMonsterXp(uint32_t level) {
  return (static_cast<int64_t>(level) + kMonsterXpLevelOffset) * kMonsterXpFactor;
}

// Level 60: 1.09^50 is about 74.36, floored to 74 and made 740; ten levels past the cap give a
// factor of 1.2, so 888; the share 60 / 160 * 0.7 + 0.3 = 0.5625 leaves 499.5, returned as 499.
// Level 0 gives 3.
int64_t GetMonsterToKill(uint32_t level) {
  const uint32_t p = std::min(level, kKillGrowthCap);
  const float base = std::floor(std::pow(kKillGrowth, static_cast<float>(p))) * kKillFactor;
  float value = base;
  if (level > kKillGrowthCap)
    value = base * (static_cast<float>(level - kKillGrowthCap) * kKillPastCapPerLevel + 1.f);
  // The share reaches exactly 1 at level 160, so the curve has no jump where the scaling stops.
  if (level < kKillScaledBelow)
    value = value * (static_cast<float>(level) / static_cast<float>(kKillScaledBelow) * kKillScaledSlope +
                     kKillScaledFloor);
  return Truncate(std::max(1.f, value));
}

// Level 50 takes the kills of level 45. Level 999 still maps to 519, while level 1000 maps to
// itself.
int64_t GetMonsterToKillSkill(uint32_t level) {
  if (level < kSkillSlowFrom) return GetMonsterToKill(level);
  const uint32_t d = level < kSkillFullFrom ? 2 : 1;
  return GetMonsterToKill(kSkillSlowFrom + (level - kSkillSlowFrom) / d);
}

// Level 10 takes 6 kills of 60 experience: 360 for Normal, 720 for Mine and Tree, 1800 for every
// other type.
int64_t GetExperienceTypeMax(uint32_t level, ExperienceType type) {
  const int64_t m = GetMonsterXp(level);
  switch (type) {
    case ExperienceType::Normal:
      return Truncate(static_cast<float>(GetMonsterToKill(level) * m));
    case ExperienceType::Mine:
    case ExperienceType::Tree:
      return Truncate(static_cast<float>(GetMonsterToKillSkill(level) * m) * kGatherFactor);
    default:
      return Truncate(static_cast<float>(GetMonsterToKillSkill(level) * m) * kFightFactor);
  }
}

// The factors come to half the kills: level 60 has 499 kills, so 249.5, returned as 249.
int32_t GetPriceStones(uint32_t level) {
  const float price = static_cast<float>(GetMonsterToKill(level)) / kStoneChance * kStoneShare * kStoneScale;
  return SaturateToInt(std::max(1.f, price));
}

int64_t GetMonsterToKillLog(uint32_t level) {
  return KillsOfPower(std::log(static_cast<float>(level)) * kLogFactor + 1.f, level);
}

int64_t GetMonsterToKillLog10(uint32_t level) {
  return KillsOfPower(std::log10(static_cast<float>(level)) * kLogFactor + 1.f, level);
}

int64_t GetTotalMonsterToKill(uint32_t level) {
  int64_t total = 0;
  for (uint32_t l = 0; l < level; ++l) total += GetMonsterToKill(l);
  return total;
}

int64_t GetTotalGoldEarn(uint32_t level) {
  int64_t total = 0;
  for (uint32_t l = 0; l < level; ++l) total += GetMonsterToKill(l) * static_cast<int64_t>(l);
  return total;
}

// Level 40: attack 25 gives b = 2.5 and a = 80, so lo = (10 + 125 - 80) / 4 = 13 and hi = (10 +
// 225 - 80) / 4 = 38; the middle is 25, and GetMaxHealth makes it 187.
int32_t GetDamageMedium(int32_t level) {
  const float a = 2.f * static_cast<float>(level);
  const float b = static_cast<float>(GetAttackMedium(level)) / 10.f;
  const int32_t q = level / 4;
  const int32_t lo = SaturateToInt(static_cast<float>(q) + std::ceil((0.5f * a + 10.f) * b) - a) / 4;
  const int32_t hi = SaturateToInt(static_cast<float>(q) + std::ceil((a + 10.f) * b) - a) / 4;
  return lo + (hi - lo) / 2;
}

int32_t GetMaxHealth(int32_t level) {
  return SaturateToInt(static_cast<float>(GetDamageMedium(level)) * kMediumHealthPerDamage);
}

}  // namespace ambrel
