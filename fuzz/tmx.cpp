// Feeds arbitrary bytes to the map reader as a map, and as the external tileset it names.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/map/tmx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  ambrel::TmxFileReader read = [&text](const std::string&) { return std::optional<std::string>(text); };
  std::string error;
  std::optional<ambrel::TileMap> map = ambrel::TileMap::Parse(text, "fuzz.tmx", read, &error);
  if (!map) return 0;
  // Every tile of every layer must resolve or read as empty, and no cell may be out of bounds.
  for (const ambrel::TileLayer& layer : map->layers()) {
    for (int y = 0; y < map->height(); ++y) {
      for (int x = 0; x < map->width(); ++x) map->TileAt(layer, {x, y});
    }
  }
  return 0;
}
