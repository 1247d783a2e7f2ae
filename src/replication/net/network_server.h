// The server side of one scene's network world: connections and their authentication, message
// handlers, spawning and destroying networked objects, observers by area of interest, periodic
// deltas and remote calls. A scene service: whether a server is active belongs to the scene, never
// to the process. It never creates a transport; it is handed one.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/scene.h"
#include "replication/net/connection.h"
#include "replication/net/network_identity.h"
#include "replication/net/network_messages.h"
#include "replication/net/remote_call.h"
#include "replication/transport/transport.h"
#include "replication/wire/message.h"
#include "replication/wire/object_ref.h"

namespace ambrel {

class NetworkClient;

class NetworkServer : public SpawnLookup {
 public:
  /// State deltas go out this many times a second; a fixed rate keeps bandwidth predictable.
  static constexpr double kSendRate = 20;
  /// Seconds a connection has to authenticate after it opens before it is dropped: long enough for a
  /// sign-in over a slow link, short enough that silent connections do not pile up.
  static constexpr double kAuthenticationTimeout = 10;

  explicit NetworkServer(Scene& scene);
  ~NetworkServer() override;

  /// Starts serving over `transport`, listening at address and port (0: any free port).
  bool Listen(std::unique_ptr<ServerTransport> transport, const std::string& address, uint16_t port,
              std::string& error);
  /// Starts serving with no transport: for a host whose only client is its own.
  void StartHost();
  /// Closes every connection and destroys every spawned object.
  void Stop();
  bool active() const { return active_; }
  uint16_t port() const { return transport_ ? transport_->port() : 0; }

  /// Runs when a connection opens, to authenticate it: it calls Accept (now or later) or Disconnect.
  /// Left empty, every connection is accepted at once.
  std::function<void(NetworkConnection&)> onConnect;
  /// Runs when an authenticated connection says it is ready (usually to spawn its player).
  std::function<void(NetworkConnection&)> onReady;
  std::function<void(NetworkConnection&)> onDisconnect;

  /// Seconds on this server's clock; tests shorten it.
  double authenticationTimeout = kAuthenticationTimeout;

  void Accept(NetworkConnection& connection) { connection.authenticated = true; }
  void Disconnect(ConnectionId connection);
  /// Closes the connection after the next flush, so that the messages queued for it go out first.
  void DisconnectAfterSend(NetworkConnection& connection) { connection.closeAfterSend = true; }
  NetworkConnection* connection(ConnectionId id) const;
  std::vector<NetworkConnection*> connections() const;

  /// Handlers receive (connection, message). A message with `beforeAuthentication` unset that arrives
  /// before its connection authenticated closes the connection.
  template <typename T, typename F>
  void RegisterHandler(const Message<T>& row, F handler, bool beforeAuthentication = false) {
    handlers_.RegisterRaw(
        row.id, row.name,
        [this, handler = std::move(handler), beforeAuthentication](NetworkReader& reader) mutable {
          if (!Admit(reader, beforeAuthentication)) return;
          T message = Read<T>(reader);
          if (reader.ok()) handler(*current_, std::move(message));
        });
  }
  template <typename T>
  void Send(NetworkConnection& connection, const Message<T>& row, const T& message) {
    auto writer = writers_.Take();
    WriteMessage(*writer, row, message);
    Queue(connection, *writer, row.name);
  }

  /// Gives a net id to an object built on this scene and shows it to its observers.
  NetworkIdentity& Spawn(GameObject& object, uint32_t templateId, NetworkConnection* owner = nullptr);
  /// Spawns the connection's player object, owned by it.
  NetworkIdentity& AddPlayer(NetworkConnection& connection, GameObject& object, uint32_t templateId);
  /// Unspawns on every observer at once; the object goes at the end of the frame.
  void Destroy(GameObject& object);

  NetworkIdentity* FindObject(uint32_t netId) const override;
  NetworkBehaviour* FindComponent(uint32_t netId, uint8_t index) const override;
  size_t spawnedCount() const { return spawned_.size(); }

  /// Seconds on the server's clock: the network time every client converges to.
  double localTime() const;

