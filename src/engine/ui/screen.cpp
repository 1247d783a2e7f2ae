#include "engine/ui/screen.h"

#include <cmath>

namespace ambrel {

namespace {
// A scale outside this range makes the UI unusable or its rects degenerate.
constexpr float kMinUIScale = 0.25f;
constexpr float kMaxUIScale = 8.f;
}  // namespace

void Screen::SetPixelSize(Vec2 pixels) {
  if (!(pixels.x >= 1 && pixels.y >= 1)) return;
  size_ = pixels;
}

void Screen::SetUIScale(float scale) {
  if (!std::isfinite(scale)) return;
  uiScale_ = std::clamp(scale, kMinUIScale, kMaxUIScale);
}

}  // namespace ambrel
