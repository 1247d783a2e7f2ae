#include "replication/net/observer_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace ambrel {
namespace {

/// Where a viewer with no player stands, out of every object's reach; near enough to the map that
/// differences never overflow.
constexpr int kNoCell = -(1 << 29);
/// Cells as far out as kNoCell, which a position from the wire may name, are clamped here.
constexpr float kFarthestCell = 1 << 28;

int Cell(float v) {
  if (!std::isfinite(v)) return kNoCell;
  return static_cast<int>(std::floor(std::clamp(v, -kFarthestCell, kFarthestCell)));
}

}  // namespace

void ObserverGrid::Clear() {
  viewers_.clear();
  reachMasks_.clear();
  maskWords_.clear();
}

void ObserverGrid::Add(ConnectionId id, bool open, const Vec3* at) {
  Viewer v{id, open, kNoCell, kNoCell};
  if (at) {
    v.x = Cell(at->x);
    v.y = Cell(at->y);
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
    const bool near = v.open & (v.x != kNoCell) &
                      (static_cast<unsigned>(cell) - static_cast<unsigned>(at) + reach <= 2 * reach);
    mask[i / 64] |= uint64_t{near} << (i % 64);
  }
  return it->second;
}

const std::vector<uint64_t>& ObserverGrid::Seen(const Vec3& at, int reach, const ConnectionId* owner) {
  const size_t n = words();
  seen_.assign(n, 0);
  const int column = Cell(at.x), row = Cell(at.y);
  // An object nowhere on the map (a position that was not a number) is near no one.
  if (reach >= 0 && column != kNoCell && row != kNoCell) {
    // Masks are shared by every object on the same column or row for the whole rebuild.
    const auto r = static_cast<unsigned>(reach);
    const size_t columnMask = ReachMask(0, column, r);
    const size_t rowMask = ReachMask(1, row, r);
    for (size_t w = 0; w < n; ++w) seen_[w] = maskWords_[columnMask + w] & maskWords_[rowMask + w];
  }
  if (owner) {
    const auto it = std::lower_bound(viewers_.begin(), viewers_.end(), *owner,
                                     [](const Viewer& v, ConnectionId id) { return v.id < id; });
    const size_t i = static_cast<size_t>(it - viewers_.begin());
    if (it != viewers_.end() && it->id == *owner && it->open) seen_[i / 64] |= uint64_t{1} << (i % 64);
  }
  return seen_;
}

void ObserverGrid::Indices(std::span<const uint64_t> bits, std::vector<uint32_t>& out) {
  for (size_t w = 0; w < bits.size(); ++w) {
    for (uint64_t b = bits[w]; b != 0; b &= b - 1)
      out.push_back(static_cast<uint32_t>(w * 64 + std::countr_zero(b)));
  }
}

}  // namespace ambrel
