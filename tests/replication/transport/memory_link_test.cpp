// The in-memory link: batches arrive after the delay, a lost one arrives late but arrives, order holds
// unless reordering is on.
#include <gtest/gtest.h>

#include "replication/transport/memory_link.h"

namespace ambrel {
namespace {

struct Link {
  double now = 0;
  MemoryNetwork net{[this] { return now; }};
  std::unique_ptr<ServerTransport> server = net.MakeServer();
  std::unique_ptr<ClientTransport> client = net.MakeClient();
  std::vector<TransportEvent> atServer, atClient;

  explicit Link(LinkConditions conditions) {
    net.conditions = conditions;
    std::string error;
    EXPECT_TRUE(server->Listen("127.0.0.1", 0, error)) << error;
    client->Connect("127.0.0.1", server->port());
    RunTo(1.0);
    atServer.clear();
    atClient.clear();
  }
  void RunTo(double t) {
    for (; now < t - 1e-9; now += 0.01) {
      server->Poll(atServer);
      client->Poll(atClient);
    }
  }
  /// The first byte of each batch the server received, in arrival order.
  std::vector<int> Received() const {
    std::vector<int> out;
    for (const auto& e : atServer) {
      if (e.kind == TransportEvent::Kind::Data) out.push_back(e.bytes[0]);
    }
    return out;
  }
};

TEST(MemoryLink, DelaysLosesAsLateResendsAndKeepsOrderUnlessToldOtherwise) {
  struct Case {
    const char* name;
    LinkConditions conditions;
    double quietUntil;  // nothing has arrived before this (after sending at 1.0)
    bool ordered;
  };
  const Case cases[] = {
      {"delay", {.delay = 0.05}, 1.04, true},
      {"loss", {.delay = 0.05, .lossRate = 1.0, .resendAfter = 0.2}, 1.24, true},
      {"jitter, ordered", {.delay = 0.05, .jitter = 0.3}, 1.04, true},
      {"jitter, reordering", {.delay = 0.05, .jitter = 0.3, .reorder = true}, 1.04, false},
  };
  for (const Case& c : cases) {
    Link link(c.conditions);
    for (uint8_t i = 0; i < 20; ++i) {
      const uint8_t batch[] = {i};
      ASSERT_TRUE(link.client->Send(batch)) << c.name;
    }
    link.RunTo(c.quietUntil);
    EXPECT_TRUE(link.Received().empty()) << c.name;
    link.RunTo(3.0);
    std::vector<int> got = link.Received();
    ASSERT_EQ(got.size(), 20u) << c.name;  // reliable in every case
    EXPECT_EQ(std::is_sorted(got.begin(), got.end()), c.ordered) << c.name;
  }
}

TEST(MemoryLink, RefusesOversizedBatchesAndReportsWhatCloses) {
  Link link({});
  std::vector<uint8_t> big(kMaxBatchBytes + 1, 0);
  EXPECT_FALSE(link.client->Send(big));
  link.client->Disconnect();
  link.RunTo(1.1);
  ASSERT_FALSE(link.atServer.empty());
  EXPECT_EQ(link.atServer.back().kind, TransportEvent::Kind::Disconnected);
  EXPECT_FALSE(link.client->Send(std::vector<uint8_t>{1}));

  // Nothing listens on that port: the client hears so.
  auto lonely = link.net.MakeClient();
  lonely->Connect("127.0.0.1", 1);
  std::vector<TransportEvent> events;
  lonely->Poll(events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, TransportEvent::Kind::Disconnected);
}

}  // namespace
}  // namespace ambrel
