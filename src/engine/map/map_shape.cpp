/*
 * Picks a containment test by the object's kind and runs it on world coordinates. Boxes and
 * ellipses are tested from the object's min and size, polygons from their corner list alone.
 */
#include "engine/map/map_shape.h"

#include <cmath>

namespace ambrel {
namespace {

bool InBox(const MapObject& shape, Vec2 p) {
  return p.x >= shape.min.x && p.y >= shape.min.y && p.x < shape.min.x + shape.size.x &&
         p.y < shape.min.y + shape.size.y;
}

bool InEllipse(const MapObject& shape, Vec2 p) {
  const Vec2 half = shape.size * 0.5f;
  // A flat ellipse holds nothing, and its zero half size must not reach the division below.
  if (half.x <= 0 || half.y <= 0) return false;
  // Scales the ellipse to a unit circle around its centre.
  const Vec2 d = (p - (shape.min + half)) / half;
  return d.x * d.x + d.y * d.y <= 1;
}

bool InPolygon(const std::vector<Vec2>& corners, Vec2 p) {
  bool inside = false;
  for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Vec2 a = corners[i], b = corners[j];
    // Counts the edges crossed to the right of the point. The first test skips horizontal edges,
    // so the division never meets a zero height, and a corner shared by two edges is not counted
    // twice.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

}  // namespace

bool ShapeContains(const MapObject& shape, Vec2 point) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
  switch (shape.kind) {
    case ShapeKind::kRect:
    case ShapeKind::kTile:
      return InBox(shape, point);
    case ShapeKind::kEllipse:
      return InEllipse(shape, point);
    case ShapeKind::kPolygon:
      return shape.points.size() >= 3 && InPolygon(shape.points, point);
    case ShapeKind::kPoint:
    case ShapeKind::kPolyline:
      return false;
  }
  return false;
}

}  // namespace ambrel
