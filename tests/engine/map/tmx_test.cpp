/*
 * Checks the tile-map reader from two sides: the game's own world map loaded from disk, and small
 * maps built as text, where one detail changes at a time. SmallMap wraps a data element in a fixed
 * 3x2 map and ParseText reads it from memory, so most tests need no files. Successful parses are
 * checked through cell and object lookups, failed ones through the text left in the error string.
 * World coordinates run one unit a cell with y upwards, while the file lists its rows from the
 * top.
 */
#include "engine/map/tmx.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace ambrel {
namespace {

// The build supplies the source folder, so the test finds the content whatever folder it is run
// from.
const std::string kContent = std::string(AMBREL_SOURCE_DIR) + "/content";

// A 3x2 map over a 4-tile sheet; `data` is the Floor layer's <data> element.
std::string SmallMap(const std::string& data, const std::string& extra = "") {
  return R"(<?xml version="1.0"?>
<map orientation="orthogonal" width="3" height="2" tilewidth="16" tileheight="16">
 <tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="4" columns="2">
  <image source="t.png" width="32" height="32"/>
  <tile id="2"><properties><property name="name" value="tree"/></properties></tile>
 </tileset>
 <layer name="Floor" width="3" height="2">)" +
         data + "</layer>" + extra + "</map>";
}

// The name is only a label for the text in `xml`; the error tests look for it in the messages.
std::optional<TileMap> ParseText(const std::string& xml, std::string* error) {
  return TileMap::Parse(xml, "small.tmx", nullptr, error);
}

TEST(TileMap, ReadsTheVillage) {
  std::string error;
  std::optional<TileMap> map = TileMap::Load(kContent + "/maps/world.tmx", &error);
  ASSERT_TRUE(map) << error;
  EXPECT_EQ(map->width(), 120);  // the village, the fields and the dungeon
  EXPECT_EQ(map->height(), 48);
  EXPECT_EQ(map->tileWidth(), 16);
  ASSERT_NE(map->FindLayer("Floor"), nullptr);
  ASSERT_NE(map->FindLayer("Obstacles"), nullptr);
  ASSERT_EQ(map->tilesets().size(), 1u);
  EXPECT_EQ(map->tilesets()[0].image, "../art/tiles/tileset.png");

  // Every floor cell is covered, and every tile used names a picture that exists.
  std::set<std::string> names;
  for (int y = 0; y < map->height(); ++y) {
    for (int x = 0; x < map->width(); ++x) {
      std::optional<TileRef> floor = map->TileAt("Floor", {x, y});
      // This must stop the test rather than just record a failure, because the next line
      // dereferences the tile.
      ASSERT_TRUE(floor) << x << "," << y;
      names.insert(std::string(floor->name));
      // An empty obstacle cell is normal, unlike an empty floor cell. Names go into a set, so a
      // picture used by thousands of cells is looked up on disk once.
      if (auto obstacle = map->TileAt("Obstacles", {x, y})) names.insert(std::string(obstacle->name));
    }
  }
  for (const std::string& name : names) {
    EXPECT_TRUE(std::filesystem::exists(kContent + "/art/tiles/" + name + ".xpm")) << name;
  }
  EXPECT_TRUE(names.count("house_red_1_2") && names.count("tree_0_1") && names.count("water_1111"));
  EXPECT_TRUE(names.count("cave_floor_0") && names.count("cave_wall"));

  // The player starts on the road, on a cell nothing blocks.
  const MapObject* spawn = map->FindObject("PlayerSpawn");
  ASSERT_NE(spawn, nullptr);
  EXPECT_EQ(spawn->kind, ShapeKind::kPoint);
  // Object positions are already in world units, not the file's pixels, so the spawn point
  // converts straight to a cell.
  glm::ivec2 cell = TileMap::WorldToCell(spawn->min);
  EXPECT_EQ(map->TileAt("Floor", cell)->name, "path_1111");
  EXPECT_FALSE(map->TileAt("Obstacles", cell));

  const MapObject* village = map->FindObject("Village");
  ASSERT_NE(village, nullptr);
  EXPECT_EQ(village->kind, ShapeKind::kRect);
  EXPECT_EQ(village->type, "Zone");
  EXPECT_EQ(village->properties.at("flag").type, "int");
  EXPECT_EQ(village->properties.at("flag").value, "64");
  // Rect at cells (3, 3) from the top, 44x38: its lower-left corner is 48 - 41 = 7 cells up.
  EXPECT_EQ(village->min, Vec2(3, 7));
  EXPECT_EQ(village->size, Vec2(44, 38));
  EXPECT_EQ(map->FindObject("Pond")->kind, ShapeKind::kEllipse);
  const MapObject* meadow = map->FindObject("Meadow");
  ASSERT_EQ(meadow->points.size(), 4u);
  EXPECT_EQ(meadow->points[2], Vec2(60, 24));
}

