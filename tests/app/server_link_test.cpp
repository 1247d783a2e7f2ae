// The client's link to its server: attempts that fail start again every few seconds, counted from the
// start of the last one, so a connect that takes its whole timeout does not stretch the rhythm.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/server_link.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "game/net/session/network_manager_mmo.h"
#include "replication/net/network_client.h"

namespace ambrel {
namespace {

/// A transport to a server that never answers: its connect gives up after `giveUpAfter` seconds.
class Unanswered final : public ClientTransport {
 public:
  Unanswered(const ManualRealTime& clock, double giveUpAfter, std::vector<double>& attempts)
      : clock_(clock), giveUpAfter_(giveUpAfter), attempts_(attempts) {}
  void Connect(const std::string&, uint16_t) override {
    startedAt_ = clock_.now;
    attempts_.push_back(clock_.now);
  }
  bool Send(std::span<const uint8_t>) override { return false; }
  void Disconnect() override {}
  void Poll(std::vector<TransportEvent>& out) override {
    if (done_ || clock_.now - startedAt_ < giveUpAfter_) return;
    done_ = true;
    out.push_back({TransportEvent::Kind::Disconnected, kClientConnection, {}, "no answer"});
  }
  bool connected() const override { return false; }

 private:
  const ManualRealTime& clock_;
  double giveUpAfter_;
  std::vector<double>& attempts_;
  double startedAt_ = 0;
  bool done_ = false;
};

TEST(ServerLink, AttemptsStartEveryFewSecondsEvenWhenEachTakesItsWholeTimeout) {
  ManualRealTime clock;
  Scene scene;
  scene.time().SetRealTimeSource(clock.Source());
  // The link connects through the scene's network manager; with no authenticator the sign-in is moot,
  // since no attempt ever opens.
  scene.Construct([&] {
    GameObject& network = scene.CreateObject("Network");
    network.AddComponent<NetworkManagerMMO>();
    return &network;
  });
  std::vector<double> attempts;
  for (const double giveUpAfter : {0.0, 2.5}) {
    SCOPED_TRACE(giveUpAfter);
    attempts.clear();
    const double start = clock.now;
    GameObject& o = scene.CreateObject("Link");
    auto& link = o.AddComponent<ServerLink>();
    link.port = 7779;
    link.makeTransport = [&] { return std::make_unique<Unanswered>(clock, giveUpAfter, attempts); };
    constexpr double kStep = 0.05;
    while (clock.now - start < 10) {
      clock.now += kStep;
      scene.Frame(static_cast<float>(kStep));
    }
    ASSERT_GE(attempts.size(), 4u);
    for (size_t i = 1; i < attempts.size(); ++i)
      EXPECT_NEAR(attempts[i] - attempts[i - 1], ServerLink::kRetrySeconds, 2 * kStep) << "attempt " << i;
    scene.Destroy(o);
    scene.Frame(0);
  }
}

}  // namespace
}  // namespace ambrel
