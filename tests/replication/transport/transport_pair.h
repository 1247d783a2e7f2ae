// A real server and client of one transport on loopback, and the pump that polls them until a
// condition holds. Real sockets take real time: a wait gives up after kPatience and the test fails.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "replication/transport/transports.h"

namespace ambrel::testing {

// Generous: a loaded test machine (every test at once under sanitizers) must not turn a slow pass into
// a failure. A passing test waits only as long as it needs.
inline constexpr std::chrono::seconds kPatience{20};
inline const std::string kLoopback = "127.0.0.1";

/// Small enough that the caps and timeouts are reached well within kPatience.
inline TransportLimits TestLimits() {
  TransportLimits limits;
  limits.maxPendingBytes = 1024 * 1024;
  limits.maxConnections = 64;
  limits.handshakeTimeout = std::chrono::milliseconds(2000);
  limits.silenceTimeout = std::chrono::milliseconds(4000);
  limits.serverSilenceTimeout = std::chrono::milliseconds(4000);
  return limits;
}

/// Polls `poll` until `done` holds; false after kPatience.
inline bool PumpUntil(const std::function<void()>& poll, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    poll();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

inline size_t Count(const std::vector<TransportEvent>& events, TransportEvent::Kind kind) {
  return std::count_if(events.begin(), events.end(), [&](const TransportEvent& e) { return e.kind == kind; });
}

inline std::vector<std::vector<uint8_t>> Batches(const std::vector<TransportEvent>& events) {
  std::vector<std::vector<uint8_t>> batches;
  for (const auto& e : events)
    if (e.kind == TransportEvent::Kind::Data) batches.push_back(e.bytes);
  return batches;
}

/// A batch whose bytes tell its number and its size apart.
inline std::vector<uint8_t> NumberedBatch(uint32_t number, size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(number * 31 + i);
  return bytes;
}

struct TransportPair {
  explicit TransportPair(TransportKind kind, const TransportLimits& limits = TestLimits())
      : kind(kind), server(MakeServerTransport(kind, limits)), client(MakeClientTransport(kind, limits)) {
    std::string error;
    listening = server->Listen(kLoopback, 0, error);
    EXPECT_TRUE(listening) << error;
  }

  void Poll() {
    server->Poll(serverEvents);
    client->Poll(clientEvents);
  }
  bool Until(const std::function<bool()>& done) {
    return PumpUntil([this] { Poll(); }, done);
  }

  /// Connects the client; true once both sides saw Connected.
  bool Connect() {
    client->Connect(kLoopback, server->port());
    return Until([this] {
      return Count(serverEvents, TransportEvent::Kind::Connected) == 1 &&
             Count(clientEvents, TransportEvent::Kind::Connected) == 1;
    });
  }
  ConnectionId serverSideId() const {
    for (const auto& e : serverEvents)
      if (e.kind == TransportEvent::Kind::Connected) return e.connection;
    return kClientConnection;
  }

  TransportKind kind;
  std::unique_ptr<ServerTransport> server;
  std::unique_ptr<ClientTransport> client;
  std::vector<TransportEvent> serverEvents;
  std::vector<TransportEvent> clientEvents;
  bool listening = false;
};

inline std::string KindName(const ::testing::TestParamInfo<TransportKind>& info) {
  return std::string(TransportName(info.param));
}

}  // namespace ambrel::testing
