// The time and count limits that keep a peer from holding a place it does not use: a client gives up
// on a server that has gone silent or never answers its connect, and forged connect datagrams cannot
// keep a real UDP player out past the handshake limit.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <dirent.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <enet/enet.h>
#include <spdlog/spdlog.h>
#include <boost/asio.hpp>

#include "replication/transport/transports.h"
#include "tests/engine/log_capture.h"
#include "tests/replication/transport/raw_peer.h"
#include "tests/replication/transport/transport_pair.h"

namespace ambrel {
namespace {

namespace asio = boost::asio;
using udp = asio::ip::udp;
using tcp = asio::ip::tcp;
using Kind = TransportEvent::Kind;
using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

TransportLimits ShortLimits() {
  TransportLimits limits = testing::TestLimits();
  limits.serverSilenceTimeout = milliseconds(1000);
  limits.connectTimeout = milliseconds(1000);
  return limits;
}

/// Polls the client until it reports Disconnected; the time that took, or nullopt after kPatience.
std::optional<SteadyClock::duration> TimeToDisconnect(ClientTransport& client,
                                                      std::vector<TransportEvent>& events,
                                                      SteadyClock::time_point since) {
  if (!testing::PumpUntil([&] { client.Poll(events); },
                          [&] { return testing::Count(events, Kind::Disconnected) == 1; }))
    return std::nullopt;
  return SteadyClock::now() - since;
}

class Limits : public ::testing::TestWithParam<TransportKind> {};

TEST_P(Limits, AClientNoticesAServerThatFallsSilent) {
  const TransportLimits limits = ShortLimits();
  auto server = testing::ListenRaw(GetParam());
  auto client = MakeClientTransport(GetParam(), limits);
  std::vector<TransportEvent> events;
  client->Connect(testing::kLoopback, server->port());
  // Accepted, answered the opening, and from then on neither reads, writes nor acknowledges.
  auto peer = server->Accept([&] { client->Poll(events); });
  ASSERT_TRUE(peer);
  ASSERT_TRUE(testing::PumpUntil([&] { client->Poll(events); },
                                 [&] { return testing::Count(events, Kind::Connected) == 1; }));
  const auto took = TimeToDisconnect(*client, events, SteadyClock::now());
  ASSERT_TRUE(took);
  EXPECT_GE(*took, limits.serverSilenceTimeout - milliseconds(100));
  EXPECT_LT(*took, limits.serverSilenceTimeout + milliseconds(3000));
  EXPECT_FALSE(client->connected());
}

INSTANTIATE_TEST_SUITE_P(Real, Limits,
                         ::testing::Values(TransportKind::Tcp, TransportKind::WebSocket, TransportKind::Udp),
                         testing::KindName);

// Over UDP the resends back off (0.5 s, then 1, 2, 4 s ...), and a timeout judged only when a resend is
// due would come at the first one past the limit: 7.5 s for a limit of 3.6 s.
TEST(Limits, AUdpClientNoticesASilentServerAtTheLimitNotAtTheNextResend) {
  TransportLimits limits = testing::TestLimits();
  limits.serverSilenceTimeout = milliseconds(3600);
  auto server = testing::ListenRaw(TransportKind::Udp);
  auto client = MakeClientTransport(TransportKind::Udp, limits);
  std::vector<TransportEvent> events;
  client->Connect(testing::kLoopback, server->port());
  auto peer = server->Accept([&] { client->Poll(events); });
  ASSERT_TRUE(peer);
  ASSERT_TRUE(testing::PumpUntil([&] { client->Poll(events); },
                                 [&] { return testing::Count(events, Kind::Connected) == 1; }));
  const auto took = TimeToDisconnect(*client, events, SteadyClock::now());
  ASSERT_TRUE(took);
  EXPECT_GE(*took, limits.serverSilenceTimeout - milliseconds(100));
  EXPECT_LT(*took, limits.serverSilenceTimeout + milliseconds(1500));
}

TEST(Limits, AConnectThatNobodyAnswersEndsAtTheConnectTimeout) {
  const TransportLimits limits = ShortLimits();
  asio::io_context io;
  // Over UDP a port that takes datagrams and never answers; over WebSocket a listener whose system
  // completes the TCP connect while nobody ever answers the upgrade.
  udp::socket deafUdp(io, {asio::ip::make_address(testing::kLoopback), 0});
  auto deafWebSocket = testing::ListenRaw(TransportKind::WebSocket);
  for (const auto& [kind, port] : {std::pair{TransportKind::Udp, deafUdp.local_endpoint().port()},
                                   std::pair{TransportKind::WebSocket, deafWebSocket->port()}}) {
    SCOPED_TRACE(TransportName(kind));
    testing::LogCapture log;
    auto client = MakeClientTransport(kind, limits);
    std::vector<TransportEvent> events;
    const auto start = SteadyClock::now();
    client->Connect(testing::kLoopback, port);
    const auto took = TimeToDisconnect(*client, events, start);
    ASSERT_TRUE(took);
    EXPECT_GE(*took, limits.connectTimeout - milliseconds(100));
    EXPECT_LT(*took, limits.connectTimeout + milliseconds(3000));
    EXPECT_EQ(testing::Count(events, Kind::Connected), 0u);
    EXPECT_TRUE(log.Has("within 1 s")) << log.All();
  }
}

/// A real client's connect datagram, caught on a socket of ours instead of reaching a server.
std::vector<uint8_t> CaptureConnectDatagram() {
  asio::io_context io;
  udp::socket catcher(io, {asio::ip::make_address(testing::kLoopback), 0});
  ENetHost* host = enet_host_create(nullptr, 1, 1, 0, 0);
  ENetAddress address{};
  enet_address_set_host_ip(&address, testing::kLoopback.c_str());
  address.port = catcher.local_endpoint().port();
  enet_host_connect(host, &address, 1, 0);
  enet_host_flush(host);
  std::vector<uint8_t> datagram(2048);
  const size_t got = catcher.receive(asio::buffer(datagram));
  datagram.resize(got);
  enet_host_destroy(host);
  return datagram;
}

TEST(Limits, AFloodOfForgedUdpConnectsDoesNotKeepARealPlayerOut) {
  ASSERT_EQ(enet_initialize(), 0);
  const TransportLimits limits = testing::TestLimits();
  testing::LogCapture log;
  auto server = MakeServerTransport(TransportKind::Udp, limits);
  std::string error;
  ASSERT_TRUE(server->Listen(testing::kLoopback, 0, error)) << error;
  std::vector<TransportEvent> serverEvents;

  // Each from a port of its own, as if from as many players, none of which ever answers the server.
  constexpr int kForged = 1100;
  const std::vector<uint8_t> forged = CaptureConnectDatagram();
  asio::io_context io;
  const udp::endpoint to(asio::ip::make_address(testing::kLoopback), server->port());
  for (int i = 0; i < kForged; ++i) {
    udp::socket socket(io, udp::endpoint(udp::v4(), 0));
    socket.send_to(asio::buffer(forged), to);
    if (i % 32 == 0) server->Poll(serverEvents);  // the server keeps up, as a live one does
  }
  server->Poll(serverEvents);

  auto client = MakeClientTransport(TransportKind::Udp, limits);
  std::vector<TransportEvent> clientEvents;
  const auto start = SteadyClock::now();
  client->Connect(testing::kLoopback, server->port());
  ASSERT_TRUE(testing::PumpUntil(
      [&] {
        server->Poll(serverEvents);
        client->Poll(clientEvents);
      },
      [&] {
        return testing::Count(serverEvents, Kind::Connected) == 1 ||
               testing::Count(clientEvents, Kind::Disconnected) > 0;
      }));
  EXPECT_TRUE(client->connected()) << log.All();
  EXPECT_LT(SteadyClock::now() - start, limits.handshakeTimeout);
  EXPECT_TRUE(log.Has("half-open handshakes pushed out")) << log.All();
}

size_t OpenDescriptors() {
  size_t count = 0;
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return 0;
  while (readdir(dir)) ++count;
  closedir(dir);
  return count;
}

/// Whether the server closed this end: the peer's end of the stream, or its reset.
bool ClosedByTheServer(tcp::socket& socket) {
  pollfd p{socket.native_handle(), POLLIN, 0};
  if (::poll(&p, 1, 0) <= 0) return false;
  char byte;
  return ::recv(socket.native_handle(), &byte, 1, MSG_DONTWAIT) <= 0;
}

TEST(Limits, OutOfFileDescriptorsAServerRefusesConnectionsInsteadOfQueueingThem) {
  testing::LogCapture log;  // before the server's thread exists, which logs into it
  // The sanitizers' runtime needs descriptors of its own the first time it checks a type: let it check
  // the log's types now, while the process still has some.
  spdlog::warn("a server is about to run out of file descriptors");
  auto server = MakeServerTransport(TransportKind::Tcp, testing::TestLimits());
  std::string error;
  ASSERT_TRUE(server->Listen(testing::kLoopback, 0, error)) << error;
  std::vector<TransportEvent> events;
  // The clients' descriptors are taken first; then the process may open only a few more.
  constexpr size_t kClients = 24;
  asio::io_context io;
  std::vector<tcp::socket> clients;
  for (size_t i = 0; i < kClients; ++i) clients.emplace_back(io).open(tcp::v4());
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  const rlimit before = files;
  files.rlim_cur = OpenDescriptors() + 4;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);
  const tcp::endpoint to(asio::ip::make_address(testing::kLoopback), server->port());
  for (tcp::socket& c : clients) c.connect(to);

  std::vector<bool> refused(kClients, false);
  size_t refusedCount = 0;
  const bool settled = testing::PumpUntil(
      [&] {
        server->Poll(events);
        for (size_t i = 0; i < kClients; ++i) {
          if (refused[i] || !ClosedByTheServer(clients[i])) continue;
          refused[i] = true;
          ++refusedCount;
        }
      },
      [&] { return refusedCount + testing::Count(events, Kind::Connected) == kClients; });
  setrlimit(RLIMIT_NOFILE, &before);
  ASSERT_TRUE(settled) << refusedCount << " refused, " << testing::Count(events, Kind::Connected) << " in";
  EXPECT_GT(refusedCount, 0u);
  // The line follows the refusals, from the server's own thread.
  EXPECT_TRUE(testing::PumpUntil([] {}, [&] { return log.Has("out of file descriptors"); })) << log.All();
}

}  // namespace
}  // namespace ambrel
