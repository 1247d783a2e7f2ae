// How much the scene costs on top of its bare quads: a crowd of 300 figures over the village floor,
// drawn through the real scene, components, sorting, batcher and world text, against one of its frames'
// quads replayed from one static buffer with no scene at all, in the same window, frame about frame.
// Prints `name value` lines; never asserts a speed.
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/map/tilemap_renderer.h"
#include "engine/map/tmx.h"
#include "engine/platform/window.h"
#include "engine/render/batcher.h"
#include "engine/render/camera_component.h"
#include "engine/render/font.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

namespace ambrel {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kScreenPixelsPerCell = 48;
constexpr int kPlayers = 200;
constexpr int kMonsters = 100;
constexpr int kCellLayers = 2;      // a player's body and outfit, one cell each
constexpr int kHalfCellLayers = 8;  // hair, hat, weapon, shield ... half a cell each
constexpr int kNameGlyphs = 12;
constexpr int kNameSize = 6;           // art pixels
constexpr float kBarScreenPixels = 4;  // the health bar's height
constexpr int kWarmUpFrames = 30;
constexpr int kFrames = 300;
constexpr int kStretch = 10;  // frames of one kind in a row
static_assert(kWarmUpFrames % kStretch == 0 && kFrames % kStretch == 0);
constexpr float kFrameSeconds = 1.f / 60;
// Figures stand on whole art pixels of y, so one order per art pixel keeps every step apart.
constexpr float kOrdersPerUnit = kPixelsPerUnit;

/// Walks its object to and fro along x.
class Wander : public Component {
 public:
  Vec2 home{0, 0};
  float reach = 1;  // cells
  float speed = 1;  // radians a second
  float phase = 0;

  void Update() override {
    float t = static_cast<float>(scene().time().time);
    transform().SetLocalPosition({home.x + reach * std::sin(t * speed + phase), home.y, 0});
  }
};

/// Puts a figure lower on the screen in front: writes its sorting group's order from its y.
class SortByY : public Component {
 public:
  void Awake() override { group_ = GetComponent<SortingGroup>(); }
  void LateUpdate() override {
    if (!group_) return;
    // nearbyint rounds half to even, so two figures a half-order apart never swap by rounding bias.
    group_->orderInLayer = static_cast<int>(std::nearbyint(-transform().position().y * kOrdersPerUnit));
  }

