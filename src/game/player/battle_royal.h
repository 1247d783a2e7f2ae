// What the battle royal's owner calls reach on the client: the safe-area circle of the scene's event
// (shown at one size and place, then shrinking and moving toward the next at a steady speed) and the
// count and the kill lines on the event's panel. The event and the panel register themselves in the scene's
// BattleRoyalViews; a call that finds neither logs and is dropped. No drawing here: the circle is the
// state a display reads.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "replication/net/remote_call.h"

namespace ambrel {

/// The safe area of a battle royal in world units, as the event's display shows it.
class SafeAreaCircle {
 public:
  /// A radius below 0 shows this circle at once instead of a move.
  static constexpr float kWholeMapRadius = 42;
  /// Closer than this (squared) the centre has arrived.
  static constexpr float kArrivedSquared = 1e-10f;

  /// Shows (oldRadius, oldPoint) and starts moving toward (newRadius, newPoint) at `speed` world units
  /// a second, for the radius and the centre alike; a negative newRadius shows the whole-map circle.
  void UpdateVisualWithTimer(float oldRadius, Vec2 oldPoint, float newRadius, Vec2 newPoint, float speed);
  /// Back to the circle shown before any call; a move under way ends.
  void ResetRedArea();
  /// One frame of the move.
  void Step(float deltaTime);

  float radius() const { return radius_; }
  Vec2 center() const { return center_; }
  bool moving() const { return moving_; }
  /// Whether a call or a reset has set a circle since the display took it (and clears the mark).
  bool TakeChange();

  /// The radius shown before any call and after a reset: wider than the display's whole view.
  static constexpr float kResetRadius = 160;

 private:
  float radius_ = kResetRadius;
  Vec2 center_{0, 0};
  float nextRadius_ = kResetRadius;
  Vec2 nextCenter_{0, 0};
  float speed_ = 0;
  bool moving_ = false;
  bool changed_ = false;
};

/// Scene service: where the battle-royal calls go. The event sets `safeArea` while it exists, the
/// panel sets `updateAlive`; both clear them when they go.
struct BattleRoyalViews {
  SafeAreaCircle* safeArea = nullptr;
  std::function<void(int32_t alive, int32_t total)> updateAlive;
  std::function<void(const std::string& killer, const std::string& killed)> addKill;
};

/// The panel's count text: "Alive: " + alive + "/" + total.
std::string AliveText(int32_t alive, int32_t total);

/// Registers the client bodies of TargetSetBattleRoyalRedZone, TargetUpdateAliveBR and TargetResetRedZone,
/// and, once for the process, the hook that makes each starting client hand the server's
/// BattleRoyalKillMsg to the panel's kill lines.
void RegisterBattleRoyalCalls(CallRegistry& calls);

}  // namespace ambrel
