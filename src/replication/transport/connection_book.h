// The book every real transport keeps of its connections: which are open and since when, and the
// queue of events waiting for the main thread. Safe to use from the I/O thread and the main thread at
// once; it never touches a socket.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "replication/transport/transport.h"

namespace ambrel {

/// False, with one log line naming the transport, when a batch is too long to send.
bool AcceptsBatch(std::string_view transport, size_t bytes);

class ConnectionBook {
 public:
  /// `maxUnpolledBytes`: received bytes one connection may have waiting for Poll.
  explicit ConnectionBook(size_t maxUnpolledBytes) : maxUnpolledBytes_(maxUnpolledBytes) {}

  void Opened(ConnectionId id);
  /// Queues one batch; false when the connection is closed or has too much waiting (the caller then
  /// closes it).
  bool Received(ConnectionId id, std::vector<uint8_t> bytes);
  /// Queues Disconnected when the connection was open, or when `evenIfNeverOpened` (a client whose
  /// connect failed). A second call for the same connection does nothing.
  void Closed(ConnectionId id, std::string reason, bool evenIfNeverOpened = false);

  bool IsOpen(ConnectionId id) const;
  std::optional<std::chrono::steady_clock::time_point> OpenedAt(ConnectionId id) const;
  size_t OpenCount() const;
  void Drain(std::vector<TransportEvent>& out);

 private:
  struct Open {
    std::chrono::steady_clock::time_point since;
    size_t unpolledBytes = 0;
  };

  const size_t maxUnpolledBytes_;
  mutable std::mutex mutex_;
  std::unordered_map<ConnectionId, Open> open_;
  std::vector<TransportEvent> events_;
};

}  // namespace ambrel
