// The player character as every side builds it from its template: its walking speed and its place as
// the scene's local player. Small on purpose: a feature adds to a player through free functions in its
// own folder, and server rules are registered by whoever serves. Never reads input and never draws.
#pragma once

#include <boost/describe.hpp>

#include <cstdint>

#include "engine/render/camera_component.h"
#include "engine/scene/ref.h"
#include "game/model/movement/moving_entity.h"
#include "replication/net/network_behaviour.h"

namespace ambrel {

class Player : public NetworkBehaviour, public MovingEntity {
 public:
  /// Cells per second; a template setting, the same on the server and every client.
  float speed = 4;

  float MoveSpeed() const override { return speed; }
  void OnStartLocalPlayer() override;
  void OnDestroy() override;
};
BOOST_DESCRIBE_STRUCT(Player, (NetworkBehaviour), (speed))

/// The scene's players as a client sees them.
struct Players {
  Ref<Player> localPlayer;
  /// The camera that shows the world; the local player's taps are read through it.
  Ref<CameraComponent> camera;
};

/// The player's object template, spawned on every client by this id.
inline constexpr uint32_t kPlayerTemplate = 1;

}  // namespace ambrel
