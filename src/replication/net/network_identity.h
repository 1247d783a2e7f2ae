// The network side of one scene object: its net id and template id, who owns it, which side it
// runs on, and, on a server, who observes it. Every networked object has exactly one. It never sends
// or reads bytes itself: the scene's NetworkServer and NetworkClient do, through it.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/component.h"
#include "replication/transport/transport.h"
#include "replication/wire/object_ref.h"

namespace ambrel {

class NetworkBehaviour;
class SyncHost;
class NetworkServer;
class NetworkClient;

/// How far an object is seen, in cells (one world unit each), from an observer's player object.
inline constexpr int kDefaultVisibilityCells = 15;

class NetworkIdentity : public Component {
 public:
  uint32_t netId() const { return netId_; }
  uint32_t templateId() const { return templateId_; }

  /// Spawned by this scene's active server.
  bool isServer() const;
  /// Started by this scene's active client (on a host, the server's own objects too).
  bool isClient() const;
  /// On a client: this client owns the object.
  bool isOwned() const { return owned_; }
  /// On a client: the object this client plays.
  bool isLocalPlayer() const;
  /// On a server: the owning connection, when there is one.
  bool hasOwner() const { return hasOwner_; }
  ConnectionId connectionToClient() const { return owner_; }

  /// Area of interest, in cells; a template setting.
  int visibilityCells = kDefaultVisibilityCells;

  /// Server only: unspawns the object for every observer, owner included, until Show.
  void Hide();
  void Show();
  bool forceHidden() const { return forceHidden_; }
  /// Server only: the connections it is spawned on, in id order.
  std::span<const ConnectionId> observers() const { return observers_; }
  size_t observerCount() const { return observers_.size(); }

  /// The networked components of the object in template order; a component's index is its place here.
  const std::vector<NetworkBehaviour*>& behaviours();
  /// The same components as the state frame reads and writes them.
  std::vector<SyncHost*> syncHosts();

  void OnDestroy() override;

 private:
  friend class NetworkServer;
  friend class NetworkClient;

  uint32_t netId_ = 0;
  uint32_t templateId_ = 0;
  bool owned_ = false;
  bool hasOwner_ = false;
  ConnectionId owner_ = 0;
  bool forceHidden_ = false;
  bool onServer_ = false;
  bool onClient_ = false;
  std::vector<ConnectionId> observers_;  // sorted, so a send tick walks it beside the connections
  // The server's last rebuild: one bit per connection, valid while its connections stay the same.
  std::vector<uint64_t> seenBits_;
  uint64_t seenGeneration_ = 0;
  std::vector<NetworkBehaviour*> behaviours_;
  bool behavioursFound_ = false;
};
BOOST_DESCRIBE_STRUCT(NetworkIdentity, (Component), (visibilityCells))

/// How an argument or variable names an object: null is none, and an object that has no net id yet
/// (not spawned) is none too, after a warning that names it, since the other side could not find it.
ObjectRef RefTo(const NetworkIdentity* identity);
/// The same for a component: its object's net id and its index there.
ComponentRef RefTo(const NetworkBehaviour* behaviour);

}  // namespace ambrel
