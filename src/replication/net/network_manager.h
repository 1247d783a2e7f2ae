// The client's connection as a component of the scene: starting and stopping the client, signing in
// through an authenticator before the connection counts, and the hooks a game overrides (connected,
// disconnected, client started, the server's add-player). Knows nothing of the game; it never makes a
// transport itself, it is handed one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <boost/describe.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/signal.h"
#include "replication/net/connection.h"
#include "replication/transport/transport.h"

namespace ambrel {

class NetworkClient;
class NetworkServer;

/// Signs a connection in. The client side runs right after the connection opens and calls
/// ClientAccept once the server agreed; until then the client is not ready.
class NetworkAuthenticator : public Component {
 public:
  /// Server: a connection opened and must be accepted or refused.
  virtual void OnServerAuthenticate(NetworkConnection& connection) {}
  /// Client: the client is about to connect; register the sign-in's message handlers here.
  virtual void OnStartClient() {}
  /// Client: the connection is open; sign in. The default accepts at once.
  virtual void OnClientAuthenticate() { ClientAccept(); }

  /// Client: the server accepted the sign-in. Runs the manager's connected handling.
  void ClientAccept();

 private:
  friend class NetworkManager;
  std::function<void()> accepted_;
};
BOOST_DESCRIBE_STRUCT(NetworkAuthenticator, (Component), ())

class NetworkManager : public Component {
 public:
  /// Signs each connection in; when null the connection counts as soon as it opens.
  Ref<NetworkAuthenticator> authenticator;
  /// Whether an accepted client says Ready (and so asks for its player) by itself.
  bool autoCreatePlayer = true;

  /// Heard after the connected and disconnected handling, by whatever shows the connection's state.
  /// `clientOpened` comes first, when the connection opens and the sign-in begins.
  Signal<> clientOpened;
  Signal<> clientConnected;
  Signal<> clientDisconnected;

  void Awake() override;

  // Hooks, in this order: the server's add-player, the client connected (and signed in), the client
  // disconnected, the client started.
  /// Server: an authenticated connection asked for its player.
  virtual void OnServerAddPlayer(NetworkConnection& connection) {}
  /// Client: connected and signed in. Says Ready when `autoCreatePlayer` is set.
  virtual void OnClientConnect();
  /// Client: the connection closed (or never opened).
  virtual void OnClientDisconnect() {}
  /// Client: the client is about to connect.
  virtual void OnStartClient() {}
  /// The application is closing.
  virtual void OnApplicationQuit() {}

  /// Runs the client-started hooks (the authenticator's after the manager's), then connects.
  void StartClient(std::unique_ptr<ClientTransport> transport, const std::string& host, uint16_t port);
  /// The same for a host's own client, over the scene's active server.
  void StartHostClient();
  /// Closes the connection, if any; the disconnected handling runs.
  void StopClient();
  /// The address and port of the last StartClient (empty and 0 before the first).
  const std::string& networkAddress() const { return networkAddress_; }
  uint16_t networkPort() const { return networkPort_; }

  NetworkClient& client() const;
  /// The scene's server, or null when this scene does not serve.
  NetworkServer* server() const;

 private:
  void PrepareClient();
  void Opened();
  void Closed();

  std::string networkAddress_;
  uint16_t networkPort_ = 0;
};
BOOST_DESCRIBE_STRUCT(NetworkManager, (Component), (authenticator, autoCreatePlayer))

}  // namespace ambrel
