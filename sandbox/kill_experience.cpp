/*
 * Works out what a kill is worth and credits it to the player. KillExperience only computes the
 * amount, and GainExperience changes the server's state: it fills the experience entry, carries
 * any surplus into further levels, raises the character level to match and then sends the
 * messages.
 */
#include "sandbox/kill_experience.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>

#include "game/model/entity/monster.h"
#include "game/player/player.h"
#include "game/player/player_experience.h"

namespace ambrel {
namespace {
/// The colour of the rising "Level N" text.
constexpr Color32 kLevelUpColor{255, 220, 0, 255};
}  // namespace

int64_t KillExperience(const Player& player, const Monster& monster) {
  if (!hasLevelOkForMonster(player, monster)) return 0;
  // May come out negative; it is clamped before the unsigned cast, where -1 would turn into
  // 4294967295.
  const int32_t level = monster.GetLevelScale(player.level.get());
  return BalanceExpReward(Entity::GetMonsterXp(static_cast<uint32_t>(std::max(0, level))), player.level.get(),
                          level, kKillMaxLevelDifference, kKillLevelDifferenceStop);
}

void GainExperience(Player& player, int64_t amount) {
  if (amount <= 0 || !player.isServer()) return;
  auto& list = player.owned().experienceSkillList;
  const auto index = static_cast<size_t>(ExperienceType::Normal);
  if (index >= list.size()) {
    spdlog::warn("{} has no character experience to gain", player.gameObject().name());
    return;
  }
  // Worked on as a copy and written back once, so the list takes a single change however many
  // levels are gained.
  Experience entry = list[index];
  entry.experience += amount;
  int64_t gained = 0;
  // If a level's maximum is 100, an entry at 90 that gains 30 reaches 120, goes up one level and
  // keeps 20. The maximum is read again for each new level, and one of 0 or less ends the loop,
  // which otherwise could go on without end.
  for (int64_t max = Entity::GetExperienceTypeMax(entry.level, ExperienceType::Normal);
       max > 0 && entry.experience >= max;
       max = Entity::GetExperienceTypeMax(entry.level, ExperienceType::Normal)) {
    entry.experience -= max;
    ++entry.level;
    ++gained;
  }
  list.Set(index, entry);
  // The character's level rises with it, by as many levels.
  player.level = static_cast<int32_t>(std::min<int64_t>(int64_t{player.level.get()} + gained, INT32_MAX));
  // The player alone sees what it gained; everyone around sees it rise a level.
  player.Send(TargetOnDamageReceived, static_cast<int32_t>(std::min<int64_t>(amount, INT32_MAX)),
              DamageType::Experience);
  if (gained > 0)
    player.Send(RpcShowUpPopup, fmt::format("Level {}", player.level.get()), kLevelUpColor.r, kLevelUpColor.g,
                kLevelUpColor.b);
}

}  // namespace ambrel
