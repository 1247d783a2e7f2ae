/*
 * Looks up a level by experience type, answering 1 for an index beyond the list.
 */
#include "game/net/owner_state/player_sync_to_owner.h"

#include <algorithm>
#include <cstdint>

namespace ambrel {

int32_t PlayerSyncToOwner::GetLevel(ExperienceType type) const {
  const size_t index = static_cast<size_t>(type);
  if (index >= experienceSkillList.size()) return 1;
  // Clamped so the cast cannot turn negative.
  return static_cast<int32_t>(std::min<uint32_t>(experienceSkillList[index].level, INT32_MAX));
}

}  // namespace ambrel
