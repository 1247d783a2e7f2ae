// The sandbox's rules for monsters, chests and the loot on the ground, on a server scene: it places the
// world's creatures outside the village, lets monsters notice, chase and hit players and players hit
// their targets, rolls a dead monster's loot into drops reserved for its killer, brings monsters and
// chests back, and obeys the target, chest and pick-up commands after checking them. Monsters that carry a
// navigation agent walk with it over the map's navigation mesh; the others stand on the grid. Server
// side only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "replication/net/remote_call.h"

namespace ambrel {

class Entity;
class Monster;
class Scene;

/// A monster's server behaviour: aggro, chase, attack, death with its loot, respawn, random walks.
class MonsterBrain : public Component {
 public:
  void Start() override;
  void Update() override;

  /// Seconds between two hits of a monster or a player.
  static constexpr double kAttackSeconds = 1;
  /// How near, in world units, a fighter must stand to hit.
  static constexpr float kMeleeReach = 1.5f;
  /// A monster gives up a target this far from where it started, in world units.
  static constexpr float kLeashDistance = 10;

 private:
  void Die(Monster& monster);
  void Respawn(Monster& monster);
  void Fight(Monster& monster);
  void Wander(Monster& monster);
  /// Keeps the monster's grid tile under it as its agent walks.
  void KeepTile(Monster& monster);

  double nextAttack_ = 0;
  double nextPath_ = 0;
  glm::ivec2 standing_{0, 0};
};

/// Runs a chest's state machine each server frame.
class ChestDriver : public Component {
 public:
  void Update() override;
};

/// A player's side of a fight: walks to its target and hits it once a second; a chest it picked it
/// walks to and opens.
class PlayerFighter : public Component {
 public:
  void Update() override;

 private:
  double nextAttack_ = 0;
  double nextPath_ = 0;
};

/// What one hit of `attacker` takes from `victim`, by the sandbox's simple rule.
int32_t HitDamage(const Entity& attacker, const Entity& victim);

/// Deals one hit: the victim loses health, observers see the number, a monster hit fights back and
/// remembers its killer. Server side.
void Hit(Entity& attacker, Entity& victim);

/// Places the monsters, harvest nodes and the chest in the field and two NPCs at the village gate.
void SpawnCreatures(Scene& scene);

/// Registers the server bodies of CmdSetTarget, CmdChestOpen and CmdItemPickup.
void RegisterCreatureCalls(CallRegistry& calls);

}  // namespace ambrel
