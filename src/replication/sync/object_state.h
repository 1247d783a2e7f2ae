// The state frame of one networked object: a mask of the components that follow, then for each a check
// byte (the low 8 bits of its data length) and its data. A component whose data fails to read or
// disagrees with its check byte is contained: the read position is realigned by the check byte and
// the components after it are still read. One component's bad bytes never cost the whole object.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "replication/sync/sync_host.h"
#include "replication/wire/network_reader.h"
#include "replication/wire/network_writer.h"

namespace ambrel {

/// The most components the frame's mask can name.
inline constexpr size_t kMaxStateComponents = 64;

/// Names the object in warnings.
struct ObjectLabel {
  std::string_view name;
  uint32_t netId = 0;
};

/// `components` in the object template's order. The initial (spawn) form carries every component; a
/// delta only those with changes. Only components whose bit is set in `include` are ever written (an
/// observer that is not the owner never gets the owner's own state). Clearing the changes is left to
/// the caller, once every observer has had its delta.
void WriteObjectState(NetworkWriter& writer, std::span<const SyncHost* const> components, bool initial,
                      uint64_t include = ~uint64_t{0});

/// How reading a frame went, beyond the reader's own error (which only the frame itself can set:
/// a mask naming a component the object lacks, or bytes running out).
struct ObjectStateReport {
  int failedComponents = 0;  // a component whose data failed to read
  int realigned = 0;         // the position was moved by a check byte
};

ObjectStateReport ReadObjectState(NetworkReader& reader, std::span<SyncHost* const> components, bool initial,
                                  const ObjectLabel& label);

}  // namespace ambrel
