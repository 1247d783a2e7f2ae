// A client's transport that keeps a copy of every batch it sends and receives, whatever the link
// under it, and a join over one: for tests that hold what really crossed the wire.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/realm.h"

namespace ambrel::testing {

/// The batches one client sent and received, in order.
struct Tap {
  std::vector<std::vector<uint8_t>> sent;
  std::vector<std::vector<uint8_t>> received;
};

class TappedTransport final : public ClientTransport {
 public:
  TappedTransport(std::unique_ptr<ClientTransport> inner, Tap& tap) : inner_(std::move(inner)), tap_(tap) {}
  void Connect(const std::string& host, uint16_t port) override { inner_->Connect(host, port); }
  bool Send(std::span<const uint8_t> batch) override {
    tap_.sent.emplace_back(batch.begin(), batch.end());
    return inner_->Send(batch);
  }
  void Disconnect() override { inner_->Disconnect(); }
  bool connected() const override { return inner_->connected(); }
  void Poll(std::vector<TransportEvent>& out) override {
    const size_t before = out.size();
    inner_->Poll(out);
    for (size_t i = before; i < out.size(); ++i) {
      if (out[i].kind == TransportEvent::Kind::Data) tap_.received.push_back(out[i].bytes);
    }
  }

 private:
  std::unique_ptr<ClientTransport> inner_;
  Tap& tap_;
};

/// Joins like Realm::Join, but over a transport that taps what this client sends and receives.
inline Client& JoinTapped(Realm& realm, Link link, const std::string& name, Tap& tap) {
  Client& c = realm.AddClient(name);
  auto inner = MakeTransports(link, realm.memory()).client();
  c.net().Connect(std::make_unique<TappedTransport>(std::move(inner), tap), "127.0.0.1", realm.net().port());
  EXPECT_TRUE(realm.RunUntil([&] { return c.player() != nullptr; })) << name << " never got a player";
  return c;
}

}  // namespace ambrel::testing
