// The base of every networked component: replicated state (as a SyncHost), its index on the object,
// how and how often its state goes out, and the senders of its remote calls. A component whose state
// only its owner may receive says so in code (ownerOnly), never through a content setting.
// It never talks to a transport: sends go through the scene's NetworkServer or NetworkClient.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/scene/component.h"
#include "engine/scene/sibling.h"
#include "replication/net/remote_call.h"
#include "replication/sync/sync_host.h"
#include "replication/transport/transport.h"
#include "replication/wire/network_writer.h"
#include "replication/wire/serializers.h"

namespace ambrel {

class NetworkIdentity;

/// Whose copy of the state is the truth: the server's, or the owning client's.
enum class SyncDirection : uint8_t { kServerToClient, kClientToServer };

/// The writers that remote calls borrow for their arguments: one pool per scene.
class CallWriters : public WriterPool {};

class NetworkBehaviour : public Component, public SyncHost {
 public:
  SyncDirection syncDirection = SyncDirection::kServerToClient;
  /// Least seconds between two deltas of this component; 0 sends at every send tick.
  float syncInterval = 0;
  /// Whether only the owning client receives this component's state.
  virtual bool ownerOnly() const { return false; }

  NetworkIdentity* identity() const;
  uint32_t netId() const;
  /// Place among the object's networked components; the index that calls and state frames use.
  uint8_t componentIndex() const;
  bool isServer() const;
  bool isClient() const;
  bool isOwned() const;
  bool isLocalPlayer() const;

  /// Lifecycle calls from the network world, after the full state has been applied.
  virtual void OnStartServer() {}
  virtual void OnStopServer() {}
  virtual void OnStartClient() {}
  virtual void OnStopClient() {}
  virtual void OnStartLocalPlayer() {}

  /// Commands go to the server; the client must be active, ready and the object's owner.
  template <typename... Args>
  void Send(const Command<Args...>& row, const std::type_identity_t<Args>&... args) {
    auto writer = CallPool().Take();
    WriteAll(*writer, args...);
    SendCall(InfoOf(row), writer->bytes(), nullptr);
  }
  /// A broadcast call goes to every observer, the owner included.
  template <typename... Args>
  void Send(const Rpc<Args...>& row, const std::type_identity_t<Args>&... args) {
    auto writer = CallPool().Take();
    WriteAll(*writer, args...);
    SendCall(InfoOf(row), writer->bytes(), nullptr);
  }
  /// An owner call goes to the owning connection.
  template <typename... Args>
  void Send(const Target<Args...>& row, const std::type_identity_t<Args>&... args) {
    auto writer = CallPool().Take();
    WriteAll(*writer, args...);
    SendCall(InfoOf(row), writer->bytes(), nullptr);
  }
  /// An owner call to the connection named (the connection is not among the arguments on the wire).
  template <typename... Args>
  void SendTo(ConnectionId connection, const Target<Args...>& row,
              const std::type_identity_t<Args>&... args) {
    auto writer = CallPool().Take();
    WriteAll(*writer, args...);
    SendCall(InfoOf(row), writer->bytes(), &connection);
  }

  /// In a process that is server and client at once, setters run the change hooks themselves.
  void SetHostHooks(bool on) { SetHooksOnSet(on); }
  /// On the server's copy of an owner-to-server component, what the owner sends goes on to the others.
  void SetRelayFromOwner(bool on) { SetRelayReceived(on); }

 private:
  friend class NetworkServer;
  friend class NetworkClient;
  void SendCall(const CallInfo& call, std::span<const uint8_t> args, const ConnectionId* to);
  WriterPool& CallPool() const;

  double lastSync_ = -std::numeric_limits<double>::infinity();
  // Asked for by every isServer() and isClient() of every frame.
  Sibling<NetworkIdentity> identity_;
};
// Content may set how often a component sends; its direction is the class's own business.
BOOST_DESCRIBE_STRUCT(NetworkBehaviour, (Component), (syncInterval))

/// Runs a received call's body after the side check: a command needs an active server here, the other
/// kinds an active client, or the body's fixed error is logged and nothing is read.
void InvokeCall(const CallEntry& entry, NetworkBehaviour& target, NetworkReader& args);

}  // namespace ambrel