  /// Recomputes who observes the object, spawning it on new observers and unspawning it on old ones.
  void RebuildObservers(NetworkIdentity& identity);
  /// The same for every spawned object, in creation order.
  void RebuildAllObservers();
  /// Bytes handed to the transport so far, for the benches.
  uint64_t bytesSent() const { return bytesSent_; }

  /// What behaviours use to send their calls.
  void SendCall(NetworkBehaviour& behaviour, const CallInfo& call, std::span<const uint8_t> args,
                const ConnectionId* to);

  /// The host's own client, linked without a transport.
  NetworkConnection& ConnectLocal(NetworkClient& client);
  void ReceiveLocal(std::vector<uint8_t> batch) { localInbox_.push_back(std::move(batch)); }

 private:
  bool Admit(NetworkReader& reader, bool beforeAuthentication);
  /// A connection as visibility sees it, taken once for a whole rebuild: the cell of its player.
  struct Viewer {
    NetworkConnection* connection;
    ConnectionId id;
    bool open;  // ready and not closing
    int x, y;   // its player's cell, or far away when it has none
  };

  void Queue(NetworkConnection& connection, const NetworkWriter& message, std::string_view name);
  void Queue(NetworkConnection& connection, std::span<const uint8_t> message, double now);
  void Receive();
  void HandleEvent(TransportEvent& event);
  void ReceiveBatch(NetworkConnection& connection, std::span<const uint8_t> batch);
  void Opened(ConnectionId id);
  void DropUnauthenticated();
  void Closed(ConnectionId id);
  void SendTick();
  void Flush();
  /// Refreshes viewers_ from the connections, in id order.
  void TakeViewers();
  /// Rebuilds against viewers_; seen_ is left holding the indices of the viewers that now observe.
  void RebuildObserversFromViewers(NetworkIdentity& identity);
  /// Where in maskWords_ the bits lie of the open viewers within `reach` of column (axis 0) or row
  /// (axis 1) `at`; worked out once per rebuild.
  size_t ReachMask(int axis, int at, unsigned reach);
  size_t ViewerWords() const { return (viewers_.size() + 63) / 64; }
  void SpawnFor(NetworkConnection& connection, NetworkIdentity& identity);
  void UnspawnFor(NetworkConnection& connection, NetworkIdentity& identity);
  /// Sends the object's due state to the viewers (indices into viewers_) that observe it.
  void SendDeltas(NetworkIdentity& identity, std::span<const uint32_t> observers, double now);
  void Unspawn(NetworkIdentity& identity);
  void OnCommand(CallEnvelope&& envelope);
  void OnClientState(StateMessage&& message);
  void RegisterBuiltIns();
  bool HostScene() const;

  friend class NetworkIdentity;
  Scene& scene_;
  Tracked lifeline_;
  std::unique_ptr<ServerTransport> transport_;
  bool active_ = false;
  MessageHandlers handlers_;
  NetworkConnection* current_ = nullptr;
  bool closeCurrent_ = false;
  std::map<ConnectionId, std::unique_ptr<NetworkConnection>> connections_;
  std::map<uint32_t, Ref<NetworkIdentity>> spawned_;  // net id order is creation order
  uint32_t nextNetId_ = 1;
  double nextSend_ = 0;
  WriterPool writers_;
  NetworkClient* localClient_ = nullptr;
  std::vector<std::vector<uint8_t>> localInbox_;
  std::vector<TransportEvent> events_;
  // Scratch of the observer rebuilds, kept so that a send tick allocates nothing.
  std::vector<Viewer> viewers_;
  std::vector<uint32_t> seen_;
  std::vector<uint64_t> seenBits_;
  std::unordered_map<uint64_t, size_t> reachMasks_;
  std::vector<uint64_t> maskWords_;
  /// Changes whenever a connection comes or goes, and with it the meaning of a viewer's index.
  uint64_t viewerGeneration_ = 1;
  std::vector<ConnectionId> nextObservers_;
  std::vector<ConnectionId> entering_, leaving_;
  // Per send tick: the observing viewers of every spawned object, back to back, and where each starts.
  std::vector<uint32_t> tickObservers_;
  std::vector<size_t> tickObserversFrom_;
  uint64_t bytesSent_ = 0;
};

}  // namespace ambrel
