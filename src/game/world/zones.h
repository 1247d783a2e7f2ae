// Zones of the world: an area of the map with its zone flags (PvP, village, dungeon...), the
// player count of an area and the open-PvP marker. The map's "Zone" objects become ZoneType
// components; a server fills its tiles' flags from them, and a client reads the set of a point.
// Never draws and never changes a tile by itself.
#pragma once

#include <boost/describe.hpp>
#include <string_view>
#include <vector>

#include "engine/map/tmx.h"
#include "engine/scene/component.h"
#include "game/common/zone_type.h"

namespace ambrel {

class Scene;
class WorldTile;

/// The class of the map objects that are zones, and the property holding their flag bits.
inline constexpr std::string_view kZoneClass = "Zone";
inline constexpr std::string_view kZoneFlagProperty = "flag";

class ZoneType : public Component {
 public:
  eZoneType flag = eZoneType::None;
  /// The zone's area in world units.
  MapObject colliderPvp;

  /// Whether the tile's centre lies in the zone's area.
  bool WorldTileInZone(const WorldTile& tile) const;

  void OnEnable() override;
  void OnDisable() override;
};

/// Scene service: the enabled zones, in the order they were enabled.
struct Zones {
  std::vector<ZoneType*> all;
};

class NbPlayerInZone : public Component {
 public:
  MapObject colliderPvp;
  /// The live players standing inside the area.
  int NetNbPlayer() const;
};

/// A marker placed on objects of the open-PvP areas; no behaviour.
class OpenPVPZone : public Component {};
BOOST_DESCRIBE_STRUCT(OpenPVPZone, (Component), ())

/// Makes a ZoneType object for every zone object of the map, under `parent`; returns how many. A
/// zone whose flag is missing or no whole number is logged and skipped.
int SpawnZones(GameObject& parent, const TileMap& map);

/// The union of the flags of every zone of the scene containing `point`.
eZoneType ZoneFlagsAt(const Scene& scene, Vec2 point);

/// The zone set the server last sent the local player; None without one.
eZoneType LocalPlayerZones(const Scene& scene);

}  // namespace ambrel
