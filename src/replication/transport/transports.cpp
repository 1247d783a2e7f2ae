/*
 * Ties each transport kind to its name and picks the factory that builds it: one for UDP, another
 * shared by TCP and WebSocket.
 */
#include "replication/transport/transports.h"

#include "replication/transport/factories.h"

namespace ambrel {

std::string_view TransportName(TransportKind kind) {
  switch (kind) {
    case TransportKind::Tcp:
      return "tcp";
    case TransportKind::WebSocket:
      return "ws";
    case TransportKind::Udp:
      return "udp";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "unknown";
}

std::optional<TransportKind> ParseTransportKind(std::string_view name) {
  for (TransportKind kind : kTransportKinds) {
    // Exact, case-sensitive match: "ws" gives WebSocket, "WS" nothing; a kind absent from
    // kTransportKinds never parses.
    if (TransportName(kind) == name) return kind;
  }
  return std::nullopt;
}

std::unique_ptr<ClientTransport> MakeClientTransport(TransportKind kind, const TransportLimits& limits) {
  if (kind == TransportKind::Udp) return MakeUdpClient(limits);
  // Any kind but Udp lands here, including one added later without its own branch.
  return MakeStreamClient(kind, limits);
}

std::unique_ptr<ServerTransport> MakeServerTransport(TransportKind kind, const TransportLimits& limits) {
  if (kind == TransportKind::Udp) return MakeUdpServer(limits);
  return MakeStreamServer(kind, limits);
}

}  // namespace ambrel
