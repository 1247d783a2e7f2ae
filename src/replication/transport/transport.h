// What the replication layer needs of a transport: whole batches of bytes to and from connections,
// and the connect and disconnect events, handed over on the main thread when it polls.
// A transport never interprets the bytes and never calls back into the layer from its own threads.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ambrel {

/// A batch is at most this long on every transport; a longer one is refused at the sender.
inline constexpr size_t kMaxBatchBytes = 64 * 1024;

/// Names one connection of a server; a client's only connection is kClientConnection.
using ConnectionId = uint32_t;
inline constexpr ConnectionId kClientConnection = 0;

struct TransportEvent {
  enum class Kind { Connected, Data, Disconnected };
  Kind kind = Kind::Data;
  ConnectionId connection = kClientConnection;
  std::vector<uint8_t> bytes;  // Data: one whole batch
  std::string reason;          // Disconnected: why, for the log
};

class ClientTransport {
 public:
  virtual ~ClientTransport() = default;
  /// Starts connecting; Connected or Disconnected arrives through Poll.
  virtual void Connect(const std::string& host, uint16_t port) = 0;
  /// Queues one batch; false (and nothing sent) when not connected or longer than kMaxBatchBytes.
  virtual bool Send(std::span<const uint8_t> batch) = 0;
  virtual void Disconnect() = 0;
  /// Moves every event since the last call onto `out`, in arrival order. Never blocks.
  virtual void Poll(std::vector<TransportEvent>& out) = 0;
  virtual bool connected() const = 0;
};

class ServerTransport {
 public:
  virtual ~ServerTransport() = default;
  /// Listens on `address` (loopback unless told otherwise); port 0 picks a free one.
  virtual bool Listen(const std::string& address, uint16_t port, std::string& error) = 0;
  virtual uint16_t port() const = 0;
  virtual bool Send(ConnectionId connection, std::span<const uint8_t> batch) = 0;
  virtual void Disconnect(ConnectionId connection) = 0;
  virtual void Poll(std::vector<TransportEvent>& out) = 0;
  virtual void Stop() = 0;
  /// When `connection` was opened, on the steady clock, so that the layer above can drop a connection
  /// that has not authenticated in time; nullopt when it is not open (or the transport keeps no times).
  virtual std::optional<std::chrono::steady_clock::time_point> connectedAt(ConnectionId connection) const {
    return std::nullopt;
  }
  /// How many connections are open now.
  virtual size_t connectionCount() const { return 0; }
};

}  // namespace ambrel
