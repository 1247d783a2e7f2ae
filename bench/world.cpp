// What the whole world costs to draw: the shipped world template (its lit tile layers, night's light,
// the clock, the music, the pixel-density camera) with 50 players and 50 monsters from their own
// templates on screen, through the real scene, components, depth sorting and batcher, against one of
// its frames' quads replayed from one buffer, in one call, from one texture, in the same window and
// run, frame about frame. Prints `name value` lines; never asserts a speed.
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/display_bench.h"
#include "engine/content/prefabs.h"
#include "engine/platform/window.h"
#include "engine/render/batcher.h"
#include "engine/render/camera_component.h"
#include "engine/render/font.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/font_shaper.h"
#include "engine/ui/screen.h"
#include "game/model/world_map.h"
#include "game/player/player.h"
#include "game/registration/game_content.h"
#include "game/world/camera_mmo.h"
#include "game/world/world_time.h"

namespace ambrel {
namespace {

using bench::BenchWindow;
using bench::Fail;
using bench::OneTexture;
using bench::OpenBenchWindow;
using bench::TimeFrame;
using bench::Timing;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kPlayers = 50;
constexpr int kMonsters = 50;
constexpr int kWarmUpFrames = 30;
constexpr int kFrames = 300;
constexpr int kStretch = 10;  // frames of one kind in a row
static_assert(kWarmUpFrames % kStretch == 0 && kFrames % kStretch == 0);
constexpr float kFrameSeconds = 1.f / 60;
/// Midnight: the village under night's light.
constexpr int kNightMinutes = 0;
/// The crowd stands within this many cells of the view's centre, so that every figure is on screen.
constexpr float kSpreadX = 11, kSpreadY = 6;
constexpr const char* kMonsterTemplates[] = {"@templates/network/monsters/slime",
                                             "@templates/network/monsters/wolf",
                                             "@templates/network/monsters/skeleton"};

/// Walks its object to and fro along x, so the depth order keeps changing.
class Wander : public Component {
 public:
  Vec2 home{0, 0};
  float reach = 1.5f;
  float speed = 1;
  float phase = 0;