TEST(TileMap, FlipsRowsAndResolvesTiles) {
  std::string error;
  // The id 2147483652 is 2147483648 + 4: the top bit marks a horizontal flip and the rest is gid
  // 4. With firstgid 1 that is local id 3, which has no name property and so is called t_3 after
  // its tileset.
  std::optional<TileMap> map = ParseText(SmallMap(R"(<data encoding="csv">1,2,3,
0,2147483652,1</data>)"),
                                         &error);
  ASSERT_TRUE(map) << error;
  // The file's last row is the bottom of the map.
  EXPECT_EQ(map->TileAt("Floor", {0, 1})->localId, 0);
  // Gid 3 is local id 2, the one tile SmallMap names by a property; that name replaces the
  // numbered one.
  EXPECT_EQ(map->TileAt("Floor", {2, 1})->name, "tree");
  // Gid 0 means an empty cell, so there is no tile to return. The 0 opens the file's second row,
  // which is y = 0 here.
  EXPECT_FALSE(map->TileAt("Floor", {0, 0}));
  std::optional<TileRef> flipped = map->TileAt("Floor", {1, 0});
  EXPECT_EQ(flipped->name, "t_3");
  EXPECT_TRUE(flipped->flipX);
  EXPECT_FALSE(flipped->flipY);
  // A column one past the width, a negative row and an unknown layer all answer with no tile, so
  // callers may probe beyond the edges.
  EXPECT_FALSE(map->TileAt("Floor", {3, 0}));
  EXPECT_FALSE(map->TileAt("Floor", {0, -1}));
  EXPECT_FALSE(map->TileAt("Nowhere", {0, 0}));
}

TEST(TileMap, EncodingsAgree) {
  // The same six ids: CSV, XML tiles, plain base64 and zlib-compressed base64.
  const char* encodings[] = {
      R"(<data encoding="csv">1,2,3,4,0,1</data>)",
      R"(<data><tile gid="1"/><tile gid="2"/><tile gid="3"/><tile gid="4"/><tile/><tile gid="1"/></data>)",
      R"(<data encoding="base64">AQAAAAIAAAADAAAABAAAAAAAAAABAAAA</data>)",
      R"(<data encoding="base64" compression="zlib">eJxjZGBgYAJiZiBmYYAARiAGAAC8AAw=</data>)",
  };
  // The stored ids keep the file's order, top row first, with empty cells as 0. Only TileAt turns
  // the rows over and takes off the tileset's first gid.
  std::vector<uint32_t> expected = {1, 2, 3, 4, 0, 1};
  for (const char* data : encodings) {
    std::string error;
    std::optional<TileMap> map = ParseText(SmallMap(data), &error);
    ASSERT_TRUE(map) << data << ": " << error;
    EXPECT_EQ(map->layers()[0].gids, expected) << data;
  }
}

TEST(TileMap, CellsAndWorldPoints) {
  struct Case {
    Vec2 world;
    glm::ivec2 cell;
  };
  // Cells are found by rounding down, not towards zero: -0.3 belongs to cell -1, where a plain
  // cast would give 0. Coordinates beyond the range of int stop at its ends, since casting such a
  // float is undefined in C++.
  for (Case c : {Case{{0, 0}, {0, 0}}, Case{{0.99f, 2.5f}, {0, 2}}, Case{{-0.3f, -1.0f}, {-1, -1}},
                 Case{{-1.3f, 63.f}, {-2, 63}}, Case{{1e30f, -1e30f}, {INT_MAX, INT_MIN}}}) {
    EXPECT_EQ(TileMap::WorldToCell(c.world), c.cell) << c.world.x << "," << c.world.y;
  }
  // A cell's world point is its lower-left corner; the centre lies half a unit further on both
  // axes, also for negative cells.
  EXPECT_EQ(TileMap::CellToWorld({3, -2}), Vec2(3, -2));
  EXPECT_EQ(TileMap::CellCenter({3, -2}), Vec2(3.5f, -1.5f));
  // Going through the centre brings back the same cell, negative column included.
  EXPECT_EQ(TileMap::WorldToCell(TileMap::CellCenter({-7, 5})), glm::ivec2(-7, 5));
}

