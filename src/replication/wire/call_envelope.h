// The envelope of a remote call: which object and component it is for, the call's 16-bit id, and its
// arguments as one byte array encoded by the usual rules. Only the bytes: it never routes or checks a
// call; the call registry does.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "replication/wire/serializers.h"

namespace ambrel {

/// Its wire form is its fields in order: net id var-uint, component index byte, call id 2 bytes,
/// arguments as a byte array.
struct CallEnvelope {
  uint32_t netId = 0;
  uint8_t componentIndex = 0;
  uint16_t callId = 0;
  std::vector<uint8_t> args;
};

/// Writes an envelope around arguments already encoded, without copying them into a record first.
inline void WriteCallEnvelope(NetworkWriter& writer, uint32_t netId, uint8_t componentIndex, uint16_t callId,
                              std::span<const uint8_t> args) {
  Write(writer, netId);
  Write(writer, componentIndex);
  Write(writer, callId);
  writer.WriteByteArray(args);
}

}  // namespace ambrel
