#include "app/client_session.h"

#include <spdlog/spdlog.h>

#include "engine/scene/scene.h"
#include "game/player/player.h"
#include "replication/net/network_client.h"
#include "replication/net/network_server.h"

namespace ambrel {

ClientLoginSession::ClientLoginSession(Scene& scene,
                                       std::function<std::unique_ptr<ClientTransport>()> makeTransport,
                                       std::string transportName)
    : scene_(scene), makeTransport_(std::move(makeTransport)), transportName_(std::move(transportName)) {
  NetworkClient& net = scene_.Get<NetworkClient>();
  net.onConnected = [this] { spdlog::info("connected to {}:{} over {}", address_, port_, transportName_); };
}

NetworkState ClientLoginSession::state() const {
  NetworkClient* net = scene_.Find<NetworkClient>();
  if (!net || !net->connected()) return NetworkState::Offline;
  const Players* players = scene_.Find<Players>();
  return players && players->localPlayer ? NetworkState::World : NetworkState::Handshake;
}

bool ClientLoginSession::clientActive() const {
  NetworkClient* net = scene_.Find<NetworkClient>();
  return net && net->active();
}

bool ClientLoginSession::serverActive() const {
  NetworkServer* server = scene_.Find<NetworkServer>();
  return server && server->active();
}

bool ClientLoginSession::isConnecting() const {
  NetworkClient* net = scene_.Find<NetworkClient>();
  return net && net->active() && !net->connected();
}

void ClientLoginSession::StartClient() {
  NetworkClient& net = scene_.Get<NetworkClient>();
  if (net.active()) return;
  auto transport = makeTransport_ ? makeTransport_() : nullptr;
  if (!transport) {
    if (!noTransportLogged_) spdlog::warn("this build has no {} transport", transportName_);
    noTransportLogged_ = true;
    return;
  }
  net.Connect(std::move(transport), address_, port_);
}

}  // namespace ambrel
