// One server transport made of several, each listening on its own port (TCP, WebSocket, UDP), so that
// one network world serves every kind at once. Connection ids carry the listener's number in their top
// bits. Never interprets a byte: it only routes events and sends to the listener a connection came by.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "replication/transport/transport.h"

namespace ambrel {

class Listeners : public ServerTransport {
 public:
  /// Adds a transport to listen on `port` when Listen is called.
  void Add(std::string name, std::unique_ptr<ServerTransport> transport, uint16_t port);
  size_t size() const { return entries_.size(); }

  /// Listens with every transport at `address`, each on its own port; the port given is not used.
  bool Listen(const std::string& address, uint16_t port, std::string& error) override;
  /// The first listener's port.
  uint16_t port() const override;
  bool Send(ConnectionId connection, std::span<const uint8_t> batch) override;
  void Disconnect(ConnectionId connection) override;
  void Poll(std::vector<TransportEvent>& out) override;
  void Stop() override;
  std::optional<std::chrono::steady_clock::time_point> connectedAt(ConnectionId connection) const override;
  size_t connectionCount() const override;

 private:
  /// Up to 16 listeners, each with 2^28 connection ids of its own.
  static constexpr int kIndexShift = 28;
  static constexpr ConnectionId kInnerMask = (ConnectionId{1} << kIndexShift) - 1;
  struct Entry {
    std::string name;
    std::unique_ptr<ServerTransport> transport;
    uint16_t port;
  };
  const Entry* Of(ConnectionId connection) const;
  Entry* Of(ConnectionId connection) {
    return const_cast<Entry*>(static_cast<const Listeners*>(this)->Of(connection));
  }

  std::vector<Entry> entries_;
  std::vector<TransportEvent> scratch_;
};

}  // namespace ambrel
