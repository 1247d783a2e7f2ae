// How much the scene costs on top of its bare quads: a crowd of 300 figures over the village floor,
// drawn through the real scene, components, sorting, batcher and world text, against one of its frames'
// quads replayed from one static buffer with no scene at all, in the same window, frame about frame.
// The replay comes twice: as baked runs (the floor), and as one buffer drawn by one call from one
// texture (floor1). A second process draws only floor1 from a file the first one writes, so that the
// crowd's memory can be set against what those quads and that texture alone take. A fourth kind of
// frame draws the crowd again with the game's status HUD over it (hud), as a signed-in player sees it:
// its frames, readouts, toasts and loot feed, and the minimap's own camera over the map's overview and
// every player's mark, drawn into its texture and shown in the HUD.
// Prints `name value` lines; never asserts a speed.
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/display_bench.h"
#include "engine/content/prefabs.h"
#include "engine/map/map_overview.h"
#include "engine/map/tilemap_renderer.h"
#include "engine/map/tmx.h"
#include "engine/platform/window.h"
#include "engine/render/batcher.h"
#include "engine/render/camera_component.h"
#include "engine/render/font.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font_shaper.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_renderer.h"
#include "game/common/name_key.h"
#include "game/hud/login/startup_settings.h"
#include "game/hud/notices/notices.h"
#include "game/hud/status/status_widgets.h"
#include "game/model/catalogues.h"
#include "game/player/player.h"
#include "game/player/soft_popup.h"
#include "game/registration/game_content.h"
#include "replication/net/network_identity.h"

namespace ambrel {
namespace {

using bench::BenchWindow;
using bench::Fail;
using bench::OneTexture;
using bench::OpenBenchWindow;
using bench::OpenFixedWindow;
using bench::TimeFrame;
using bench::Timing;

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
  const Sprite* mark;  // a player's mark on the minimap
};

/// A player's mark, on the layer only the minimap's camera sees, as the player template has it.
void Mark(Scene& scene, Transform& figure, const Art& art) {
  constexpr int kMarksLayer = 17;
  constexpr float kMarkScale = 4.5f;
  GameObject& o = scene.CreateObject("MiniMapMark", &figure);
  o.SetLayer(kMarksLayer);
  o.transform().SetLocalScale({kMarkScale, kMarkScale, 1});
  auto& r = o.AddComponent<SpriteRenderer>();
  r.sprite = art.mark;
  r.sortingLayer = 10;
}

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
    Mark(scene, t, art);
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

/// What the floor1 process needs to draw the same frame: the view, the colours, the texels of the one
/// texture and the quads' vertices.
struct FloorFile {
  Mat4 viewProjection{1};
  Color clear, light;
  int side = 0;  // the texture is side x side
  std::vector<uint8_t> texels;
  std::vector<Vertex> vertices;

  bool Write(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    auto put = [&out](const void* p, size_t n) {
      out.write(static_cast<const char*>(p), std::streamsize(n));
    };
    const uint64_t count = vertices.size();
    put(&viewProjection, sizeof viewProjection);
    put(&clear, sizeof clear);
    put(&light, sizeof light);
    put(&side, sizeof side);
    put(&count, sizeof count);
    put(texels.data(), texels.size());
    put(vertices.data(), vertices.size() * sizeof(Vertex));
    return bool(out);
  }
  bool Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    auto get = [&in](void* p, size_t n) { in.read(static_cast<char*>(p), std::streamsize(n)); };
    uint64_t count = 0;
    get(&viewProjection, sizeof viewProjection);
    get(&clear, sizeof clear);
    get(&light, sizeof light);
    get(&side, sizeof side);
    get(&count, sizeof count);
    if (!in || side <= 0 || side > SpriteAtlas::kPageSize || count > 4u * Batcher::kMaxQuads) return false;
    texels.resize(static_cast<size_t>(side) * side * 4);
    get(texels.data(), texels.size());
    vertices.resize(count);
    get(vertices.data(), vertices.size() * sizeof(Vertex));
    return bool(in);
  }
};