TEST(TileMap, BrokenFilesSayFileAndCause) {
  // A valid Floor layer for the cases whose fault sits in the extra element, so that nothing
  // earlier in the map fails first.
  const std::string csv6 = R"(<data encoding="csv">1,1,1,1,1,1</data>)";
  struct Case {
    const char* what;
    std::string xml;
    const char* cause;
  };
  // Each entry pairs a broken map with a fragment its message must contain. SmallMap's tileset
  // owns gids 1 to 4, so 9 belongs to none, and a second tileset of two tiles from gid 3 collides
  // on 3 and 4. Error positions count from the file's top-left: the third id is column 2, row 0.
  const Case cases[] = {
      {"not XML", "<map", "not valid XML"},
      {"no map", "<world/>", "no <map> element"},
      {"isometric", R"(<map orientation="isometric" width="1" height="1" tilewidth="16" tileheight="16"/>)",
       "not orthogonal"},
      {"zero width", R"(<map orientation="orthogonal" width="0" height="1" tilewidth="16" tileheight="16"/>)",
       "'width' is '0'"},
      {"huge",
       R"(<map orientation="orthogonal" width="4000000" height="4000000" tilewidth="16" tileheight="16"/>)",
       "more than the limit"},
      {"bad gid", SmallMap(R"(<data encoding="csv">1,1,9,1,1,1</data>)"),
       "column 2 row 0: gid 9 is in no tileset"},
      {"short csv", SmallMap(R"(<data encoding="csv">1,1,1</data>)"), "3 tile ids, the layer needs 6"},
      {"long csv", SmallMap(R"(<data encoding="csv">1,1,1,1,1,1,1</data>)"), "more than the layer's 6"},
      {"word in csv", SmallMap(R"(<data encoding="csv">1,x,1,1,1,1</data>)"), "'x' is not a tile id"},
      {"negative in csv", SmallMap(R"(<data encoding="csv">1,-1,1,1,1,1</data>)"), "'-1' is not a tile id"},
      {"bad base64", SmallMap(R"(<data encoding="base64">A*AA</data>)"), "bad base64"},
      {"base64 size", SmallMap(R"(<data encoding="base64">AQAAAA==</data>)"),
       "4 bytes of tile ids, the layer needs 24"},
      {"bad zlib", SmallMap(R"(<data encoding="base64" compression="zlib">eJxjZGBgYAJiZiBmYYAARiA=</data>)"),
       "bad compressed data"},
      // Seven ids compressed: one more than the layer holds.
      {"zlib too long",
       SmallMap(R"(<data encoding="base64" compression="zlib">eJxjZGBgYAJiZiBmYYAARigGAADwAA0=</data>)"),
       "larger than the layer"},
      {"zstd", SmallMap(R"(<data encoding="base64" compression="zstd">AAAA</data>)"),
       "unknown compression 'zstd'"},
      {"no data", SmallMap(""), "has no <data>"},
      {"wrong layer size",
       SmallMap(
           csv6,
           R"(<layer name="Top" width="4" height="2"><data encoding="csv">1,1,1,1,1,1,1,1</data></layer>)"),
       "layer 'Top' is 4x2"},
      {"missing tileset", SmallMap(csv6, R"(<tileset firstgid="9" source="other.tsx"/>)"),
       "cannot read tileset 'other.tsx'"},
      {"tileset outside", SmallMap(csv6, R"(<tileset firstgid="9" source="../../secret.tsx"/>)"),
       "beside the map"},
      {"overlapping tilesets",
       SmallMap(csv6, R"(<tileset firstgid="3" name="u" tilewidth="16" tileheight="16" tilecount="2"/>)"),
       "share gids"},
      {"bad polygon",
       SmallMap(
           csv6,
           R"(<objectgroup name="Objects"><object id="1" x="0" y="0"><polygon points="0,0 a,b"/></object></objectgroup>)"),
       "'a,b' is not a point"},
      {"nan coordinate",
       SmallMap(csv6, R"(<objectgroup name="Objects"><object id="1" x="nan" y="0"/></objectgroup>)"),
       "attribute 'x' is 'nan'"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseText(c.xml, &error)) << c.what;
    // The file name and the cause are searched for separately, so the wording around them may
    // change without breaking the test.
    EXPECT_NE(error.find("small.tmx"), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.cause), std::string::npos) << c.what << ": " << error;
  }
}

TEST(TileMap, ErrorsGiveTheLine) {
  std::string error;
  // The bad word stands on the seventh line of SmallMap's text, so a change to that header's line
  // count must be matched here.
  EXPECT_FALSE(ParseText(SmallMap(R"(<data encoding="csv">1,1,1,1,1,oops</data>)"), &error));
  EXPECT_NE(error.find("small.tmx:7:"), std::string::npos) << error;
}

TEST(TileMap, MissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(TileMap::Load("/nonexistent/world.tmx", &error));
  EXPECT_NE(error.find("/nonexistent/world.tmx: cannot read"), std::string::npos) << error;
}

}  // namespace
}  // namespace ambrel
