// Stories through the scene: which renderers a camera draws, and in what order, on a headless batcher.
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/batcher.h"
#include "engine/render/camera_component.h"
#include "engine/render/font.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

namespace ambrel {
namespace {

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    cell.size = {16, 16};
    cell.texture = 1;
    scene.Get<RenderSystem>().Attach(batcher.get(), nullptr);
    GameObject& eye = scene.CreateObject("Camera");
    camera = &eye.AddComponent<CameraComponent>();
    camera->camera.orthographicSize = 5;
  }

  /// A one-cell sprite whose red byte names it in the drawn quads.
  SpriteRenderer& Figure(uint8_t id, int layer, int order, Transform* parent = nullptr, Vec2 at = {0, 0}) {
    GameObject& o = scene.CreateObject("Figure", parent);
    o.transform().SetLocalPosition({at, 0});
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = &cell;
    r.color = {id, 0, 0, 0};
    r.sortingLayer = layer;
    r.orderInLayer = order;
    return r;
  }

  std::vector<int> Drawn() {
    batcher->ClearRecorded();
    scene.Get<RenderSystem>().Render({320, 320});
    std::vector<int> ids;
    for (const Batcher::Quad& q : batcher->recorded()) ids.push_back(q.vertices[0].color.r);
    return ids;
  }

  /// Figure 1 for the world's camera, figure 2 on the marks' layer, and a camera drawing only that
  /// layer into a 64x48 texture of its own before the world's.
  CameraComponent& MapCameraOverTwoFigures() {
    camera->camera.cullingMask = ~(1u << kMarks);
    Figure(1, 0, 0);
    Figure(2, 0, 0).gameObject().SetLayer(kMarks);
    auto& map = scene.CreateObject("Map").AddComponent<CameraComponent>();
    map.camera.cullingMask = 1u << kMarks;
    map.depth = -1;  // before the world's camera
    map.targetSize = {64, 48};
    return map;
  }

  static constexpr int kMarks = 17;
  std::unique_ptr<Batcher> batcher = Batcher::CreateHeadless();
  Scene scene;
  Sprite cell;
  CameraComponent* camera = nullptr;
};

TEST_F(Drawing, SortsByLayerThenOrderThenCreation) {
  Figure(1, 0, 5);
  Figure(2, 1, -100);  // a higher layer wins over any order
  Figure(3, 0, -1);
  Figure(4, 0, 5);  // ties keep creation order
  EXPECT_EQ(Drawn(), (std::vector<int>{3, 1, 4, 2}));
}

TEST_F(Drawing, ASortingGroupDrawsItsMembersTogether) {
  GameObject& player = scene.CreateObject("Player");
  auto& group = player.AddComponent<SortingGroup>();
  group.orderInLayer = 5;
  Figure(10, 0, 3);
  Figure(11, 0, 10, &player.transform());  // members sort among themselves...
  Figure(12, 0, -10, &player.transform());
  Figure(13, 0, 6);
  Figure(14, 0, 5);  // ...and the group as one at order 5, ahead of a later renderer at 5
  EXPECT_EQ(Drawn(), (std::vector<int>{10, 12, 11, 14, 13}));

  group.SetEnabled(false);  // members sort on their own again
  EXPECT_EQ(Drawn(), (std::vector<int>{12, 10, 14, 13, 11}));
}

// Groups are remembered between frames, so each change to the tree must still be seen at once.
TEST_F(Drawing, ChangesToTheTreeMoveRenderersInAndOutOfGroups) {
  GameObject& player = scene.CreateObject("Player");
  player.AddComponent<SortingGroup>().orderInLayer = 5;
  Figure(10, 0, 3);
  SpriteRenderer& loner = Figure(11, 0, 10);
  Figure(12, 0, 4);
  EXPECT_EQ(Drawn(), (std::vector<int>{10, 12, 11}));

  loner.transform().SetParent(&player.transform());  // now drawn at the group's order 5
  EXPECT_EQ(Drawn(), (std::vector<int>{10, 12, 11}));
  player.GetComponent<SortingGroup>()->orderInLayer = 0;
  EXPECT_EQ(Drawn(), (std::vector<int>{11, 10, 12}));

  scene.Destroy(*player.GetComponent<SortingGroup>());  // its own order again, even before it is freed
  EXPECT_EQ(Drawn(), (std::vector<int>{10, 12, 11}));
  scene.Frame(0.016f);
  EXPECT_EQ(Drawn(), (std::vector<int>{10, 12, 11}));

  loner.gameObject().AddComponent<SortingGroup>().orderInLayer = -1;  // a group on the renderer's own object
  EXPECT_EQ(Drawn(), (std::vector<int>{11, 10, 12}));

  // A group that comes above renderers already drawn takes them in at once.
  GameObject& band = scene.CreateObject("Band");
  Figure(13, 0, 1, &band.transform());
  EXPECT_EQ(Drawn(), (std::vector<int>{11, 13, 10, 12}));
  band.AddComponent<SortingGroup>().orderInLayer = 9;
  EXPECT_EQ(Drawn(), (std::vector<int>{11, 10, 12, 13}));
}

