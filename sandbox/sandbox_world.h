// The sandbox's world rules on a server scene. Every ready connection is taken as a guest and gets a
// player at the map's spawn point, or on the nearest free walkable cell when that one is taken; its
// walking commands are checked as a trusted server checks them and then obeyed. A bad argument costs
// that one command and a log line, never the connection or the process.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/map/grid_path.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "game/model/world_map.h"
#include "replication/net/remote_call.h"

namespace ambrel {

class GridWalker;
class Player;
class WorldMap;
struct NetworkConnection;

class SandboxWorld {
 public:
  explicit SandboxWorld(Scene& scene) : scene_(scene) {}

  /// The map object beside which new players appear.
  std::string playerSpawn{kPlayerSpawn};

  /// Takes over the scene's server: a connection that says it is ready gets its player. The scene
  /// needs its WorldMap and SpawnTemplates first (PrepareWorldScene).
  void Serve();
  size_t playerCount() const;
  /// Also stand the looks showcase in the village with the creatures.
  bool showcase = false;

  /// The free walkable cell nearest to `from` (itself when free), or nothing on a full map.
  std::optional<Cell> FreeCellNear(Cell from) const;

 private:
  void SpawnPlayer(NetworkConnection& connection);

  Scene& scene_;
  std::vector<Ref<GridWalker>> walkers_;
  bool creaturesPlaced_ = false;
};

/// Why a walking command is refused, or empty when it may be obeyed.
std::string CheckDestination(const WorldMap& world, Cell from, Vec2 point);
std::string CheckJoystickStep(const WorldMap& world, Cell from, Vec2 point);

/// Registers the bodies of CmdSetNewDestination and CmdSetJoystickDest.
void RegisterSandboxCalls(CallRegistry& calls);

}  // namespace ambrel
