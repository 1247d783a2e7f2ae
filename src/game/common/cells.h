// Cell arithmetic of the world grid: cells one world unit wide, a cell's centre half a unit in from
// its lower-left corner. Pure functions: no scene, no map.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/math.h"

namespace ambrel {

/// From a cell's lower-left corner to its centre.
inline constexpr Vec2 kCellMiddle{0.5f, 0.5f};

/// Beyond this a coordinate is no place on any map: a position from the wire this far out, or no
/// number at all, is refused where it arrives instead of being turned into a cell.
inline constexpr float kMaxWorldCoordinate = 1 << 24;

/// Whether both coordinates are finite and within kMaxWorldCoordinate.
bool IsWorldPosition(Vec2 position);

/// The centre of the cell holding `position`: (floor(x) + 0.5, floor(y) + 0.5). A coordinate that is
/// no number or beyond the 32-bit cell range saturates first, so the result is always a cell centre.
Vec2 WorldToCellCenterClient(Vec2 position);

/// The integer key of a point: floor(x) + 0.5 truncated toward zero, so floor(x) for x >= 0 and
/// floor(x) + 1 below it (-0.3 gives 0, -1.3 gives -1). Saturates like WorldToCellCenterClient.
glm::ivec2 WorldToCellCenterClientInt(Vec2 position);

}  // namespace ambrel
