// The scene's clocks: the frame clock that components read and the real-time clock behind it.
// Both are driven from outside (the app's loop, or a test by hand); nothing here reads the wall clock
// unless it is the app's own real-time source.
#pragma once

#include <cstdint>
#include <functional>

namespace ambrel {

/// Seconds since some fixed start, never going back. The app uses the steady clock; tests a manual one.
using RealTimeSource = std::function<double()>;

/// A real-time source that a test moves by hand.
class ManualRealTime {
 public:
  double now = 0;
  RealTimeSource Source() {
    return [this] { return now; };
  }
};

RealTimeSource SteadyRealTime();

struct Time {
  /// Scaled seconds since the scene started, and the last frame's share of them.
  double time = 0;
  float deltaTime = 0;
  /// Seconds not affected by timeScale.
  double unscaledTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  /// The fixed step's length and the fixed clock (advances by whole steps).
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0;
  /// Frames finished so far; the first frame is frame 0.
  int64_t frameCount = 0;
  /// True while a frame runs; between frames, "the next frame" is the coming one.
  bool inFrame = false;
  /// What the app's loop aims for; below 1 means "as fast as the display allows".
  int targetFrameRate = 60;
  /// Real seconds since the scene was made, from the real-time source.
  double realtimeSinceStartup() const { return real_ ? real_() - realStart_ : 0; }

  void SetRealTimeSource(RealTimeSource source) {
    real_ = std::move(source);
    realStart_ = real_ ? real_() : 0;
  }

 private:
  RealTimeSource real_;
  double realStart_ = 0;
};

}  // namespace ambrel
