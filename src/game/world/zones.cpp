/*
 * Turns the map's zone objects into components and answers which zone flags hold at a point.
 * SpawnZones creates the objects, each enabled ZoneType lists itself in the scene's Zones, and
 * ZoneFlagsAt walks that list. Player counts instead go through the scene's online entities.
 */
#include "game/world/zones.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>

#include "engine/map/map_shape.h"
#include "engine/scene/scene.h"
#include "game/model/entity/entity.h"
#include "game/model/world/world_tile.h"
#include "game/player/player.h"

namespace ambrel {

bool ZoneType::WorldTileInZone(const WorldTile& tile) const {
  return ShapeContains(colliderPvp, tile.worldPosition);
}

void ZoneType::OnEnable() { scene().Get<Zones>().all.push_back(this); }

// The list holds plain pointers, so a zone must leave it here or ZoneFlagsAt would go on reading
// it.
void ZoneType::OnDisable() { std::erase(scene().Get<Zones>().all, this); }

int NbPlayerInZone::NetNbPlayer() const {
  const Entities* entities = scene().Find<Entities>();
  if (!entities) return 0;
  return static_cast<int>(
      std::count_if(entities->onlineEntity.begin(), entities->onlineEntity.end(), [&](Entity* e) {
        // The kind and destroyed checks come first, so only live players cost a shape test.
        return e && !e->destroyed() && e->kind() == EntityKind::Player &&
               ShapeContains(colliderPvp, e->position2());
      }));
}

int SpawnZones(GameObject& parent, const TileMap& map) {
  int made = 0;
  for (const ObjectLayer& layer : map.objectLayers()) {
    for (const MapObject& object : layer.objects) {
      if (object.type != kZoneClass) continue;
      auto property = object.properties.find(kZoneFlagProperty);
      uint32_t bits = 0;
      const std::string* text = property == object.properties.end() ? nullptr : &property->second.value;
      // The parse has to stop exactly at the end of the text: "12a" stops at the letter and the
      // zone is skipped.
      if (!text || std::from_chars(text->data(), text->data() + text->size(), bits).ptr !=
                       text->data() + text->size()) {
        spdlog::warn("zone '{}' skipped: its flag is no whole number", object.name);
        continue;
      }
      GameObject& zone =
          parent.scene().CreateObject(object.name.empty() ? "Zone" : object.name, &parent.transform());
      ZoneType& type = zone.AddComponent<ZoneType>();
      type.flag = static_cast<eZoneType>(bits);
      type.colliderPvp = object;
      ++made;
    }
  }
  return made;
}

eZoneType ZoneFlagsAt(const Scene& scene, Vec2 point) {
  eZoneType flags = eZoneType::None;
  if (const Zones* zones = scene.Find<Zones>()) {
    for (const ZoneType* zone : zones->all) {
      // Overlapping zones add up: flags 1 and 4 at the same point give 5.
      if (ShapeContains(zone->colliderPvp, point)) flags |= zone->flag;
    }
  }
  return flags;
}

eZoneType LocalPlayerZones(const Scene& scene) {
  const Players* players = scene.Find<Players>();
  const Player* player = players ? players->localPlayer.get() : nullptr;
  // This is the player's stored set, not a fresh test of the zone shapes, so it can differ from
  // ZoneFlagsAt at the player's position.
  return player ? player->_flagArea : eZoneType::None;
}

}  // namespace ambrel
