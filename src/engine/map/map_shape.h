// Whether a world point lies inside a map object's shape (rect, ellipse, polygon, tile object).
// Pure: reads the object only.
#pragma once

#include "engine/map/tmx.h"

namespace ambrel {

/// Inside a rect, ellipse or tile object's box (lower and left edges included), or a polygon (even-odd
/// rule); never inside a point or a polyline. A point that is no number is outside every shape.
bool ShapeContains(const MapObject& shape, Vec2 point);

}  // namespace ambrel
