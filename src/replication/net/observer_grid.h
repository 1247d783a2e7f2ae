// Who is near what, by cells, for the network server's observer rebuilds. Each rebuild takes every
// connection's player cell once and works out, per column and per row an object stands on, a mask with
// one bit per connection; an object's near observers are the AND of the two. It knows connections only
// by their ids and never spawns or sends anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "replication/transport/transport.h"

namespace ambrel {

class ObserverGrid {
 public:
  /// Forgets the viewers and masks of the last rebuild.
  void Clear();
  /// Adds the next viewer; viewers come in id order. `open`: ready and not closing. `at`: where its
  /// player stands, or null when it has none (then it sees only what it owns).
  void Add(ConnectionId id, bool open, const Vec3* at);

  size_t size() const { return viewers_.size(); }
  ConnectionId id(size_t viewer) const { return viewers_[viewer].id; }
  /// 64-bit words in a mask of every viewer.
  size_t words() const { return (viewers_.size() + 63) / 64; }

  /// The viewers that see an object at `at`: the open ones within `reach` cells on both axes (none when
  /// `reach` is negative), and `owner`'s when it is open. Valid until the next call.
  const std::vector<uint64_t>& Seen(const Vec3& at, int reach, const ConnectionId* owner);
  /// Appends the indices of the set bits, lowest first.
  static void Indices(std::span<const uint64_t> bits, std::vector<uint32_t>& out);

 private:
  struct Viewer {
    ConnectionId id;
    bool open;
    int x, y;  // its player's cell, or kNoCell
  };
  /// Where in maskWords_ the mask of column (axis 0) or row (axis 1) `at` lies; made once per rebuild.
  size_t ReachMask(int axis, int at, unsigned reach);

  std::vector<Viewer> viewers_;
  std::unordered_map<uint64_t, size_t> reachMasks_;
  std::vector<uint64_t> maskWords_;
  std::vector<uint64_t> seen_;
};

}  // namespace ambrel
