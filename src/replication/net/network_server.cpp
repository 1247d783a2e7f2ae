/*
 * Runs the server side of a scene's network world from two scene hooks: one reads what arrived,
 * the other sends what changed. Incoming batches go through the registered handlers while current_
 * names their sender, which is how commands and client state are checked for ownership. Outgoing
 * messages are queued in a batch per connection and leave in Flush. Who observes an object is
 * worked out from a snapshot of the connections (TakeViewers), as one bit per connection, and the
 * difference from the last result becomes spawn and destroy messages. Closing a connection from
 * inside its own handler is put off until its batch is done.
 */
#include "replication/net/network_server.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "replication/net/network_behaviour.h"
#include "replication/net/network_client.h"
#include "replication/sync/object_state.h"

namespace ambrel {
namespace {

// Floors instead of truncating, so that cells stay one unit wide across zero: -0.5 lies in cell
// -1, where a plain cast would put it in cell 0 with 0.5.
int Cell(float v) { return static_cast<int>(std::floor(v)); }

/// Where a connection with no player stands, marking it as out of every object's reach; near enough to
/// the map that differences never overflow.
constexpr int kNoCell = -(1 << 29);

bool Fits(const NetworkWriter& message, std::string_view name) {
  if (!message.ok()) {
    spdlog::error("message {} not sent: {}", name, message.error());
    return false;
  }
  // Leaves room for one double beside the message, so the largest message that passes is
  // kMaxBatchBytes - 8 bytes long.
  if (message.bytes().size() + sizeof(double) > kMaxBatchBytes) {
    spdlog::error("message {} of {} bytes is over the batch limit and is not sent", name,
                  message.bytes().size());
    return false;
  }
  return true;
}

std::string Label(const NetworkIdentity& identity) {
  return fmt::format("{} (net id {})", identity.gameObject().name(), identity.netId());
}

}  // namespace

NetworkServer::NetworkServer(Scene& scene) : scene_(scene) {
  RegisterBuiltIns();
  scene_.AddHook(
      Phase::NetworkReceive, [this] { Receive(); }, &lifeline_);
  scene_.AddHook(
      Phase::NetworkSend,
      [this] {
        if (!active_) return;
        // State goes out at the tick rate, but Flush runs on each send phase, so calls and pongs
        // queued between ticks do not wait for the next one.
        if (localTime() >= nextSend_) SendTick();
        Flush();
      },
      &lifeline_);
}

NetworkServer::~NetworkServer() {
  if (transport_) transport_->Stop();
}

bool NetworkServer::Listen(std::unique_ptr<ServerTransport> transport, const std::string& address,
                           uint16_t port, std::string& error) {
  // On failure the server keeps its former state and the transport handed in is released on
  // return.
  if (!transport->Listen(address, port, error)) return false;
  transport_ = std::move(transport);
  active_ = true;
  return true;
}

void NetworkServer::StartHost() { active_ = true; }

void NetworkServer::Stop() {
  if (!active_) return;
  // The ids are copied first because Disconnect erases from connections_. Connections close before
  // the remaining objects are destroyed, and the transport stops last since Disconnect still uses
  // it.
  std::vector<ConnectionId> ids;
  for (auto& [id, c] : connections_) ids.push_back(id);
  for (ConnectionId id : ids) Disconnect(id);
  for (auto& [netId, ref] : std::map(spawned_)) {
    if (ref) Destroy(ref->gameObject());
  }
  if (transport_) transport_->Stop();
  transport_.reset();
  active_ = false;
}

double NetworkServer::localTime() const { return scene_.time().realtimeSinceStartup(); }

NetworkConnection* NetworkServer::connection(ConnectionId id) const {
  auto it = connections_.find(id);
  return it == connections_.end() ? nullptr : it->second.get();
}

std::vector<NetworkConnection*> NetworkServer::connections() const {
  std::vector<NetworkConnection*> out;
  for (auto& [id, c] : connections_) out.push_back(c.get());
  return out;
}

void NetworkServer::RegisterBuiltIns() {
  RegisterHandler(kReadyMessage, [this](NetworkConnection& connection, ReadyMessage&&) {
    if (connection.ready) return;
    // Set before onReady, so that an AddPlayer inside the hook already counts this connection as
    // open and spawns to it. A repeated Ready stops at the check above and cannot ask for a second
    // player.
    connection.ready = true;
    if (onReady) onReady(connection);
    RebuildAllObservers();
  });
  RegisterHandler(
      kPingMessage,
      [this](NetworkConnection& connection, PingMessage&& ping) {
        // The client's own time goes back untouched; with it the client can work out the round
        // trip without remembering its pings.
        Send(connection, kPongMessage, PongMessage{ping.clientTime, localTime()});
      },
      true);
  RegisterHandler(kCommandMessage,
                  [this](NetworkConnection&, CallEnvelope&& envelope) { OnCommand(std::move(envelope)); });
  RegisterHandler(kStateMessage,
                  [this](NetworkConnection&, StateMessage&& message) { OnClientState(std::move(message)); });
}

// Failing the reader fails the whole batch, and ReceiveBatch then closes the connection. Needs
// current_, so it may run only while a batch is being read.
bool NetworkServer::Admit(NetworkReader& reader, bool beforeAuthentication) {
  if (beforeAuthentication || current_->authenticated) return true;
  reader.Fail("it needs an authenticated connection");
  return false;
}

void NetworkServer::Queue(NetworkConnection& connection, const NetworkWriter& message,
                          std::string_view name) {
  if (Fits(message, name)) Queue(connection, message.bytes(), localTime());
}

// Does no size check of its own: the caller must have passed the message through Fits, as the
// overload above and SendDeltas do.
void NetworkServer::Queue(NetworkConnection& connection, std::span<const uint8_t> message, double now) {
  connection.batch.Add(message, now);
}

void NetworkServer::Receive() {
  if (!active_) return;
  // Taken out before handling, so a batch that arrives meanwhile waits for the next receive and
  // the loop's vector never changes under it. With no local connection the batches are dropped.
  auto local = std::move(localInbox_);
  localInbox_.clear();
  if (NetworkConnection* c = connection(kLocalConnection)) {
    for (auto& batch : local) ReceiveBatch(*c, batch);
  }
  if (!transport_) return;
  events_.clear();
  transport_->Poll(events_);
  for (TransportEvent& e : events_) HandleEvent(e);
  // Runs after the events, so a sign-in that arrived in this same poll still counts before the
  // timeout is judged.
  DropUnauthenticated();
}

void NetworkServer::DropUnauthenticated() {
  const double now = localTime();
  // Collected first, because Disconnect erases from the map this loop walks.
  std::vector<ConnectionId> late;
  for (auto& [id, c] : connections_) {
    if (!c->authenticated && !c->closing && now - c->openedAt >= authenticationTimeout) late.push_back(id);
  }
  for (ConnectionId id : late) {
    spdlog::warn("connection {} did not authenticate within {} s; dropping it", id, authenticationTimeout);
    Disconnect(id);
  }
}

void NetworkServer::HandleEvent(TransportEvent& event) {
  switch (event.kind) {
    case TransportEvent::Kind::Connected:
      Opened(event.connection);
      break;
    case TransportEvent::Kind::Data:
      if (NetworkConnection* c = connection(event.connection)) ReceiveBatch(*c, event.bytes);
      break;
    case TransportEvent::Kind::Disconnected:
      Closed(event.connection);
      break;
  }
}

void NetworkServer::Opened(ConnectionId id) {
  auto& c = connections_[id];
  // A new connection shifts the bit positions of those after it in id order, so observer bits
  // saved under the old generation can no longer be compared.
  ++viewerGeneration_;
  c = std::make_unique<NetworkConnection>(id);
  c->openedAt = localTime();
  if (onConnect) {
    onConnect(*c);
  } else {
    Accept(*c);
  }
}

void NetworkServer::ReceiveBatch(NetworkConnection& connection, std::span<const uint8_t> batch) {
  if (connection.closing) return;
  // Handlers read the sender from here, and Disconnect uses it to see that it was called from
  // inside this connection's batch.
  current_ = &connection;
  closeCurrent_ = false;
  BatchResult result = ReadBatch(batch, handlers_);
  // Must be cleared before the Disconnect below, which would otherwise take the call for one from
  // a handler and only set closeCurrent_ again.
  current_ = nullptr;
  if (!result.ok()) spdlog::error("connection {}: {}; closing it", connection.id, result.error);
  if (!result.ok() || closeCurrent_) Disconnect(connection.id);
}

void NetworkServer::Disconnect(ConnectionId id) {
  NetworkConnection* c = connection(id);
  if (!c || c->closing) return;
  if (c == current_) {
    closeCurrent_ = true;  // closed once its batch is done, so no handler loses its connection
    return;
  }
  // Set before anything else, so a nested Disconnect returns at once, later batches are ignored,
  // and a rebuild during the closing sees this connection as not open and spawns nothing on it.
  c->closing = true;
  if (transport_ && !c->local()) transport_->Disconnect(id);
  Closed(id);
}

void NetworkServer::Closed(ConnectionId id) {
  auto it = connections_.find(id);
  if (it == connections_.end()) return;
  NetworkConnection& c = *it->second;
  // Called while the connection and its objects still exist, so the hook can read both.
  if (onDisconnect) onDisconnect(c);
  // Its objects go with it; the others merely lose an observer.
  for (auto& [netId, ref] : std::map(spawned_)) {
    if (!ref) continue;
    if (ref->hasOwner() && ref->connectionToClient() == id) {
      Destroy(ref->gameObject());
    } else {
      // This edits observers_ without touching seenBits_. The generation change below makes the
      // next rebuild compare id lists instead of the outdated bits.
      std::erase(ref->observers_, id);
    }
  }
  connections_.erase(it);
  ++viewerGeneration_;
}

// The host's own connection needs no sign-in and does not pass through onConnect. Objects spawned
// earlier get their host hooks switched on here; later ones get them in Spawn.
NetworkConnection& NetworkServer::ConnectLocal(NetworkClient& client) {
  localClient_ = &client;
  auto& c = connections_[kLocalConnection];
  ++viewerGeneration_;
  c = std::make_unique<NetworkConnection>(kLocalConnection);
  c->authenticated = true;
  for (auto& [netId, ref] : spawned_) {
    if (!ref) continue;
    for (NetworkBehaviour* b : ref->behaviours()) b->SetHostHooks(true);
  }
  return *c;
}

bool NetworkServer::HostScene() const { return localClient_ != nullptr; }

NetworkIdentity& NetworkServer::Spawn(GameObject& object, uint32_t templateId, NetworkConnection* owner) {
  auto* identity = object.GetComponent<NetworkIdentity>();
  if (!identity) identity = &object.AddComponent<NetworkIdentity>();
  // Net id 0 means never spawned. For an object that has one, the template and owner passed in are
  // ignored.
  if (identity->netId_ != 0) return *identity;  // already spawned
  identity->netId_ = nextNetId_++;
  identity->templateId_ = templateId;
  identity->onServer_ = true;
  identity->hasOwner_ = owner != nullptr;
  identity->owner_ = owner ? owner->id : 0;
  spawned_[identity->netId_] = identity;
  for (NetworkBehaviour* b : identity->behaviours()) {
    b->SetHostHooks(HostScene());
    // Counts the spawn as a sync, so the first delta waits a full syncInterval.
    b->lastSync_ = localTime();
  }
  // Runs before the observers are built, so values set in OnStartServer are already in the full
  // state of the first spawn messages. The separate loop means every behaviour is set up before
  // the first hook runs.
  for (NetworkBehaviour* b : identity->behaviours()) b->OnStartServer();
  RebuildObservers(*identity);
  return *identity;
}

NetworkIdentity& NetworkServer::AddPlayer(NetworkConnection& connection, GameObject& object,
                                          uint32_t templateId) {
  // Spawned before the connection gets its identity: if the connection is ready, its own player is
  // therefore queued ahead of the objects around it, which come with the rebuild below.
  NetworkIdentity& identity = Spawn(object, templateId, &connection);
  connection.identity = &identity;
  // Its arrival changes what this connection sees.
  RebuildAllObservers();
  return identity;
}

void NetworkServer::Destroy(GameObject& object) {
  // Unspawning first clears onServer_, so the identity's OnDestroy has nothing left to do.
  if (auto* identity = object.GetComponent<NetworkIdentity>()) Unspawn(*identity);
  scene_.Destroy(object);
}

void NetworkServer::Unspawn(NetworkIdentity& identity) {
  auto it = spawned_.find(identity.netId_);
  if (identity.netId_ == 0 || it == spawned_.end()) return;
  identity.seenBits_.clear();
  identity.seenGeneration_ = 0;
  // The list is emptied as it is read, so the object has no observers by the time the stop hooks
  // run.
  for (ConnectionId id : std::exchange(identity.observers_, {})) {
    if (NetworkConnection* c = connection(id)) UnspawnFor(*c, identity);
  }
  spawned_.erase(it);
  // The object can no longer be found by net id here, but onServer_ is still set, so isServer()
  // holds inside the hooks while the server is active.
  for (NetworkBehaviour* b : identity.behaviours()) b->OnStopServer();
  identity.onServer_ = false;
}

NetworkIdentity* NetworkServer::FindObject(uint32_t netId) const {
  auto it = spawned_.find(netId);
  return it == spawned_.end() ? nullptr : it->second.get();
}

NetworkBehaviour* NetworkServer::FindComponent(uint32_t netId, uint8_t index) const {
  NetworkIdentity* identity = FindObject(netId);
  if (!identity) return nullptr;
  const auto& behaviours = identity->behaviours();
  return index < behaviours.size() ? behaviours[index] : nullptr;
}

// Takes one snapshot for a whole rebuild. Connections that are not ready are listed too, merely
// not open, so bit i stays the same connection when readiness changes. The reach masks are dropped
// because they were computed from the old positions.
void NetworkServer::TakeViewers() {
  viewers_.clear();
  reachMasks_.clear();
  maskWords_.clear();
  for (auto& [id, c] : connections_) {
    Viewer v{c.get(), id, c->ready && !c->closing, kNoCell, kNoCell};
    if (const NetworkIdentity* player = c->identity.get()) {
      const Vec3 at = player->transform().position();
      v.x = Cell(at.x);
      v.y = Cell(at.y);
    }
    viewers_.push_back(v);
  }
}

void NetworkServer::RebuildObservers(NetworkIdentity& identity) {
  TakeViewers();
  RebuildObserversFromViewers(identity);
}

void NetworkServer::RebuildAllObservers() {
  TakeViewers();
  for (auto& [netId, ref] : spawned_) {
    if (ref) RebuildObserversFromViewers(*ref);
  }
}

// Gives the viewers within reach of one column (axis 0) or row (axis 1), computed once per
// snapshot and shared. Returns an offset into maskWords_, not a pointer, because the next new mask
// may grow the vector and move its storage.
size_t NetworkServer::ReachMask(int axis, int at, unsigned reach) {
  // Axis takes the top bit, reach the 31 below it and the cell the low 32. Reach fits because it
  // comes from an int that is not negative.
  const uint64_t key = (uint64_t(axis) << 63) | (uint64_t(reach) << 32) | static_cast<uint32_t>(at);
  const auto [it, fresh] = reachMasks_.try_emplace(key, maskWords_.size());
  if (!fresh) return it->second;
  maskWords_.resize(maskWords_.size() + ViewerWords(), 0);
  uint64_t* mask = maskWords_.data() + it->second;
  // Within reach is (d + reach) in [0, 2 reach] as unsigned.
  for (size_t i = 0; i < viewers_.size(); ++i) {
    const Viewer& v = viewers_[i];
    const int cell = axis == 0 ? v.x : v.y;
    // One unsigned comparison tests both ends. With at = 10 and reach = 15 the limit is 30: cell
    // -5 gives 0 and cell 25 gives 30, both near; cell 26 gives 31, and cell -6 wraps to a huge
    // number, so both are out.
    const bool near = v.open & (v.x != kNoCell) & (static_cast<unsigned>(cell - at) + reach <= 2 * reach);
    mask[i / 64] |= uint64_t{near} << (i % 64);
  }
  return it->second;
}

// Works in three steps: set a bit for each viewer that should see the object, compare with the
// last result, then send destroys to those leaving and spawns to those entering. Expects a fresh
// TakeViewers, and leaves the viewer indices in seen_, which SendTick reads afterwards.
void NetworkServer::RebuildObserversFromViewers(NetworkIdentity& identity) {
  const size_t words = ViewerWords();
  seenBits_.assign(words, 0);
  if (!identity.forceHidden_) {
    // Seen from near is within reach on both axes: the masks of its column and its row, one bit per
    // viewer, shared by every object on the same column or row for the whole rebuild.
    if (identity.visibilityCells >= 0) {
      const Vec3 at = identity.transform().position();
      const auto reach = static_cast<unsigned>(identity.visibilityCells);
      const size_t column = ReachMask(0, Cell(at.x), reach);
      const size_t row = ReachMask(1, Cell(at.y), reach);
      for (size_t w = 0; w < words; ++w) seenBits_[w] = maskWords_[column + w] & maskWords_[row + w];
    }
    if (identity.hasOwner_) {
      // The owner sees its object at any distance, even with negative visibilityCells, but not
      // while it is hidden or the connection is not open. The search relies on viewers_ being in
      // id order, as connections_ is.
      const auto owner = std::lower_bound(viewers_.begin(), viewers_.end(), identity.owner_,
                                          [](const Viewer& v, ConnectionId id) { return v.id < id; });
      const size_t i = static_cast<size_t>(owner - viewers_.begin());
      if (owner != viewers_.end() && owner->id == identity.owner_ && owner->open)
        seenBits_[i / 64] |= uint64_t{1} << (i % 64);
    }
  }
  seen_.clear();
  for (size_t w = 0; w < words; ++w) {
    // Clearing the lowest set bit each round visits just the set ones: 0b1010 yields viewers 1 and
    // 3.
    for (uint64_t bits = seenBits_[w]; bits != 0; bits &= bits - 1)
      seen_.push_back(static_cast<uint32_t>(w * 64 + std::countr_zero(bits)));
  }
  entering_.clear();
  leaving_.clear();
  if (identity.seenGeneration_ == viewerGeneration_) {
    // Over the same connections the last bits still hold: only the bits that changed need a look.
    for (size_t w = 0; w < words; ++w) {
      // The XOR keeps viewers whose state changed. From 0b0110 to 0b0011 it is 0b0101: viewer 0 is
      // set now and enters, viewer 2 is not and leaves.
      for (uint64_t bits = seenBits_[w] ^ identity.seenBits_[w]; bits != 0; bits &= bits - 1) {
        const size_t i = w * 64 + std::countr_zero(bits);
        const bool sees = seenBits_[w] & (uint64_t{1} << (i % 64));
        (sees ? entering_ : leaving_).push_back(viewers_[i].id);
      }
    }
    if (entering_.empty() && leaving_.empty()) return;
  } else {
    // Both lists are in id order, so one walk finds who enters and who leaves.
    const std::vector<ConnectionId>& before = identity.observers_;
    size_t o = 0;
    // With {2, 5, 9} before and {5, 7} now, 2 leaves, 5 stays and 7 enters; the 9 left over leaves
    // after the loop.
    for (uint32_t i : seen_) {
      const ConnectionId id = viewers_[i].id;
      for (; o < before.size() && before[o] < id; ++o) leaving_.push_back(before[o]);
      if (o < before.size() && before[o] == id) {
        ++o;
      } else {
        entering_.push_back(id);
      }
    }
    leaving_.insert(leaving_.end(), before.begin() + static_cast<std::ptrdiff_t>(o), before.end());
  }
  // Saved even when nobody enters or leaves, so that after a change of connections the next
  // rebuild can go back to comparing bits.
  identity.seenBits_ = seenBits_;
  identity.seenGeneration_ = viewerGeneration_;
  nextObservers_.clear();
  for (uint32_t i : seen_) nextObservers_.push_back(viewers_[i].id);
  if (entering_.empty() && leaving_.empty()) return;
  identity.observers_.swap(nextObservers_);
  for (ConnectionId id : leaving_) {
    if (NetworkConnection* c = connection(id)) UnspawnFor(*c, identity);
  }
  // The ids come from the current snapshot of connections_, so the lookup is expected to find each
  // one.
  for (ConnectionId id : entering_) SpawnFor(*connection(id), identity);
}

void NetworkServer::SpawnFor(NetworkConnection& connection, NetworkIdentity& identity) {
  const bool owner = identity.hasOwner_ && identity.owner_ == connection.id;
  SpawnMessage message;
  message.netId = identity.netId_;
  message.isOwner = owner;
  message.templateId = identity.templateId_;
  const Transform& t = identity.transform();
  message.position = t.localPosition();
  message.rotation = t.localRotation();
  message.scale = t.localScale();
  // The local client shares the server's objects, so its spawn message carries no state.
  if (!connection.local()) {
    const auto hosts = identity.syncHosts();
    // Starts with every component included and clears those only the owner may have: if component
    // 2 is owner-only, another observer gets a mask ending in 0b11111011. The mask has 64 bits,
    // hence the limit on i.
    uint64_t include = ~uint64_t{0};
    const auto& behaviours = identity.behaviours();
    for (size_t i = 0; i < behaviours.size() && i < 64; ++i) {
      if (behaviours[i]->ownerOnly() && !owner) include &= ~(uint64_t{1} << i);
    }
    auto writer = writers_.Take();
    WriteObjectState(*writer, std::span<const SyncHost* const>(hosts.data(), hosts.size()), true, include);
    message.state.assign(writer->bytes().begin(), writer->bytes().end());
  }
  Send(connection, kSpawnMessage, message);
}

void NetworkServer::UnspawnFor(NetworkConnection& connection, NetworkIdentity& identity) {
  Send(connection, kDestroyMessage, DestroyMessage{identity.netId_});
}

void NetworkServer::SendTick() {
  const double now = localTime();
  const double interval = 1.0 / kSendRate;
  // On a slow frame the next tick is a whole interval away, never a burst of missed ones.
  nextSend_ = std::max(nextSend_ + interval, now + interval * 0.5);
  // Rebuilding spawns and unspawns on connections but never changes the spawned table, so the
  // second walk meets the objects in the same order.
  TakeViewers();
  tickObservers_.clear();
  tickObserversFrom_.clear();
  for (auto& [netId, ref] : spawned_) {
    // Observers of all objects lie in one array, with the start of each object's run noted here.
    // Runs of 2, 0 and 3 give starts 0, 2, 2 and a closing 5. A null entry still gets a start, or
    // k would slip in the second walk.
    tickObserversFrom_.push_back(tickObservers_.size());
    if (!ref) continue;
    RebuildObserversFromViewers(*ref);
    tickObservers_.insert(tickObservers_.end(), seen_.begin(), seen_.end());
  }
  tickObserversFrom_.push_back(tickObservers_.size());
  size_t k = 0;
  for (auto& [netId, ref] : spawned_) {
    const std::span<const uint32_t> all(tickObservers_);
    const size_t from = tickObserversFrom_[k], to = tickObserversFrom_[k + 1];
    ++k;
    // Deltas follow only after every object is rebuilt, so this tick's spawns are queued ahead of
    // them on each connection.
    if (ref) SendDeltas(*ref, all.subspan(from, to - from), now);
  }
}

void NetworkServer::SendDeltas(NetworkIdentity& identity, std::span<const uint32_t> observers, double now) {
  const auto& behaviours = identity.behaviours();
  uint64_t due = 0, ownerOnly = 0, ownerSide = 0;
  for (size_t i = 0; i < behaviours.size() && i < 64; ++i) {
    NetworkBehaviour& b = *behaviours[i];
    // A component is due when it has changes and its own interval has passed; otherwise its
    // changes stay and gather for a later tick.
    if (!b.HasChanges() || now - b.lastSync_ < b.syncInterval) continue;
    due |= uint64_t{1} << i;
    if (b.ownerOnly()) ownerOnly |= uint64_t{1} << i;
    if (b.syncDirection == SyncDirection::kClientToServer) ownerSide |= uint64_t{1} << i;
  }
  if (due == 0) return;
  const auto hosts = identity.syncHosts();
  const std::span<const SyncHost* const> view(hosts.data(), hosts.size());
  // Each whole message is written once and its bytes copied to every observer that gets it.
  auto frame = [&](uint64_t include, std::optional<WriterPool::Lease>& message) {
    auto state = writers_.Take();
    WriteObjectState(*state, view, false, include);
    message.emplace(writers_.Take());
    WriteMessage(**message, kStateMessage,
                 StateMessage{identity.netId_, {state->bytes().begin(), state->bytes().end()}});
    return Fits(**message, kStateMessage.name);
  };
  // The owner never gets back what it is the truth of; the others never get what is only the owner's.
  const uint64_t forOwner = due & ~ownerSide;
  // With components 0 to 2 due, 1 owner-only and 2 sent by the client, the owner gets 0b011 and
  // the others 0b101.
  const uint64_t forOthers = due & ~ownerOnly;
  std::optional<WriterPool::Lease> ownerFrame, othersFrame;
  bool ownerFits = true, othersFits = true;
  for (uint32_t v : observers) {
    NetworkConnection& c = *viewers_[v].connection;
    const ConnectionId id = c.id;
    if (c.local()) continue;
    const bool owner = identity.hasOwner_ && identity.owner_ == id;
    const uint64_t include = owner ? forOwner : forOthers;
    if (include == 0) continue;
    auto& cached = owner ? ownerFrame : othersFrame;
    bool& fits = owner ? ownerFits : othersFits;
    // Written when the first observer needs it. A frame that does not fit stays cached with its
    // flag false, so it is neither rebuilt nor logged again for the rest.
    if (!cached) fits = frame(include, cached);
    if (fits) Queue(c, (*cached)->bytes(), now);
  }
  for (size_t i = 0; i < behaviours.size() && i < 64; ++i) {
    if (!(due & (uint64_t{1} << i))) continue;
    // Cleared only after the frames are written, since they are built from these changes. This
    // happens without any observers too: whoever arrives later gets the full state with the spawn.
    behaviours[i]->ClearChanges();
    behaviours[i]->lastSync_ = now;
  }
}

void NetworkServer::Flush() {
  std::vector<ConnectionId> finished;
  for (auto& [id, c] : connections_) {
    // Only noted here: closing now would lose the batches about to be drained and erase from the
    // map being walked.
    if (c->closeAfterSend && !c->closing) finished.push_back(id);
    c->batch.Drain([&](std::span<const uint8_t> batch) {
      if (c->local()) {
        // Goes straight into the client's inbox, bypassing the transport and the bytesSent_ count.
        if (localClient_) localClient_->ReceiveLocal({batch.begin(), batch.end()});
        return;
      }
      bytesSent_ += batch.size();
      if (transport_) transport_->Send(id, batch);
    });
  }
  for (ConnectionId id : finished) Disconnect(id);
}

void NetworkServer::SendCall(NetworkBehaviour& behaviour, const CallInfo& call, std::span<const uint8_t> args,
                             const ConnectionId* to) {
  NetworkIdentity* identity = behaviour.identity();
  if (!identity || identity->netId_ == 0 || !identity->onServer_) {
    spdlog::warn("call {} on {} not sent: the object is not spawned", call.name,
                 behaviour.gameObject().name());
    return;
  }
  // The message is written once and its bytes queued for each receiver.
  auto writer = writers_.Take();
  writer->WriteFixed(kCallMessage.id);
  WriteCallEnvelope(*writer, identity->netId_, behaviour.componentIndex(), call.id, args);
  auto send = [&](ConnectionId id) {
    if (NetworkConnection* c = connection(id)) Queue(*c, *writer, call.name);
  };
  // A broadcast goes to all current observers and ignores `to`. Other calls go to `to` when given,
  // else to the owner.
  if (call.kind == CallKind::kRpc) {
    for (ConnectionId id : identity->observers_) send(id);
    return;
  }
  if (to) {
    send(*to);
  } else if (identity->hasOwner_) {
    send(identity->owner_);
  } else {
    spdlog::warn("owner call {} on {} not sent: the object has no owner", call.name, Label(*identity));
  }
}

// The object, component, call and ownership are checked before any argument is read, and failing
// one of these drops just the command. Arguments that cannot be read close the connection.
void NetworkServer::OnCommand(CallEnvelope&& envelope) {
  NetworkIdentity* identity = FindObject(envelope.netId);
  if (!identity) {
    spdlog::warn("command {:#06x} for net id {} dropped: no such object", envelope.callId, envelope.netId);
    return;
  }
  NetworkBehaviour* target = FindComponent(envelope.netId, envelope.componentIndex);
  if (!target) {
    spdlog::warn("command {:#06x} for {} dropped: no component {}", envelope.callId, Label(*identity),
                 envelope.componentIndex);
    return;
  }
  const CallEntry* entry = CallRegistry::Global().Find(envelope.callId, true);
  if (!entry || !entry->accepts(*target)) {
    spdlog::error("command {:#06x} for {} dropped: no such command on that component", envelope.callId,
                  Label(*identity));
    return;
  }
  if (!identity->hasOwner_ || identity->owner_ != current_->id) {
    spdlog::warn("command {} for {} refused: connection {} does not own it", entry->name, Label(*identity),
                 current_->id);
    return;
  }
  NetworkReader args(envelope.args);
  InvokeCall(*entry, *target, args);
  if (!args.ok()) {
    spdlog::error("command {} for {}: {}; closing connection {}", entry->name, Label(*identity), args.error(),
                  current_->id);
    // The sender is current_ here, so this only marks it; current_ stays valid for the rest of the
    // batch.
    Disconnect(current_->id);
  }
}

void NetworkServer::OnClientState(StateMessage&& message) {
  NetworkIdentity* identity = FindObject(message.netId);
  // Dropped without a warning: a client may still send state for an object whose destroy message
  // has not reached it.
  if (!identity) return;
  if (!identity->hasOwner_ || identity->owner_ != current_->id) {
    spdlog::warn("state for {} refused: connection {} does not own it", Label(*identity), current_->id);
    return;
  }
  NetworkReader reader(message.state);
  // A second reader looks at the leading component mask, so that `reader` still stands at the
  // start when ReadObjectState needs the whole frame.
  NetworkReader peek(message.state);
  const uint64_t mask = peek.ReadVarUInt();
  const auto& behaviours = identity->behaviours();
  for (size_t i = 0; i < behaviours.size() && i < 64; ++i) {
    const bool named = mask & (uint64_t{1} << i);
    // One component the client does not control refuses the whole message, and as nothing has been
    // applied yet, no part of it takes effect. A mask of 0b101 names components 0 and 2, and both
    // must be client to server.
    if (named && behaviours[i]->syncDirection != SyncDirection::kClientToServer) {
      spdlog::warn("state for {} refused: component {} is the server's", Label(*identity), i);
      return;
    }
  }
  auto hosts = identity->syncHosts();
  ReadObjectState(reader, std::span<SyncHost* const>(hosts.data(), hosts.size()), false,
                  ObjectLabel{identity->gameObject().name(), identity->netId_});
}

}  // namespace ambrel
