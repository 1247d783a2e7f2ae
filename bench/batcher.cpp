// How long the batcher takes to draw a frame of many quads from one atlas page, offscreen.
// Prints `name value` lines: the median frame time (ending with glFinish) and the frame's draw calls.
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/window.h"
#include "engine/render/batcher.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_atlas.h"

namespace {

// The printed result names spell out 20k, so they have to change along with this count.
constexpr int kQuads = 20000;
constexpr int kWarmUpFrames = 10;
constexpr int kFrames = 60;

}  // namespace

int main() {
  using namespace ambrel;
  std::string error;
  WindowOptions options;
  options.hidden = true;
  // Present runs inside the timed span, so a wait for the display's refresh would be counted in
  // the frame time.
  options.vsync = false;
  auto window = Window::Open(options, error);
  if (!window) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  auto batcher = Batcher::CreateGl(error);
  if (!batcher) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  SpriteAtlas atlas;
  atlas.Add("cell", Image(16, 16));
  atlas.Pack(error);
  atlas.Upload();
  const Sprite& cell = *atlas.Find("cell");

  Camera camera;
  camera.viewport = window->PixelSize();
  camera.orthographicSize = 7.5f;
  // The fixed seed gives the same places on each run, and y within 7 keeps quad centres inside the
  // camera's half-height of 7.5.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-13, 13), y(-7, 7);
  std::vector<glm::mat3> places(kQuads, glm::mat3(1));
  // glm matrices are column-major, so m[2] is the translation column; its last component stays 1.
  for (glm::mat3& m : places) m[2] = Vec3(x(random), y(random), 1);

  std::vector<double> times;
  for (int frame = 0; frame < kWarmUpFrames + kFrames; ++frame) {
    auto start = std::chrono::steady_clock::now();
    // Resetting here makes the count printed after the loop that of the last frame alone.
    batcher->ResetCounters();
    batcher->Begin(camera.ViewProjection(), camera.viewport);
    batcher->Clear({0, 0, 0, 1});
    for (const glm::mat3& m : places) batcher->Draw(cell, m, {255, 255, 255, 255});
    batcher->End();
    // Blocks until GL has finished the drawing; otherwise the clock could cover little more than
    // queuing commands.
    glFinish();
    window->Present();
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    if (frame >= kWarmUpFrames) times.push_back(spent.count());
  }
  // Only the middle element needs its sorted place: with 60 samples that is index 30, the upper of
  // the two middle values.
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  std::printf("batcher_frame_ms_20k_quads %.3f\n", times[times.size() / 2]);
  std::printf("batcher_draw_calls_20k_quads %d\n", batcher->drawCalls());
  return 0;
}
