// One cell of the server's grid: a path-finding node and the record of what stands on it (entities,
// door monsters, harvest nodes, runes, event tiles) with its zone flags, and the neighbourhood
// queries that skills and world objects ask of it. Tiles exist only where a server builds its grid;
// a client builds none and its entities stand on no tile. A query never changes what it walks.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "game/common/zone_type.h"
#include "replication/wire/object_ref.h"

namespace ambrel {

class Entity;
class Component;

/// The entities a range collection found, each once, in the order they were found, with the tiles
/// already examined. One per query: two collections never share their results.
struct TileCollection {
  std::vector<Entity*> entities;
  std::unordered_set<const Entity*> found;
  std::unordered_set<int64_t> alreadyChecked;

  void Add(Entity* entity);
};

class WorldTile {
 public:
  /// Gives the tile the next id.
  WorldTile();
  virtual ~WorldTile() = default;
  WorldTile(const WorldTile&) = delete;
  WorldTile& operator=(const WorldTile&) = delete;

  /// Last tile id issued, shared by every grid of the process so that ids never repeat.
  static int64_t maxId();

  int64_t id = 0;
  int32_t _gCost = 0, _hCost = 0, _fCost = 0;
  int32_t gridX = 0, gridY = 0;
  int32_t cellX = 0, cellY = 0;
  Vec2 worldPosition{0, 0};
  bool walkable = true;
  /// Adjacent tiles, in the order the range walks visit them.
  std::vector<WorldTile*> myNeighbours;
  WorldTile* parent = nullptr;
  /// Entities standing here; each takes itself off its tile when it is destroyed.
  std::vector<Entity*> entities;
  /// Tile event components and runes placed on the cell.
  std::vector<Ref<Component>> eventTiles;
  std::vector<Ref<Component>> runes;
  bool _hasTpDoor = false, _hasEvent = false;
  eZoneType flags = eZoneType::None;
  bool haveWall = false;
  bool haveHarvest = false;
  /// Monsters that are not harvest nodes, plus NPCs.
  int32_t countMonster = 0;
  int32_t countPlayer = 0;
  /// At least one entity that is not a harvest node stands here.
  bool hasEntity = false;
  float lastCall = 0;
  bool _walkableCache = false;

  int32_t hCost() const { return _hCost; }
  int32_t fCost() const { return _fCost; }
  /// 1 for a null other; otherwise by fCost, then hCost (lower first; -1, 0 or 1).
  virtual int CompareTo(const WorldTile* other) const;

  /// The first entity here, in list order, that is alive and that `attacker` may attack.
  Entity* GetAttackableEntity(const Entity* attacker) const;
  /// The first living player here, other than `player`, in the same party as `player`.
  Entity* GetNoneAttackableEntitySingle(const Entity* player) const;

  /// Every tile reachable in 1..range steps contributes its first attackable entity. Tiles are
  /// examined once each, so the cost grows with the area and not with the number of walks.
  std::vector<Entity*> GetAttackableListEntityInRange(uint8_t range, const Entity* attacker) const;
  /// The same for living fellow party members; empty when `player` is in no party.
  std::vector<Entity*> GetNoneAttackableListEntityInRange(uint8_t range, const Entity* player) const;
  /// The two walks, adding to a collection already begun (its examined tiles stay examined).
  void GetAttackableListEntityInRangeConstruct(uint8_t range, const Entity* attacker,
                                               TileCollection& into) const;
  void GetAllyListEntityInRangeConstruct(uint8_t range, const Entity* player, TileCollection& into) const;
  /// The first attackable entity of a depth-first search over the neighbours, or null.
  Entity* GetAttackableEntityInRange(uint8_t range, const Entity* attacker) const;

  /// Takes a leaving entity off the tile and updates the counters; nothing for one not here.
  void RemoveEntity(Entity* entity);
  /// Puts an arriving entity on the tile and updates the counters; nothing for one already here.
  void AddEntity(Entity* entity);
  /// Gold pick-up on the player's current tile.
  static void CheckGoldDropInRange(Entity& player);

 private:
  using Examine = std::function<Entity*(const WorldTile&)>;
  void Collect(uint8_t range, const Examine& examine, TileCollection& into) const;
  Entity* Search(uint8_t range, const Entity* attacker,
                 std::unordered_map<int64_t, uint8_t>& fruitless) const;
  void RefreshHasEntity();
};

/// A gold drop lying in the world, as the tile's pick-up rule sees it.
struct GoldDrop {
  Vec2 position{0, 0};
  /// 0: anyone may take it; otherwise the net id of the only player who may.
  uint32_t playerAttribution = 0;
  ObjectRef identity;
};

/// Scene service: the online gold drops, kept by whoever spawns drops, and the server's pick-up.
struct OnlineGoldDrops {
  std::vector<GoldDrop> onlineGoldDrop;
  std::function<void(Entity& player, ObjectRef drop)> itemPickup;
};

}  // namespace ambrel
