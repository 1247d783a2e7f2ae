// What the fuzz targets of the network world share: the shipped content loaded once, scenes on a
// manual clock, and transports that hand over the fuzzer's bytes as if they had arrived. Header only,
// so that each target stays one program.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "game/registration/game_content.h"
#include "replication/net/network_server.h"
#include "replication/net/remote_call.h"
#include "replication/transport/recording.h"
#include "sandbox/sandbox_world.h"

namespace ambrel::fuzz {

/// The shipped content and the calls, once for the process; nothing in them changes afterwards.
inline GameContent& Content() {
  static GameContent* content = [] {
    spdlog::set_level(spdlog::level::off);  // a finding is a crash, not a log line
    auto* c = new GameContent(AMBREL_SOURCE_DIR "/content");
    std::string error;
    if (!c->LoadAndServe(error)) {
      fprintf(stderr, "the shipped content does not load: %s\n", error.c_str());
      abort();
    }
    RegisterSandboxCalls(CallRegistry::Global());
    return c;
  }();
  return *content;
}

/// Seconds between the frames a target runs.
inline constexpr double kFrameSeconds = 0.05;

struct ClockedScene {
  ManualRealTime clock;
  Scene scene;
  ClockedScene() { scene.time().SetRealTimeSource(clock.Source()); }
  void Frame(double seconds = kFrameSeconds) {
    clock.now += seconds;
    scene.Frame(static_cast<float>(seconds));
  }
};

/// The fuzzer's bytes as a session recording, or, when they are not one, as one batch that arrives
/// right after the connection opens. Either way the mutations reach the handlers.
inline SessionRecording AsSession(std::span<const uint8_t> bytes) {
  std::string error;
  if (auto recording = SessionRecording::Decode(bytes, error)) return *recording;
  SessionRecording one;
  one.events.push_back({0, {TransportEvent::Kind::Connected, kClientConnection, {}, {}}});
  one.events.push_back(
      {0, {TransportEvent::Kind::Data, kClientConnection, {bytes.begin(), bytes.end()}, {}}});
  return one;
}

/// A server transport with one connection whose batches are whatever the target says arrived.
class FedServerTransport final : public ServerTransport {
 public:
  static constexpr ConnectionId kPeer = 1;
  void Arrive(TransportEvent::Kind kind, std::vector<uint8_t> bytes = {}) {
    if (kind == TransportEvent::Kind::Connected) open_ = true;
    if (kind == TransportEvent::Kind::Disconnected) open_ = false;
    inbox_.push_back({kind, kPeer, std::move(bytes), "gone"});
  }
  bool Listen(const std::string&, uint16_t, std::string&) override { return true; }
  uint16_t port() const override { return 1; }
  bool Send(ConnectionId id, std::span<const uint8_t> batch) override {
    return open_ && id == kPeer && batch.size() <= kMaxBatchBytes;
  }
  void Disconnect(ConnectionId id) override {
    if (!open_ || id != kPeer) return;
    Arrive(TransportEvent::Kind::Disconnected);
  }
  void Poll(std::vector<TransportEvent>& out) override {
    for (auto& e : inbox_) out.push_back(std::move(e));
    inbox_.clear();
  }
  void Stop() override {}

 private:
  std::vector<TransportEvent> inbox_;
  bool open_ = false;
};

/// A sandbox server with one connection that has said it is ready and so has its player (net id 1).
struct ServedWorld {
  ClockedScene side;
  FedServerTransport* transport = nullptr;

  ServedWorld() {
    Scene& scene = side.scene;
    PrepareWorldScene(scene, Content());
    scene.Get<SandboxWorld>().Serve();
    auto fed = std::make_unique<FedServerTransport>();
    transport = fed.get();
    std::string error;
    scene.Get<NetworkServer>().Listen(std::move(fed), "127.0.0.1", 0, error);
    transport->Arrive(TransportEvent::Kind::Connected);
    NetworkWriter ready;
    ready.WriteFixed(0.0);
    WriteMessage(ready, kReadyMessage, ReadyMessage{});
    transport->Arrive(TransportEvent::Kind::Data, {ready.bytes().begin(), ready.bytes().end()});
    side.Frame();
  }
  void Receive(std::span<const uint8_t> batch) {
    transport->Arrive(TransportEvent::Kind::Data, {batch.begin(), batch.end()});
    side.Frame();
  }
};

}  // namespace ambrel::fuzz