// A pass starts from the last pass's order; a few steps or a complete reversal both end sorted.
TEST_F(Drawing, OrdersWrittenEveryFrameAreFollowed) {
  std::vector<SpriteRenderer*> crowd;
  for (uint8_t i = 0; i < 60; ++i) crowd.push_back(&Figure(i, 0, i));
  std::vector<int> ids(60);
  for (int i = 0; i < 60; ++i) ids[i] = i;
  EXPECT_EQ(Drawn(), ids);

  crowd[3]->orderInLayer = 100;  // one walks to the front
  crowd[50]->orderInLayer = -1;  // and one to the back
  std::vector<int> stepped = ids;
  stepped.erase(stepped.begin() + 50);
  stepped.insert(stepped.begin(), 50);
  stepped.erase(stepped.begin() + 4);
  stepped.push_back(3);
  EXPECT_EQ(Drawn(), stepped);

  for (int i = 0; i < 60; ++i) crowd[i]->orderInLayer = -i;  // everyone turns round
  std::reverse(ids.begin(), ids.end());
  EXPECT_EQ(Drawn(), ids);
}

// Pass after pass some figures leave, come back or are made anew while others change their order:
// each pass still draws them all in order, as a fresh sort would.
TEST_F(Drawing, FiguresThatComeAndGoAreDrawnInOrderEveryPass) {
  std::vector<SpriteRenderer*> crowd;  // a figure's id is its place here, which is also creation order
  for (uint8_t i = 0; i < 80; ++i) crowd.push_back(&Figure(i, i % 3, (i * 37) % 11));
  uint32_t seed = 7;
  auto roll = [&seed](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  for (int pass = 0; pass < 40; ++pass) {
    for (int k = 0; k < 6; ++k) {
      SpriteRenderer& r = *crowd[roll(static_cast<uint32_t>(crowd.size()))];
      switch (roll(4)) {
        case 0:
          r.gameObject().SetActive(!r.gameObject().activeSelf());
          break;
        case 1:
          r.orderInLayer = static_cast<int>(roll(11));
          break;
        case 2:
          r.sortingLayer = static_cast<int>(roll(3));
          break;
        default:
          if (crowd.size() < 250) {
            crowd.push_back(&Figure(static_cast<uint8_t>(crowd.size()), static_cast<int>(roll(3)),
                                    static_cast<int>(roll(11))));
          }
      }
    }
    if (pass == 20) {
      for (size_t i = 0; i < crowd.size(); i += 2)
        crowd[i]->gameObject().SetActive(!crowd[i]->gameObject().activeSelf());
    }
    std::vector<int> expected;
    for (size_t i = 0; i < crowd.size(); ++i) {
      if (crowd[i]->gameObject().activeSelf()) expected.push_back(static_cast<int>(i));
    }
    std::stable_sort(expected.begin(), expected.end(), [&crowd](int a, int b) {
      const SpriteRenderer &x = *crowd[a], &y = *crowd[b];
      return std::pair(x.sortingLayer, x.orderInLayer) < std::pair(y.sortingLayer, y.orderInLayer);
    });
    ASSERT_EQ(Drawn(), expected) << "pass " << pass;
  }
}

TEST_F(Drawing, DrawsOnlyWhatTheCameraSees) {
  Figure(1, 0, 0);
  Figure(2, 0, 0).gameObject().SetLayer(3);
  Figure(3, 0, 0).gameObject().SetShown(false);
  Figure(4, 0, 0).SetEnabled(false);
  Figure(5, 0, 0, nullptr, {50, 0});    // far outside the view
  Figure(6, 0, 0, nullptr, {5.4f, 0});  // partly inside the 10 x 10 view
  SpriteRenderer& gone = Figure(7, 0, 0);
  scene.Destroy(gone.gameObject());
  scene.Frame(0.016f);
  EXPECT_EQ(Drawn(), (std::vector<int>{1, 2, 6}));

  camera->camera.cullingMask = 1u << 3;  // e.g. a minimap that shows only markers
  EXPECT_EQ(Drawn(), (std::vector<int>{2}));
}

TEST_F(Drawing, ASlotWithoutItsPictureIsPassedOverUntilItGetsOne) {
  Figure(1, 0, 0);
  SpriteRenderer& hat = Figure(2, 0, 1);
  hat.sprite = nullptr;
  Figure(3, 0, 2);
  EXPECT_EQ(Drawn(), (std::vector<int>{1, 3}));
  hat.sprite = &cell;  // worn: it takes its place between the two
  EXPECT_EQ(Drawn(), (std::vector<int>{1, 2, 3}));
}

TEST_F(Drawing, OneAtlasIsOneDrawCallAndColourBytesPassUnchanged) {
  for (uint8_t i = 0; i < 20; ++i) Figure(i, i % 3, -i);
  // The state a world sprite without a material of its own is drawn with: the lit shader, unlit.
  auto shared = std::make_shared<Material>(Material{.shader = kLitShader, .ignoresLight = true});
  Figure(100, 5, 0).sharedMaterial = shared;
  Figure(101, 5, 1).sharedMaterial = shared;
  Drawn();
  EXPECT_EQ(scene.Get<RenderSystem>().drawCalls(), 1);
  shared->blend = BlendMode::kAdditive;
  Drawn();
  EXPECT_EQ(scene.Get<RenderSystem>().drawCalls(), 2);
  for (const Batcher::Quad& q : batcher->recorded()) EXPECT_EQ(q.vertices[2].color.a, 0);  // alpha 0 is drawn
}

TEST_F(Drawing, WorldTextIsCentredOnItsObjectAndFades) {
  std::string error;
  auto font = Font::OpenDefault(error);
  ASSERT_TRUE(font) << error;
  scene.Get<RenderSystem>().Attach(batcher.get(), font.get());
  GameObject& plate = scene.CreateObject("NamePlate");
  plate.transform().SetLocalPosition({2, 3, 0});
  auto& name = plate.AddComponent<TextRenderer>();
  name.text = "Ann";
  name.settings.color = {250, 200, 100, 255};
  name.alpha = 0.5f;
  Drawn();
  ASSERT_EQ(batcher->recorded().size(), 3u);
  Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
  for (const Batcher::Quad& q : batcher->recorded()) {
    EXPECT_EQ(q.vertices[0].color, (Color32{250, 200, 100, 128}));
    for (const Vertex& v : q.vertices) low = glm::min(low, v.position), high = glm::max(high, v.position);
  }
  EXPECT_NEAR((low.x + high.x) / 2, 2, 0.1);
  EXPECT_NEAR((low.y + high.y) / 2, 3, 0.3);
  int shaped = name.Layout(*font).shapeCount();
  Drawn();
  EXPECT_EQ(name.Layout(*font).shapeCount(), shaped);  // unchanged text is not shaped again
}

TEST_F(Drawing, ASecondCameraDrawsItsLayersIntoATextureOfItsOwn) {
  CameraComponent& map = MapCameraOverTwoFigures();
  EXPECT_EQ(Drawn(), (std::vector<int>{2, 1}));
  ASSERT_NE(map.ownTarget(), nullptr);
  EXPECT_EQ(map.camera.target, map.ownTarget().get());
  EXPECT_EQ(map.camera.viewport, (glm::ivec2{64, 48}));
  EXPECT_EQ(camera->camera.viewport, (glm::ivec2{320, 320}));

  // A new size is taken in place: whoever shows the texture keeps the same object.
  const RenderTarget* shown = map.ownTarget().get();
  map.targetSize = {32, 32};
  EXPECT_EQ(Drawn(), (std::vector<int>{2, 1}));
  EXPECT_EQ(map.ownTarget().get(), shown);
  EXPECT_EQ(shown->size(), (glm::ivec2{32, 32}));
  EXPECT_EQ(shown->sprite().size, (Vec2{32, 32}));

  // Each camera keeps its own order: the world's pass still sorts its figures after the other's.
  Figure(3, 0, -1);
  EXPECT_EQ(Drawn(), (std::vector<int>{2, 3, 1}));
}

TEST_F(Drawing, ACameraWithATextureOfItsOwnMayRedrawItAtALowerRate) {
  CameraComponent& map = MapCameraOverTwoFigures();
  map.redrawEvery = 3;
  const std::vector<int> both{2, 1}, worldOnly{1};
  // The texture's first picture at once, then every third frame; the window's camera every frame.
  std::vector<std::vector<int>> frames;
  for (int i = 0; i < 7; ++i) frames.push_back(Drawn());
  EXPECT_EQ(frames,
            (std::vector<std::vector<int>>{both, worldOnly, worldOnly, both, worldOnly, worldOnly, both}));
  // A resized texture, and a camera enabled again, draw at once.
  map.targetSize = {32, 32};
  EXPECT_EQ(Drawn(), both);
  EXPECT_EQ(Drawn(), worldOnly);
  map.SetEnabled(false);
  EXPECT_EQ(Drawn(), worldOnly);
  map.SetEnabled(true);
  EXPECT_EQ(Drawn(), both);
  // Drawing into the window, the rate is not used.
  map.targetSize = {0, 0};
  map.camera.target = nullptr;
  EXPECT_EQ(Drawn(), both);
  EXPECT_EQ(Drawn(), both);
}

}  // namespace
}  // namespace ambrel
