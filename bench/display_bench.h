// What the benches that draw to a real window share: a window with its batcher and font, the frame
// timer (the draw and the driver's finish, not the present) and the one-texture floor's quads.
#pragma once

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/window.h"
#include "engine/render/batcher.h"
#include "engine/render/font.h"

namespace ambrel::bench {

struct Timing {
  std::vector<double> ms;
  double Median() {
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
    return ms[ms.size() / 2];
  }
};

/// Draws one frame; with a timing, adds what the draw took until the driver finished it.
inline void TimeFrame(Window& window, const std::function<void()>& draw, Timing* timing) {
  window.PollEvents();
  const auto start = std::chrono::steady_clock::now();
  draw();
  glFinish();
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  window.Present();
  if (timing) timing->ms.push_back(spent.count());
}

inline int Fail(const std::string& error) {
  std::fprintf(stderr, "%s\n", error.c_str());
  return 1;
}

/// The same quads with one texture, the plain sprite shader, one blend and no clip: one draw call.
inline std::vector<Batcher::Quad> OneTexture(std::vector<Batcher::Quad> quads, uint32_t texture) {
  for (Batcher::Quad& q : quads) {
    q.texture = texture;
    q.shader = kSpriteShader;
    q.blend = BlendMode::kAlpha;
    q.clip.reset();
  }
  return quads;
}

struct BenchWindow {
  std::unique_ptr<Window> window;
  std::unique_ptr<Batcher> batcher;
  std::unique_ptr<Font> font;
};

/// A fixed-size window without vsync; null with the reason.
inline std::unique_ptr<Window> OpenFixedWindow(const char* title, int width, int height, std::string& error) {
  WindowOptions options;
  options.title = title;
  options.width = width;
  options.height = height;
  options.resizable = false;
  options.vsync = false;
  return Window::Open(options, error);
}

/// A fixed-size window without vsync, its batcher and the default font; false with the reason.
inline bool OpenBenchWindow(const char* title, int width, int height, BenchWindow& out, std::string& error) {
  out.window = OpenFixedWindow(title, width, height, error);
  if (!out.window) return false;
  out.batcher = Batcher::CreateGl(error);
  if (!out.batcher) return false;
  out.font = Font::OpenDefault(error);
  return out.font != nullptr;
}

}  // namespace ambrel::bench
