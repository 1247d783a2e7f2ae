// The real transports behind ClientTransport and ServerTransport: TCP (each batch after its length as
// 4 bytes little-endian), WebSocket (one batch per binary frame) and reliable UDP (channel 0 reliable).
// Each reads on its own I/O thread or without blocking, and hands events over only in Poll. No socket
// library shows through this header.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "replication/transport/transport.h"

namespace ambrel {

enum class TransportKind { Tcp, WebSocket, Udp };
inline constexpr TransportKind kTransportKinds[] = {TransportKind::Tcp, TransportKind::WebSocket,
                                                    TransportKind::Udp};

/// What one peer may cost before it is dropped. Every drop logs one line with its reason.
struct TransportLimits {
  /// Bytes queued for one peer, sent but not yet taken by it, or received but not yet polled here.
  /// A peer that stops reading, or floods faster than the main thread polls, is disconnected.
  size_t maxPendingBytes = 4 * 1024 * 1024;
  /// Connections a server holds at once, handshakes in progress included; one more is closed at once.
  size_t maxConnections = 1024;
  /// A WebSocket opening or closing handshake, or a UDP one that a server answered, must finish within
  /// this; a half-open UDP handshake that has not is forgotten.
  std::chrono::milliseconds handshakeTimeout{10'000};
  /// Half-open UDP handshakes a server keeps at once; a new one beyond it pushes out the oldest, so that
  /// forged connect datagrams cannot keep a real player out.
  size_t maxHalfOpen = 64;
  /// A server drops a peer that sends nothing for this long: over TCP no whole batch (the layer above
  /// pings every 2 s, so a live client is never this quiet), over WebSocket and UDP not even the answer
  /// to a keep-alive ping. This also ends a WebSocket closing that a hostile peer never answers.
  std::chrono::milliseconds silenceTimeout{10'000};
  /// A client gives up on a server that has been as quiet as that for this long: a few missed answers to
  /// its pings, so that a dead server is noticed while the player still waits for it.
  std::chrono::milliseconds serverSilenceTimeout{5'000};
  /// A client's connect (resolving, the socket, the protocol's opening) must finish within this.
  std::chrono::milliseconds connectTimeout{3'000};
};

/// The kind's one spelling, in options, logs and scripts alike: "tcp", "ws" or "udp".
std::string_view TransportName(TransportKind kind);
/// The kind that `name` spells, or nothing.
std::optional<TransportKind> ParseTransportKind(std::string_view name);

std::unique_ptr<ClientTransport> MakeClientTransport(TransportKind kind, const TransportLimits& limits = {});
/// Listens where Listen says; the servers are meant for loopback unless deployed otherwise.
std::unique_ptr<ServerTransport> MakeServerTransport(TransportKind kind, const TransportLimits& limits = {});

}  // namespace ambrel
