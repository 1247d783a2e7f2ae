// Connections that hold a place and give nothing back, against a real network server that lets every
// connection in at once (as the sandbox does): ones that send nothing, ones that trickle a frame a byte
// at a time, and ones that say they are ready and then fall silent. Over each transport they are gone
// within their limits, each with its log line, and a new player is served.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "replication/net/network_client.h"
#include "replication/net/network_server.h"
#include "replication/transport/transports.h"
#include "tests/engine/log_capture.h"
#include "tests/replication/transport/raw_peer.h"
#include "tests/replication/transport/transport_pair.h"

namespace ambrel {
namespace {

using Bytes = std::vector<uint8_t>;
using SteadyClock = std::chrono::steady_clock;
using testing::PumpUntil;
using testing::RawPeer;

/// A scene whose clock follows real time, so that the server's sign-in deadline and the transport's
/// silence limit run side by side.
struct Side {
  ManualRealTime clock;
  Scene scene;
  const SteadyClock::time_point start = SteadyClock::now();
  Side() { scene.time().SetRealTimeSource(clock.Source()); }
  void Frame() {
    const double now = std::chrono::duration<double>(SteadyClock::now() - start).count();
    const double step = now - clock.now;
    clock.now = now;
    scene.Frame(static_cast<float>(step));
  }
};

/// The batch, framed as the transport puts it on the wire (UDP: one packet as it is).
Bytes OnTheWire(TransportKind kind, const Bytes& batch) {
  const auto length = static_cast<uint32_t>(batch.size());
  if (kind == TransportKind::Tcp) return testing::TcpFrame(length, batch);
  if (kind == TransportKind::WebSocket)
    return testing::WebSocketFrame(testing::kBinaryFrame, length, batch, true);
  return batch;
}

Bytes ReadyBatch() {
  NetworkWriter w;
  w.WriteFixed(0.0);
  WriteMessage(w, kReadyMessage, ReadyMessage{});
  return {w.bytes().begin(), w.bytes().end()};
}

class ConnectionLimits : public ::testing::TestWithParam<TransportKind> {};

TEST_P(ConnectionLimits, IdleTricklingAndSilentConnectionsMakeWayForANewPlayer) {
  const TransportKind kind = GetParam();
  const bool stream = kind != TransportKind::Udp;
  constexpr size_t kEach = 2;
  TransportLimits limits = testing::TestLimits();
  limits.silenceTimeout = std::chrono::milliseconds(1500);
  limits.maxConnections = 3 * kEach;  // the hostile ones take every place
  testing::LogCapture log;
  Side host;
  NetworkServer& net = host.scene.Get<NetworkServer>();
  net.authenticationTimeout = 0.5;  // well before the silence limit, so each is dropped by its own
  std::string error;
  ASSERT_TRUE(net.Listen(MakeServerTransport(kind, limits), testing::kLoopback, 0, error)) << error;

  std::vector<std::unique_ptr<RawPeer>> idle, trickling, silent;
  // The idle ones keep their end of the protocol up (over UDP ENet's acknowledgements), the silent ones
  // stop even that once they have said they are ready.
  auto poll = [&] {
    host.Frame();
    for (auto& p : idle) p->Service();
  };
  for (size_t i = 0; i < kEach; ++i) {
    idle.push_back(testing::ConnectRawClient(kind, net.port(), true, poll));
    silent.push_back(testing::ConnectRawClient(kind, net.port(), true, poll));
    if (stream) trickling.push_back(testing::ConnectRawClient(kind, net.port(), true, poll));
  }
  for (auto& p : silent) {
    ASSERT_TRUE(p);
    p->Send(OnTheWire(kind, ReadyBatch()));
  }
  const size_t hostile = idle.size() + silent.size() + trickling.size();
  ASSERT_TRUE(PumpUntil(poll, [&] { return net.connections().size() == hostile; }));
  const auto start = SteadyClock::now();

  // A frame's opening that never ends, a byte every 50 ms: its prefix or header, then its first bytes.
  const Bytes endless = OnTheWire(kind, Bytes(1000, 7));
  size_t trickled = 0;
  auto lastByte = SteadyClock::now();
  ASSERT_TRUE(PumpUntil(
      [&] {
        poll();
        if (SteadyClock::now() - lastByte < std::chrono::milliseconds(50) || trickled + 1 >= endless.size())
          return;
        lastByte = SteadyClock::now();
        for (auto& p : trickling) p->Send(std::span(endless).subspan(trickled, 1));
        ++trickled;
      },
      [&] { return net.connections().empty(); }));
  // Within the sign-in deadline and the silence limit, with room for a loaded machine.
  EXPECT_LT(SteadyClock::now() - start, std::chrono::seconds(8));
  EXPECT_GE(trickled, 3u) << "the trickling ones were dropped before they had trickled";
  EXPECT_EQ(log.CountOf("did not say it is ready within 0.5 s"), idle.size() + trickling.size()) << log.All();
  EXPECT_EQ(net.connections().size(), 0u);

  // A new player gets in and is served.
  Side player;
  NetworkClient& client = player.scene.Get<NetworkClient>();
  client.Connect(MakeClientTransport(kind, limits), testing::kLoopback, net.port());
  ASSERT_TRUE(PumpUntil(
      [&] {
        poll();
        player.Frame();
      },
      [&] {
        auto all = net.connections();
        return all.size() == 1 && all.front()->ready;
      }));
}

INSTANTIATE_TEST_SUITE_P(Real, ConnectionLimits,
                         ::testing::Values(TransportKind::Tcp, TransportKind::WebSocket, TransportKind::Udp),
                         testing::KindName);

}  // namespace
}  // namespace ambrel