 private:
  SortingGroup* group_ = nullptr;
};

struct Art {
  const Sprite* white;
  std::vector<const Sprite*> hero;
  const Sprite* slime;
};

SpriteRenderer& Layer(Scene& scene, Transform& parent, const Sprite* sprite, Vec2 at, float scale,
                      int order) {
  GameObject& o = scene.CreateObject("Layer", &parent);
  o.transform().SetLocalPosition({at, 0});
  o.transform().SetLocalScale({scale, scale, 1});
  auto& r = o.AddComponent<SpriteRenderer>();
  r.sprite = sprite;
  r.orderInLayer = order;
  return r;
}

/// A cell-wide bar (back and fill) and a name above a figure whose top is `top` cells above its feet.
void Plate(Scene& scene, Transform& figure, const Art& art, float top, float health, const std::string& name,
           int order) {
  const float barHigh = kBarScreenPixels / kScreenPixelsPerCell;
  const float pixel = 1 / kPixelsPerUnit;  // the white sprite's side in cells
  GameObject& back = scene.CreateObject("HealthBack", &figure);
  back.transform().SetLocalPosition({0, top + barHigh, 0});
  back.transform().SetLocalScale({1 / pixel, barHigh / pixel, 1});
  auto& b = back.AddComponent<SpriteRenderer>();
  b.sprite = art.white;
  b.color = {40, 20, 20, 255};
  b.orderInLayer = order;
  GameObject& fill = scene.CreateObject("HealthFill", &figure);
  fill.transform().SetLocalPosition({(health - 1) / 2, top + barHigh, 0});
  fill.transform().SetLocalScale({health / pixel, barHigh / pixel, 1});
  auto& f = fill.AddComponent<SpriteRenderer>();
  f.sprite = art.white;
  f.color = {200, 40, 40, 255};
  f.orderInLayer = order + 1;
  GameObject& label = scene.CreateObject("Name", &figure);
  label.transform().SetLocalPosition({0, top + 2 * barHigh + 0.3f, 0});
  auto& t = label.AddComponent<TextRenderer>();
  t.text = name;
  t.settings.size = kNameSize;
  t.orderInLayer = order + 2;
}

GameObject& Figure(Scene& scene, const std::string& name, Vec2 home, float phase) {
  GameObject& o = scene.CreateObject(name);
  o.AddComponent<SortingGroup>();
  auto& w = o.AddComponent<Wander>();
  w.home = home;
  w.reach = 2;
  w.speed = 1 + std::fmod(phase, 1.f);
  w.phase = phase;
  o.AddComponent<SortByY>();
  return o;
}

void MakeCrowd(Scene& scene, const Art& art, Vec2 centre) {
  // Spread the figures over the view in a fixed pattern, so every run draws the same crowd.
  auto home = [&](int i, int count) {
    float fx = std::fmod(i * 0.618034f, 1.f), fy = (i + 0.5f) / count;
    return centre + Vec2((fx - 0.5f) * 22, (fy - 0.5f) * 12);
  };
  for (int i = 0; i < kPlayers; ++i) {
    GameObject& p = Figure(scene, fmt::format("Player{}", i), home(i, kPlayers), i * 0.37f);
    Transform& t = p.transform();
    int frame = i % static_cast<int>(art.hero.size());
    for (int l = 0; l < kCellLayers; ++l) Layer(scene, t, art.hero[frame], {0, 0.5f}, 1, l);
    for (int l = 0; l < kHalfCellLayers; ++l) {
      Vec2 at{(l % 2 ? 0.25f : -0.25f), 0.25f + 0.25f * (l / 2 % 3)};
      Layer(scene, t, art.hero[(frame + l) % art.hero.size()], at, 0.5f, kCellLayers + l);
    }
    Plate(scene, t, art, 1, 0.3f + 0.7f * std::fmod(i * 0.37f, 1.f), fmt::format("Wanderer{:04d}", i), 20);
  }
  for (int i = 0; i < kMonsters; ++i) {
    GameObject& m = Figure(scene, fmt::format("Monster{}", i), home(i + 7, kMonsters), i * 0.53f);
    Layer(scene, m.transform(), art.slime, {0, 0.5f}, 1, 0);
    Plate(scene, m.transform(), art, 1, 1, fmt::format("GreenSlime{:02d}", i), 20);
  }
  static_assert(std::string_view("Wanderer0000").size() == kNameGlyphs);
  static_assert(std::string_view("GreenSlime00").size() == kNameGlyphs);
}

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

struct Timing {
  std::vector<double> ms;
  double Median() {
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    return ms[ms.size() / 2];
  }
};

/// Times one frame drawn by `draw`: it ends with glFinish and is then presented, outside the time.
void TimeFrame(Window& window, const std::function<void()>& draw, Timing* timing) {
  window.PollEvents();
  auto start = std::chrono::steady_clock::now();
  draw();
  glFinish();
  std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  window.Present();
  if (timing) timing->ms.push_back(spent.count());
}

int Fail(const std::string& error) {
  std::fprintf(stderr, "%s\n", error.c_str());
  return 1;
}

int Run() {
  std::string error;
  WindowOptions options;
  options.title = "Crowd";
  options.width = kWidth;
  options.height = kHeight;
  options.resizable = false;
  options.vsync = false;
  auto window = Window::Open(options, error);
  if (!window) return Fail(error);
  auto batcher = Batcher::CreateGl(error);
  if (!batcher) return Fail(error);
  auto font = Font::OpenDefault(error);
  if (!font) return Fail(error);

  const std::string root = AMBREL_SOURCE_DIR;
  SpriteAtlas atlas;
  Image white(1, 1);
  std::fill(white.rgba.begin(), white.rgba.end(), 255);
  atlas.Add("white", std::move(white));  // before the art, so that it packs onto the same page
  if (!atlas.LoadFolder(root + "/content/art", error)) return Fail(error);
  atlas.Upload();
  Art art{atlas.Find("white"), {}, atlas.Find("characters/slime_0")};
  for (int i = 0; const Sprite* s = atlas.Find(fmt::format("characters/hero_{}", i)); ++i)
    art.hero.push_back(s);
  if (art.hero.empty() || !art.slime) return Fail("The character art has no hero or slime frames");

  auto map = TileMap::Load(root + "/content/maps/world.tmx", &error);
  if (!map) return Fail(error);
  const TileLayer* floorLayer = map->FindLayer("Floor");
  if (!floorLayer) return Fail("The map has no Floor layer");

  Scene scene;
  RenderSystem& render = scene.Get<RenderSystem>();
  render.Attach(batcher.get(), font.get());
  const Vec2 centre(floorLayer->width / 2.f, floorLayer->height / 2.f);
  GameObject& eye = scene.CreateObject("Camera");
  eye.transform().SetLocalPosition({centre, 0});
  auto& camera = eye.AddComponent<CameraComponent>();
  camera.camera.orthographicSize = kHeight / kScreenPixelsPerCell / 2;
  GameObject& ground = scene.CreateObject("Floor");
  auto& floor = ground.AddComponent<TilemapRenderer>();
  floor.sortingLayer = -1;
  if (int missing = floor.SetLayer(*map, *floorLayer, atlas))
    return Fail(fmt::format("{} tiles lack art", missing));
  MakeCrowd(scene, art, centre);

  const glm::ivec2 pixels = window->PixelSize();
  auto crowdFrame = [&] {
    scene.Frame(kFrameSeconds);
    render.Render(pixels);
  };
  for (int i = 0; i < kWarmUpFrames; ++i) TimeFrame(*window, crowdFrame, nullptr);

  // The floor: one frame's quads, captured once and replayed with no scene.
  batcher->SetCapturing(true);
  crowdFrame();
  batcher->SetCapturing(false);
  auto baked = batcher->Bake(batcher->recorded());
  batcher->ClearRecorded();
  const Mat4 viewProjection = camera.camera.ViewProjection();
  auto floorFrame = [&] {
    batcher->ResetCounters();
    batcher->Begin(viewProjection, pixels);
    batcher->Clear(camera.clearColor);
    batcher->SetLight(render.light.color);
    batcher->Draw(*baked);
    batcher->End();
  };

  // The two take turns in short stretches, so that both meet the same load on a shared machine, while
  // each stretch runs warm in its own caches.
  Timing crowd, bare;
  for (int i = 0; i < kWarmUpFrames + kFrames; i += kStretch) {
    const bool timed = i >= kWarmUpFrames;
    for (int k = 0; k < kStretch; ++k) TimeFrame(*window, crowdFrame, timed ? &crowd : nullptr);
    for (int k = 0; k < kStretch; ++k) TimeFrame(*window, floorFrame, timed ? &bare : nullptr);
  }
  const int drawCalls = render.drawCalls();
  const int quads = render.quadCount();
  const long residentKb = ResidentKb();
  const double crowdMs = crowd.Median(), floorMs = bare.Median();

  std::printf("crowd_frame_ms %.3f\n", crowdMs);
  std::printf("crowd_rss_kb %ld\n", residentKb);
  std::printf("draw_calls_crowd %d\n", drawCalls);
  std::printf("crowd_quads %d\n", quads);
  std::printf("floor_frame_ms %.3f\n", floorMs);
  std::printf("draw_calls_floor %d\n", batcher->drawCalls());
  std::printf("crowd_vs_floor %.3f\n", crowdMs / floorMs);
  return 0;
}

}  // namespace
}  // namespace ambrel

int main() { return ambrel::Run(); }
