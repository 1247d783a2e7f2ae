// Bad input over real loopback sockets: each row is what a broken or hostile peer puts on the wire,
// and the exact outcome on the real transport at the other end. Every row costs that one connection
// and a log line, and the server goes on serving others. New rows need only bytes and an outcome.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>

#include "replication/transport/transports.h"
#include "tests/replication/transport/raw_peer.h"
#include "tests/replication/transport/transport_pair.h"

namespace ambrel {
namespace {

using testing::Batches;
using testing::Count;
using testing::NumberedBatch;
using testing::RawPeer;
using testing::TcpFrame;
using testing::TransportPair;
using testing::WebSocketFrame;
using Kind = TransportEvent::Kind;
using Bytes = std::vector<uint8_t>;

enum class Outcome {
  Closed,       // the connection was reported open, then Disconnected
  NeverOpened,  // refused during the opening: the real side never reports it
  Ignored,      // not a connection at all: nothing is reported
};

struct BadInput {
  const char* name;
  TransportKind kind;
  bool handshake;  // the peer completes the protocol's opening before sending `bytes`
  Bytes bytes;     // on the stream as they are; for UDP one packet (or a bare datagram without handshake)
  bool vanish;     // the peer is gone right after, without a goodbye
  size_t delivered;
  Outcome outcome;
};

constexpr uint32_t kFourGiB = 0xFFFFFFFF;
constexpr size_t kOneOver = kMaxBatchBytes + 1;
const Bytes kWhole = NumberedBatch(1, 20);
const Bytes kHttpGarbage = {'G', 'E', 'T', ' ', '/', ' ', 'H', 'T', 'T', 'P', '\r', '\n', '\r', '\n'};

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Bytes TcpBatch(uint32_t declared, size_t payload) { return TcpFrame(declared, NumberedBatch(2, payload)); }
Bytes WsFrame(uint64_t declared, size_t payload, bool fromClient, uint8_t opcode = testing::kBinaryFrame) {
  return WebSocketFrame(opcode, declared, NumberedBatch(2, payload), fromClient);
}

/// From clients, against a real server.
std::vector<BadInput> FromClients() {
  using enum TransportKind;
  using enum Outcome;
  return {
      {"4 GiB length prefix", Tcp, true, TcpFrame(kFourGiB, {}), false, 0, Closed},
      {"batch of 64 KiB + 1", Tcp, true, TcpBatch(kOneOver, kOneOver), false, 0, Closed},
      {"batch cut in the middle", Tcp, true, TcpBatch(100, 50), true, 0, Closed},
      {"garbage", Tcp, true, kHttpGarbage, false, 0, Closed},
      {"a whole batch, then garbage", Tcp, true, Concat(TcpFrame(20, kWhole), kHttpGarbage), false, 1,
       Closed},
      {"4 GiB frame", WebSocket, true, WsFrame(kFourGiB, 0, true), false, 0, Closed},
      {"frame of 64 KiB + 1", WebSocket, true, WsFrame(kOneOver, kOneOver, true), false, 0, Closed},
      {"frame cut in the middle", WebSocket, true, WsFrame(100, 50, true), true, 0, Closed},
      {"text frame", WebSocket, true, WsFrame(5, 5, true, testing::kTextFrame), false, 0, Closed},
      {"unmasked frame from a client", WebSocket, true, WsFrame(5, 5, false), false, 0, Closed},
      {"garbage in place of the upgrade", WebSocket, false, kHttpGarbage, false, 0, NeverOpened},
      {"packet of 64 KiB + 1", Udp, true, NumberedBatch(2, kOneOver), false, 0, Closed},
      {"a whole packet, then the peer is gone", Udp, true, kWhole, true, 1, Closed},
      {"garbage datagram", Udp, false, kHttpGarbage, false, 0, Ignored},
  };
}

/// From a server, against a real client.
std::vector<BadInput> FromServers() {
  using enum TransportKind;
  using enum Outcome;
  return {
      {"4 GiB length prefix", Tcp, true, TcpFrame(kFourGiB, {}), false, 0, Closed},
      {"batch of 64 KiB + 1", Tcp, true, TcpBatch(kOneOver, kOneOver), false, 0, Closed},
      {"server gone in the middle of a batch", Tcp, true, Concat(TcpFrame(20, kWhole), TcpBatch(100, 50)),
       true, 1, Closed},
      {"4 GiB frame", WebSocket, true, WsFrame(kFourGiB, 0, false), false, 0, Closed},
      {"frame of 64 KiB + 1", WebSocket, true, WsFrame(kOneOver, kOneOver, false), false, 0, Closed},
      {"server gone in the middle of a frame", WebSocket, true,
       Concat(WebSocketFrame(testing::kBinaryFrame, 20, kWhole, false), WsFrame(100, 50, false)), true, 1,
       Closed},
      {"packet of 64 KiB + 1", Udp, true, NumberedBatch(2, kOneOver), false, 0, Closed},
      {"server gone after a packet", Udp, true, kWhole, true, 1, Closed},
  };
}

/// A well-behaved client still connects and is heard; refused while the server is full, it tries again.
void ExpectServes(ServerTransport& server, TransportKind kind) {
  auto client = MakeClientTransport(kind, testing::TestLimits());
  std::vector<TransportEvent> serverEvents, clientEvents;
  client->Connect(testing::kLoopback, server.port());
  const Bytes hello = NumberedBatch(9, 12);
  bool sent = false;
  EXPECT_TRUE(testing::PumpUntil(
      [&] {
        server.Poll(serverEvents);
        client->Poll(clientEvents);
        if (!sent && client->connected()) sent = client->Send(hello);
        if (Count(clientEvents, Kind::Disconnected) > 0) {
          clientEvents.clear();
          sent = false;
          client->Connect(testing::kLoopback, server.port());
        }
      },
      [&] { return !Batches(serverEvents).empty(); }))
      << "the server no longer serves";
  EXPECT_EQ(Batches(serverEvents), std::vector<Bytes>{hello});
}

void CheckOutcome(const BadInput& row, const std::vector<TransportEvent>& events,
                  const std::function<void()>& poll) {
  switch (row.outcome) {
    case Outcome::Closed:
      ASSERT_TRUE(testing::PumpUntil(poll, [&] { return Count(events, Kind::Disconnected) == 1; }))
          << "never closed";
      EXPECT_EQ(Count(events, Kind::Connected), 1u);
      EXPECT_EQ(events.back().kind, Kind::Disconnected);
      EXPECT_FALSE(events.back().reason.empty());
      break;
    case Outcome::NeverOpened:
    case Outcome::Ignored:
      EXPECT_EQ(Count(events, Kind::Connected), 0u);
      EXPECT_EQ(Count(events, Kind::Disconnected), 0u);
      break;
  }
  EXPECT_EQ(Batches(events).size(), row.delivered);
  if (row.delivered == 1) {
    EXPECT_EQ(Batches(events).front(), kWhole);
  }
}

TEST(BadInput, FromClientsCostsOnlyThatConnection) {
  for (const BadInput& row : FromClients()) {
    SCOPED_TRACE(fmt::format("{}: {}", TransportName(row.kind), row.name));
    auto server = MakeServerTransport(row.kind, testing::TestLimits());
    std::string error;
    ASSERT_TRUE(server->Listen(testing::kLoopback, 0, error)) << error;
    std::vector<TransportEvent> events;
    std::unique_ptr<RawPeer> peer;
    auto poll = [&] {
      server->Poll(events);
      if (peer) peer->Service();
    };
    peer = testing::ConnectRawClient(row.kind, server->port(), row.handshake, poll);
    ASSERT_TRUE(peer);
    if (row.handshake) {
      ASSERT_TRUE(testing::PumpUntil(poll, [&] { return Count(events, Kind::Connected) == 1; }));
    }
    peer->Send(row.bytes);
    if (row.vanish) peer->Vanish();
    CheckOutcome(row, events, poll);
    // Whatever the row cost, it cost only its own connection.
    ExpectServes(*server, row.kind);
    CheckOutcome(row, events, [] {});
  }
}

TEST(BadInput, FromAServerCostsTheClientItsConnectionOnly) {
  for (const BadInput& row : FromServers()) {
    SCOPED_TRACE(fmt::format("{}: {}", TransportName(row.kind), row.name));
    auto server = testing::ListenRaw(row.kind);
    auto client = MakeClientTransport(row.kind, testing::TestLimits());
    std::vector<TransportEvent> events;
    std::unique_ptr<RawPeer> peer;
    auto poll = [&] {
      client->Poll(events);
      if (peer) peer->Service();
    };
    client->Connect(testing::kLoopback, server->port());
    peer = server->Accept(poll);
    ASSERT_TRUE(peer);
    ASSERT_TRUE(testing::PumpUntil(poll, [&] { return Count(events, Kind::Connected) == 1; }));
    peer->Send(row.bytes);
    if (row.vanish) peer->Vanish();
    CheckOutcome(row, events, poll);
    EXPECT_FALSE(client->connected());
  }
}

/// Abuse that is about volume and count rather than particular bytes.
class Abuse : public ::testing::TestWithParam<TransportKind> {};

TEST_P(Abuse, AFloodArrivesInOrderOrEndsAtTheCap) {
  // Twice the test's cap on what may wait for the main thread, in small batches.
  constexpr uint32_t kBatches = 2048;
  constexpr size_t kBatchBytes = 1024;
  for (const bool serverKeepsUp : {true, false}) {
    SCOPED_TRACE(serverKeepsUp ? "the server polls all along" : "the server stalls");
    TransportPair pair(GetParam());
    ASSERT_TRUE(pair.Connect());
    uint32_t sent = 0;
    while (sent < kBatches && pair.client->Send(NumberedBatch(sent, kBatchBytes))) {
      ++sent;
      if (serverKeepsUp) pair.Poll();
    }
    if (!serverKeepsUp) {
      ASSERT_TRUE(testing::PumpUntil([&] { pair.client->Poll(pair.clientEvents); },
                                     [&] { return Count(pair.clientEvents, Kind::Disconnected) == 1; }));
    }
    ASSERT_TRUE(pair.Until([&] {
      return Batches(pair.serverEvents).size() == kBatches ||
             Count(pair.serverEvents, Kind::Disconnected) == 1;
    }));
    const auto received = Batches(pair.serverEvents);
    for (uint32_t i = 0; i < received.size(); ++i) ASSERT_EQ(received[i], NumberedBatch(i, kBatchBytes)) << i;
    if (!serverKeepsUp) {
      EXPECT_LT(received.size(), kBatches);
    }
  }
}

TEST_P(Abuse, APeerThatDoesNotReadIsDropped) {
  auto server = MakeServerTransport(GetParam(), testing::TestLimits());
  std::string error;
  ASSERT_TRUE(server->Listen(testing::kLoopback, 0, error)) << error;
  std::vector<TransportEvent> events;
  auto poll = [&] { server->Poll(events); };
  // Connected, and from then on deaf: it never reads, nor acknowledges over UDP.
  auto peer = testing::ConnectRawClient(GetParam(), server->port(), true, poll);
  ASSERT_TRUE(peer);
  ASSERT_TRUE(testing::PumpUntil(poll, [&] { return Count(events, Kind::Connected) == 1; }));
  const ConnectionId deaf = events.front().connection;
  const Bytes batch = NumberedBatch(3, kMaxBatchBytes);
  ASSERT_TRUE(testing::PumpUntil(
      [&] {
        server->Send(deaf, batch);
        poll();
      },
      [&] { return Count(events, Kind::Disconnected) == 1; }));
  EXPECT_EQ(events.back().reason, "reads too slowly");
}

TEST(Abuse, AWebSocketPeerThatNeverAnswersTheClosingHandshakeIsLetGo) {
  auto server = MakeServerTransport(TransportKind::WebSocket, testing::TestLimits());
  std::string error;
  ASSERT_TRUE(server->Listen(testing::kLoopback, 0, error)) << error;
  std::vector<TransportEvent> events;
  auto poll = [&] { server->Poll(events); };
  auto peer = testing::ConnectRawClient(TransportKind::WebSocket, server->port(), true, poll);
  ASSERT_TRUE(peer);
  ASSERT_TRUE(testing::PumpUntil(poll, [&] { return Count(events, Kind::Connected) == 1; }));
  ASSERT_EQ(server->connectionCount(), 1u);
  // The server says goodbye; the peer keeps its socket open and never reads the close frame, let alone
  // answers it. The closing handshake is bounded, so the connection still goes.
  server->Disconnect(events.front().connection);
  ASSERT_TRUE(testing::PumpUntil(poll, [&] { return server->connectionCount() == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Real, Abuse,
                         ::testing::Values(TransportKind::Tcp, TransportKind::WebSocket, TransportKind::Udp),
                         testing::KindName);

/// 1,000 connections that never send a byte. The server holds at most its cap and goes on serving.
/// Here the silence limit is out of reach, so TCP holds them open and the layer above drops them (its
/// sign-in deadline, by connectedAt). A WebSocket one that never finishes its upgrade is dropped at the
/// handshake timeout.
/// (UDP has no connection before ENet's own handshake, and its cap is ENet's fixed peer count.)
TEST(Abuse, AThousandSilentConnectionsLeaveTheServerServing) {
  constexpr int kSilent = 1000;
  // Both ends live in this process: make room for their descriptors where the soft limit is low.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  constexpr rlim_t kNeeded = 2 * kSilent + 256;
  if (files.rlim_cur < kNeeded && files.rlim_max >= kNeeded) {
    files.rlim_cur = kNeeded;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  getrlimit(RLIMIT_NOFILE, &files);
  if (files.rlim_cur < kNeeded) GTEST_SKIP() << "the process may open only " << files.rlim_cur << " files";
  for (const TransportKind kind : {TransportKind::Tcp, TransportKind::WebSocket}) {
    SCOPED_TRACE(TransportName(kind));
    TransportLimits limits = testing::TestLimits();
    limits.silenceTimeout = limits.serverSilenceTimeout = std::chrono::minutes(1);
    TransportPair pair(kind, limits);
    ASSERT_TRUE(pair.Connect());
    const ConnectionId player = pair.serverSideId();
    std::vector<std::unique_ptr<RawPeer>> silent;
    for (int i = 0; i < kSilent; ++i)
      silent.push_back(testing::ConnectRawClient(kind, pair.server->port(), false, [] {}));

    // The player already in is served both ways.
    const Bytes ping = NumberedBatch(4, 30);
    ASSERT_TRUE(pair.client->Send(ping));
    ASSERT_TRUE(pair.server->Send(player, ping));
    ASSERT_TRUE(pair.Until(
        [&] { return !Batches(pair.serverEvents).empty() && !Batches(pair.clientEvents).empty(); }));

    const size_t cap = testing::TestLimits().maxConnections;
    if (kind == TransportKind::Tcp) {
      ASSERT_TRUE(pair.Until([&] { return pair.server->connectionCount() == cap; }));
      // The layer above drops whoever has not authenticated by its deadline, as they come in, until the
      // silent ones still queued to be accepted have all been let in and dropped.
      using SteadyClock = std::chrono::steady_clock;
      constexpr auto kQuiet = std::chrono::milliseconds(300);
      size_t seen = 0;
      auto lastArrival = SteadyClock::now();
      ASSERT_TRUE(pair.Until([&] {
        for (; seen < pair.serverEvents.size(); ++seen) {
          const auto& e = pair.serverEvents[seen];
          if (e.kind != Kind::Connected || e.connection == player) continue;
          EXPECT_TRUE(pair.server->connectedAt(e.connection).has_value());
          pair.server->Disconnect(e.connection);
          lastArrival = SteadyClock::now();
        }
        return SteadyClock::now() - lastArrival > kQuiet;
      }));
    }
    EXPECT_LE(pair.server->connectionCount(), cap);
    ExpectServes(*pair.server, kind);
    EXPECT_TRUE(pair.client->connected());
  }
}

}  // namespace
}  // namespace ambrel