/// The texels of a GL texture, read back through a framebuffer (ES 2 cannot read a texture directly).
std::vector<uint8_t> ReadTexture(uint32_t texture, int side) {
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  std::vector<uint8_t> texels(static_cast<size_t>(side) * side * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  return texels;
}

/// The floor1 process: draws only the quads of `path` from one buffer and one texture, as many frames
/// as the crowd is timed for, and prints its resident memory.
int RunFloorOnly(const std::string& path) {
  std::string error;
  // The window and the batcher only: what this process holds is what the quads and their texture need.
  auto window = OpenFixedWindow("Floor", kWidth, kHeight, error);
  if (!window) return Fail(error);
  auto batcher = Batcher::CreateGl(error);
  if (!batcher) return Fail(error);
  std::vector<Batcher::Quad> quads;
  Texture texture;
  Mat4 viewProjection;
  Color clear, light;
  {
    FloorFile file;  // gone once uploaded, as the crowd's own pictures are
    if (!file.Read(path)) return Fail("Cannot read the floor's quads from " + path);
    Image page(file.side, file.side);
    page.rgba = std::move(file.texels);
    texture = Texture::FromImage(page);
    quads.resize(file.vertices.size() / 4);
    for (size_t i = 0; i < quads.size(); ++i)
      std::copy_n(file.vertices.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, quads[i].vertices.begin());
    quads = OneTexture(std::move(quads), texture.id());
    viewProjection = file.viewProjection;
    clear = file.clear;
    light = file.light;
  }
  auto baked = batcher->Bake(quads);
  quads = {};
  const glm::ivec2 pixels = window->PixelSize();
  Timing timing;
  for (int i = 0; i < kWarmUpFrames + kFrames; ++i) {
    TimeFrame(
        *window,
        [&] {
          batcher->ResetCounters();
          batcher->Begin(viewProjection, pixels);
          batcher->Clear(clear);
          batcher->SetLight(light);
          batcher->Draw(*baked);
          batcher->End();
        },
        i >= kWarmUpFrames ? &timing : nullptr);
  }
  std::printf("floor1_rss_kb %ld\n", ResidentKb());
  std::printf("floor1_alone_frame_ms %.3f\n", timing.Median());
  std::printf("draw_calls_floor1_alone %d\n", batcher->drawCalls());
  return 0;
}

/// Runs this program again as the floor1 process and passes on its figures; false if it failed.
bool MeasureFloorAlone(const FloorFile& file) {
  const std::string path =
      (std::filesystem::temp_directory_path() / fmt::format("ambrel-floor1-{}.bin", ::getpid())).string();
  if (!file.Write(path)) return false;
  std::error_code code;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", code).string();
  bool ok = false;
  if (!code) {
    if (FILE* child = ::popen(fmt::format("'{}' --floor-only '{}'", self, path).c_str(), "r")) {
      char line[256];
      while (std::fgets(line, sizeof line, child)) std::fputs(line, stdout);
      ok = ::pclose(child) == 0;
    }
  }
  std::filesystem::remove(path, code);
  return ok;
}

int Run() {
  std::string error;
  BenchWindow opened;
  if (!OpenBenchWindow("Crowd", kWidth, kHeight, opened, error)) return Fail(error);
  std::unique_ptr<Window>& window = opened.window;
  std::unique_ptr<Batcher>& batcher = opened.batcher;
  std::unique_ptr<Font>& font = opened.font;

  const std::string root = AMBREL_SOURCE_DIR;
  SpriteAtlas atlas;
  Image white(1, 1);
  std::fill(white.rgba.begin(), white.rgba.end(), 255);
  atlas.Add("white", std::move(white));  // before the art, so that it packs onto the same page
  if (!atlas.LoadFolder(root + "/content/art", error)) return Fail(error);
  auto map = TileMap::Load(root + "/content/maps/world.tmx", &error);
  if (!map) return Fail(error);
  const TileLayer* floorLayer = map->FindLayer("Floor");
  if (!floorLayer) return Fail("The map has no Floor layer");
  // The minimap's ground, made from the tiles' pictures before the pages become textures.
  atlas.Add(std::string(kMapOverviewSprite), MapOverview(*map, atlas));
  if (!atlas.Pack(error)) return Fail(error);
  font->DrawInto(&atlas);
  atlas.Upload();
  Art art{atlas.Find("white"), {}, atlas.Find("characters/slime_0"), atlas.Find("hud/minimap_mark")};
  for (int i = 0; const Sprite* s = atlas.Find(fmt::format("characters/hero_{}", i)); ++i)
    art.hero.push_back(s);
  if (art.hero.empty() || !art.slime || !art.mark)
    return Fail("The art has no hero or slime frames, or no minimap mark");

  Scene scene;
  RenderSystem& render = scene.Get<RenderSystem>();
  render.Attach(batcher.get(), font.get());
  const Vec2 centre(floorLayer->width / 2.f, floorLayer->height / 2.f);
  GameObject& eye = scene.CreateObject("Camera");
  eye.transform().SetLocalPosition({centre, 0});
  auto& camera = eye.AddComponent<CameraComponent>();
  camera.camera.orthographicSize = kHeight / kScreenPixelsPerCell / 2;
  camera.camera.cullingMask =
      ~UIMiniMap::kMapLayers;  // as the world's camera: the minimap's layers are its own
  GameObject& ground = scene.CreateObject("Floor");
  auto& floor = ground.AddComponent<TilemapRenderer>();
  floor.sortingLayer = -1;
  if (int missing = floor.SetLayer(*map, *floorLayer, atlas))
    return Fail(fmt::format("{} tiles lack art", missing));
  MakeCrowd(scene, art, centre);
  GameObject& overview = scene.CreateObject("Overview");
  overview.SetLayer(6);
  overview.AddComponent<MapOverviewRenderer>().sprite = atlas.Find(kMapOverviewSprite);

  const glm::ivec2 pixels = window->PixelSize();

  // The HUD: the shipped status frames over a local player, with a toast and a full loot feed, on a
  // canvas that is shown only in the hud frames.
  GameContent game(root + "/content");
  if (!game.LoadAndServe(error)) return Fail(error);
  scene.Set(std::make_unique<Prefabs>(scene, game.documents, game.registry));
  scene.Get<Screen>().SetPixelSize(Vec2(pixels));
  scene.Set<TextShaper>(std::make_unique<FontTextShaper>(*font, &atlas));
  GameObject& hud = scene.CreateObject("HUD");
  hud.AddComponent<RectTransform>();
  hud.AddComponent<CanvasScaler>().referenceResolution = {kWidth, kHeight};
  hud.AddComponent<Canvas>();
  scene.Find<Prefabs>()->Instantiate("@windows/hud/status", &hud.transform());
  Player& local = *scene
                       .Construct([&] {
                         GameObject& o = scene.CreateObject("Ann");
                         o.AddComponent<NetworkIdentity>();
                         o.AddComponent<Player>();
                         o.AddComponent<PlayerSyncToOwner>();
                         o.transform().SetLocalPosition({centre, 0});
                         Mark(scene, o.transform(), art);
                         return &o;
                       })
                       ->GetComponent<Player>();
  local.SetHealth(local.healthMax() * 2 / 3);
  local.SetPotionHealth(4);
  local.SetPotionMana(7);
  scene.Get<Players>().localPlayer = &local;
  scene.Get<GameSwitches>().showFps = true;
  UILootChat* feed = scene.Get<Notices>().lootFeed.get();
  const Item ore = Item::From(Catalogues::Get().GetItem(GetStableHashCode("Iron Ore")));
  auto fillHud = [&] {
    scene.Get<SoftPopups>().shown.Emit(SoftPopup{{255, 255, 255, 255}, "The trader has left the village"});
    for (int i = 1; feed && i <= UILootChat::kMostShown; ++i) feed->AddItem(ItemSlot{ore, i});
  };
  hud.SetActive(false);
  UIBatchRenderer ui(*batcher, font.get(), &atlas);

  // The crowd frame's own CPU work, apart from the wait for the rasteriser: the scene's phases, and the
  // render system's collect, sort and submission.
  Timing sceneTime, renderTime;
  Timing* sceneTiming = nullptr;
  Timing* renderTiming = nullptr;
  auto crowdFrame = [&] {
    auto start = std::chrono::steady_clock::now();
    scene.Frame(kFrameSeconds);
    auto framed = std::chrono::steady_clock::now();
    render.Render(pixels);
    auto rendered = std::chrono::steady_clock::now();
    using Ms = std::chrono::duration<double, std::milli>;
    if (sceneTiming) sceneTiming->ms.push_back(Ms(framed - start).count());
    if (renderTiming) renderTiming->ms.push_back(Ms(rendered - framed).count());
  };
  for (int i = 0; i < kWarmUpFrames; ++i) TimeFrame(*window, crowdFrame, nullptr);

  // The floor: one frame's quads, captured once and replayed with no scene.
  batcher->SetCapturing(true);
  crowdFrame();
  batcher->SetCapturing(false);
  auto baked = batcher->Bake(batcher->recorded());
  const Mat4 viewProjection = camera.camera.ViewProjection();
  // floor1: the same quads from one buffer, in one call, from the atlas's first page.
  const uint32_t page = atlas.textureOf(0);
  auto baked1 = batcher->Bake(OneTexture(batcher->recorded(), page));
  FloorFile floorFile{viewProjection,
                      camera.clearColor,
                      render.light.color,
                      SpriteAtlas::kPageSize,
                      ReadTexture(page, SpriteAtlas::kPageSize),
                      {}};
  for (const Batcher::Quad& q : batcher->recorded())
    floorFile.vertices.insert(floorFile.vertices.end(), q.vertices.begin(), q.vertices.end());
  batcher->ClearRecorded();
  auto floorFrame = [&] {
    batcher->ResetCounters();
    batcher->Begin(viewProjection, pixels);
    batcher->Clear(camera.clearColor);
    batcher->SetLight(render.light.color);
    batcher->Draw(*baked);
    batcher->End();
  };
  auto hudFrame = [&] {
    crowdFrame();
    RenderUI(scene, ui, pixels);
  };
  int floor1Calls = 0;
  auto floor1Frame = [&] {
    batcher->ResetCounters();
    batcher->Begin(viewProjection, pixels);
    batcher->Clear(camera.clearColor);
    batcher->SetLight(render.light.color);
    batcher->Draw(*baked1);
    batcher->End();
    floor1Calls = batcher->drawCalls();
  };

  // The two take turns in short stretches, so that both meet the same load on a shared machine, while
  // each stretch runs warm in its own caches.
  Timing crowd, bare, bare1, withHud;
  for (int i = 0; i < kWarmUpFrames + kFrames; i += kStretch) {
    const bool timed = i >= kWarmUpFrames;
    sceneTiming = timed ? &sceneTime : nullptr;
    renderTiming = timed ? &renderTime : nullptr;
    for (int k = 0; k < kStretch; ++k) TimeFrame(*window, crowdFrame, timed ? &crowd : nullptr);
    sceneTiming = renderTiming = nullptr;
    for (int k = 0; k < kStretch; ++k) TimeFrame(*window, floorFrame, timed ? &bare : nullptr);
    for (int k = 0; k < kStretch; ++k) TimeFrame(*window, floor1Frame, timed ? &bare1 : nullptr);
    hud.SetActive(true);
    fillHud();
    for (int k = 0; k < kStretch; ++k) TimeFrame(*window, hudFrame, timed ? &withHud : nullptr);
    hud.SetActive(false);
  }
  const int floorCalls = batcher->drawCalls();
  const int drawCalls = render.drawCalls();
  const int quads = render.quadCount();
  const long residentKb = ResidentKb();
  const double crowdMs = crowd.Median(), floorMs = bare.Median(), floor1Ms = bare1.Median();
  const double hudMs = withHud.Median();

  std::printf("crowd_frame_ms %.3f\n", crowdMs);
  std::printf("crowd_scene_ms %.3f\n", sceneTime.Median());
  std::printf("crowd_render_ms %.3f\n", renderTime.Median());
  std::printf("crowd_rss_kb %ld\n", residentKb);
  std::printf("draw_calls_crowd %d\n", drawCalls);
  std::printf("crowd_quads %d\n", quads);
  std::printf("floor_frame_ms %.3f\n", floorMs);
  std::printf("draw_calls_floor %d\n", floorCalls);
  std::printf("crowd_vs_floor %.3f\n", crowdMs / floorMs);
  std::printf("floor1_frame_ms %.3f\n", floor1Ms);
  std::printf("draw_calls_floor1 %d\n", floor1Calls);
  std::printf("crowd_vs_floor1 %.3f\n", crowdMs / floor1Ms);
  std::printf("hud_frame_ms %.3f\n", hudMs);
  std::printf("hud_vs_floor1 %.3f\n", hudMs / floor1Ms);
  std::fflush(stdout);  // this process only waits from here on: the two never draw at once
  return MeasureFloorAlone(floorFile) ? 0 : Fail("The floor1 process failed");
}

}  // namespace
}  // namespace ambrel

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--floor-only") == 0) return ambrel::RunFloorOnly(argv[2]);
  return ambrel::Run();
}
