// The sandbox's PvP rules on a server scene: each player's zone flags become those of each new tile
// it steps on,
// its PvP timer runs down while it stands in a plain PvP zone and, once over, ends (paying a
// player-killer's bounty), and the PvP state commands are obeyed within the states that exist.
// Server side only; the timer's and the bounty's numbers are the player's rules.
#pragma once

#include "engine/scene/component.h"
#include "replication/net/remote_call.h"

namespace ambrel {

class Player;

class WorldTile;

class PvpStanding : public Component {
 public:
  void Update() override;

 private:
  /// The tile whose flags the player was last given.
  const WorldTile* tile_ = nullptr;
};

/// Server: the zone flags of the tile the player now stands on become its own.
void TakeTileZones(Player& player);
/// Server: one frame of the PvP timer, which runs down only in a plain PvP zone.
void RunPvpTimer(Player& player, float deltaTime);

/// Registers the bodies of CmdActivePvp, CmdChangePvpStateValue and CmdChangePvpState.
void RegisterPvpStandingCalls(CallRegistry& calls);

}  // namespace ambrel
