/*
 * Answers how far a character has come and what a kill is worth to it. The experience queries read
 * a list indexed by ExperienceType and pair its entry with the maximum for the current level; the
 * bar fractions pass through Fraction. SetDownLevel is the one function here that changes the
 * list, and only on an active server. Reward and party share are plain arithmetic on their
 * arguments, worked in float and rounded back to whole numbers.
 */
#include "game/player/player_experience.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/math.h"
#include "game/model/entity/monster.h"
#include "game/player/guards.h"
#include "game/player/player.h"
#include "game/player/player_stats.h"

namespace ambrel {
namespace {

/// The level window for monsters: within this gap below the high levels; from kHighLevel on any
/// monster of kHighLevel or more also counts, and from kTopLevel on only those do.
constexpr int64_t kLevelWindow = 21;
constexpr int64_t kHighLevel = 200;
constexpr int64_t kTopLevel = 220;

float Fraction(int64_t experience, int64_t maximum) {
  if (maximum == 0) return 0;
  return static_cast<float>(experience) / static_cast<float>(maximum);
}

/// Rounds half to even, as the server rounds, to a whole number.
int64_t RoundedWhole(float value) { return SaturateToInt64(RoundHalfEven(value)); }

}  // namespace

int64_t GetExperience(const Player& player, ExperienceType type) {
  const auto& list = player.skillExperienceList();
  const auto index = static_cast<size_t>(type);
  return index < list.size() ? list[index].experience : 0;
}

int64_t GetExperienceMax(const Player& player, ExperienceType type) {
  const int32_t level = GetLevel(player, type);
  // A negative level would become a huge number as uint32_t, so it is raised to 0 first.
  return Entity::GetExperienceTypeMax(static_cast<uint32_t>(std::max(0, level)), type);
}

float GetExperiencePercent(const Player& player, ExperienceType type) {
  return Fraction(GetExperience(player, type), GetExperienceMax(player, type));
}

float ExperiencePercent(const Player& player) {
  const int64_t experience = GetExperience(player, ExperienceType::Normal);
  if (experience == 0) return 0;
  return Fraction(experience, GetExperienceMax(player, ExperienceType::Normal));
}

float ExperiencePetPercent(const Player& player) {
  if (!hasPet(player)) return 0;
  const PetData pet = GetPetData(player, *player.currentPetName.get());
  if (pet.xp == 0) return 0;
  return Fraction(pet.xp, Entity::GetExperienceTypeMax(pet.level, ExperienceType::Warrior));
}

bool isInTraining(const Player& player) { return player.timeEndTraining.get() > player.NetworkTime(); }

bool InPvpTimer(const Player& player) { return player.lastPvpHitAttack() > player.NetworkTime(); }

int64_t CalculatePartyExperienceShare(int64_t total, int32_t memberCount, float bonusPercentagePerMember,
                                      int32_t, int32_t, int32_t, int32_t) {
  if (memberCount < 1) {
    spdlog::warn("a party share asked for {} members; the whole experience goes to one", memberCount);
    memberCount = 1;
  }
  // With a total of 100, 3 members and a bonus of 0.1 the share is 34; the bonus is 2 x 0.1 x 34 =
  // 6.8, rounded to 7, and the result 41. The shares together may exceed total.
  const int64_t share =
      SaturateToInt64(std::ceil(static_cast<float>(total) / static_cast<float>(memberCount)));
  const float bonus =
      static_cast<float>(memberCount - 1) * bonusPercentagePerMember * static_cast<float>(share);
  return share + RoundedWhole(bonus);
}

void SetDownLevel(Player& player, int32_t nb, ExperienceType type) {
  if (!ServerActive(player, "void SetDownLevel(Player&, int32_t, ExperienceType)")) return;
  auto& list = player.owned().experienceSkillList;
  const auto index = static_cast<size_t>(type);
  if (index >= list.size()) {
    spdlog::warn("{} has no experience of kind {} to lower", player.gameObject().name(), index);
    return;
  }
  Experience entry = list[index];
  // At most down to level 1; a level of 0 has nothing to give and must not wrap.
  const uint32_t most = entry.level > 0 ? entry.level - 1 : 0;
  // Level 5 with nb 10 drops by 4, to 1. An nb of 0 or less lowers nothing, though the experience
  // is still cleared.
  const uint32_t drop = nb > 0 ? std::min(static_cast<uint32_t>(nb), most) : 0;
  entry.level -= drop;
  entry.experience = 0;
  list.Set(index, entry);
}

int64_t BalanceExpReward(int64_t reward, int32_t attackerLevel, int32_t victimLevel,
                         int32_t maxLevelDifference, int32_t lvlDiffStop) {
  // Widened before subtracting, so extreme levels cannot overflow.
  const int64_t lead = int64_t{attackerLevel} - victimLevel;
  if (lead > lvlDiffStop || lead < -int64_t{lvlDiffStop}) return 0;
  if (attackerLevel < victimLevel) return reward;
  // From here on the lead is 0 or more; this line also keeps the division below from meeting a
  // zero.
  if (maxLevelDifference <= 0) return lead == 0 ? reward : 0;
  const int64_t c = std::clamp<int64_t>(-lead, -int64_t{maxLevelDifference}, maxLevelDifference);
  // For levels 25 and 20, a maximum difference of 10 and a reward of 100, c is -5, the factor 0.5
  // and the result 50; a lead of 10 or more gives 0.
  const float factor = 1.f + static_cast<float>(c) / static_cast<float>(maxLevelDifference);
  return RoundedWhole(factor * static_cast<float>(reward));
}

bool hasLevelOkForMonster(const Player& player, const Monster& monster) {
  const int64_t level = player.level.get();
  const int64_t scaled = monster.GetLevelScale(player.level.get());
  // The gap must stay under 21, so 20 passes and 21 does not. For a level 210 player, 195 passes
  // by its gap, 240 by being 200 or more, and 185 fails both; at 230 only the second test counts,
  // so 200 still passes with a gap of 30.
  const bool near = std::abs(level - scaled) < kLevelWindow;
  if (level < kHighLevel) return near;
  if (level < kTopLevel) return near || scaled >= kHighLevel;
  return scaled >= kHighLevel;
}

void OnDamageDealtToMonster(Player& player, Monster&, int32_t) {
  ServerActive(player, "void OnDamageDealtToMonster(Player&, Monster&, int32_t)");
}

void OnDamageDealtToPlayer(Player& player, Player&) {
  ServerActive(player, "void OnDamageDealtToPlayer(Player&, Player&)");
}

// --- Player's overrides of the entity's hooks.

bool Player::isInTraining() const { return ambrel::isInTraining(*this); }

int32_t Player::DealDamageAt(Entity*, float, float, int32_t, const std::string&, bool) {
  ServerActive(*this,
               "int32_t Player::DealDamageAt(Entity*, float, float, int32_t, const std::string&, bool)");
  return 0;
}

}  // namespace ambrel
