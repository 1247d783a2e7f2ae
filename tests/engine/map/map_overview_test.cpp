// The map at one texel a cell: each cell the mean of its tiles' pictures, upper layers laid over lower
// ones, the map's highest row at the top of the picture; and its renderer's one quad over the map.
#include "engine/map/map_overview.h"

#include <gtest/gtest.h>

#include "engine/render/batcher.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_atlas.h"

namespace ambrel {
namespace {

Image Solid(int w, int h, Color32 c) {
  Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image.Pixel(x, y);
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  }
  return image;
}

Color32 At(const Image& image, int x, int y) {
  const uint8_t* p = image.Pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

TEST(MapOverview, EachCellIsTheMeanOfItsTilesUpperLayersOnTop) {
  // 3 x 2 cells: a red floor with one cell missing, and a tree on the top-left cell.
  const std::string xml = R"(<?xml version="1.0"?>
<map orientation="orthogonal" width="3" height="2" tilewidth="16" tileheight="16">
 <tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="4" columns="2">
  <image source="t.png" width="32" height="32"/>
  <tile id="2"><properties><property name="name" value="tree"/></properties></tile>
  <tile id="3"><properties><property name="name" value="block"/></properties></tile>
 </tileset>
 <layer name="Floor" width="3" height="2"><data encoding="csv">1,1,1,
1,1,0</data></layer>
 <layer name="Obstacles" width="3" height="2"><data encoding="csv">3,0,0,
0,4,0</data></layer>
</map>)";
  std::string error;
  auto map = TileMap::Parse(xml, "small.tmx", nullptr, &error);
  ASSERT_TRUE(map) << error;
  SpriteAtlas atlas;
  atlas.Add("tiles/t_0", Solid(2, 2, {200, 0, 0, 255}));
  Image tree = Solid(2, 2, {0, 160, 0, 255});
  tree.Pixel(0, 1)[3] = 0;  // half of the tree's texels are clear
  tree.Pixel(1, 1)[3] = 0;
  tree.Pixel(1, 1)[0] = 255;  // and a clear texel's colour counts for nothing
  atlas.Add("tiles/tree", std::move(tree));
  atlas.Add("tiles/block", Solid(2, 2, {0, 0, 255, 255}));  // a blocker draws nothing
  ASSERT_TRUE(atlas.Pack(error)) << error;

  const Image overview = MapOverview(*map, atlas);
  ASSERT_EQ(overview.width, 3);
  ASSERT_EQ(overview.height, 2);
  // The file's top row is the picture's top row; the tree at half cover over the red floor.
  EXPECT_EQ(At(overview, 0, 0), (Color32{100, 80, 0, 255}));
  EXPECT_EQ(At(overview, 1, 0), (Color32{200, 0, 0, 255}));
  EXPECT_EQ(At(overview, 1, 1), (Color32{200, 0, 0, 255}));
  EXPECT_EQ(At(overview, 2, 1), (Color32{0, 0, 0, 0}));  // no tile at all
  // A picture the atlas does not hold has no mean.
  EXPECT_FALSE(atlas.AverageColor("tiles/missing"));
}

TEST(MapOverview, TheRendererLaysOneTexelOnEachCellFromTheMapsCorner) {
  Sprite overview{"map/overview", 9, {0, 0, 1, 1}, {120, 48}};
  MapOverviewRenderer renderer;
  renderer.sprite = &overview;
  auto batcher = Batcher::CreateHeadless();
  Camera camera;
  batcher->Begin(camera.ViewProjection(), camera.viewport);
  glm::mat3 world(1);
  world[2] = Vec3(2, 3, 1);  // the object moved two cells right and three up
  renderer.Render({*batcher, nullptr, camera}, world);
  batcher->End();
  ASSERT_EQ(batcher->recorded().size(), 1u);
  const Batcher::Quad& q = batcher->recorded()[0];
  EXPECT_EQ(q.texture, 9u);
  EXPECT_EQ(q.vertices[0].position, Vec2(2, 3));
  EXPECT_EQ(q.vertices[2].position, Vec2(122, 51));
  EXPECT_GE(renderer.Radius(), glm::length(Vec2(120, 48)));
}

}  // namespace
}  // namespace ambrel
