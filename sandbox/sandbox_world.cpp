#include "sandbox/sandbox_world.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <set>

#include "engine/map/tmx.h"
#include "game/model/world_map.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"
#include "replication/net/network_server.h"
#include "replication/net/spawn_templates.h"
#include "sandbox/account_standin.h"
#include "sandbox/battle_royal_standin.h"
#include "sandbox/creature_rules.h"
#include "sandbox/grid_walker.h"
#include "sandbox/looks_showcase.h"
#include "sandbox/player_states.h"
#include "sandbox/pvp_standing.h"
#include "sandbox/regeneration.h"
#include "sandbox/sandbox_events.h"
#include "sandbox/sandbox_grid.h"
#include "sandbox/sandbox_play.h"

namespace ambrel {
namespace {

constexpr Cell kNeighbours[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
constexpr const char* kNoWay = "no way leads there";

/// A point is checked as floats before it becomes a cell, so a huge one cannot overflow the cast.
bool OnMap(const WorldMap& world, Vec2 point) {
  const glm::ivec2 size = world.size();
  return point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(size.x) &&
         point.y < static_cast<float>(size.y);
}

std::string CheckCell(const WorldMap& world, Vec2 point) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return "not a finite point";
  if (!OnMap(world, point)) return "outside the map";
  if (!world.Walkable(TileMap::WorldToCell(point))) return "a blocked cell";
  return {};
}

/// Logs a refused command in one line; true when it was refused.
bool Refused(const Player& player, std::string_view command, Vec2 point, const std::string& refusal) {
  if (refusal.empty()) return false;
  spdlog::warn("{} from {} ignored: {} ({}, {})", command, player.gameObject().name(), refusal, point.x,
               point.y);
  return true;
}

void SetNewDestination(Player& player, Vec2 point) {
  auto* walker = player.GetComponent<GridWalker>();
  if (!walker) return;
  const WorldMap& world = player.scene().Get<WorldMap>();
  if (Refused(player, CmdSetNewDestination.name, point, CheckCell(world, point))) return;
  // The walk finds the way itself: searching once here and again there would double the work.
  if (!walker->WalkTo(TileMap::WorldToCell(point), world))
    Refused(player, CmdSetNewDestination.name, point, kNoWay);
  CountMove(player);
}

void SetJoystickDest(Player& player, Vec2 point) {
  auto* walker = player.GetComponent<GridWalker>();
  if (!walker) return;
  const WorldMap& world = player.scene().Get<WorldMap>();
  if (Refused(player, CmdSetJoystickDest.name, point, CheckJoystickStep(world, walker->cell(), point)))
    return;
  walker->StepTo(TileMap::WorldToCell(point));
}

}  // namespace

std::string CheckDestination(const WorldMap& world, Cell from, Vec2 point) {
  if (std::string refusal = CheckCell(world, point); !refusal.empty()) return refusal;
  const Cell goal = TileMap::WorldToCell(point);
  if (!FindGridPath(from, goal, world.size(), [&](Cell c) { return world.Walkable(c); })) return kNoWay;
  return {};
}

std::string CheckJoystickStep(const WorldMap& world, Cell from, Vec2 point) {
  if (std::string refusal = CheckCell(world, point); !refusal.empty()) return refusal;
  const Cell to = TileMap::WorldToCell(point);
  if (std::abs(to.x - from.x) + std::abs(to.y - from.y) != 1) return "not next to the player's cell";
  return {};
}

void RegisterSandboxCalls(CallRegistry& calls) {
  calls.Handle(CmdSetNewDestination, &SetNewDestination);
  calls.Handle(CmdSetJoystickDest, &SetJoystickDest);
  RegisterPlayCalls(calls);
  RegisterAccountStandInCalls(calls);
  RegisterPlayerStateCalls(calls);
  RegisterCreatureCalls(calls);
  RegisterPvpStandingCalls(calls);
}

void SandboxWorld::Serve() {
  BuildSandboxGrid(scene_);
  ServeSpawns(scene_);
  scene_.Get<NetworkServer>().onReady = [this](NetworkConnection& connection) {
    SpawnPlayer(connection);
    // The field fills once someone is there to see it, after the first player.
    if (!creaturesPlaced_) {
      SpawnCreatures(scene_);
      SpawnWorldEvents(scene_);
      if (showcase) SpawnLooksShowcase(scene_);
    }
    creaturesPlaced_ = true;
  };
}

size_t SandboxWorld::playerCount() const {
  size_t count = 0;
  for (const auto& walker : walkers_) count += walker ? 1 : 0;
  return count;
}

std::optional<Cell> SandboxWorld::FreeCellNear(Cell from) const {
  const WorldMap& world = scene_.Get<WorldMap>();
  std::set<std::pair<int, int>> taken;
  for (const auto& walker : walkers_) {
    if (walker) taken.insert({walker->cell().x, walker->cell().y});
  }
  // Breadth first over walkable cells only, so the nearest free cell by steps wins and every player is
  // placed where the others can walk to.
  std::set<std::pair<int, int>> seen{{from.x, from.y}};
  std::deque<Cell> open{from};
  while (!open.empty()) {
    const Cell cell = open.front();
    open.pop_front();
    if (world.Walkable(cell) && !taken.count({cell.x, cell.y})) return cell;
    for (Cell step : kNeighbours) {
      const Cell next = cell + step;
      if (world.Walkable(next) && seen.insert({next.x, next.y}).second) open.push_back(next);
    }
  }
  return std::nullopt;
}

void SandboxWorld::SpawnPlayer(NetworkConnection& connection) {
  const WorldMap& world = scene_.Get<WorldMap>();
  const Cell spawn = world.ObjectCell(playerSpawn).value_or(world.size() / 2);
  const std::optional<Cell> cell = FreeCellNear(spawn);
  const SpawnTemplates::Factory* factory = scene_.Get<SpawnTemplates>().Find(kPlayerTemplate);
  if (!cell || !factory) {
    spdlog::error("no room or no template for the player of connection {}", connection.id);
    return;
  }
  std::erase_if(walkers_, [](const Ref<GridWalker>& w) { return !w; });
  GameObject& object = (*factory)(scene_);
  object.SetName(GeneratedName(connection.id));
  // The shown name travels with the spawn, so no client ever draws the plate without it.
  if (auto* player = object.GetComponent<Player>()) player->nameShow = ShownNameOf(object.name());
  GridWalker& walker = object.AddComponent<GridWalker>();
  walker.Place(*cell);
  object.AddComponent<Regeneration>();
  object.AddComponent<PvpStanding>();
  object.AddComponent<PlayerStates>();
  object.AddComponent<BattleRoyalStandIn>();
  walkers_.push_back(&walker);
  scene_.Get<NetworkServer>().AddPlayer(connection, object, kPlayerTemplate);
  // Outfitted once it is served: the inventory rules run only on a served object.
  if (auto* player = object.GetComponent<Player>()) {
    OutfitNewPlayer(*player);
    AnnounceNewPlayer(*player);
  }
  spdlog::info("connection {} plays {} at cell ({}, {})", connection.id, object.name(), cell->x, cell->y);
}

}  // namespace ambrel
