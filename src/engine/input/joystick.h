// The on-screen joystick's logic: a finger or the mouse dragged from inside a base circle gives a
// direction. Drawing the base and the handle belongs to the widget that holds it; this file never
// draws and never sends anything, it only reads the scene's input.
#pragma once

#include <cstdint>
#include <optional>

#include <boost/describe.hpp>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace ambrel {

class OnScreenJoystick : public Component {
 public:
  /// The base circle's centre and radius, in screen pixels with y up (set by the widget's layout).
  Vec2 center{0, 0};
  float radius = 64;
  /// Below this fraction of the radius the direction reads (0, 0), so a resting thumb does not walk.
  float deadZone = 0.15f;

  void Update() override;
  void OnDisable() override { Release(); }

  /// Each axis in [-1, 1], the length at most 1; (0, 0) when released or inside the dead zone.
  Vec2 direction() const { return direction_; }
  /// Where the handle sits relative to the centre, in pixels, never farther than the radius.
  Vec2 handleOffset() const { return handle_; }
  bool held() const { return pointer_.has_value(); }
  /// Lets go as if the finger were lifted (the widget is hidden).
  void Release();

 private:
  // The mouse drives it under this id; touch ids come from the screen and are never negative.
  static constexpr int64_t kMouse = -1;
  void Follow(Vec2 point);
  bool Inside(Vec2 point) const;

  std::optional<int64_t> pointer_;
  Vec2 direction_{0, 0};
  Vec2 handle_{0, 0};
};
BOOST_DESCRIBE_STRUCT(OnScreenJoystick, (Component), (center, radius, deadZone))

}  // namespace ambrel
