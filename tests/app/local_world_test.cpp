// The first window's story, headless: the village loads, the arrow keys and a click walk the
// character from cell to cell, and the camera follows.
#include "app/local_world.h"

#include <gtest/gtest.h>

#include "engine/content/definitions.h"
#include "engine/content/document.h"
#include "engine/content/engine_content.h"
#include "engine/content/registry.h"
#include "engine/input/input.h"
#include "engine/render/batcher.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/scene.h"

namespace ambrel {
namespace {

// Joined by literal concatenation, so AMBREL_SOURCE_DIR has to be a string literal.
const std::string kContent = AMBREL_SOURCE_DIR "/content";

class LocalWorldTest : public ::testing::Test {
 protected:
  // A failed ASSERT here leaves SetUp at once, and the test body is then not run, so tests can use
  // hero and input without checking them again.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(atlas.LoadFolder(kContent + "/art", error)) << error;
    auto loaded = TileMap::Load(kContent + "/maps/world.tmx", &error);
    ASSERT_TRUE(loaded) << error;
    map = std::move(*loaded);
    RegisterEngineContent(registry);
    SetSpriteResolver(registry, atlas);
    RegisterLocalWorldContent(registry);
    definitions = LoadDefinitions(documents, registry, "Animation");
    UseDefinitions(registry, definitions);
    scene = std::make_unique<Scene>();
    input = &scene->Get<Input>();
    // The same size is passed to Render in Run, and the click test's expected camera size is
    // worked out from its height of 720.
    input->SetScreenSize({1280, 720});
    scene->Get<RenderSystem>().Attach(batcher.get(), nullptr);
    ASSERT_TRUE(BuildLocalWorld(*scene, documents, registry, {&map, &atlas, 1, {}}, error)) << error;
    hero = scene->FindObject("World/Hero")->GetComponent<LocalWalker>();
    ASSERT_NE(hero, nullptr);
    Run(1);
  }

  // Each frame advances the scene by a sixtieth of a second and then renders, so Run(60) plays one
  // second.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      scene->Frame(1 / 60.f);
      scene->Get<RenderSystem>().Render({1280, 720});
    }
  }
  // The 60 frames after the release let a step already begun come to its end; at 15 frames a cell,
  // they are four times what one step needs.
  void Press(KeyCode key, int frames) {
    input->Inject({.kind = InputEvent::Kind::KeyDown, .key = key});
    Run(frames);
    input->Inject({.kind = InputEvent::Kind::KeyUp, .key = key});
    Run(60);
  }

  SpriteAtlas atlas;
  TileMap map;
  ContentRegistry registry;
  ContentDocuments documents{ContentPaths{kContent}};
  DefinitionSet definitions;
  std::unique_ptr<Batcher> batcher = Batcher::CreateHeadless();
  // Declared after the atlas, map and batcher it was given pointers to, so it is destroyed before
  // them. The input and hero pointers below point into it and do not own anything.
  std::unique_ptr<Scene> scene;
  Input* input = nullptr;
  LocalWalker* hero = nullptr;
};

TEST_F(LocalWorldTest, ArrowKeysWalkOneCellAtATimeAndWallsStopThem) {
  Cell start = hero->cell();
  EXPECT_EQ(start, TileMap::WorldToCell(map.FindObject("PlayerSpawn")->min));
  // Without a free cell above the spawn, the tap below would prove nothing about walking.
  ASSERT_TRUE(scene->Get<LocalWorld>().Walkable(start + Cell{0, 1}));
  Press(KeyCode::Up, 1);
  EXPECT_EQ(hero->cell(), (start + Cell{0, 1})) << "a tap walks exactly one cell";
  EXPECT_FALSE(hero->moving());
  Vec3 p = hero->transform().position();
  // Positions are cell centres, hence the half; y gains one more for the cell just walked.
  EXPECT_FLOAT_EQ(p.x, start.x + 0.5f);
  EXPECT_FLOAT_EQ(p.y, start.y + 1.5f);

  // Held against an obstacle, the character stays on its cell.
  Cell at = hero->cell();
  while (scene->Get<LocalWorld>().Walkable(at + Cell{-1, 0})) at += Cell{-1, 0};
  // Allows 20 frames for each cell and two cells extra: with three cells to go that is 100 frames
  // where 45 suffice, so the key is still held once the obstacle is reached.
  Press(KeyCode::Left, 20 * (hero->cell().x - at.x + 2));  // 15 frames walk a cell
  EXPECT_EQ(hero->cell(), at);
}

TEST_F(LocalWorldTest, AClickWalksToTheCellAndTheCameraFollows) {
  const LocalWorld& world = scene->Get<LocalWorld>();
  Cell goal = hero->cell() + Cell{3, -2};
  // Tries the cell three to the right and two down first, then moves right along that row until a
  // walkable one turns up.
  for (int dx = 0; !world.Walkable(goal); ++dx) goal = hero->cell() + Cell{3 + dx, -2};
  // Taken before the walk starts, because the camera follows the character and the same cell would
  // later lie elsewhere on the screen.
  Vec2 screen = world.camera->camera.WorldToScreen(TileMap::CellCenter(goal));
  input->Inject({.kind = InputEvent::Kind::MouseMove, .position = screen});
  input->Inject({.kind = InputEvent::Kind::MouseDown, .button = MouseButton::Left, .position = screen});
  Run(1);
  input->Inject({.kind = InputEvent::Kind::MouseUp, .button = MouseButton::Left, .position = screen});
  // Five seconds, enough for 20 cells at 15 frames each, and for the camera to settle.
  Run(60 * 5);
  EXPECT_EQ(hero->cell(), goal);
  Vec2 cameraAt(world.camera->transform().position());
  EXPECT_NEAR(cameraAt.x, goal.x + 0.5f, 0.05f);
  EXPECT_NEAR(cameraAt.y, goal.y + 0.5f, 0.05f);
  // The size is half the view's height in cells: 720 / 48 gives 15 cells, so 7.5. At 48 screen
  // pixels a cell, three per art pixel means 16 art pixels a cell.
  EXPECT_FLOAT_EQ(world.camera->camera.orthographicSize, 720.f / 48 / 2)
      << "three screen pixels per art pixel";
}

}  // namespace
}  // namespace ambrel
