/*
 * Tells which side an object runs on, hides and shows it, and turns objects and components into
 * the references that messages carry. The side queries join a flag kept on the identity with
 * whether the scene's server or client is active now. Hide and Show flip one flag and leave the
 * server to work out who gains or loses the object.
 */
#include "replication/net/network_identity.h"

#include <spdlog/spdlog.h>

#include "engine/scene/scene.h"
#include "replication/net/network_behaviour.h"
#include "replication/net/network_client.h"
#include "replication/net/network_server.h"

namespace ambrel {

bool NetworkIdentity::isServer() const {
  const NetworkServer* server = scene().Find<NetworkServer>();
  return onServer_ && server && server->active();
}

bool NetworkIdentity::isClient() const {
  const NetworkClient* client = scene().Find<NetworkClient>();
  return onClient_ && client && client->active();
}

bool NetworkIdentity::isLocalPlayer() const {
  const NetworkClient* client = scene().Find<NetworkClient>();
  return client && client->localPlayer() == this;
}

void NetworkIdentity::Hide() {
  NetworkServer* server = scene().Find<NetworkServer>();
  if (!isServer()) {
    spdlog::warn("[Server] function 'void NetworkIdentity::Hide()' called when server was not active");
    return;
  }
  forceHidden_ = true;
  server->RebuildObservers(*this);
}

void NetworkIdentity::Show() {
  NetworkServer* server = scene().Find<NetworkServer>();
  if (!isServer()) {
    spdlog::warn("[Server] function 'void NetworkIdentity::Show()' called when server was not active");
    return;
  }
  forceHidden_ = false;
  server->RebuildObservers(*this);
}

// Searched once and then kept, because a component's place in this list is its index on the wire.
// A behaviour added after the first call is not in it.
const std::vector<NetworkBehaviour*>& NetworkIdentity::behaviours() {
  if (!behavioursFound_) {
    behaviours_ = gameObject().GetComponents<NetworkBehaviour>();
    behavioursFound_ = true;
  }
  return behaviours_;
}

// Same order as behaviours(), so bit i of a state mask means the same component in both lists.
std::vector<SyncHost*> NetworkIdentity::syncHosts() {
  const auto& all = behaviours();
  return {all.begin(), all.end()};
}

void NetworkIdentity::OnDestroy() {
  // Destroyed by the scene rather than through the server: its observers still hear of it.
  if (!onServer_) return;
  // NetworkServer::Destroy has already unspawned the object and cleared onServer_, so that path
  // returns above and observers are told once.
  if (NetworkServer* server = scene().Find<NetworkServer>()) server->Unspawn(*this);
}

ObjectRef RefTo(const NetworkIdentity* identity) {
  if (!identity) return {};
  if (identity->netId() == 0) {
    spdlog::warn("{} is not spawned: sent as no object", identity->gameObject().name());
    return {};
  }
  return ObjectRef{identity->netId()};
}

ComponentRef RefTo(const NetworkBehaviour* behaviour) {
  if (!behaviour) return {};
  const ObjectRef object = RefTo(behaviour->identity());
  if (!object) {
    if (!behaviour->identity()) {
      spdlog::warn("{} has no network identity: sent as no component", behaviour->gameObject().name());
    }
    return {};
  }
  return ComponentRef{object.netId, behaviour->componentIndex()};
}

}  // namespace ambrel
