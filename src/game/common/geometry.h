// Directions, angles and distances on positions and cells. Pure functions: no scene, no state.
#pragma once

#include <optional>
#include <span>

#include <glm/vec2.hpp>

#include "engine/core/math.h"

namespace ambrel {

/// The 4-way unit step from `from` toward `to`; ties of |dx| and |dy| go vertical; (0, 0) when equal.
Vec2 GetDirection(Vec2 from, Vec2 to);

/// The angle in degrees of the vector from b to a, in (0, 360]: straight to the right is 360.
float GetAngleWith(Vec3 a, Vec2 b);

/// The same angle in radians, in (-pi, pi].
float GetRadianWith(Vec3 a, Vec2 b);

/// Returned by GetDistance when a tile is missing.
inline constexpr int kNoTileDistance = 999999;

/// The Manhattan distance between two cells, kNoTileDistance when either is missing.
int GetDistance(std::optional<glm::ivec2> a, std::optional<glm::ivec2> b);

/// The index of the position nearest to `from`; the earlier one on equal distance; none when empty.
std::optional<size_t> GetNearest(std::span<const Vec2> positions, Vec2 from);

}  // namespace ambrel
