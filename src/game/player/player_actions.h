// The local player's own actions, each a command to the server: casting a skill or a class spell
// after the checks this side can make, switching class, and the destination marker the server and
// the walk place. Beside them the server's rules of casting (the class and special-spell gate, the
// basic attacks' shared cooldown, the cooldown resets), untargeting and the NPC teleport; those run
// only where a server is active, on the command's sender.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "replication/net/remote_call.h"

namespace ambrel {

class GameObject;
class Player;
class ScriptableSkill;

/// Seconds left on the cooldown of an item category; 0 when none runs.
float ItemCooldownLeft(const Player& player, const std::string& cooldownCategory);

/// Client: sends CmdUseSkill when the skill at that index passes the caster's and the target's checks.
void TryUseSkill(Player& player, int32_t skillIndex);
/// Client: sends CmdUseSpell when the class's spell at that offset passes the caster's checks.
void TryUseSpell(Player& player, int32_t indexOffset);
/// Client: asks for the class and shows it at once; the server's next word replaces it.
void SwitchClass(Player& player, uint8_t chooseClass);
/// Index of the first learned skill of that definition name; -1 when none.
int32_t GetSkillIndexByName(const Player& player, const std::string& name);

/// The destination marker: on the centre of the cell holding `pos`, or following `parent`; cleared
/// only when it follows nothing.
void SetIndicatorViaPosition(Player& player, Vec2 pos);
void SetIndicatorViaParent(Player& player, GameObject& parent);
void ClearIndicatorIfNoParent(Player& player);

// Server rules, on the sender.
/// Each gives the definition cast, or null when nothing was.
/// CmdUseSkill: in IDLE or MOVING, a skill of the class being played (the special spells only while
/// their class is the current one) or a harvesting skill.
const ScriptableSkill* UseSkillRule(Player& player, int32_t skillIndex);
/// CmdUseSpell: alive, an offset of 0..3 (2 and 3 under the special-spell gate), passing the checks.
const ScriptableSkill* UseSpellRule(Player& player, int32_t indexOffset);
/// Casts the learned skill: cooldown, the basic attacks' shared cooldown, mana. The definition cast,
/// or null when the skill was not ready or its checks refused.
const ScriptableSkill* CastSpell(Player& player, int32_t skillIndex);
void SetUntargetRule(Player& player);
/// CmdNpcTeleport: idle, beside a living NPC that teleports: clears the target and gives the place the
/// server moves the player to; nothing when refused.
std::optional<Vec2> NpcTeleportRule(Player& player);
/// Every skill, the basic attacks, respectively the special skills start their full cooldown.
void resetCooldowns(Player& player);
void resetCooldownsBasics(Player& player);
void resetCooldownsSpecial(Player& player);

/// The basic attacks of the four classes: every fourth slot.
inline constexpr int32_t kBasicAttackSlots[] = {0, 4, 8, 12};

/// Registers the client bodies of the marker calls, the launch animation and the perma-death notice.
void RegisterPlayerActionCalls(CallRegistry& calls);

}  // namespace ambrel
