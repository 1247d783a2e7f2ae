// Prints `nav_paths_per_s`: whole path searches (polygons, then the straightened corners) a second on
// the navigation mesh of the shipped map, each from a walkable point in its western fifth to one in its
// eastern fifth.
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/map/tmx.h"
#include "engine/scene/scene.h"
#include "game/model/navigation/navigation.h"
#include "game/model/world_map.h"

namespace ambrel {
namespace {

constexpr int kPairs = 256;
constexpr double kSeconds = 2;

struct Pair {
  Vec3 from, to;
};

std::vector<Pair> PickPairs(Navigation& navigation, const WorldMap& world) {
  std::mt19937 random(7);
  const glm::ivec2 size = world.size();
  std::uniform_int_distribution<int> west(0, size.x / 5), east(size.x - size.x / 5, size.x - 1),
      row(0, size.y - 1);
  std::vector<Pair> pairs;
  for (int tries = 0; tries < kPairs * 100 && static_cast<int>(pairs.size()) < kPairs; ++tries) {
    const Cell a(west(random), row(random)), b(east(random), row(random));
    if (!world.Walkable(a) || !world.Walkable(b)) continue;
    const Vec3 from = NavMeshUtils2D::ProjectTo3D(TileMap::CellCenter(a));
    const Vec3 to = NavMeshUtils2D::ProjectTo3D(TileMap::CellCenter(b));
    const std::vector<Vec3> corners = navigation.FindStraightPath(from, to);
    // Only pairs that the mesh joins: the way must end where it was asked to.
    if (!corners.empty() && glm::distance(corners.back(), to) < 0.5f) pairs.push_back({from, to});
  }
  return pairs;
}

}  // namespace
}  // namespace ambrel

int main() {
  using namespace ambrel;
  std::string error;
  std::optional<TileMap> map =
      TileMap::Load(std::string(AMBREL_SOURCE_DIR) + "/content/maps/world.tmx", &error);
  if (!map) {
    std::fprintf(stderr, "map: %s\n", error.c_str());
    return 1;
  }
  Scene scene;
  scene.Get<WorldMap>().map = &*map;
  Navigation& navigation = scene.Get<Navigation>();
  const auto built = std::chrono::steady_clock::now();
  if (!navigation.Build()) return 1;
  const double buildMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - built).count();
  const std::vector<Pair> pairs = PickPairs(navigation, scene.Get<WorldMap>());
  if (pairs.empty()) {
    std::fprintf(stderr, "no joined pair of points across the map\n");
    return 1;
  }
  size_t corners = 0, queries = 0;  // kept so that the work is not optimised away
  const auto start = std::chrono::steady_clock::now();
  double elapsed = 0;
  while (elapsed < kSeconds) {
    for (const Pair& p : pairs) corners += navigation.FindStraightPath(p.from, p.to).size();
    queries += pairs.size();
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::fprintf(stderr, "%d polygons, built in %.1f ms; %zu pairs, %zu corners\n", navigation.polygonCount(),
               buildMs, pairs.size(), corners);
  std::printf("nav_paths_per_s %.0f\n", static_cast<double>(queries) / elapsed);
  return 0;
}
