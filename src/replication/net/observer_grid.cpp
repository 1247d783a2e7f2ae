/*
 * Finds the viewers in a square around a point by intersecting two bit masks, one for its column
 * and one for its row. Clear, then each Add, must come before the first Near, because a mask is
 * sized and filled from the viewers present when it is first asked for, then reused. Bit i stands
 * for the viewer at index i.
 */
#include "replication/net/observer_grid.h"

#include <algorithm>
#include <cmath>

namespace ambrel {
namespace {

// Floor, not truncation: -0.5 belongs to cell -1, not to cell 0.
int Cell(float v) { return static_cast<int>(std::floor(v)); }

/// Where a connection with no player stands, marking it as out of every object's reach; near enough to
/// the map that differences never overflow.
constexpr int kNoCell = -(1 << 29);

}  // namespace

void ObserverGrid::Clear() {
  viewers_.clear();
  reachMasks_.clear();
  maskWords_.clear();
}

void ObserverGrid::Add(NetworkConnection* connection, ConnectionId id, bool open, const Vec3* player) {
  Viewer v{connection, id, open, kNoCell, kNoCell};
  if (player) {
    v.x = Cell(player->x);
    v.y = Cell(player->y);
  }
  viewers_.push_back(v);
}

size_t ObserverGrid::ReachMask(int axis, int at, unsigned reach) {
  const uint64_t key = (uint64_t(axis) << 63) | (uint64_t(reach) << 32) | static_cast<uint32_t>(at);
  const auto [it, fresh] = reachMasks_.try_emplace(key, maskWords_.size());
  if (!fresh) return it->second;
  maskWords_.resize(maskWords_.size() + words(), 0);
  uint64_t* mask = maskWords_.data() + it->second;
  // Within reach is (d + reach) in [0, 2 reach] as unsigned.
  for (size_t i = 0; i < viewers_.size(); ++i) {
    const Viewer& v = viewers_[i];
    const int cell = axis == 0 ? v.x : v.y;
    // With at 10 and reach 2, cell 8 gives 0 and passes; cell 7 wraps to a huge unsigned value and
    // fails.
    const bool near = v.open & (v.x != kNoCell) & (static_cast<unsigned>(cell - at) + reach <= 2 * reach);
    mask[i / 64] |= uint64_t{near} << (i % 64);
  }
  return it->second;
}

void ObserverGrid::Near(Vec3 at, unsigned reach, std::span<uint64_t> bits) {
  // Offsets, not pointers: the second call may grow maskWords_ and move it.
  const size_t column = ReachMask(0, Cell(at.x), reach);
  const size_t row = ReachMask(1, Cell(at.y), reach);
  for (size_t w = 0; w < words(); ++w) bits[w] = maskWords_[column + w] & maskWords_[row + w];
}

void ObserverGrid::AddViewer(ConnectionId id, std::span<uint64_t> bits) const {
  const auto it = std::lower_bound(viewers_.begin(), viewers_.end(), id,
                                   [](const Viewer& v, ConnectionId wanted) { return v.id < wanted; });
  const size_t i = static_cast<size_t>(it - viewers_.begin());
  if (it != viewers_.end() && it->id == id && it->open) bits[i / 64] |= uint64_t{1} << (i % 64);
}

}  // namespace ambrel
