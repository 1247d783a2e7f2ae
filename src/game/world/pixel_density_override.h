// Views that borrow the world camera's pixel density for a while (the minimap, the viewer) push their
// values here and pop them when they close; whatever order they close in, the camera ends on the top
// remaining override or on the values it had before the first. Sets only the density's two values.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace ambrel {

class PixelDensityCamera;

class PixelDensityOverrides : public Component {
 public:
  /// Applies the values and returns the token that removes them.
  int Push(float horizontal, float vertical);
  /// Removes that override; an unknown token changes nothing.
  void Pop(int token);
  bool empty() const { return stack_.empty(); }

 private:
  struct Entry {
    int token;
    float horizontal, vertical;
  };
  void Apply(float horizontal, float vertical);
  std::vector<Entry> stack_;
  float baseHorizontal_ = 0, baseVertical_ = 0;
  int next_ = 1;
};

/// The camera's override stack, added to its object on first use.
PixelDensityOverrides& OverridesOf(PixelDensityCamera& camera);

}  // namespace ambrel
