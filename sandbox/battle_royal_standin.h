// The sandbox's stand-in for a battle royal, to play it and to look at its HUD: when it is on, the whole
// map counts as a battle-royal zone, every player who arrives is shown a safe circle around where it
// stands that shrinks toward a smaller one, the survivors' count follows the players online, and every
// kill is told to every player in a battle royal as a kill line. Server side only.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace ambrel {

class Entity;
class Player;

/// Scene service: whether the whole map is a battle royal, and the circle each arrival is shown.
struct SandboxBattleRoyal {
  bool everywhere = false;
  /// The circle starts this wide around the player and shrinks to the smaller one beside it.
  float startRadius = 9;
  float endRadius = 4;
  Vec2 endOffset{2, 0};
  float speed = 0.25f;  // world units a second, for the radius and the centre alike
};

/// On each server player: once it has settled in, shows it the circle, and keeps every player's
/// survivors' count up to date.
class BattleRoyalStandIn : public Component {
 public:
  /// Seconds after arriving before the circle is sent, so that the client's panel is open by then.
  static constexpr float kSettleSeconds = 1;
  void Update() override;

 private:
  float age_ = 0;
  bool circleSent_ = false;
  int32_t aliveSent_ = -1, totalSent_ = -1;
};

/// Server: `killer` has killed `killed`: every player in a battle royal is told.
void AnnounceKill(const Entity& killer, const Entity& killed);

}  // namespace ambrel
