/*
 * Keeps the client's end of the connection: it receives batches, mirrors the server's objects and
 * queues what goes back. Two scene hooks drive it, one polling the transport or the host's inbox
 * and handing batches to the registered handlers, the other filling and flushing the outgoing
 * batch. Objects live in `spawned_` by net id from their spawn message until a destroy message or
 * the end of the connection. As a host the client shares the server's own objects, so it neither
 * creates, destroys nor applies state to them.
 */
#include "replication/net/network_client.h"

#include <cmath>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "replication/net/network_behaviour.h"
#include "replication/net/network_server.h"
#include "replication/net/spawn_templates.h"
#include "replication/sync/object_state.h"

namespace ambrel {
namespace {

/// Past this a single-precision coordinate no longer tells one unit from the next: no place for an object.
constexpr float kMaxCoordinate = 1 << 24;

// The limit is 2^24 = 16777216, where single precision stores 16777217 as 16777216. The limit
// itself is still accepted.
bool Placeable(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::abs(v.x) <= kMaxCoordinate &&
         std::abs(v.y) <= kMaxCoordinate && std::abs(v.z) <= kMaxCoordinate;
}
bool Finite(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

NetworkClient::NetworkClient(Scene& scene) : scene_(scene) {
  RegisterBuiltIns();
  scene_.AddHook(
      Phase::NetworkReceive, [this] { Receive(); }, &lifeline_);
  scene_.AddHook(
      Phase::NetworkSend,
      [this] {
        if (!connected_) return;
        // The tick comes before the flush so that its ping and state leave in the same frame.
        SendTick();
        Flush();
      },
      &lifeline_);
}

NetworkClient::~NetworkClient() {
  if (transport_) transport_->Disconnect();
}

double NetworkClient::localTime() const { return scene_.time().realtimeSinceStartup(); }

void NetworkClient::Connect(std::unique_ptr<ClientTransport> transport, const std::string& host,
                            uint16_t port) {
  Disconnect();
  transport_ = std::move(transport);
  // Active means a connection is wanted; `connected_` follows only when the transport reports it,
  // and until then nothing is sent.
  active_ = true;
  transport_->Connect(host, port);
}

void NetworkClient::ConnectHost() {
  Disconnect();
  NetworkServer* server = scene_.Find<NetworkServer>();
  if (!server || !server->active()) {
    spdlog::error("no active server in this scene to join as its host");
    return;
  }
  // Set after Disconnect, because closing an earlier connection clears `host_`.
  host_ = server;
  active_ = true;
  server->ConnectLocal(*this);
  // No transport will report a connection here, so the host's client opens at once.
  Opened();
}

void NetworkClient::Disconnect() {
  if (!active_) return;
  if (transport_) transport_->Disconnect();
  if (host_) host_->Disconnect(kLocalConnection);
  // This comes last because it clears `host_`, which the line above still needs.
  Closed("closed here");
}

void NetworkClient::RegisterBuiltIns() {
  handlers_.Register(kSpawnMessage, [this](SpawnMessage&& m) { OnSpawn(std::move(m)); });
  handlers_.Register(kDestroyMessage, [this](DestroyMessage&& m) { OnDestroyMessage(std::move(m)); });
  handlers_.Register(kStateMessage, [this](StateMessage&& m) { OnState(std::move(m)); });
  handlers_.Register(kPongMessage, [this](PongMessage&& m) {
    if (!std::isfinite(m.clientTime) || !std::isfinite(m.serverTime)) {
      spdlog::warn("pong refused: its times are not finite numbers");
      return;
    }
    clock_.AddSample(m.clientTime, m.serverTime, localTime());
  });
  handlers_.RegisterRaw(kCallMessage.id, kCallMessage.name,
                        [this](NetworkReader& reader) { OnCall(reader); });
}

void NetworkClient::Queue(const NetworkWriter& message, std::string_view name) {
  if (!message.ok()) {
    spdlog::error("message {} not sent: {}", name, message.error());
    return;
  }
  // Room for one double is kept beside the message, so the largest message that passes has
  // kMaxBatchBytes - 8 bytes.
  if (message.bytes().size() + sizeof(double) > kMaxBatchBytes) {
    spdlog::error("message {} of {} bytes is over the batch limit and is not sent", name,
                  message.bytes().size());
    return;
  }
  batch_.Add(message.bytes(), localTime());
}

void NetworkClient::Receive() {
  if (!active_) return;
  if (host_) {
    // The inbox is moved out first, so batches that arrive while these are handled wait for the
    // next Receive and cannot disturb the loop.
    auto local = std::move(localInbox_);
    localInbox_.clear();
    for (auto& batch : local) ReceiveBatch(batch);
    return;
  }
  if (!transport_) return;
  events_.clear();
  transport_->Poll(events_);
  for (TransportEvent& e : events_) {
    // Handling an event may close the connection, and the events after it then belong to a
    // connection that is gone.
    if (!active_) break;
    switch (e.kind) {
      case TransportEvent::Kind::Connected:
        Opened();
        break;
      case TransportEvent::Kind::Data:
        bytesReceived_ += e.bytes.size();
        ReceiveBatch(e.bytes);
        break;
      case TransportEvent::Kind::Disconnected:
        Closed(e.reason);
        break;
    }
  }
}

void NetworkClient::ReceiveBatch(std::span<const uint8_t> batch) {
  if (onReceivedBatch) onReceivedBatch(batch);
  BatchResult result = ReadBatch(batch, handlers_);
  if (result.ok()) return;
  spdlog::error("from the server: {}; disconnecting", result.error);
  Disconnect();
}

void NetworkClient::Opened() {
  connected_ = true;
  // Makes the first ping due at the next send tick instead of a whole interval later.
  nextPing_ = localTime();
  if (onConnected) onConnected();
  // Read after the callback, so onConnected can still change it. If the callback disconnects,
  // Ready sees that and sends nothing.
  if (autoReady) Ready();
}

void NetworkClient::Closed(const std::string& reason) {
  if (!active_) return;
  const bool wasConnected = connected_;
  // The flags fall before any callback runs, so a Disconnect or Closed from inside one returns at
  // once.
  active_ = connected_ = ready_ = authenticated_ = false;
  // Every object the server gave us goes with the connection; a host's objects are the server's.
  for (auto& [netId, ref] : std::map(spawned_)) {
    if (!ref) continue;
    for (NetworkBehaviour* b : ref->behaviours()) b->OnStopClient();
    ref->onClient_ = false;
    if (!host_) scene_.Destroy(ref->gameObject());
  }
  spawned_.clear();
  localPlayer_ = nullptr;
  host_ = nullptr;
  // Takes the unsent batches and drops them, so they cannot leak into the next connection.
  batch_.Take();
  if (wasConnected) spdlog::info("disconnected: {}", reason);
  // Called last, when all state is reset, so the callback may start a new connection. It also runs
  // for an attempt that never connected, which the log line above leaves out.
  if (onDisconnected) onDisconnected();
}

void NetworkClient::Ready() {
  if (!connected_ || ready_) return;
  // Set before the message is queued and reset only in Closed, so the server is told once per
  // connection.
  ready_ = true;
  Send(kReadyMessage, ReadyMessage{});
}

void NetworkClient::SendTick() {
  const double now = localTime();
  // Pings come before the return below, so a host's client sends them too.
  if (now >= nextPing_) {
    nextPing_ = now + NetworkClock::kPingInterval;
    Send(kPingMessage, PingMessage{now});
  }
  if (host_ || now < nextSend_) return;
  // Steps from the planned time to keep an even pace, but never leaves less than half an interval
  // after a late tick. At 20 sends a second, a tick due at 1.00 and run at 1.01 plans 1.05; run at
  // 1.50 it plans 1.525, with no burst to catch up.
  nextSend_ = std::max(nextSend_ + 1.0 / kSendRate, now + 0.5 / kSendRate);
  // The owner's copy of an owner-to-server component is the truth: it goes out like a server's delta.
  for (auto& [netId, ref] : spawned_) {
    if (!ref || !ref->isOwned()) continue;
    const auto& behaviours = ref->behaviours();
    uint64_t due = 0;
    for (size_t i = 0; i < behaviours.size() && i < 64; ++i) {
      NetworkBehaviour& b = *behaviours[i];
      if (b.syncDirection != SyncDirection::kClientToServer || !b.HasChanges()) continue;
      // A component still inside its interval keeps its changes for a later tick. `lastSync_`
      // starts at minus infinity, so the first change never waits.
      if (now - b.lastSync_ < b.syncInterval) continue;
      // One bit per component, which is why the loops stop at 64: components 0 and 2 give binary
      // 101, which is 5.
      due |= uint64_t{1} << i;
    }
    if (due == 0) continue;
    const auto hosts = ref->syncHosts();
    auto writer = writers_.Take();
    WriteObjectState(*writer, std::span<const SyncHost* const>(hosts.data(), hosts.size()), false, due);
    Send(kStateMessage, StateMessage{netId, {writer->bytes().begin(), writer->bytes().end()}});
    for (size_t i = 0; i < behaviours.size() && i < 64; ++i) {
      if (!(due & (uint64_t{1} << i))) continue;
      // Cleared only after the state is written, and only for the components in the mask, or
      // pending changes would be lost.
      behaviours[i]->ClearChanges();
      behaviours[i]->lastSync_ = now;
    }
  }
}

void NetworkClient::Flush() {
  for (auto& batch : batch_.Take()) {
    if (host_) {
      host_->ReceiveLocal(std::move(batch));
    } else if (transport_) {
      transport_->Send(batch);
    }
  }
}

void NetworkClient::OnSpawn(SpawnMessage&& message) {
  if (!active_) return;  // closed earlier in this batch
  if (host_) {
    // The host's client shows the server's own object.
    NetworkIdentity* identity = host_->FindObject(message.netId);
    if (!identity) return;
    spawned_[message.netId] = identity;
    // The host's object already holds the state, so only the client side of its life is started.
    StartObject(*identity, message.isOwner);
    return;
  }
  if (NetworkIdentity* existing = FindObject(message.netId)) {
    spdlog::warn("spawn of net id {} that is already spawned: applying its state", message.netId);
    NetworkReader reader(message.state);
    auto hosts = existing->syncHosts();
    // Only the full state is read again; the start callbacks do not run twice, and ownership stays
    // as it was.
    ReadObjectState(reader, std::span<SyncHost* const>(hosts.data(), hosts.size()), true,
                    ObjectLabel{existing->gameObject().name(), message.netId});
    return;
  }
  // Checked before the template runs, so a refused spawn leaves no half-made object behind.
  if (!Placeable(message.position) || !Finite(message.rotation) || !Placeable(message.scale)) {
    spdlog::warn(
        "spawn of net id {} refused: its position, rotation or scale is no finite number or beyond {}",
        message.netId, kMaxCoordinate);
    return;
  }
  const SpawnTemplates* templates = scene_.Find<SpawnTemplates>();
  const SpawnTemplates::Factory* factory = templates ? templates->Find(message.templateId) : nullptr;
  if (!factory) {
    spdlog::error("spawn of net id {} dropped: no template {}", message.netId, message.templateId);
    return;
  }
  GameObject& object = (*factory)(scene_);
  auto* identity = object.GetComponent<NetworkIdentity>();
  if (!identity) {
    spdlog::error("template {} has no network identity; net id {} dropped", message.templateId,
                  message.netId);
    scene_.Destroy(object);
    return;
  }
  identity->netId_ = message.netId;
  identity->templateId_ = message.templateId;
  object.transform().SetLocalPosition(message.position);
  object.transform().SetLocalRotation(message.rotation);
  object.transform().SetLocalScale(message.scale);
  // Entered before the state is read, so change hooks that look the object up by net id find it.
  spawned_[message.netId] = identity;
  NetworkReader reader(message.state);
  auto hosts = identity->syncHosts();
  ReadObjectState(reader, std::span<SyncHost* const>(hosts.data(), hosts.size()), true,
                  ObjectLabel{object.name(), message.netId});
  // A broken state is only logged; the object stays and is started with whatever was read.
  if (!reader.ok())
    spdlog::error("state of {} (net id {}): {}", object.name(), message.netId, reader.error());
  StartObject(*identity, message.isOwner);
}

// Both flags are set before any callback, so isOwned() and isClient() already answer rightly
// inside them. Every component gets OnStartClient before the first OnStartLocalPlayer. The last
// owned object to start becomes the local player.
void NetworkClient::StartObject(NetworkIdentity& identity, bool owned) {
  identity.owned_ = owned;
  identity.onClient_ = true;
  for (NetworkBehaviour* b : identity.behaviours()) b->OnStartClient();
  if (!owned) return;
  localPlayer_ = &identity;
  for (NetworkBehaviour* b : identity.behaviours()) b->OnStartLocalPlayer();
}

void NetworkClient::OnDestroyMessage(DestroyMessage&& message) {
  auto it = spawned_.find(message.netId);
  if (it == spawned_.end()) return;
  // A copy, because erasing the entry would leave the iterator's reference dangling.
  Ref<NetworkIdentity> ref = it->second;
  // Gone from the table at once: a call for it later in this batch is dropped.
  spawned_.erase(it);
  if (!ref) return;
  for (NetworkBehaviour* b : ref->behaviours()) b->OnStopClient();
  ref->onClient_ = false;
  if (localPlayer_ == ref.get()) localPlayer_ = nullptr;
  if (!host_) scene_.Destroy(ref->gameObject());
}

void NetworkClient::OnState(StateMessage&& message) {
  if (host_) return;  // the host's objects are the server's: nothing to apply
  NetworkIdentity* identity = FindObject(message.netId);
  if (!identity) {
    spdlog::warn("state for net id {} dropped: no such object", message.netId);
    return;
  }
  NetworkReader reader(message.state);
  auto hosts = identity->syncHosts();
  ReadObjectState(reader, std::span<SyncHost* const>(hosts.data(), hosts.size()), false,
                  ObjectLabel{identity->gameObject().name(), message.netId});
  if (!reader.ok()) {
    spdlog::error("state of {} (net id {}): {}", identity->gameObject().name(), message.netId,
                  reader.error());
  }
}

void NetworkClient::OnCall(NetworkReader& reader) {
  // Reading the envelope takes the arguments out of the batch as well, so a call dropped below
  // does not shift the messages after it.
  CallEnvelope envelope = Read<CallEnvelope>(reader);
  if (!reader.ok()) return;
  NetworkIdentity* identity = FindObject(envelope.netId);
  if (!identity) {
    spdlog::warn("call {:#06x} for net id {} dropped: no such object", envelope.callId, envelope.netId);
    return;
  }
  NetworkBehaviour* target = FindComponent(envelope.netId, envelope.componentIndex);
  if (!target) {
    spdlog::warn("call {:#06x} for net id {} dropped: no component {}", envelope.callId, envelope.netId,
                 envelope.componentIndex);
    return;
  }
  const CallEntry* entry = CallRegistry::Global().Find(envelope.callId, false);
  // The component index comes from the wire, so the target's type is checked before a body written
  // for one class runs on it.
  if (!entry || !entry->accepts(*target)) {
    spdlog::error("call {:#06x} for net id {} dropped: no such call on that component", envelope.callId,
                  envelope.netId);
    return;
  }
  NetworkReader args(envelope.args);
  InvokeCall(*entry, *target, args);
  // The arguments have their own reader, so its failure must be carried over to the outer one or
  // the batch would seem well read.
  if (!args.ok()) reader.Fail(fmt::format("arguments of {}: {}", entry->name, args.error()));
}

void NetworkClient::SendCommand(NetworkBehaviour& behaviour, const CallInfo& call,
                                std::span<const uint8_t> args) {
  if (!active_) {
    spdlog::error("command {} not sent: no client is active", call.name);
    return;
  }
  if (!ready_) {
    spdlog::warn("command {} not sent: the client is not ready", call.name);
    return;
  }
  NetworkIdentity* identity = behaviour.identity();
  // `onClient_` turns false once the object has been stopped here, so a late command from its
  // components is refused even if ownership is still set.
  if (!identity || !identity->isOwned() || !identity->onClient_) {
    spdlog::warn("command {} on {} not sent: this client does not own the object", call.name,
                 behaviour.gameObject().name());
    return;
  }
  auto writer = writers_.Take();
  writer->WriteFixed(kCommandMessage.id);
  WriteCallEnvelope(*writer, identity->netId(), behaviour.componentIndex(), call.id, args);
  // Queue has the last word: arguments that failed to write or exceed the size limit are logged
  // under the call's name and dropped.
  Queue(*writer, call.name);
}

}  // namespace ambrel
