// Level formulas that item prices, bonuses, quest rewards and the entities share: kills and experience
// a level takes, the stones of a class switch, the medium stats of a level.
// Single precision and truncation toward zero, as the server computes them; no state.
#pragma once

#include <cstdint>

#include "game/model/enums.h"

namespace ambrel {

/// The medium attack at a level: level * 0.13 + 20, truncated.
int32_t GetAttackMedium(int32_t level);

/// The experience of one monster of a level: (level + 10) * 3.
int64_t GetMonsterXp(uint32_t level);

/// The kills a level takes: 10 * floor(1.09^min(level, 50)), grown by 2% a level past 50, and scaled
/// down below level 160.
int64_t GetMonsterToKill(uint32_t level);
/// The kills a level of a skill takes: from level 40 on, the kills of a level half as far past 40
/// (as far from level 1000 on).
int64_t GetMonsterToKillSkill(uint32_t level);
/// The experience a level of a kind takes; kept to single precision, as the server keeps it.
int64_t GetExperienceTypeMax(uint32_t level, ExperienceType type);
/// The stones a class switch of an item of that level costs; at least 1.
int32_t GetPriceStones(uint32_t level);
/// 10 * floor((ln(level) * 0.05 + 1)^level), respectively with the base-10 logarithm; 0 past the range.
int64_t GetMonsterToKillLog(uint32_t level);
int64_t GetMonsterToKillLog10(uint32_t level);
/// The kills, respectively kills times level, of every level below `level`.
int64_t GetTotalMonsterToKill(uint32_t level);
int64_t GetTotalGoldEarn(uint32_t level);

/// The medium damage and the medium health of a level.
int32_t GetDamageMedium(int32_t level);
int32_t GetMaxHealth(int32_t level);

}  // namespace ambrel
