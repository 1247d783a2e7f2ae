// One client's connection as the server keeps it: whether it has authenticated and is ready, its
// player object and the batch being filled for it. Plain state: the network
// server does everything with it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/ref.h"
#include "replication/transport/transport.h"
#include "replication/wire/batch.h"

namespace ambrel {

class NetworkIdentity;

/// The host's own client, talking to the server in the same scene without a transport.
inline constexpr ConnectionId kLocalConnection = 0xFFFFFFFFu;

struct NetworkConnection {
  explicit NetworkConnection(ConnectionId connectionId) : id(connectionId) {}

  ConnectionId id;
  bool local() const { return id == kLocalConnection; }
  bool authenticated = false;
  /// When it opened, on the server's clock: it must authenticate within the server's timeout.
  double openedAt = 0;
  bool ready = false;
  /// Its player object, which decides what it observes.
  Ref<NetworkIdentity> identity;
  BatchWriter batch{kMaxBatchBytes};
  /// Set when it is to be closed once the current batch is done.
  bool closing = false;
  /// Set when it is to be closed once what was queued for it has gone out (a final error message).
  bool closeAfterSend = false;
};

}  // namespace ambrel
