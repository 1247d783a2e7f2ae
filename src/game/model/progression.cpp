#include "game/model/progression.h"

#include "engine/core/math.h"

namespace ambrel {

namespace {
constexpr float kAttackPerLevel = 0.13f;
constexpr float kAttackBase = 20.f;
constexpr int64_t kMonsterXpLevelOffset = 10;
constexpr int64_t kMonsterXpFactor = 3;
}  // namespace

int32_t GetAttackMedium(int32_t level) {
  float attack = static_cast<float>(level) * kAttackPerLevel + kAttackBase;
  return SaturateToInt(attack);
}

int64_t GetMonsterXp(uint32_t level) {
  return (static_cast<int64_t>(level) + kMonsterXpLevelOffset) * kMonsterXpFactor;
}

}  // namespace ambrel
