// The sandbox's timed events and tile events on a server scene: the doors of the dungeon, the flag of
// the fields that a player carries until its seconds run out, a PvP chest's countdown, a trap in the
// dungeon that a player sets off, and the countdown to the next battle royal. They are placed from the
// map's objects once the first player is in. Server side only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace ambrel {

class Scene;

/// Seconds of the sandbox's cycles.
inline constexpr double kFlagCarrySeconds = 30;
inline constexpr double kChestPvpSeconds = 3700;
inline constexpr double kBattleRoyalEverySeconds = 900;
/// After a trap went off, a new one is laid this long after the old one is gone.
inline constexpr double kTrapRelaySeconds = 10;

/// Runs the events each server frame.
class SandboxEvents : public Component {
 public:
  void Update() override;

 private:
  void RunDoors();
  void RunFlag(double now);
  void RunTrap(double now);
  double nextTrap_ = -1;
};

/// Spawns the doors, the flag, the PvP chest, the trap and the battle royal's board at their map
/// objects, and the component that runs them.
void SpawnWorldEvents(Scene& scene);

}  // namespace ambrel
