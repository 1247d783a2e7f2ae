// The sandbox's state machine of a player on the server: a player whose health reaches 0 dies through
// the DEAD state and its death rule, and leaves it by a revive where it fell or a respawn at the
// village, each asked for by its command once the respawn timer allows. A player no one brings back
// is sent to the village after a while, since the sandbox has no respawn window of its own. Server
// side only.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "replication/net/remote_call.h"

namespace ambrel {

class Player;

class PlayerStates : public Component {
 public:
  /// Seconds a fallen player waits before it may respawn, and before the sandbox respawns it.
  static constexpr double kRespawnWaitSeconds = 3;
  static constexpr double kAutoRespawnSeconds = 8;
  /// Share of its health a revived player stands up with; a respawned one has it all.
  static constexpr float kReviveHealth = 0.5f;

  void Update() override;

 private:
  void Die(Player& player);
  void StandUp(Player& player, bool atVillage);

  double diedAt_ = 0;
};

/// Registers the server bodies of CmdRevive, CmdRespawn, CmdPlayerInit and CmdPlayerInitOnPlatform.
void RegisterPlayerStateCalls(CallRegistry& calls);

}  // namespace ambrel
