// Reads a TMX map: tile layers, tilesets (embedded or external .tsx) and object layers.
// Cell (0, 0) is the bottom-left cell of the map at world (0, 0); one world unit is one cell and y
// grows upwards, so the file's top row is the map's highest row. A broken or hostile file gives an
// error naming the file and the cause: this reader must never crash on input, and never allocate more
// than the limits below allow.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/math.h"

namespace ambrel {

/// What a file may ask for. Beyond these the load fails instead of allocating.
inline constexpr int64_t kTmxMaxCells = int64_t{1} << 22;  // per layer: 16 MiB of tile ids
inline constexpr int kTmxMaxLayers = 64;
inline constexpr int kTmxMaxTilesets = 64;
inline constexpr int64_t kTmxMaxTilesPerSet = 1 << 16;
inline constexpr int kTmxMaxTileSize = 1024;
inline constexpr int kTmxMaxObjects = 1 << 16;
inline constexpr int kTmxMaxPolygonPoints = 4096;
inline constexpr size_t kTmxMaxFileBytes = size_t{64} << 20;

/// A property's value as written in the file; `type` is "string" when the file names none.
struct TmxProperty {
  std::string type = "string";
  std::string value;
};
using TmxProperties = std::map<std::string, TmxProperty, std::less<>>;

struct Tileset {
  std::string name;
  uint32_t firstGid = 0;
  int tileCount = 0;
  int columns = 0;
  int tileWidth = 0;
  int tileHeight = 0;
  /// The sheet's path relative to the map's folder; empty for a collection of single images.
  std::string image;
  /// Per local id: the tile's own image (collections), its "name" property, or "<tileset>_<id>".
  std::vector<std::string> tileNames;
  std::map<int, TmxProperties> tileProperties;
};

/// Tile ids in the file's order: index = row * width + column, row 0 at the top.
struct TileLayer {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint32_t> gids;
  TmxProperties properties;
};

/// A tile found at a cell. `name` is the tile's image or sprite name.
struct TileRef {
  const Tileset* tileset = nullptr;
  int localId = 0;
  std::string_view name;
  bool flipX = false, flipY = false, flipDiagonal = false;
};

enum class ShapeKind { kRect, kPoint, kEllipse, kPolygon, kPolyline, kTile };

/// An object of an object layer, in world units. `min`/`size` bound rects, ellipses and tile objects
/// (min is the lower-left corner); a point has size zero; polygons list their corners in world units.
struct MapObject {
  int id = 0;
  std::string name;
  std::string type;  // the object's class
  ShapeKind kind = ShapeKind::kRect;
  Vec2 min{0, 0};
  Vec2 size{0, 0};
  std::vector<Vec2> points;
  uint32_t gid = 0;
  TmxProperties properties;
};

struct ObjectLayer {
  std::string name;
  std::vector<MapObject> objects;
};

/// Hands back the text of an external tileset named by `source` (relative to the map), or nothing.
using TmxFileReader = std::function<std::optional<std::string>(const std::string& source)>;

class TileMap {
 public:
  /// Reads a map file and the tilesets it names beside it. On failure `error` says file and cause.
  static std::optional<TileMap> Load(const std::string& path, std::string* error);
  /// Reads a map from text; `path` only names it in errors. External tilesets come from `read`.
  static std::optional<TileMap> Parse(std::string_view xml, const std::string& path,
                                      const TmxFileReader& read, std::string* error);

  int width() const { return width_; }
  int height() const { return height_; }
  int tileWidth() const { return tileWidth_; }
  int tileHeight() const { return tileHeight_; }
  const std::vector<Tileset>& tilesets() const { return tilesets_; }
  const std::vector<TileLayer>& layers() const { return layers_; }
  const std::vector<ObjectLayer>& objectLayers() const { return objectLayers_; }
  const TmxProperties& properties() const { return properties_; }

  const TileLayer* FindLayer(std::string_view name) const;
  const ObjectLayer* FindObjectLayer(std::string_view name) const;
  /// The first object of that name in any object layer.
  const MapObject* FindObject(std::string_view name) const;

  bool Contains(glm::ivec2 cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < height_;
  }
  /// The tile of `layer` at `cell`; nothing for an empty cell, a cell off the map or an unknown layer.
  std::optional<TileRef> TileAt(std::string_view layer, glm::ivec2 cell) const;
  std::optional<TileRef> TileAt(const TileLayer& layer, glm::ivec2 cell) const;
  /// The tile behind a gid (flip bits allowed); nothing for 0 or a gid no tileset holds.
  std::optional<TileRef> Resolve(uint32_t gid) const;

  /// The cell holding a world point: each coordinate rounded down.
  static glm::ivec2 WorldToCell(Vec2 world);
  /// A cell's lower-left corner.
  static Vec2 CellToWorld(glm::ivec2 cell) { return Vec2(float(cell.x), float(cell.y)); }
  static Vec2 CellCenter(glm::ivec2 cell) { return CellToWorld(cell) + Vec2(0.5f, 0.5f); }

 private:
  friend class TmxParser;
  int width_ = 0, height_ = 0, tileWidth_ = 0, tileHeight_ = 0;
  std::vector<Tileset> tilesets_;
  std::vector<TileLayer> layers_;
  std::vector<ObjectLayer> objectLayers_;
  TmxProperties properties_;
};

}  // namespace ambrel
