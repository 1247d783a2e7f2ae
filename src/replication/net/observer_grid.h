// Who is near what, for the server's observers: the connections of one rebuild, each at its player's
// cell, and per column and per row a bit mask of the viewers within an object's reach, worked out once
// per rebuild and shared by every object on the same column or row. Only the geometry: it never spawns,
// unspawns or sends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "replication/transport/transport.h"

namespace ambrel {

class NetworkConnection;

class ObserverGrid {
 public:
  /// A connection as visibility sees it, taken once for a whole rebuild.
  struct Viewer {
    NetworkConnection* connection;
    ConnectionId id;
    bool open;  // ready and not closing
    int x, y;   // its player's cell, or far away when it has none
  };

  /// Starts a rebuild: no viewers, and the masks of the last rebuild forgotten.
  void Clear();
  /// Adds the next viewer; viewers come in id order. `player` is where its player stands, or null.
  void Add(NetworkConnection* connection, ConnectionId id, bool open, const Vec3* player);

  const std::vector<Viewer>& viewers() const { return viewers_; }
  /// The 64-bit words of a mask with one bit per viewer.
  size_t words() const { return (viewers_.size() + 63) / 64; }

  /// Sets in `bits` (words() long) the open viewers within `reach` cells of `at` on both axes.
  void Near(Vec3 at, unsigned reach, std::span<uint64_t> bits);
  /// Adds to `bits` the viewer with this id, when it is there and open.
  void AddViewer(ConnectionId id, std::span<uint64_t> bits) const;

 private:
  /// Where in maskWords_ the bits lie of the open viewers within `reach` of column (axis 0) or row
  /// (axis 1) `at`.
  size_t ReachMask(int axis, int at, unsigned reach);

  std::vector<Viewer> viewers_;
  std::unordered_map<uint64_t, size_t> reachMasks_;
  std::vector<uint64_t> maskWords_;
};

}  // namespace ambrel
