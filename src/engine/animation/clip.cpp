/*
 * Maps seconds to a frame of the clip; a frame rate that is not above zero gives length 0 and
 * frame index 0.
 */
#include "engine/animation/clip.h"

#include <algorithm>
#include <cmath>

namespace ambrel {

float SpriteClip::length() const {
  if (frames.empty() || !(frameRate > 0)) return 0;
  return static_cast<float>(frames.size()) / frameRate;
}

int SpriteClip::FrameIndexAt(float time) const {
  const int n = static_cast<int>(frames.size());
  if (n == 0 || !(frameRate > 0) || !(time > 0)) return 0;
  // In double, so a long-running loop does not drift off its frames.
  const double index = std::floor(static_cast<double>(time) * frameRate);
  // With 4 frames at 8 per second, 0.7 s gives index 5: a loop shows frame 1, another clip holds
  // frame 3.
  if (loop) return static_cast<int>(std::fmod(index, n));
  return static_cast<int>(std::min<double>(index, n - 1));
}

const Sprite* SpriteClip::FrameAt(float time) const {
  if (frames.empty()) return nullptr;
  return frames[FrameIndexAt(time)];
}

}  // namespace ambrel
