// The player character as every side builds it from its template: an entity whose place is the
// scene's local player. Small on purpose: a feature adds to a player through free functions in its
// own folder, and server rules are registered by whoever serves. Never reads input and never draws.
#pragma once

#include <boost/describe.hpp>

#include <cstdint>

#include "engine/render/camera_component.h"
#include "engine/scene/ref.h"
#include "game/model/entity/entity.h"

namespace ambrel {

class Player : public Entity {
 public:
  /// Cells per second of a player the server has not slowed or hastened.
  static constexpr float kDefaultSpeed = 4;

  Player() { speed = kDefaultSpeed; }

  EntityKind kind() const override { return EntityKind::Player; }
  std::string UpdateServer() override { return state(); }
  void UpdateClient() override {}
  void OnStartLocalPlayer() override;
  void OnDestroy() override;

 protected:
  /// Targeting the same NPC again points the owner's marker at it.
  void OnSetTarget(Entity* value) override;
};
BOOST_DESCRIBE_STRUCT(Player, (Entity), ())

/// The scene's players as a client sees them.
struct Players {
  Ref<Player> localPlayer;
  /// The camera that shows the world; the local player's taps are read through it.
  Ref<CameraComponent> camera;
};

/// The player's object template, spawned on every client by this id.
inline constexpr uint32_t kPlayerTemplate = 1;

}  // namespace ambrel
