// The sandbox's experience for kills on a server scene: a monster's experience, balanced by the level
// gap between its killer and it and given only within the killer's level window, fills the killer's
// character level, which rises each time the experience reaches that level's maximum. The numbers
// are the player's experience rules; this only applies them.
#pragma once

#include <cstdint>

namespace ambrel {

class Monster;
class Player;

/// The lead over a monster at which its experience has fallen to none, and the gap past which a kill
/// gives nothing either way.
inline constexpr int32_t kKillMaxLevelDifference = 10;
inline constexpr int32_t kKillLevelDifferenceStop = 20;

/// What killing `monster` gives `player`.
int64_t KillExperience(const Player& player, const Monster& monster);
/// Server: adds to the character level's experience, levelling up while it fills the level; shows the
/// gain to the player alone and a level gained to everyone around.
void GainExperience(Player& player, int64_t amount);

}  // namespace ambrel
