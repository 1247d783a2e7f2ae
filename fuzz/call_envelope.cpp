// Reads random bytes as a remote call's envelope, then its arguments as a few typical signatures.
// Beyond crashes, leaks and undefined behaviour, a finding is an envelope that read cleanly but does
// not come back unchanged from being written and read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include <spdlog/spdlog.h>

#include "replication/wire/call_envelope.h"

namespace ambrel {
namespace {

struct Item {
  int32_t hash;
  uint8_t linked;
  uint32_t level;
  uint8_t classAttribution;
  uint8_t element;
  uint32_t durability;
  uint8_t rank;
  uint8_t rarety;
  int64_t sellPrice;
};
struct ItemSlot {
  Item item;
  int32_t amount;
};

void ReadArguments(std::span<const uint8_t> args) {
  {
    NetworkReader reader(args);
    ReadAll<int32_t, int32_t>(reader);
  }
  {
    NetworkReader reader(args);
    ReadAll<std::optional<std::string>, bool, Vec2>(reader);
  }
  {
    NetworkReader reader(args);
    ReadAll<std::optional<std::vector<ItemSlot>>, ObjectRef, ComponentRef>(reader);
  }
}

void ExpectRoundTrip(const CallEnvelope& call) {
  NetworkWriter writer;
  WriteCallEnvelope(writer, call.netId, call.componentIndex, call.callId, call.args);
  NetworkReader reader(writer.bytes());
  const auto again = Read<CallEnvelope>(reader);
  const bool same = again.netId == call.netId && again.componentIndex == call.componentIndex &&
                    again.callId == call.callId && again.args == call.args;
  if (!reader.ok() || reader.remaining() != 0 || !same) __builtin_trap();
}

}  // namespace
}  // namespace ambrel

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);  // a finding is a crash, not a log line
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ambrel::NetworkReader reader({data, size});
  const auto call = ambrel::Read<ambrel::CallEnvelope>(reader);
  if (!reader.ok()) return 0;
  ambrel::ExpectRoundTrip(call);
  ambrel::ReadArguments(call.args);
  return 0;
}
