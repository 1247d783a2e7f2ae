// Random bytes as the batches one client sends a sandbox server after it said it is ready: the
// server's real handlers of ready, ping, command and owner state, the sandbox's rules behind them and
// a send tick after each batch. The bytes are a session recording's batches when they form one (the
// recorded state messages name net id 1, which is this client's player), else one batch.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ambrel::fuzz::Content();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ambrel;
  fuzz::ServedWorld world;
  for (const RecordedEvent& e : fuzz::AsSession({data, size}).events) {
    if (e.event.kind == TransportEvent::Kind::Data) world.Receive(e.event.bytes);
  }
  world.side.Frame(1.0);  // a walk the batches started goes on
  return 0;
}
