/*
 * Sorts the colour keys once, so that each evaluation can binary-search for the pair to blend.
 */
#include "engine/render/light.h"

#include <algorithm>
#include <cmath>

namespace ambrel {

Gradient::Gradient(std::vector<Key> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.t < b.t; });
}

Color Gradient::Evaluate(float t) const {
  if (keys_.empty()) return Color{};
  if (std::isnan(t) || t <= keys_.front().t) return keys_.front().color;
  if (t >= keys_.back().t) return keys_.back().color;
  // t now lies strictly inside the keys, so both neighbours exist: 0.3 between 0.2 and 0.6 blends
  // a quarter.
  auto after = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.t; });
  const Key& b = *after;
  const Key& a = *(after - 1);
  float span = b.t - a.t;
  return span > 0 ? Lerp(a.color, b.color, (t - a.t) / span) : b.color;
}

}  // namespace ambrel
