#include "app/server_link.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <limits>

#include "engine/scene/scene.h"
#include "replication/net/network_client.h"

namespace ambrel {

void ServerLink::Start() {
  NetworkClient& net = scene().Get<NetworkClient>();
  net.onConnected = [this] {
    attempting_ = false;
    SetStatus(fmt::format("connected to {}:{} over {}", host, port, transportName), false);
  };
  net.onDisconnected = [this] { Lost(); };
  Attempt();
}

void ServerLink::Update() {
  NetworkClient& net = scene().Get<NetworkClient>();
  if (net.active() || scene().time().realtimeSinceStartup() < retryAt_) return;
  Attempt();
}

void ServerLink::Attempt() {
  auto transport = makeTransport ? makeTransport() : nullptr;
  if (!transport) {
    SetStatus(fmt::format("this build has no {} transport", transportName), true);
    retryAt_ = std::numeric_limits<double>::infinity();
    return;
  }
  attempting_ = true;
  attemptedAt_ = scene().time().realtimeSinceStartup();
  SetStatus(fmt::format("connecting to {}:{} over {}...", host, port, transportName), false);
  scene().Get<NetworkClient>().Connect(std::move(transport), host, port);
}

void ServerLink::Lost() {
  SetStatus(fmt::format("{} {}:{} over {}; trying again every {} s",
                        attempting_ ? "no server answers at" : "lost the server at", host, port,
                        transportName, kRetrySeconds),
            true);
  // A failed attempt counts from its start, so that attempts begin every kRetrySeconds.
  const double now = scene().time().realtimeSinceStartup();
  retryAt_ = (attempting_ ? attemptedAt_ : now) + kRetrySeconds;
  attempting_ = false;
}

void ServerLink::SetStatus(std::string text, bool warn) {
  if (text == status_) return;
  status_ = std::move(text);
  warn ? spdlog::warn("{}", status_) : spdlog::info("{}", status_);
  // Once connected the world speaks for itself.
  if (statusText) statusText->text = scene().Get<NetworkClient>().connected() ? "" : status_;
}

}  // namespace ambrel
