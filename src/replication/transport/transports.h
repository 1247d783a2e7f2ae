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
  /// A WebSocket opening or closing handshake must finish within this.
  std::chrono::milliseconds handshakeTimeout{10'000};
  /// A WebSocket or UDP peer that sends nothing, not even the answer to a keep-alive ping, for this
  /// long is dropped. This also ends a WebSocket closing that a hostile peer never answers.
  std::chrono::milliseconds silenceTimeout{10'000};
};

/// The kind's one spelling, in options, logs and scripts alike: "tcp", "ws" or "udp".
std::string_view TransportName(TransportKind kind);
/// The kind that `name` spells, or nothing.
std::optional<TransportKind> ParseTransportKind(std::string_view name);

std::unique_ptr<ClientTransport> MakeClientTransport(TransportKind kind, const TransportLimits& limits = {});
/// Listens where Listen says; the servers are meant for loopback unless deployed otherwise.
std::unique_ptr<ServerTransport> MakeServerTransport(TransportKind kind, const TransportLimits& limits = {});

}  // namespace ambrel
