#include "sandbox/looks_showcase.h"

#include <spdlog/spdlog.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/map/tmx.h"
#include "engine/scene/scene.h"
#include "game/common/name_key.h"
#include "game/model/world_map.h"
#include "game/player/player.h"
#include "replication/net/network_server.h"
#include "replication/net/spawn_templates.h"
#include "sandbox/grid_walker.h"

namespace ambrel {

namespace {

/// Long enough to outlast any look at the showcase.
constexpr double kForever = 1e9;
/// One figure every other cell, in turn this many cells above and below the spawn point: neighbours
/// in a row stand four cells apart, so that their name plates do not run into each other, and the
/// upper row stands clear of the plate of the player at the spawn point.
constexpr int kRowAbove = 3;
constexpr int kRowBelow = 2;
constexpr int kSpacing = 2;
constexpr Cell kDown{0, -1}, kLeft{-1, 0}, kRight{1, 0}, kUp{0, 1};

struct Figure {
  const char* name;
  uint8_t cls;
  uint8_t color1, color2, skin;
  uint8_t grade = 0;
  std::vector<const char*> visuals;
  uint8_t pvpLvl = 0;
  const char* pet = nullptr;
  const char* mount = nullptr;
  const char* aura = nullptr;
  bool power = false;
  bool shield = false;
};

void SetColors(Player& p, const Figure& f) {
  SyncVar<uint8_t>* vars[4][3] = {{&p.color1Warrior, &p.color2Warrior, &p.color3Warrior},
                                  {&p.color1Hunter, &p.color2Hunter, &p.color3Hunter},
                                  {&p.color1Mage, &p.color2Mage, &p.color3Mage},
                                  {&p.color1Priest, &p.color2Priest, &p.color3Priest}};
  *vars[f.cls][0] = f.color1;
  *vars[f.cls][1] = f.color2;
  *vars[f.cls][2] = f.skin;
}

void Dress(Player& p, const Figure& f) {
  p.nameShow = std::string(f.name);
  p.currentClass = f.cls;
  p.grade = f.grade;
  SetColors(p, f);
  for (const char* visual : f.visuals)
    p.visualEquipment.Add(ItemVisual{Item{.hash = GetStableHashCode(visual)}});
  p.pvpLvl = f.pvpLvl;
  if (f.pet) p.currentPetName = std::string(f.pet);
  if (f.mount) p.currentMountName = std::string(f.mount);
  if (f.aura) p.auras.Add(Aura{f.aura, kForever});
  if (f.power) p.powerAura = kForever;
  if (f.shield) p.reflect = kForever;
}

}  // namespace

void SpawnLooksShowcase(Scene& scene) {
  const Figure figures[] = {
      {"Ada", 0, 0, 6, 0, 0, {"Warrior Plate", "Straw Hat"}},
      {"Bram", 0, 1, 4, 3, 0, {"Knight Costume", "Red Cape"}, 0, nullptr, nullptr, nullptr, false, true},
      {"Cleo", 1, 2, 1, 1, 0, {"Hunter Jerkin", "Red Cape"}, 0, "Little Owl"},
      {"Dag", 1, 3, 2, 4, 1, {"Hunter Jerkin", "Straw Hat"}, 2},
      {"Esme", 2, 4, 3, 2, 0, {"Mage Robe", "Straw Hat"}, 0, nullptr, nullptr, nullptr, true},
      {"Finn", 2, 5, 6, 5, 0, {"Mage Robe"}, 0, nullptr, "Brown Horse"},
      {"Gwen", 3, 6, 0, 1, 0, {"Priest Vestment", "Bandana"}, 0, "Fire Fox"},
      {"Hal", 3, 7, 5, 3, 1, {"Priest Vestment", "Red Cape"}, 0, nullptr, nullptr, "Giant Aura"},
  };
  // The way each looks, all four ways among each class's two: a figure arrives on its cell with one
  // step that way, so that every client sees it face there.
  const Cell facings[] = {kUp, kRight, kLeft, kDown, kUp, kRight, kLeft, kDown};
  static_assert(sizeof(facings) / sizeof(facings[0]) == sizeof(figures) / sizeof(figures[0]));
  const WorldMap& world = scene.Get<WorldMap>();
  const Cell spawn = world.ObjectCell(kPlayerSpawn).value_or(world.size() / 2);
  const SpawnTemplates::Factory* factory = scene.Get<SpawnTemplates>().Find(kPlayerTemplate);
  if (!factory) {
    spdlog::error("no player template for the showcase");
    return;
  }
  const int count = static_cast<int>(std::size(figures));
  for (int i = 0; i < count; ++i) {
    const Cell cell{spawn.x + (i - count / 2) * kSpacing, spawn.y + (i % 2 == 0 ? kRowAbove : -kRowBelow)};
    GameObject& object = (*factory)(scene);
    object.SetName(std::string("Showcase ") + figures[i].name);
    const Vec2 start = TileMap::CellCenter(cell - facings[i]);
    object.transform().SetPosition({start.x, start.y, 0});
    scene.Get<NetworkServer>().Spawn(object, kPlayerTemplate);
    if (auto* player = object.GetComponent<Player>()) Dress(*player, figures[i]);
    object.AddComponent<GridWalker>().StepTo(cell);
  }
}

}  // namespace ambrel
