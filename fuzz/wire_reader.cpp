// Decodes random bytes as a batch of messages, as records and as an object's state frame. Any crash,
// leak or undefined behaviour is a finding; a failed read is the expected answer to most inputs.
#include <cstddef>
#include <cstdint>

#include <spdlog/spdlog.h>

#include "game/model/records.h"
#include "replication/sync/object_state.h"
#include "replication/sync/sync_dictionary.h"
#include "replication/sync/sync_list.h"
#include "replication/sync/sync_var.h"
#include "replication/wire/batch.h"
#include "replication/wire/call_envelope.h"

namespace ambrel {
namespace {

// Nests optional, vector and string, so a single read covers an absent list, an empty list and a
// list with absent strings in it.
struct Roster {
  std::optional<std::vector<std::optional<std::string>>> names;
  std::vector<Vec2> path;
  ComponentRef owner;
  uint64_t id;
};
struct Notice {
  std::string text;
  bool causesDisconnect;
};
struct Ping {};

class Carrier : public SyncHost {
 public:
  SyncList<ItemSlot> inventory{this};
  SyncDictionary<int32_t, double> timers{this};
  SyncVar<std::string> state{this, "IDLE", &Carrier::OnState};
  SyncVar<ObjectRef> target{this, ObjectRef{}};
  int changes = 0;

 private:
  void OnState(const std::string&, const std::string&) { ++changes; }
};

// Base members are built first, so the two added here come after the four of Carrier in
// construction order.
class Walker : public Carrier {
 public:
  SyncVar<Vec2> next{this, Vec2(0, 0)};
  SyncList<std::string> mounts{this};
};

void DecodeBatch(std::span<const uint8_t> bytes) {
  MessageHandlers handlers;
  // The handlers take their message by value and drop it: decoding the message is the whole
  // exercise.
  handlers.Register(Message<Notice>{"Notice", 0x1D90}, [](Notice) {});
  handlers.Register(Message<Ping>{"Ping", 0xD15E}, [](Ping) {});
  handlers.Register(Message<Roster>{"Roster", 0x0001}, [](Roster) {});
  handlers.Register(Message<CallEnvelope>{"Call", 0x0002}, [](CallEnvelope call) {
    // The argument bytes are a payload inside the payload, so they get a reader of their own and
    // are decoded as four values in a row.
    NetworkReader args(call.args);
    ReadAll<int32_t, std::string, Vec2, std::vector<ItemSlot>>(args);
  });
  ReadBatch(bytes, handlers);
}

void DecodeRecords(std::span<const uint8_t> bytes) {
  // One reader serves the three reads, so the order of the types decides which bytes each one
  // gets.
  NetworkReader reader(bytes);
  Read<std::optional<std::vector<ItemSlot>>>(reader);
  Read<Roster>(reader);
  Read<std::vector<std::vector<uint8_t>>>(reader);
}

void DecodeState(std::span<const uint8_t> bytes) {
  // The first byte is spent on a flag, so an empty input must leave before it is indexed. A
  // one-byte input goes on with an empty reader.
  if (bytes.empty()) return;
  // Built afresh for each input, so that a finding depends on that input alone.
  Walker first, second;
  Carrier third;
  SyncHost* components[] = {&first, &second, &third};
  NetworkReader reader(bytes.subspan(1));
  // Only the lowest bit counts: 0x03 reads with true and then false, 0x02 the other way round.
  const bool initial = bytes[0] & 1;
  ReadObjectState(reader, components, initial, {"Fuzzed", 1});
  // Goes on where the first read stopped, on components that read may already have changed.
  ReadObjectState(reader, components, !initial, {"Fuzzed", 1});
}

}  // namespace
}  // namespace ambrel

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);  // a finding is a crash, not a log line
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  ambrel::DecodeBatch(bytes);
  ambrel::DecodeRecords(bytes);
  ambrel::DecodeState(bytes);
  return 0;
}
