// The hostile or broken side of a connection: a client or server that writes bytes of its own
// choosing on a transport's socket, so that the real transport on the other end can be tested
// against them. No socket library shows through this header.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "replication/transport/transports.h"

namespace ambrel::testing {

/// The TCP framing of one batch, with `declaredLength` in its prefix whatever the payload's size.
std::vector<uint8_t> TcpFrame(uint32_t declaredLength, std::span<const uint8_t> payload);
/// One WebSocket frame; a client's frames are masked (with a zero key, which leaves the bytes as they are).
inline constexpr uint8_t kBinaryFrame = 2;
inline constexpr uint8_t kTextFrame = 1;
std::vector<uint8_t> WebSocketFrame(uint8_t opcode, uint64_t declaredLength, std::span<const uint8_t> payload,
                                    bool fromClient);

class RawPeer {
 public:
  virtual ~RawPeer() = default;
  /// TCP and WebSocket: the bytes on the stream as they are. UDP: one reliable packet once connected,
  /// else one bare datagram.
  virtual void Send(std::span<const uint8_t> bytes) = 0;
  /// Gone without a goodbye, as when the process dies.
  virtual void Vanish() = 0;
  /// UDP only: answers the other side's protocol traffic. Never reads what is sent to it otherwise.
  virtual void Service() {}
};

/// `handshake`: completes the protocol's opening first (WebSocket upgrade, ENet connect); TCP has none.
/// `poll` runs while waiting, to keep the real side going.
std::unique_ptr<RawPeer> ConnectRawClient(TransportKind kind, uint16_t port, bool handshake,
                                          const std::function<void()>& poll);

class RawServer {
 public:
  virtual ~RawServer() = default;
  virtual uint16_t port() const = 0;
  /// Waits for one real client and answers its opening; null after kPatience.
  virtual std::unique_ptr<RawPeer> Accept(const std::function<void()>& poll) = 0;
};

std::unique_ptr<RawServer> ListenRaw(TransportKind kind);

}  // namespace ambrel::testing
