/*
 * SpawnWorldEvents turns named map objects into networked objects and adds the SandboxEvents
 * component, whose Update then drives them every frame. The two halves share the scene's
 * EventState, which holds the flag, chest, board and trap with the cells they return to. Doors are
 * kept elsewhere, in the eventTiles of the tile they stand on, and RunDoors finds them through the
 * cell of each player. The grid therefore has to exist before the doors are spawned, or they are
 * attached to no tile.
 */
#include "sandbox/sandbox_events.h"

#include <spdlog/spdlog.h>

#include <optional>
#include <string>

#include "engine/map/tmx.h"
#include "engine/scene/scene.h"
#include "game/model/entity/monster.h"
#include "game/model/movement/movement_manager.h"
#include "game/model/world/grid_manager.h"
#include "game/model/world/world_tile.h"
#include "game/model/world_map.h"
#include "game/player/player.h"
#include "game/world/events/world_events.h"
#include "game/world/objects/world_objects.h"
#include "replication/net/network_identity.h"
#include "replication/net/network_server.h"
#include "replication/net/spawn_templates.h"
#include "sandbox/grid_walker.h"

namespace ambrel {
namespace {

/// The map's objects of this class are doors; their "to" property names the point they lead to.
constexpr std::string_view kDoorClass = "Door";
/// The level a door of the sandbox asks.
constexpr int32_t kDoorLevel = 1;

/// How far, in cells, a spot may move to find a free walkable cell.
constexpr int kSearchCells = 4;

// Tries the object's own cell first, then squares of growing radius, so the result is as near as
// possible counting a diagonal as one step. With (10, 10) blocked, the next cell tried is (9, 9).
// Each square goes over the inner cells again, which does no harm as they were already refused. An
// unknown name and a spot with no walkable cell both give nothing.
std::optional<Cell> WalkableAt(const WorldMap& world, std::string_view name) {
  const std::optional<Cell> at = world.ObjectCell(name);
  if (!at) return std::nullopt;
  for (int r = 0; r <= kSearchCells; ++r) {
    for (int dy = -r; dy <= r; ++dy) {
      for (int dx = -r; dx <= r; ++dx) {
        const Cell c = *at + Cell(dx, dy);
        if (world.Walkable(c)) return c;
      }
    }
  }
  return std::nullopt;
}

// The object gets its position before Spawn, so it is already in its cell when the network server
// takes it over. A missing template gives null, which callers must check.
GameObject* SpawnAt(Scene& scene, uint32_t templateId, Cell cell) {
  const SpawnTemplates::Factory* factory = scene.Get<SpawnTemplates>().Find(templateId);
  if (!factory) {
    spdlog::warn("world event template {} is missing", templateId);
    return nullptr;
  }
  GameObject& object = (*factory)(scene);
  const Vec2 centre = TileMap::CellCenter(cell);
  object.transform().SetPosition({centre.x, centre.y, 0});
  scene.Get<NetworkServer>().Spawn(object, templateId);
  return &object;
}

WorldTile* TileOf(const Scene& scene, Cell cell) {
  GridManager* grid = GridManager::singleton(scene);
  return grid ? grid->TileAt(cell) : nullptr;
}

Cell CellOf(const GameObject& object) { return TileMap::WorldToCell(Vec2(object.transform().position())); }

// One per scene. An empty ref means that the event was not placed or that its object is gone, and
// RunTrap relies on the latter to know when a new trap may be laid.
struct EventState {
  Ref<Flag> flag;
  Cell flagHome{0, 0};
  Ref<ChestPvp> chest;
  Ref<NetworkNextBR> nextBR;
  Ref<AreaTrap> trap;
  Cell trapCell{0, 0};
};

/// A trap's owner: a monster, so that the players it may attack set it off.
Entity* TrapOwner(Scene& scene) {
  for (Monster* monster : scene.Get<Monsters>().onlineMonsters) {
    if (monster && monster->isServer()) return monster;
  }
  return nullptr;
}

// Needs state.trapCell to be set. It serves both the first trap and each later one, which replaces
// the ref to the trap before it.
void LayTrap(Scene& scene, EventState& state) {
  GameObject* object = SpawnAt(scene, kAreaTrapTemplate, state.trapCell);
  if (!object) return;
  state.trap = object->GetComponent<AreaTrap>();
  state.trap->currentWorldTile = TileOf(scene, state.trapCell);
}

}  // namespace

void SpawnWorldEvents(Scene& scene) {
  const WorldMap& world = scene.Get<WorldMap>();
  if (!world.map) return;
  EventState& state = scene.Get<EventState>();
  const double now = WorldNow(scene);
  for (const ObjectLayer& layer : world.map->objectLayers()) {
    for (const MapObject& object : layer.objects) {
      if (object.type != kDoorClass) continue;
      const auto to = object.properties.find("to");
      const std::optional<Cell> at = WalkableAt(world, object.name);
      const std::optional<Cell> there =
          to != object.properties.end() ? WalkableAt(world, to->second.value) : std::nullopt;
      // Both ends are settled before anything is spawned, so a door that leads nowhere is never
      // placed.
      if (!at || !there) {
        spdlog::warn("door {} has no room or nowhere to lead", object.name);
        continue;
      }
      GameObject* door = SpawnAt(scene, kDoorTemplate, *at);
      if (!door) continue;
      door->SetName(object.name);  // the server's copy goes by the map's name
      // The destination is a plain scene object that is not passed to the network server; RunDoors
      // reads only its position.
      GameObject& destination = scene.CreateObject(to->second.value);
      const Vec2 centre = TileMap::CellCenter(*there);
      destination.transform().SetPosition({centre.x, centre.y, 0});
      DoorKey& key = *door->GetComponent<DoorKey>();
      key.transformTP = &destination;
      key.lvlMin = kDoorLevel;
      // The door is listed on the walkable cell that was found, which may differ from the cell of
      // its map object.
      if (WorldTile* tile = TileOf(scene, *at)) tile->eventTiles.push_back(Ref<Component>(&key));
    }
  }
  if (const std::optional<Cell> at = WalkableAt(world, "FlagSpot")) {
    if (GameObject* object = SpawnAt(scene, kFlagTemplate, *at)) {
      state.flag = object->GetComponent<Flag>();
      state.flagHome = *at;
    }
  }
  if (const std::optional<Cell> at = WalkableAt(world, "ChestPvpSpot")) {
    if (GameObject* object = SpawnAt(scene, kChestPvpTemplate, *at)) {
      state.chest = object->GetComponent<ChestPvp>();
      state.chest->timer = now + kChestPvpSeconds;
    }
  }
  // The board takes its object's exact cell, walkable or not, unlike the other spots.
  if (const std::optional<Cell> at = world.ObjectCell("BattleRoyalBoard")) {
    if (GameObject* object = SpawnAt(scene, kNextBRTemplate, *at)) {
      state.nextBR = object->GetComponent<NetworkNextBR>();
      state.nextBR->nextBR = now + kBattleRoyalEverySeconds;
    }
  }
  if (const std::optional<Cell> at = WalkableAt(world, "TrapSpot")) {
    state.trapCell = *at;
    LayTrap(scene, state);
  }
  scene.CreateObject("WorldEvents").AddComponent<SandboxEvents>();
}

void SandboxEvents::Update() {
  const double now = WorldNow(scene());
  EventState& state = scene().Get<EventState>();
  RunDoors();
  RunFlag(now);
  RunTrap(now);
  // The countdowns start again when they run out.
  if (state.chest && state.chest->timer < now) state.chest->timer = now + kChestPvpSeconds;
  // Counted from this frame and not from the old end: a countdown due at 1000 and seen at 1000.02
  // next ends at 1900.02.
  if (state.nextBR && state.nextBR->nextBR < now) state.nextBR->nextBR = now + kBattleRoyalEverySeconds;
}

void SandboxEvents::RunDoors() {
  for (Entity* entity : scene().Get<Entities>().onlineEntity) {
    auto* player = dynamic_cast<Player*>(entity);
    auto* walker = player ? player->GetComponent<GridWalker>() : nullptr;
    // Only a living player at rest is taken, so walking across a door's cell does not trigger it.
    if (!walker || walker->walking() || player->health() <= 0) continue;
    WorldTile* tile = TileOf(scene(), walker->cell());
    if (!tile) continue;
    for (const Ref<Component>& event : tile->eventTiles) {
      const auto* door = dynamic_cast<const DoorKey*>(event.get());
      if (!door || !door->transformTP) continue;
      // A locked door or one above the player's level is passed over, and the tile's next event is
      // still tried.
      if (door->timerLock > WorldNow(scene()) || player->level.get() < door->lvlMin) continue;
      const Cell to = CellOf(*door->transformTP);
      // Place moves the player on the server; RpcWrap then sends the same cell's centre through
      // the movement manager.
      walker->Place(to);
      if (auto* movement = player->GetComponent<MovementManager>()) {
        movement->ResetDestination();
        movement->Send(RpcWrap, TileMap::CellCenter(to));
      }
      // The list belongs to the tile just left, so its other doors no longer apply.
      break;
    }
  }
}

void SandboxEvents::RunFlag(double now) {
  EventState& state = scene().Get<EventState>();
  Flag* flag = state.flag.get();
  if (!flag) return;
  Player* carrier = flag->owner();
  // Death sends the flag home at once, otherwise the time does: taken at 100, it returns on the
  // first frame after 130.
  if (carrier && (carrier->health() <= 0 || flag->timer < now)) {
    // Scored or dropped: the flag goes home and waits for the next one.
    flag->playerOwner = ComponentRef{};
    flag->timer = -1;
    const Vec2 home = TileMap::CellCenter(state.flagHome);
    flag->transform().SetPosition({home.x, home.y, 0});
    return;
  }
  if (carrier) return;
  for (Entity* entity : scene().Get<Entities>().onlineEntity) {
    auto* player = dynamic_cast<Player*>(entity);
    // The flag is picked up by being on its home cell. If several players are there, the first in
    // onlineEntity gets it.
    if (!player || player->health() <= 0 || TileMap::WorldToCell(player->position2()) != state.flagHome)
      continue;
    flag->playerOwner = RefTo(player);
    flag->timer = now + kFlagCarrySeconds;
    break;
  }
}

void SandboxEvents::RunTrap(double now) {
  EventState& state = scene().Get<EventState>();
  if (AreaTrap* trap = state.trap.get()) {
    // The monsters start after the trap is laid: its owner is found once one is there.
    if (!trap->entityOwner) trap->entityOwner = TrapOwner(scene());
    // Clearing the target below keeps this block from running again while the crumbling trap still
    // exists, so the damage falls once.
    if (trap->triggered && trap->target) {
      // What the trap does is the server's: its damage, once, then it crumbles.
      Entity& victim = *trap->target;
      victim.SetHealth(victim.health() - trap->damage);
      victim.Send(RpcOnDamageReceived, trap->damage, DamageType::Normal);
      trap->target = nullptr;
      trap->AnimDestroy();
      // Covers the old trap's removal time plus the ten seconds of kTrapRelaySeconds.
      nextTrap_ = now + AreaTrap::kRemoveSeconds + kTrapRelaySeconds;
    }
    return;
  }
  // A negative nextTrap_ means that none is due. It starts so, and a map without a TrapSpot
  // therefore never gets a trap here.
  if (nextTrap_ >= 0 && now >= nextTrap_) {
    nextTrap_ = -1;
    LayTrap(scene(), state);
  }
}

}  // namespace ambrel
