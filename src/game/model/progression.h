// Level formulas that item prices, bonuses and quest rewards share with the entities.
// Single precision and truncation toward zero, as the server computes them; no state.
#pragma once

#include <cstdint>

namespace ambrel {

/// The medium attack at a level: level * 0.13 + 20, truncated.
int32_t GetAttackMedium(int32_t level);

/// The experience of one monster of a level: (level + 10) * 3.
int64_t GetMonsterXp(uint32_t level);

}  // namespace ambrel
