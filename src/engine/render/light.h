// Colour over a fraction (day and night, fades) and the global 2D light that lit materials multiply by.
// Values only: nothing here draws or keeps time.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace ambrel {

/// Colour keys at fractions in [0, 1]; between keys the colour is linear, outside them the nearest key's.
class Gradient {
 public:
  struct Key {
    float t;
    Color color;
  };

  Gradient() = default;
  /// Keys in any order; an empty gradient evaluates to white.
  explicit Gradient(std::vector<Key> keys);
  Color Evaluate(float t) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

/// The scene's one 2D light; the renderer hands it to the lit shader each frame.
struct GlobalLight {
  Color color{1, 1, 1, 1};
};

}  // namespace ambrel
