// What a fight costs a client on top of its bare quads: 100 monsters around the player on the
// village's floor, the server striking each twice a second (a flying number, the blink, the slash
// effect from the pool) and the monsters shooting back at the player (projectiles from the pool, the
// player's own numbers), drawn through the real scene, entities, templates, pool and batcher. Against
// it, the quads of one such frame replayed from one buffer by one call, in the same window, frame
// about frame. Only the client's frame and drawing are timed; the server's frame runs outside.
// Prints `name value` lines; never asserts a speed.
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/display_bench.h"
#include "engine/map/tilemap_renderer.h"
#include "engine/platform/window.h"
#include "engine/render/batcher.h"
#include "engine/render/camera_component.h"
#include "engine/render/font.h"
#include "engine/render/render_system.h"
#include "game/common/name_key.h"
#include "game/model/entity/creature_templates.h"
#include "game/model/entity/monster.h"
#include "game/player/player.h"
#include "game/registration/game_content.h"
#include "tests/support/realm.h"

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
constexpr int kMonsters = 100;
constexpr int kColumns = 20;
constexpr int kWarmUpFrames = 120;
constexpr int kFrames = 300;
constexpr int kStretch = 10;
constexpr float kFrameSeconds = 1.f / 60;
/// Each monster is struck once every this many frames (twice a second), and shoots every other time.
constexpr int kHitEvery = 30;

int Run() {
  std::string error;
  BenchWindow opened;
  if (!OpenBenchWindow("Combat", kWidth, kHeight, opened, error)) return Fail(error);
  Window* window = opened.window.get();
  Batcher* batcher = opened.batcher.get();
  Font* font = opened.font.get();

  testing::Realm realm{{.sandbox = true}};
  GameContent& content = realm.content();
  font->DrawInto(&content.atlas);
  content.atlas.Upload();
  testing::Client& me = realm.Join("Bench");
  Scene& client = me.scene();
  Player& mine = *realm.ServerPlayerOf(me)->GetComponent<Player>();
  mine.SetHealth(mine.healthMax());

  RenderSystem& render = client.Get<RenderSystem>();
  render.Attach(batcher, font);
  const TileLayer* floorLayer = content.map.FindLayer("Floor");
  if (!floorLayer) return Fail("The map has no Floor layer");
  auto& floor = client.CreateObject("Floor").AddComponent<TilemapRenderer>();
  floor.sortingLayer = 0;
  floor.SetLayer(content.map, *floorLayer, content.atlas);

  // The monsters stand in a block around the player, in view.
  const Vec2 centre = mine.position2();
  std::vector<Monster*> monsters;
  for (int i = 0; i < kMonsters; ++i) {
    const Vec2 at = centre + Vec2(static_cast<float>(i % kColumns - kColumns / 2) * 1.1f + 0.5f,
                                  static_cast<float>(i / kColumns) * 1.4f - 3.f);
    monsters.push_back(realm.SpawnOnServer(kSlimeTemplate, at).GetComponent<Monster>());
  }
  if (!realm.RunUntil([&] { return me.net().spawnedCount() >= static_cast<size_t>(kMonsters) + 1; }))
    return Fail("The monsters did not reach the client");
  for (Monster* m : monsters) m->SetHealth(m->healthMax());

  const int32_t slash = GetStableHashCode("Warrior Attack");
  const int32_t spit = GetStableHashCode("Hunter Attack");
  int frame = 0;
  auto serverFrame = [&] {
    for (int i = 0; i < kMonsters; ++i) {
      if ((frame + i) % kHitEvery != 0) continue;
      Monster& m = *monsters[static_cast<size_t>(i)];
      const bool crit = (frame / kHitEvery + i) % 4 == 0;
      m.Send(RpcOnDamageReceived, crit ? 31 : 12, crit ? DamageType::Crit : DamageType::Normal);
      mine.Send(RpcSpawnEffectTarget, slash, RefTo(m.identity()));
      if ((frame / kHitEvery + i) % 2 == 0) {
        m.Send(RpcSpawnProjectile, spit, centre);
        mine.Send(RpcOnDamageReceived, 2, DamageType::Normal);
      }
    }
    ++frame;
    realm.server().Frame(kFrameSeconds);
  };
  const glm::ivec2 pixels = window->PixelSize();
  Timing sceneTime, renderTime;
  bool timed = false;
  auto combatFrame = [&] {
    const auto start = std::chrono::steady_clock::now();
    client.Frame(kFrameSeconds);
    const auto framed = std::chrono::steady_clock::now();
    render.Render(pixels);
    const auto rendered = std::chrono::steady_clock::now();
    using Ms = std::chrono::duration<double, std::milli>;
    if (!timed) return;
    sceneTime.ms.push_back(Ms(framed - start).count());
    renderTime.ms.push_back(Ms(rendered - framed).count());
  };
  for (int i = 0; i < kWarmUpFrames; ++i) {
    serverFrame();
    TimeFrame(*window, combatFrame, nullptr);
  }

  // floor1: one combat frame's quads, from one buffer, in one call, from the atlas's first page.
  serverFrame();
  batcher->SetCapturing(true);
  combatFrame();
  batcher->SetCapturing(false);
  CameraComponent* camera = client.Get<Players>().camera.get();
  if (!camera) return Fail("The client has no camera");
  const Mat4 viewProjection = camera->camera.ViewProjection();
  const Color clear = camera->clearColor;
  const Color light = render.light.color;
  auto baked1 = batcher->Bake(OneTexture(batcher->recorded(), content.atlas.textureOf(0)));
  batcher->ClearRecorded();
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

  Timing combat, bare1;
  size_t inFlight = 0;
  timed = true;
  for (int i = 0; i < kFrames; i += kStretch) {
    for (int k = 0; k < kStretch; ++k) {
      serverFrame();
      TimeFrame(*window, combatFrame, &combat);
    }
    for (int k = 0; k < kStretch; ++k) TimeFrame(*window, floor1Frame, &bare1);
  }
  for (GameObject* root : client.roots())
    if (root->activeSelf() && root->name() == "DamagePopup") ++inFlight;
  const double combatMs = combat.Median(), floor1Ms = bare1.Median();
  std::printf("combat_frame_ms_100_monsters %.3f\n", combatMs);
  std::printf("combat_scene_ms %.3f\n", sceneTime.Median());
  std::printf("combat_render_ms %.3f\n", renderTime.Median());
  std::printf("draw_calls_combat %d\n", render.drawCalls());
  std::printf("combat_quads %d\n", render.quadCount());
  std::printf("combat_numbers_in_flight %zu\n", inFlight);
  std::printf("combat_floor1_frame_ms %.3f\n", floor1Ms);
  std::printf("draw_calls_combat_floor1 %d\n", floor1Calls);
  std::printf("combat_vs_floor1 %.3f\n", combatMs / floor1Ms);
  return 0;
}

}  // namespace
}  // namespace ambrel

int main() { return ambrel::Run(); }
