// Random bytes as one of the player's commands with random arguments, sent by the connection that owns
// the player to a sandbox server: the first two bytes name the command (its id, little-endian, or else
// a row of the player's commands), the rest are the arguments. Those the sandbox handles go through its
// checks (NaN, infinities and far-off cells included) and the walk they start runs for a while; a bad one
// costs that command only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_world.h"
#include "game/net/player_calls.h"
#include "replication/net/network_behaviour.h"
#include "replication/net/network_identity.h"

namespace {

/// The component of the player that takes the call, or 0 when none does (the server then drops it).
uint8_t ComponentFor(ambrel::NetworkServer& server, uint16_t callId) {
  const ambrel::CallEntry* entry = ambrel::CallRegistry::Global().Find(callId, true);
  ambrel::NetworkIdentity* player = server.FindObject(1);
  if (!entry || !player) return 0;
  const auto& behaviours = player->behaviours();
  for (size_t i = 0; i < behaviours.size(); ++i) {
    if (entry->accepts(*behaviours[i])) return static_cast<uint8_t>(i);
  }
  return 0;
}

/// The commands of the player's call table.
const std::vector<ambrel::CallInfo>& Commands() {
  static const std::vector<ambrel::CallInfo> rows = [] {
    std::vector<ambrel::CallInfo> out;
    for (const ambrel::CallInfo& c : ambrel::kPlayerCalls)
      if (c.kind == ambrel::CallKind::kCommand) out.push_back(c);
    return out;
  }();
  return rows;
}

const ambrel::CallInfo& Pick(uint16_t named) {
  for (const ambrel::CallInfo& c : Commands())
    if (c.id == named) return c;
  return Commands()[named % Commands().size()];
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ambrel::fuzz::Content();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ambrel;
  if (size < 2) return 0;
  const CallInfo& call = Pick(static_cast<uint16_t>(data[0] | data[1] << 8));
  fuzz::ServedWorld world;
  NetworkServer& server = world.side.scene.Get<NetworkServer>();
  NetworkWriter batch;
  batch.WriteFixed(0.0);
  batch.WriteFixed(kCommandMessage.id);
  WriteCallEnvelope(batch, 1, ComponentFor(server, call.id), call.id, {data + 2, size - 2});
  world.Receive(batch.bytes());
  for (int i = 0; i < 20; ++i) world.side.Frame();
  return 0;
}
