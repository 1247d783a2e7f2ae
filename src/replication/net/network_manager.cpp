/*
 * Drives the client from connecting to signed in: it installs its callbacks on the scene's client,
 * runs the start hooks, then connects. When the connection opens, the authenticator, if there is
 * one, decides when it counts; otherwise it counts at once. Either way the order is Authenticated,
 * OnClientConnect, then the clientConnected signal.
 */
#include "replication/net/network_manager.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "replication/net/network_client.h"
#include "replication/net/network_server.h"

namespace ambrel {

void NetworkAuthenticator::ClientAccept() {
  if (accepted_) accepted_();
}

void NetworkManager::Awake() {
  if (!authenticator) authenticator = GetComponent<NetworkAuthenticator>();
}

void NetworkManager::OnClientConnect() {
  if (autoCreatePlayer) client().Ready();
}

NetworkClient& NetworkManager::client() const { return scene().Get<NetworkClient>(); }

NetworkServer* NetworkManager::server() const { return scene().Find<NetworkServer>(); }

void NetworkManager::PrepareClient() {
  NetworkClient& net = client();
  // Ready must wait for the sign-in, so OnClientConnect sends it instead of the client.
  net.autoReady = false;
  net.onConnected = [this] { Opened(); };
  net.onDisconnected = [this] { Closed(); };
  if (authenticator) {
    authenticator->accepted_ = [this] {
      NetworkClient& c = client();
      // An acceptance that arrives after the connection closed, or a second one, must not run the
      // connected handling again.
      if (!c.connected() || c.authenticated()) return;
      c.Authenticated();
      OnClientConnect();
      clientConnected.Emit();
    };
  }
  // Message handlers registered in these hooks are in place before the connection can open.
  OnStartClient();
  if (authenticator) authenticator->OnStartClient();
}

void NetworkManager::StartClient(std::unique_ptr<ClientTransport> transport, const std::string& host,
                                 uint16_t port) {
  networkAddress_ = host;
  networkPort_ = port;
  PrepareClient();
  client().Connect(std::move(transport), host, port);
}

void NetworkManager::StartHostClient() {
  PrepareClient();
  client().ConnectHost();
}

void NetworkManager::StopClient() { client().Disconnect(); }

void NetworkManager::Opened() {
  clientOpened.Emit();
  if (authenticator) {
    authenticator->OnClientAuthenticate();
    return;
  }
  client().Authenticated();
  OnClientConnect();
  clientConnected.Emit();
}

void NetworkManager::Closed() {
  OnClientDisconnect();
  clientDisconnected.Emit();
}

}  // namespace ambrel
