// The bytes of one remote call as its sender writes them, for tests that hold a call row against the
// bytes it must put on the wire.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "replication/net/network_messages.h"
#include "replication/net/remote_call.h"
#include "replication/wire/call_envelope.h"
#include "replication/wire_bytes.h"

namespace ambrel::testing {

/// A call's whole message in hex: its message id and the envelope, the arguments typed by the row.
template <template <typename...> class Row, typename... A>
std::string Envelope(const Row<A...>& row, uint32_t netId, uint8_t index,
                     const std::type_identity_t<A>&... args) {
  NetworkWriter argBytes, message;
  WriteAll(argBytes, args...);
  message.WriteFixed(Row<A...>::kind == CallKind::kCommand ? kCommandMessage.id : kCallMessage.id);
  WriteCallEnvelope(message, netId, index, row.id, argBytes.bytes());
  return ToHex(message.bytes());
}

}  // namespace ambrel::testing