  void Update() override {
    const float t = static_cast<float>(scene().time().time);
    transform().SetPosition({home.x + reach * std::sin(t * speed + phase), home.y, 0});
  }
};

int Run() {
  std::string error;
  BenchWindow opened;
  if (!OpenBenchWindow("World", kWidth, kHeight, opened, error)) return Fail(error);
  Window* window = opened.window.get();
  Batcher* batcher = opened.batcher.get();
  Font* font = opened.font.get();
  GameContent content(std::string(AMBREL_SOURCE_DIR) + "/content");
  if (!content.LoadAndServe(error)) return Fail(error);
  font->DrawInto(&content.atlas);
  content.atlas.Upload();

  Scene scene;
  RenderSystem& render = scene.Get<RenderSystem>();
  render.Attach(batcher, font);
  const glm::ivec2 pixels = window->PixelSize();
  scene.Get<Screen>().SetPixelSize(Vec2(pixels));
  scene.Set<TextShaper>(std::make_unique<FontTextShaper>(*font, &content.atlas));
  PrepareWorldScene(scene, content);
  if (!BuildWorldView(scene, content, error)) return Fail(error);
  StartDayAt(scene, kNightMinutes);

  // The view rests on the village square; the crowd stands around it.
  const Cell square = scene.Get<WorldMap>().ObjectCell(kPlayerSpawn).value_or(Cell(30, 25));
  const Vec2 centre = TileMap::CellCenter(square);
  GameObject& anchor = scene.CreateObject("Anchor");
  anchor.transform().SetPosition({centre.x, centre.y, 0});
  CameraMMO2D* eye = scene.FindObject("World/MainCamera")->GetComponent<CameraMMO2D>();
  if (!eye) return Fail("The world template's camera has no CameraMMO2D");
  eye->target = &anchor;
  eye->transform().SetPosition({centre.x, centre.y, 0});
  Prefabs& prefabs = *scene.Find<Prefabs>();
  auto place = [&](std::string_view reference, int i, int count) {
    GameObject& figure = prefabs.Instantiate(reference);
    const float fx = std::fmod(i * 0.618034f, 1.f), fy = (i + 0.5f) / count;
    Wander& walk = figure.AddComponent<Wander>();
    walk.home = centre + Vec2((fx - 0.5f) * 2 * kSpreadX, (fy - 0.5f) * 2 * kSpreadY);
    walk.speed = 1 + std::fmod(i * 0.37f, 1.f);
    walk.phase = i * 0.53f;
  };
  for (int i = 0; i < kPlayers; ++i) place("@templates/network/player", i, kPlayers);
  for (int i = 0; i < kMonsters; ++i)
    place(kMonsterTemplates[i % std::size(kMonsterTemplates)], i, kMonsters);

  Timing sceneTime, renderTime;
  Timing* sceneTiming = nullptr;
  Timing* renderTiming = nullptr;
  auto worldFrame = [&] {
    const auto start = std::chrono::steady_clock::now();
    scene.Frame(kFrameSeconds);
    const auto framed = std::chrono::steady_clock::now();
    render.Render(pixels);
    const auto rendered = std::chrono::steady_clock::now();
    using Ms = std::chrono::duration<double, std::milli>;
    if (sceneTiming) sceneTiming->ms.push_back(Ms(framed - start).count());
    if (renderTiming) renderTiming->ms.push_back(Ms(rendered - framed).count());
  };
  for (int i = 0; i < kWarmUpFrames; ++i) TimeFrame(*window, worldFrame, nullptr);

  // floor1: one frame's quads from one buffer, in one call, from the atlas's first page.
  batcher->SetCapturing(true);
  worldFrame();
  batcher->SetCapturing(false);
  const CameraComponent* camera = scene.Get<Players>().camera.get();
  if (!camera) return Fail("The world template has no camera");
  const Mat4 viewProjection = camera->camera.ViewProjection();
  const int onScreen = static_cast<int>(batcher->recorded().size());
  auto baked1 = batcher->Bake(OneTexture(batcher->recorded(), content.atlas.textureOf(0)));
  batcher->ClearRecorded();
  const Color clear = camera->clearColor;
  const Color light = render.light.color;
  int floor1Calls = 0;
  auto floor1Frame = [&] {
    batcher->ResetCounters();
    batcher->Begin(viewProjection, pixels);
    batcher->Clear(clear);
    batcher->SetLight(light);
    batcher->Draw(*baked1);
    batcher->End();
    floor1Calls = batcher->drawCalls();
  };

  Timing world, floor1;
  for (int i = 0; i < kWarmUpFrames + kFrames; i += kStretch) {
    const bool timed = i >= kWarmUpFrames;
    sceneTiming = timed ? &sceneTime : nullptr;
    renderTiming = timed ? &renderTime : nullptr;
    for (int k = 0; k < kStretch; ++k) TimeFrame(*window, worldFrame, timed ? &world : nullptr);
    sceneTiming = renderTiming = nullptr;
    for (int k = 0; k < kStretch; ++k) TimeFrame(*window, floor1Frame, timed ? &floor1 : nullptr);
  }
  const double worldMs = world.Median(), floor1Ms = floor1.Median();
  std::printf("world_frame_ms %.3f\n", worldMs);
  std::printf("world_scene_ms %.3f\n", sceneTime.Median());
  std::printf("world_render_ms %.3f\n", renderTime.Median());
  std::printf("draw_calls_world %d\n", render.drawCalls());
  std::printf("world_quads %d\n", onScreen);
  std::printf("world_floor1_frame_ms %.3f\n", floor1Ms);
  std::printf("draw_calls_world_floor1 %d\n", floor1Calls);
  std::printf("world_vs_floor1 %.3f\n", worldMs / floor1Ms);
  return 0;
}

}  // namespace
}  // namespace ambrel

int main() { return ambrel::Run(); }
