// The sandbox's answers to a player's items and skills: what a new player starts with, the casts it
// asks for (checked, paid in mana and cooldown, then dealt or healed), the target it picks, and the
// objects the rules spawn. A bad index or reference costs that one command and a log line.
#pragma once

#include <cstdint>

#include "replication/net/remote_call.h"
#include "replication/wire/object_ref.h"

namespace ambrel {

class Entity;
class Player;
class Scene;
class ScriptableSkill;

/// Server: the new player's class skills, experience levels, equipment slots, worn bag and first items.
void OutfitNewPlayer(Player& player);

/// Server body of CmdUseSkill: casts the learned skill at that index.
void UseSkill(Player& player, int32_t skillIndex);
/// The sandbox's share of a cast: the hit or the heal that the skill kinds leave to the server.
void ResolveCast(Entity& caster, const ScriptableSkill& skill);

/// Fills the scene's object spawner and skill effect makers from its spawn templates.
void ServeSpawns(Scene& scene);

/// Registers the bodies of the item, skill and target commands and of the owner calls they answer with.
void RegisterPlayCalls(CallRegistry& calls);

}  // namespace ambrel
