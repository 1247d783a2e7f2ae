// Random bytes as a session a client received (a recording, or else one batch), replayed into a
// headless client of the shipped world on the manual clock: the client's real handlers of spawn,
// destroy, state, pong and calls, and the components they feed, for a few seconds of frames. A bad
// message may cost its batch or the connection, never the process. Seeds are recorded sessions.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_world.h"
#include "replication/net/network_client.h"

namespace {
/// Game time a replay may take: long sessions are cut there.
constexpr double kMaxSeconds = 10;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ambrel::fuzz::Content();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ambrel;
  fuzz::ClockedScene client;
  PrepareWorldScene(client.scene, fuzz::Content());
  const SessionRecording session = fuzz::AsSession({data, size});
  const double end = session.events.empty() ? 0 : std::min(session.events.back().at, kMaxSeconds);
  client.scene.Get<NetworkClient>().Connect(
      MakeReplayTransport(session, [&client] { return client.clock.now; }), "127.0.0.1", 0);
  for (double t = 0; t <= end + fuzz::kFrameSeconds; t += fuzz::kFrameSeconds) client.Frame();
  client.Frame(1.0);  // whatever walks goes on walking
  return 0;
}
