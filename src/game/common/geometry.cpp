/*
 * Works out steps, angles and distances from plain coordinates and keeps nothing between calls;
 * the angle in degrees is built on the one in radians.
 */
#include "game/common/geometry.h"

#include <cmath>
#include <cstdlib>

namespace ambrel {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kFullTurn = 360.f;
}  // namespace

Vec2 GetDirection(Vec2 from, Vec2 to) {
  float dx = to.x - from.x;
  float dy = to.y - from.y;
  if (std::abs(dx) > std::abs(dy)) return {dx < 0 ? -1.f : 1.f, 0.f};
  if (dy == 0) return {0.f, 0.f};
  return {0.f, dy < 0 ? -1.f : 1.f};
}

float GetAngleWith(Vec3 a, Vec2 b) {
  float angle = GetRadianWith(a, b) * kDegreesPerRadian;
  // atan2 gives -180 to 180 degrees, so results of zero and below move up a full turn: -90 becomes
  // 270, and 0 becomes 360.
  return angle <= 0 ? angle + kFullTurn : angle;
}

float GetRadianWith(Vec3 a, Vec2 b) { return std::atan2(a.y - b.y, a.x - b.x); }

int GetDistance(std::optional<glm::ivec2> a, std::optional<glm::ivec2> b) {
  if (!a || !b) return kNoTileDistance;
  return std::abs(a->x - b->x) + std::abs(a->y - b->y);
}

std::optional<size_t> GetNearest(std::span<const Vec2> positions, Vec2 from) {
  std::optional<size_t> best;
  float bestDistance = 0;
  for (size_t i = 0; i < positions.size(); ++i) {
    Vec2 d = positions[i] - from;
    // Squared distances sort the same way as real ones, so no root is taken.
    float distance = d.x * d.x + d.y * d.y;
    if (!best || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace ambrel
