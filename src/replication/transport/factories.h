// The constructors behind MakeClientTransport and MakeServerTransport, one pair per source file, so
// that each socket library stays inside its own file. Only the transport folder includes this.
#pragma once

#include <memory>

#include "replication/transport/transports.h"

namespace ambrel {

/// TCP or WebSocket.
std::unique_ptr<ClientTransport> MakeStreamClient(TransportKind kind, const TransportLimits& limits);
std::unique_ptr<ServerTransport> MakeStreamServer(TransportKind kind, const TransportLimits& limits);
std::unique_ptr<ClientTransport> MakeUdpClient(const TransportLimits& limits);
std::unique_ptr<ServerTransport> MakeUdpServer(const TransportLimits& limits);

}  // namespace ambrel
