/*
 * Keeps borrowed density values in a stack beside the camera component. Push and Pop both end in
 * Apply, so the camera holds the values of the newest entry left, or the base values once none is.
 */
#include "game/world/pixel_density_override.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "game/world/camera_mmo.h"

namespace ambrel {

int PixelDensityOverrides::Push(float horizontal, float vertical) {
  // Read the base only while the stack is empty; later the camera holds an override's values, and
  // those would be restored as the base.
  if (stack_.empty()) {
    if (auto* d = GetComponent<PixelDensityCamera>()) {
      baseHorizontal_ = d->pixelsToUnitsHorizontal;
      baseVertical_ = d->pixelsToUnitsVertical;
    }
  }
  stack_.push_back({next_, horizontal, vertical});
  Apply(horizontal, vertical);
  return next_++;
}

void PixelDensityOverrides::Pop(int token) {
  auto it = std::find_if(stack_.begin(), stack_.end(), [&](const Entry& e) { return e.token == token; });
  if (it == stack_.end()) return;
  // With tokens 1 and 2 pushed, Pop(1) leaves 2 in effect and Pop(2) then restores the base.
  stack_.erase(it);
  if (stack_.empty()) {
    Apply(baseHorizontal_, baseVertical_);
  } else {
    Apply(stack_.back().horizontal, stack_.back().vertical);
  }
}

void PixelDensityOverrides::Apply(float horizontal, float vertical) {
  if (auto* d = GetComponent<PixelDensityCamera>()) {
    d->pixelsToUnitsHorizontal = horizontal;
    d->pixelsToUnitsVertical = vertical;
  }
}

PixelDensityOverrides& OverridesOf(PixelDensityCamera& camera) {
  if (auto* stack = camera.GetComponent<PixelDensityOverrides>()) return *stack;
  return camera.gameObject().AddComponent<PixelDensityOverrides>();
}

}  // namespace ambrel
