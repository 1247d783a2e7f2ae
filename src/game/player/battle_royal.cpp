/*
 * Owner calls from the server arrive in the handlers here, which look up the event's circle or the
 * panel's callbacks in the scene and pass the values on. The circle itself is a small state
 * machine: a call sets its start and goal, Step moves it frame by frame, and TakeChange tells the
 * display when to redraw. Kill lines come by a separate message, whose handler is registered
 * through a hook as a client starts.
 */
#include "game/player/battle_royal.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/scene/scene.h"
#include "game/common/hooks.h"
#include "game/net/game_messages.h"
#include "game/net/player_calls.h"
#include "game/net/session/network_manager_mmo.h"
#include "game/player/player.h"
#include "replication/net/network_client.h"

namespace ambrel {
namespace {

/// `from` moved toward `to` by at most `step`.
float Toward(float from, float to, float step) {
  // Landing on the goal exactly, without overshoot, is what lets Step compare radii with ==. From
  // 10 to 4 by steps of 2.5 the values are 7.5, 5 and 4.
  if (std::abs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

Vec2 Toward(Vec2 from, Vec2 to, float step) {
  const Vec2 delta = to - from;
  const float distance = glm::length(delta);
  // With a step of 0 or more this also catches a distance of 0, which must not reach the division
  // below.
  if (distance <= step) return to;
  return from + delta / distance * step;
}

bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

SafeAreaCircle* SafeAreaOf(Player& player, const char* call) {
  SafeAreaCircle* circle = player.scene().Get<BattleRoyalViews>().safeArea;
  if (!circle) spdlog::warn("{} dropped: the scene has no battle-royal event", call);
  return circle;
}

void OnSetRedZone(Player& player, float beginRadius, Vec2 beginPoint, float radius, Vec2 point, float speed) {
  // A NaN radius would never equal its goal, so the circle would go on moving without end.
  if (!Finite(beginRadius) || !Finite(beginPoint) || !Finite(radius) || !Finite(point) || !Finite(speed)) {
    spdlog::warn("TargetSetBattleRoyalRedZone dropped: a value is no number");
    return;
  }
  if (SafeAreaCircle* circle = SafeAreaOf(player, "TargetSetBattleRoyalRedZone"))
    circle->UpdateVisualWithTimer(beginRadius, beginPoint, radius, point, speed);
}

void OnResetRedZone(Player& player) {
  if (SafeAreaCircle* circle = SafeAreaOf(player, "TargetResetRedZone")) circle->ResetRedArea();
}

void OnUpdateAlive(Player& player, int32_t alive, int32_t total) {
  const auto& update = player.scene().Get<BattleRoyalViews>().updateAlive;
  if (!update) {
    spdlog::warn("TargetUpdateAliveBR dropped: the scene has no battle-royal panel");
    return;
  }
  update(alive, total);
}

/// A kill goes to the panel's lines; without a panel it is dropped with a line in the log.
void StartKillFeed(NetworkManagerMMO& manager) {
  Scene& scene = manager.scene();
  // The handler looks the panel up at each message, so a panel that registers after the client has
  // started still gets its kills.
  manager.client().RegisterHandler(
      kBattleRoyalKillMsg,
      [&scene](BattleRoyalKillMsg&& kill) {
        const auto& add = scene.Get<BattleRoyalViews>().addKill;
        if (!add) {
          spdlog::warn("BattleRoyalKillMsg dropped: the scene has no battle-royal panel");
          return;
        }
        add(kill.killer, kill.killed);
      },
      false);
}

}  // namespace

void SafeAreaCircle::UpdateVisualWithTimer(float oldRadius, Vec2 oldPoint, float newRadius, Vec2 newPoint,
                                           float speed) {
  changed_ = true;
  // A negative radius is a command, not a size: the circle jumps to radius 42 around the origin
  // and no move starts.
  if (newRadius < 0) {
    radius_ = nextRadius_ = kWholeMapRadius;
    center_ = nextCenter_ = Vec2{0, 0};
    moving_ = false;
    return;
  }
  radius_ = oldRadius;
  center_ = oldPoint;
  nextRadius_ = newRadius;
  nextCenter_ = newPoint;
  speed_ = speed;
  moving_ = true;
}

void SafeAreaCircle::ResetRedArea() {
  radius_ = nextRadius_ = kResetRadius;
  center_ = nextCenter_ = Vec2{0, 0};
  // A move under way would otherwise draw over the reset on the next frame.
  moving_ = false;
  changed_ = true;
}

void SafeAreaCircle::Step(float deltaTime) {
  if (!moving_) return;
  const Vec2 gap = nextCenter_ - center_;
  // Arrival is noticed on the call after the last movement, so moving() stays true for one more
  // Step.
  if (radius_ == nextRadius_ && glm::dot(gap, gap) < kArrivedSquared) {
    moving_ = false;
    return;
  }
  // Radius and centre share one step but may finish at different times. At speed 2 and 0.5 seconds
  // a frame the step is 1: a radius going from 10 to 7 is done after 3 calls, a centre 5 units
  // away after 5, and the sixth call ends the move.
  const float step = speed_ * deltaTime;
  radius_ = Toward(radius_, nextRadius_, step);
  center_ = Toward(center_, nextCenter_, step);
  changed_ = true;
}

// Reading consumes the mark, so a second reader in the same frame would see no change.
bool SafeAreaCircle::TakeChange() {
  const bool was = changed_;
  changed_ = false;
  return was;
}

std::string AliveText(int32_t alive, int32_t total) { return fmt::format("Alive: {}/{}", alive, total); }

void RegisterBattleRoyalCalls(CallRegistry& calls) {
  calls.Handle(TargetSetBattleRoyalRedZone, &OnSetRedZone);
  calls.Handle(TargetResetRedZone, &OnResetRedZone);
  calls.Handle(TargetUpdateAliveBR, &OnUpdateAlive);
  // The hook registry is the process's, and registering runs once per content: the hook goes in once.
  static const bool killFeed = [] {
    HookRegistry::Instance().Register<NetworkManagerMMO>("OnStartClient_KillFeed", &StartKillFeed);
    return true;
  }();
  (void)killFeed;
}

}  // namespace ambrel
