/*
 * Answers a networked component's questions about its object and routes its remote calls. The
 * answers come from the sibling NetworkIdentity, and without one they fall back to 0 or false.
 * Outgoing calls pass through SendCall to the scene's client or server; received ones enter
 * through InvokeCall, which checks the side before running the body.
 */
#include "replication/net/network_behaviour.h"

#include <spdlog/spdlog.h>

#include "engine/scene/scene.h"
#include "replication/net/network_client.h"
#include "replication/net/network_identity.h"
#include "replication/net/network_server.h"

namespace ambrel {

NetworkIdentity* NetworkBehaviour::identity() const { return identity_.Get(*this); }

uint32_t NetworkBehaviour::netId() const {
  const NetworkIdentity* id = identity();
  return id ? id->netId() : 0;
}

// Found by a linear search in the identity's list, so both ends must hold the components in the
// same order. 0 is also the answer when there is no identity, not just for the first component.
uint8_t NetworkBehaviour::componentIndex() const {
  NetworkIdentity* id = identity();
  if (!id) return 0;
  const auto& all = id->behaviours();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] == this) return static_cast<uint8_t>(i);
  }
  return 0;
}

bool NetworkBehaviour::isServer() const {
  const NetworkIdentity* id = identity();
  return id && id->isServer();
}
bool NetworkBehaviour::isClient() const {
  const NetworkIdentity* id = identity();
  return id && id->isClient();
}
bool NetworkBehaviour::isOwned() const {
  const NetworkIdentity* id = identity();
  return id && id->isOwned();
}
bool NetworkBehaviour::isLocalPlayer() const {
  const NetworkIdentity* id = identity();
  return id && id->isLocalPlayer();
}

WriterPool& NetworkBehaviour::CallPool() const { return scene().Get<CallWriters>(); }

// `to` matters only for calls sent by the server; a command has one destination and ignores it.
// With the needed side inactive, the call is logged and dropped, not kept for later.
void NetworkBehaviour::SendCall(const CallInfo& call, std::span<const uint8_t> args, const ConnectionId* to) {
  if (call.kind == CallKind::kCommand) {
    NetworkClient* client = scene().Find<NetworkClient>();
    if (!client || !client->active()) {
      spdlog::error("command {} not sent: no client is active", call.name);
      return;
    }
    client->SendCommand(*this, call, args);
    return;
  }
  NetworkServer* server = scene().Find<NetworkServer>();
  if (!server || !server->active()) {
    spdlog::error("call {} not sent: no server is active", call.name);
    return;
  }
  server->SendCall(*this, call, args, to);
}

namespace {

bool ServerActive(const Scene& scene) {
  const NetworkServer* server = scene.Find<NetworkServer>();
  return server && server->active();
}

bool ClientActive(const Scene& scene) {
  const NetworkClient* client = scene.Find<NetworkClient>();
  return client && client->active();
}

}  // namespace

void InvokeCall(const CallEntry& entry, NetworkBehaviour& target, NetworkReader& args) {
  const bool command = entry.kind == CallKind::kCommand;
  // In a host both sides are active, so every kind of call passes this check there.
  if (command ? !ServerActive(target.scene()) : !ClientActive(target.scene())) {
    spdlog::error("{}", WrongSideText(entry.kind, entry.name));
    return;
  }
  // Read errors stay in `args`, and the caller has to check it afterwards.
  entry.invoke(target, args);
}

}  // namespace ambrel
