// Each real transport over loopback: connecting, batches both ways in order, either side closing, and
// the batch limit at the sender.
#include <gtest/gtest.h>

#include "replication/transport/transports.h"
#include "tests/replication/transport/transport_pair.h"

namespace ambrel {
namespace {

using testing::Batches;
using testing::Count;
using testing::NumberedBatch;
using testing::TransportPair;
using Kind = TransportEvent::Kind;

// Runs each test below once per transport kind, as the instantiation at the end lists them. A test
// builds its own TransportPair, connects it, then sends or closes and pumps both ends until the
// events it expects are in. The pair keeps one event list per side for the whole test, so the
// conditions count everything since the connection began.
class Transport : public ::testing::TestWithParam<TransportKind> {};

TEST_P(Transport, CarriesBatchesBothWaysInOrder) {
  TransportPair pair(GetParam());
  ASSERT_TRUE(pair.Connect());
  // Valid only after Connect succeeded: the id is taken from the server's Connected event.
  const ConnectionId peer = pair.serverSideId();
  EXPECT_EQ(pair.server->connectionCount(), 1u);
  EXPECT_TRUE(pair.server->connectedAt(peer).has_value());
  EXPECT_TRUE(pair.client->connected());

  // Sizes from a lone byte to the largest allowed batch, so that framing is tested at its edges.
  const std::vector<size_t> sizes = {1, 8, 125, 126, 65535, 65536, 300, kMaxBatchBytes, 9};
  std::vector<std::vector<uint8_t>> sent;
  // The number sets the first byte and the size the length: batch 1, of 8 bytes, holds 31 to 38. A
  // swapped or cut batch therefore shows up in the comparison.
  for (uint32_t i = 0; i < sizes.size(); ++i) sent.push_back(NumberedBatch(i, sizes[i]));
  for (const auto& batch : sent) {
    // No Poll runs inside this loop, so each Send has to take its batch without waiting for the
    // other side to read.
    ASSERT_TRUE(pair.client->Send(batch));
    ASSERT_TRUE(pair.server->Send(peer, batch));
  }
  // The counts are compared for equality, so a batch delivered twice or in two pieces fails here
  // or in the comparisons below.
  ASSERT_TRUE(pair.Until([&] {
    return Batches(pair.serverEvents).size() == sent.size() &&
           Batches(pair.clientEvents).size() == sent.size();
  }));
  EXPECT_EQ(Batches(pair.serverEvents), sent);
  EXPECT_EQ(Batches(pair.clientEvents), sent);
  for (const auto& e : pair.serverEvents) EXPECT_EQ(e.connection, peer);
}

TEST_P(Transport, EitherSideClosingIsSeenByTheOther) {
  struct Case {
    const char* name;
    bool serverCloses;
  };
  // A fresh pair for each case, since the first case leaves its connection closed.
  for (const Case& c : {Case{"server closes", true}, Case{"client closes", false}}) {
    SCOPED_TRACE(c.name);
    TransportPair pair(GetParam());
    ASSERT_TRUE(pair.Connect());
    const ConnectionId peer = pair.serverSideId();
    // The last batch before closing still arrives: closing sends what is queued first.
    const auto farewell = NumberedBatch(7, 40);
    if (c.serverCloses) {
      ASSERT_TRUE(pair.server->Send(peer, farewell));
      // Comes straight after Send with no Poll between, so the farewell may still be queued when
      // the close begins.
      pair.server->Disconnect(peer);
    } else {
      ASSERT_TRUE(pair.client->Send(farewell));
      pair.client->Disconnect();
    }
    // The closing side must report its own Disconnected too, and each side just one.
    ASSERT_TRUE(pair.Until([&] {
      return Count(pair.serverEvents, Kind::Disconnected) == 1 &&
             Count(pair.clientEvents, Kind::Disconnected) == 1;
    }));
    const auto& receiver = c.serverCloses ? pair.clientEvents : pair.serverEvents;
    EXPECT_EQ(Batches(receiver), std::vector<std::vector<uint8_t>>{farewell});
    EXPECT_EQ(receiver.back().kind, Kind::Disconnected);
    EXPECT_FALSE(pair.client->connected());
    EXPECT_FALSE(pair.server->connectedAt(peer).has_value());
    EXPECT_FALSE(pair.client->Send(farewell));
    EXPECT_FALSE(pair.server->Send(peer, farewell));
  }
}

TEST_P(Transport, StoppingTheServerDisconnectsTheClient) {
  TransportPair pair(GetParam());
  ASSERT_TRUE(pair.Connect());
  pair.server->Stop();
  ASSERT_TRUE(pair.Until([&] { return Count(pair.clientEvents, Kind::Disconnected) == 1; }));
  EXPECT_EQ(Count(pair.serverEvents, Kind::Disconnected), 1u);
  EXPECT_EQ(pair.server->connectionCount(), 0u);
}

TEST_P(Transport, RefusesABatchOverTheLimitAtTheSender) {
  TransportPair pair(GetParam());
  ASSERT_TRUE(pair.Connect());
  // One byte past the largest batch that the ordering test sends successfully.
  const auto tooLong = NumberedBatch(1, kMaxBatchBytes + 1);
  EXPECT_FALSE(pair.client->Send(tooLong));
  EXPECT_FALSE(pair.server->Send(pair.serverSideId(), tooLong));
  // Nothing of the refused batch went out: the connection carries on with the next one.
  const auto next = NumberedBatch(2, 10);
  ASSERT_TRUE(pair.client->Send(next));
  ASSERT_TRUE(pair.Until([&] { return !Batches(pair.serverEvents).empty(); }));
  EXPECT_EQ(Batches(pair.serverEvents), std::vector<std::vector<uint8_t>>{next});
  EXPECT_TRUE(pair.client->connected());
}

TEST_P(Transport, ConnectingToNoServerEndsInDisconnected) {
  TransportPair pair(GetParam());
  const uint16_t port = pair.server->port();
  // Listening first and then stopping yields a port number on which this server no longer answers.
  pair.server->Stop();
  std::vector<TransportEvent> events;
  pair.client->Connect(testing::kLoopback, port);
  ASSERT_TRUE(testing::PumpUntil([&] { pair.client->Poll(events); }, [&] { return !events.empty(); }));
  // The first event must already be the failure; a Connected before it would fail the test.
  EXPECT_EQ(events.front().kind, Kind::Disconnected);
  EXPECT_FALSE(events.front().reason.empty());
  EXPECT_FALSE(pair.client->connected());
}

INSTANTIATE_TEST_SUITE_P(Real, Transport,
                         ::testing::Values(TransportKind::Tcp, TransportKind::WebSocket, TransportKind::Udp),
                         testing::KindName);

}  // namespace
}  // namespace ambrel
