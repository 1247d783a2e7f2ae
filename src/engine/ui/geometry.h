// Rectangles in canvas units, the one shape every widget is laid out, drawn and hit-tested with.
// Canvas space has its origin at the lower-left corner of the screen and y pointing up. Nothing here
// knows about objects or drawing.
#pragma once

#include <algorithm>

#include <boost/describe/enum.hpp>

#include "engine/core/math.h"

namespace ambrel {

/// An axis-aligned rectangle: (x, y) is its lower-left corner.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  float left() const { return x; }
  float right() const { return x + w; }
  float bottom() const { return y; }
  float top() const { return y + h; }
  Vec2 size() const { return {w, h}; }
  Vec2 center() const { return {x + w / 2, y + h / 2}; }
  /// Edges count as inside on the lower-left and outside on the upper-right, so neighbours never share a
  /// point.
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  bool empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

/// The overlap of two rectangles; empty (zero size) when they do not meet.
inline Rect Intersect(const Rect& a, const Rect& b) {
  float l = std::max(a.left(), b.left()), r = std::min(a.right(), b.right());
  float bt = std::max(a.bottom(), b.bottom()), t = std::min(a.top(), b.top());
  if (r <= l || t <= bt) return {l, bt, 0, 0};
  return {l, bt, r - l, t - bt};
}

/// Whether two rectangles share some area (touching edges do not).
inline bool Overlaps(const Rect& a, const Rect& b) {
  return a.left() < b.right() && b.left() < a.right() && a.bottom() < b.top() && b.bottom() < a.top();
}

/// Where a child sits inside its parent's box, as text alignment and layouts use it.
enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
BOOST_DESCRIBE_ENUM(Alignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                    LowerLeft, LowerCenter, LowerRight)

/// 0 for left, 0.5 for centre, 1 for right.
inline float HorizontalFraction(Alignment a) { return static_cast<int>(a) % 3 * 0.5f; }
/// 0 for upper, 0.5 for middle, 1 for lower (measured down from the top).
inline float VerticalFraction(Alignment a) { return static_cast<int>(a) / 3 * 0.5f; }

}  // namespace ambrel
