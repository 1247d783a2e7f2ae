// A hidden window with a GL context for the drawing tests, and reading its pixels.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/window.h"

namespace ambrel::testing {

// The GL driver stays loaded for the whole run, so that the leak report at exit can still name
// the driver's own allocations (which scripts/lsan.supp then leaves out).
inline void KeepGraphicsDriverLoaded() {
  static const bool loaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)loaded;
}

inline std::unique_ptr<Window> OpenOffscreen(int width = 64, int height = 64) {
  KeepGraphicsDriverLoaded();
  std::string error;
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.hidden = true;
  options.vsync = false;
  auto window = Window::Open(options, error);
  EXPECT_TRUE(window) << error;
  return window;
}

inline std::array<int, 4> PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace ambrel::testing
