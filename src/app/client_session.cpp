/*
 * Answers the login screen by forwarding to the scene's network manager and authenticator, which
 * are looked up each time one is needed and never kept. The address, the port and the transport
 * factory are held here and come together when StartClient hands a new transport to the manager.
 * Address and port must therefore be set before StartClient.
 */
#include "app/client_session.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

#include "engine/scene/scene.h"
#include "game/net/session/network_authenticator_mmo.h"
#include "game/net/session/network_manager_mmo.h"
#include "replication/net/network_client.h"
#include "replication/net/network_server.h"

namespace ambrel {

ClientLoginSession::ClientLoginSession(Scene& scene,
                                       std::function<std::unique_ptr<ClientTransport>()> makeTransport,
                                       std::string transportName)
    : scene_(scene), makeTransport_(std::move(makeTransport)), transportName_(std::move(transportName)) {
  // The manager must already be in the scene, or this lookup throws. The handler reads address_
  // and port_ when it fires, so it logs the values set last.
  manager().clientConnected.Connect(
      &manager(), [this] { spdlog::info("signed in at {}:{} over {}", address_, port_, transportName_); });
}

NetworkManagerMMO& ClientLoginSession::manager() const {
  NetworkManagerMMO* m = scene_.Get<Session>().manager.get();
  if (!m) throw std::logic_error("the scene has no network manager");
  return *m;
}

NetworkAuthenticatorMMO& ClientLoginSession::auth() const {
  NetworkAuthenticatorMMO* a = scene_.Get<Session>().authenticator.get();
  if (!a) throw std::logic_error("the scene has no authenticator");
  return *a;
}

std::vector<ServerInfo>& ClientLoginSession::serverList() { return manager().serverList; }
std::string& ClientLoginSession::loginAccount() { return auth().loginAccount; }
std::string& ClientLoginSession::loginTokenId() { return auth().loginTokenId; }
std::string ClientLoginSession::StoredToken() const { return auth().StoredToken(); }
void ClientLoginSession::ForgetStoredToken() {
  // The authenticator forgets both copies; the one being used is set again by the caller.
  const std::string current = auth().loginTokenId;
  // The copy has to be taken before this call, which drops loginTokenId too.
  auth().ForgetToken();
  auth().loginTokenId = current;
}
std::string ClientLoginSession::guestMarker() const { return auth().guestMarker; }
std::string ClientLoginSession::appVersion() const { return auth().version; }
NetworkState ClientLoginSession::state() const { return manager().state; }
bool ClientLoginSession::clientActive() const { return manager().client().active(); }
bool ClientLoginSession::serverActive() const {
  NetworkServer* server = manager().server();
  return server && server->active();
}
bool ClientLoginSession::isConnecting() const { return manager().IsConnecting(); }

// Does nothing while a client is active, so a repeated request cannot replace a running
// connection.
void ClientLoginSession::StartClient() {
  if (manager().client().active()) return;
  auto transport = makeTransport_ ? makeTransport_() : nullptr;
  if (!transport) {
    // An empty factory and one that returns null both end here, with one warning for the life of
    // this object however often the screen asks.
    if (!noTransportLogged_) spdlog::warn("this build has no {} transport", transportName_);
    noTransportLogged_ = true;
    return;
  }
  manager().StartClient(std::move(transport), address_, port_);
}

void ClientLoginSession::StopClient() { manager().StopClient(); }

}  // namespace ambrel
