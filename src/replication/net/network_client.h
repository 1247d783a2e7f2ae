// The client side of one scene's network world: the connection to the server, the spawned table,
// applying spawns, state and destroys in the order they come, remote calls in both directions, ready
// and the synchronised clock. A scene service, so a test may run several clients in one process; on a
// host it shares the server's objects instead of building copies.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "replication/net/network_clock.h"
#include "replication/net/network_identity.h"
#include "replication/net/network_messages.h"
#include "replication/net/remote_call.h"
#include "replication/transport/transport.h"
#include "replication/wire/batch.h"
#include "replication/wire/message.h"
#include "replication/wire/object_ref.h"

namespace ambrel {

class NetworkServer;

class NetworkClient : public SpawnLookup {
 public:
  /// The owner's state of its own objects goes out at the server's rate.
  static constexpr double kSendRate = 20;

  explicit NetworkClient(Scene& scene);
  ~NetworkClient() override;

  void Connect(std::unique_ptr<ClientTransport> transport, const std::string& host, uint16_t port);
  /// Joins this scene's own server over a local connection: the host.
  void ConnectHost();
  /// Closes the connection; every spawned object is destroyed.
  void Disconnect();

  bool active() const { return active_; }
  bool connected() const { return connected_; }
  bool ready() const { return ready_; }
  bool isHost() const { return host_ != nullptr; }
  /// Whether the server has accepted this client's sign-in on the current connection.
  bool authenticated() const { return authenticated_; }
  /// Marks the current connection as signed in; messages that need it are handled from now on.
  void Authenticated() {
    if (connected_) authenticated_ = true;
  }

  /// Says Ready as soon as the connection opens; a client that signs in first turns it off.
  bool autoReady = true;
  std::function<void()> onConnected;
  /// Hears every batch as it arrived, before it is handled: for recording a session's bytes.
  std::function<void(std::span<const uint8_t>)> onReceivedBatch;
  std::function<void()> onDisconnected;
  /// Asks the server for the world: objects start to spawn.
  void Ready();

  template <typename T, typename F>
  void RegisterHandler(const Message<T>& row, F handler) {
    handlers_.Register(row, std::move(handler));
  }
  /// With `beforeAuthentication` unset, the message arriving before the sign-in was accepted fails
  /// its batch, and the connection closes as for any unreadable message.
  template <typename T, typename F>
  void RegisterHandler(const Message<T>& row, F handler, bool beforeAuthentication) {
    handlers_.RegisterRaw(row.id, row.name,
                          [this, handler = std::move(handler), beforeAuthentication,
                           name = row.name](NetworkReader& reader) mutable {
                            if (!beforeAuthentication && !authenticated_) {
                              reader.Fail(fmt::format("{} needs a signed-in connection", name));
                              return;
                            }
                            T message = Read<T>(reader);
                            if (reader.ok()) handler(std::move(message));
                          });
  }
  template <typename T>
  void Send(const Message<T>& row, const T& message) {
    auto writer = writers_.Take();
    WriteMessage(*writer, row, message);
    Queue(*writer, row.name);
  }

  NetworkIdentity* FindObject(uint32_t netId) const override;
  NetworkBehaviour* FindComponent(uint32_t netId, uint8_t index) const override;
  size_t spawnedCount() const { return spawned_.size(); }
  NetworkIdentity* localPlayer() const { return localPlayer_.get(); }

  const NetworkClock& clock() const { return clock_; }
  /// The server's clock as this client estimates it.
  double networkTime() const { return clock_.NetworkTime(localTime()); }
  double localTime() const;
  uint64_t bytesReceived() const { return bytesReceived_; }

  /// What behaviours use to send their commands.
  void SendCommand(NetworkBehaviour& behaviour, const CallInfo& call, std::span<const uint8_t> args);
  void ReceiveLocal(std::vector<uint8_t> batch) { localInbox_.push_back(std::move(batch)); }

 private:
  void Queue(const NetworkWriter& message, std::string_view name);
  void Receive();
  void ReceiveBatch(std::span<const uint8_t> batch);
  void Opened();
  void Closed(const std::string& reason);
  void SendTick();
  void Flush();
  void OnSpawn(SpawnMessage&& message);
  void OnDestroyMessage(DestroyMessage&& message);
  void OnState(StateMessage&& message);
  void OnCall(NetworkReader& reader);
  void StartObject(NetworkIdentity& identity, bool owned);
  void RegisterBuiltIns();

  Scene& scene_;
  Tracked lifeline_;
  std::unique_ptr<ClientTransport> transport_;
  NetworkServer* host_ = nullptr;
  bool active_ = false;
  bool connected_ = false;
  bool ready_ = false;
  bool authenticated_ = false;
  bool closeAfterBatch_ = false;
  MessageHandlers handlers_;
  std::map<uint32_t, Ref<NetworkIdentity>> spawned_;
  Ref<NetworkIdentity> localPlayer_;
  NetworkClock clock_;
  double nextPing_ = 0;
  double nextSend_ = 0;
  WriterPool writers_;
  BatchWriter batch_{kMaxBatchBytes};
  std::vector<std::vector<uint8_t>> localInbox_;
  std::vector<TransportEvent> events_;
  uint64_t bytesReceived_ = 0;
};

}  // namespace ambrel
