// The screen the UI is drawn on: its size in pixels, its orientation, its safe area and the player's
// UI scale. A scene service the app updates on resize; tests set it by hand. Never reads the window.
#pragma once

#include <optional>

#include "engine/ui/geometry.h"

namespace ambrel {

enum class Orientation { Landscape, Portrait };

class Screen {
 public:
  Vec2 pixelSize() const { return size_; }
  /// Ignores sizes below one pixel (a minimised window), so no scale divides by zero.
  void SetPixelSize(Vec2 pixels);

  /// On the desktop a window taller than wide counts as portrait.
  Orientation orientation() const {
    return size_.y > size_.x ? Orientation::Portrait : Orientation::Landscape;
  }

  /// The part of the screen free of notches and rounded corners, in pixels, lower-left origin.
  /// The desktop has none of those: the whole screen unless a platform sets one.
  Rect safeArea() const { return safeArea_ ? *safeArea_ : Rect{0, 0, size_.x, size_.y}; }
  void SetSafeArea(std::optional<Rect> area) { safeArea_ = area; }

  /// The player's UI scale (the --ui-scale option), apart from the world's zoom.
  float uiScale() const { return uiScale_; }
  void SetUIScale(float scale);

 private:
  Vec2 size_{1280, 720};
  std::optional<Rect> safeArea_;
  float uiScale_ = 1;
};

}  // namespace ambrel
