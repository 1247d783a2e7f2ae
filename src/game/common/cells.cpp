#include "game/common/cells.h"

#include <cmath>
#include <limits>

namespace ambrel {
namespace {

/// floor(v) as a 32-bit cell; NaN is cell 0 and anything beyond the range its nearest end.
int32_t FloorToCell(double v) {
  if (std::isnan(v)) return 0;
  const double f = std::floor(v);
  if (f <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (f >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(f);
}

/// (floor(v) + 0.5) truncated toward zero, saturating like FloorToCell.
int32_t KeyOf(double v) {
  const double sum = static_cast<double>(FloorToCell(v)) + 0.5;
  if (sum >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::trunc(sum));
}

}  // namespace

bool IsWorldPosition(Vec2 position) {
  return std::isfinite(position.x) && std::isfinite(position.y) &&
         std::abs(position.x) <= kMaxWorldCoordinate && std::abs(position.y) <= kMaxWorldCoordinate;
}

Vec2 WorldToCellCenterClient(Vec2 position) {
  return Vec2(static_cast<float>(FloorToCell(position.x)), static_cast<float>(FloorToCell(position.y))) +
         kCellMiddle;
}

glm::ivec2 WorldToCellCenterClientInt(Vec2 position) { return {KeyOf(position.x), KeyOf(position.y)}; }

}  // namespace ambrel
