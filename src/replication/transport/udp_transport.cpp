// Reliable UDP over ENet, every batch one reliable packet on channel 0. ENet is serviced without
// blocking from Poll on the main thread, so this transport has no thread of its own.
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <enet/enet.h>
#include <spdlog/spdlog.h>

#include "replication/transport/connection_book.h"
#include "replication/transport/factories.h"

namespace ambrel {
namespace {

constexpr size_t kChannelCount = 1;
constexpr uint8_t kReliableChannel = 0;
/// One byte over the batch limit: an oversized batch then arrives whole and closes its connection with
/// a log line, where a smaller cap would leave ENet resending it until the peer timed out.
constexpr size_t kMaximumPacketBytes = kMaxBatchBytes + 1;
constexpr std::string_view kName = "udp";
/// The most peers one ENet host can address.
constexpr size_t kMaxEnetPeers = ENET_PROTOCOL_MAXIMUM_PEER_ID;
using SteadyClock = std::chrono::steady_clock;

/// Whether a datagram asks for a new connection: ENet sends those before it has a peer id, with the
/// reserved id in their header.
bool IsConnectAttempt(const uint8_t* data, size_t length) {
  if (length < sizeof(enet_uint16)) return false;
  const auto field = static_cast<enet_uint16>((data[0] << 8) | data[1]);
  const auto peerId = field & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
  return peerId == ENET_PROTOCOL_MAXIMUM_PEER_ID;
}

/// A server-side peer that ENet holds for a handshake not yet finished.
bool IsHalfOpen(const ENetPeer& peer) {
  return peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT ||
         peer.state == ENET_PEER_STATE_CONNECTION_PENDING ||
         peer.state == ENET_PEER_STATE_CONNECTION_SUCCEEDED;
}

/// Milliseconds from `since` to `now` on ENet's 32-bit clock, which wraps.
enet_uint32 Elapsed(enet_uint32 now, enet_uint32 since) { return now - since; }

std::string Seconds(std::chrono::milliseconds ms) { return fmt::format("{:g} s", ms.count() / 1000.0); }

/// ENet's process-wide start-up, done once; nothing of it changes afterwards.
bool StartEnet() {
  static const bool started = enet_initialize() == 0;
  return started;
}

/// What one peer has queued and not yet had acknowledged; each packet counts itself out when freed.
struct PeerState {
  ENetPeer* peer = nullptr;
  size_t pendingBytes = 0;
  bool closingHere = false;
  /// The host's service time when the connection opened, on ENet's millisecond clock.
  std::optional<enet_uint32> openedAt;
};

void CountOut(ENetPacket* packet) {
  if (auto* state = static_cast<PeerState*>(packet->userData)) state->pendingBytes -= packet->dataLength;
}

ConnectionId IdOf(const ENetPeer* peer) {
  return static_cast<ConnectionId>(reinterpret_cast<uintptr_t>(peer->data));
}

/// One ENet host and its peers, for a client (one peer, id 0) or a server (ids from 1).
class UdpEndpoint {
 public:
  UdpEndpoint(const TransportLimits& limits, bool isClient)
      : limits_(limits), book_(limits.maxPendingBytes), isClient_(isClient) {}
  ~UdpEndpoint() { Destroy("closed here"); }

  /// A server's room: its connections, and half-open handshakes on top so that those never take a
  /// connection's place.
  static size_t ServerPeers(const TransportLimits& limits) {
    return std::min(limits.maxConnections + limits.maxHalfOpen, kMaxEnetPeers);
  }

  bool Create(const ENetAddress* address, size_t peerCount, std::string& error) {
    if (!StartEnet()) {
      error = "ENet failed to start";
      return false;
    }
    host_ = enet_host_create(address, peerCount, kChannelCount, 0, 0);
    if (!host_) {
      error = "cannot open a UDP socket there";
      return false;
    }
    host_->maximumPacketSize = kMaximumPacketBytes;
    if (!isClient_) {
      host_->intercept = &InterceptDatagram;
      halfOpen_.assign(host_->peerCount, {});
    }
    return true;
  }

  /// Tells every peer goodbye at once and closes the socket.
  void Destroy(const std::string& reason) {
    if (!host_) return;
    for (auto& [id, state] : peers_) {
      enet_peer_disconnect_now(state->peer, 0);
      book_.Closed(id, reason, isClient_);
    }
    enet_host_destroy(host_);  // frees the last packets, which still count out into the states
    host_ = nullptr;
    peers_.clear();
    halfOpen_.clear();
  }

  bool created() const { return host_ != nullptr; }
  uint16_t port() const { return host_ ? host_->address.port : 0; }
  ConnectionBook& book() { return book_; }
  const ConnectionBook& book() const { return book_; }
  bool Tracks(ConnectionId id) const { return peers_.contains(id); }

  void Connect(const std::string& host, uint16_t port, ConnectionId id) {
    ENetAddress address{};
    address.port = port;
    if (enet_address_set_host(&address, host.c_str()) != 0) {
      book_.Closed(id, fmt::format("cannot resolve {}", host), true);
      return;
    }
    ENetPeer* peer = enet_host_connect(host_, &address, kChannelCount, 0);
    if (!peer) {
      book_.Closed(id, "no free peer to connect with", true);
      return;
    }
    Track(peer, id);
    connectingSince_ = SteadyClock::now();
  }

  bool Send(ConnectionId id, std::span<const uint8_t> batch) {
    if (!AcceptsBatch(kName, batch.size())) return false;
    auto it = peers_.find(id);
    if (it == peers_.end() || !book_.IsOpen(id)) return false;
    PeerState& state = *it->second;
    if (state.pendingBytes + batch.size() > limits_.maxPendingBytes) {
      spdlog::warn("{} {}: more than {} bytes wait unacknowledged; the peer reads too slowly, closing", kName,
                   Label(id), limits_.maxPendingBytes);
      Drop(id, "reads too slowly");
      return false;
    }
    ENetPacket* packet = enet_packet_create(batch.data(), batch.size(), ENET_PACKET_FLAG_RELIABLE);
    if (!packet) return false;
    packet->userData = &state;
    packet->freeCallback = CountOut;
    state.pendingBytes += batch.size();
    if (enet_peer_send(state.peer, kReliableChannel, packet) != 0) {
      enet_packet_destroy(packet);
      return false;
    }
    enet_host_flush(host_);
    return true;
  }

  /// Sends what is queued, then says goodbye; Disconnected follows through Service.
  void Finish(ConnectionId id) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    if (!book_.IsOpen(id)) return Drop(id, "closed here");
    it->second->closingHere = true;
    enet_peer_disconnect_later(it->second->peer, 0);
  }

  void Service() {
    if (!host_) return;
    {
      ServicingScope scope(this);
      ENetEvent event;
      while (host_ && enet_host_service(host_, &event, 0) > 0) Handle(event);
    }
    if (!host_) return;
    DropQuietPeers();
    const auto now = SteadyClock::now();
    if (isClient_) return GiveUpConnecting(now);
    SweepHalfOpen(now, false);
    if (pushedOut_ > 0) {
      spdlog::warn("{} server: {} half-open handshakes pushed out by newer ones over the cap of {}", kName,
                   pushedOut_, limits_.maxHalfOpen);
      pushedOut_ = 0;
    }
  }

 private:
  /// The endpoint whose host is being serviced on this thread, for ENet's datagram hook, which is given
  /// only the host.
  static inline thread_local UdpEndpoint* servicing_ = nullptr;
  struct ServicingScope {
    explicit ServicingScope(UdpEndpoint* endpoint) : previous(std::exchange(servicing_, endpoint)) {}
    ~ServicingScope() { servicing_ = previous; }
    UdpEndpoint* previous;
  };

  /// Sees every datagram before ENet does; a connect attempt first makes room among the half-open.
  static int ENET_CALLBACK InterceptDatagram(ENetHost* host, ENetEvent*) {
    UdpEndpoint* self = servicing_;
    if (!self || self->host_ != host) return 0;
    if (IsConnectAttempt(host->receivedData, host->receivedDataLength))
      self->SweepHalfOpen(SteadyClock::now(), true);
    return 0;
  }

  /// Forgets half-open handshakes older than the handshake timeout; with `makeRoom`, also the oldest
  /// when as many as the cap are open, so that the attempt at hand finds a place.
  void SweepHalfOpen(SteadyClock::time_point now, bool makeRoom) {
    size_t open = 0, expired = 0;
    ENetPeer* oldest = nullptr;
    for (size_t i = 0; i < host_->peerCount && i < halfOpen_.size(); ++i) {
      ENetPeer& peer = host_->peers[i];
      HalfOpen& seen = halfOpen_[i];
      if (!IsHalfOpen(peer)) {
        seen.since.reset();
        continue;
      }
      if (!seen.since || seen.connectId != peer.connectID) seen = {now, peer.connectID};
      if (now - *seen.since >= limits_.handshakeTimeout) {
        enet_peer_reset(&peer);
        seen.since.reset();
        ++expired;
        continue;
      }
      ++open;
      if (!oldest || *seen.since < *halfOpen_[static_cast<size_t>(oldest - host_->peers)].since)
        oldest = &peer;
    }
    if (expired > 0) {
      spdlog::warn("{} server: forgot {} handshakes unfinished after {}", kName, expired,
                   Seconds(limits_.handshakeTimeout));
    }
    if (makeRoom && oldest && open >= limits_.maxHalfOpen) {
      halfOpen_[static_cast<size_t>(oldest - host_->peers)].since.reset();
      enet_peer_reset(oldest);
      ++pushedOut_;
    }
  }

  /// Drops each open peer from which nothing at all has arrived for the silence limit. ENet keeps a live
  /// peer talking (it pings whatever has been quiet for half a second, and every ping is acknowledged),
  /// but its own timeout waits for a resend's backoff to expire, which can be half as long again as
  /// the limit; this keeps to the limit itself.
  void DropQuietPeers() {
    const auto limit = isClient_ ? limits_.serverSilenceTimeout : limits_.silenceTimeout;
    const auto limitMs = static_cast<enet_uint32>(limit.count());
    std::vector<ConnectionId> quiet;
    for (const auto& [id, state] : peers_) {
      if (!state->openedAt || state->closingHere) continue;
      const enet_uint32 sinceOpen = Elapsed(host_->serviceTime, *state->openedAt);
      const enet_uint32 sinceHeard = Elapsed(host_->serviceTime, state->peer->lastReceiveTime);
      if (std::min(sinceOpen, sinceHeard) >= limitMs) quiet.push_back(id);
    }
    for (ConnectionId id : quiet) {
      spdlog::warn("{} {}: nothing heard for {}; closing", kName, Label(id), Seconds(limit));
      Drop(id, "silent too long");
    }
  }

  /// A client whose server has not answered its connect within the limit stops waiting.
  void GiveUpConnecting(SteadyClock::time_point now) {
    if (!connectingSince_ || book_.IsOpen(kClientConnection)) {
      connectingSince_.reset();
      return;
    }
    if (now - *connectingSince_ < limits_.connectTimeout) return;
    connectingSince_.reset();
    spdlog::warn("{} client: no answer to the connect within {}", kName, Seconds(limits_.connectTimeout));
    Drop(kClientConnection, fmt::format("no answer within {}", Seconds(limits_.connectTimeout)));
  }

  void Track(ENetPeer* peer, ConnectionId id) {
    peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
    const auto timeout =
        static_cast<enet_uint32>((isClient_ ? limits_.serverSilenceTimeout : limits_.silenceTimeout).count());
    enet_peer_timeout(peer, 0, timeout, timeout);
    auto state = std::make_unique<PeerState>();
    state->peer = peer;
    peers_[id] = std::move(state);
  }

  void Handle(ENetEvent& event) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        if (!isClient_ && peers_.size() >= limits_.maxConnections) {
          spdlog::warn("{} server: refused a connection over the cap of {}", kName, limits_.maxConnections);
          enet_peer_disconnect_now(event.peer, 0);
          return;
        }
        if (!isClient_) Track(event.peer, nextId_++);
        if (auto it = peers_.find(IdOf(event.peer)); it != peers_.end())
          it->second->openedAt = host_->serviceTime;
        book_.Opened(IdOf(event.peer));
        return;
      case ENET_EVENT_TYPE_RECEIVE:
        Receive(IdOf(event.peer), event.packet);
        enet_packet_destroy(event.packet);
        return;
      case ENET_EVENT_TYPE_DISCONNECT:
        Forget(IdOf(event.peer));
        return;
      case ENET_EVENT_TYPE_NONE:
        return;
    }
  }

  void Receive(ConnectionId id, const ENetPacket* packet) {
    if (packet->dataLength > kMaxBatchBytes) {
      spdlog::warn("{} {}: batch of {} bytes is over the limit of {}; closing", kName, Label(id),
                   packet->dataLength, kMaxBatchBytes);
      return Drop(id, "sent a batch over the limit");
    }
    std::vector<uint8_t> bytes(packet->data, packet->data + packet->dataLength);
    if (book_.Received(id, std::move(bytes))) return;
    spdlog::warn("{} {}: more than {} bytes received and not yet handled; closing", kName, Label(id),
                 limits_.maxPendingBytes);
    Drop(id, "floods faster than it is handled");
  }

  /// ENet has reset the peer: a goodbye from either side, or silence past the timeout.
  void Forget(ConnectionId id) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    const bool here = it->second->closingHere;
    peers_.erase(it);
    book_.Closed(id, here ? "closed here" : "closed by the peer or silent too long", isClient_);
  }

  /// Closes at once; the peer is told, and no event comes back from ENet for it.
  void Drop(ConnectionId id, std::string reason) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    enet_peer_disconnect_now(it->second->peer, 0);
    peers_.erase(it);
    book_.Closed(id, std::move(reason), isClient_);
  }

  std::string Label(ConnectionId id) const { return isClient_ ? "client" : fmt::format("connection {}", id); }

  const TransportLimits limits_;
  ConnectionBook book_;
  const bool isClient_;
  ENetHost* host_ = nullptr;
  std::unordered_map<ConnectionId, std::unique_ptr<PeerState>> peers_;
  ConnectionId nextId_ = 1;  // 0 is a client's own connection
  /// A server's view of each ENet peer slot while it is half open: since when, and for which attempt.
  struct HalfOpen {
    std::optional<SteadyClock::time_point> since;
    enet_uint32 connectId = 0;
  };
  std::vector<HalfOpen> halfOpen_;
  size_t pushedOut_ = 0;
  std::optional<SteadyClock::time_point> connectingSince_;
};

class UdpClient final : public ClientTransport {
 public:
  explicit UdpClient(const TransportLimits& limits) : endpoint_(limits, true) {}

  void Connect(const std::string& host, uint16_t port) override {
    if (endpoint_.Tracks(kClientConnection)) return;  // already connecting or connected
    std::string error;
    if (!endpoint_.created() && !endpoint_.Create(nullptr, 1, error)) {
      endpoint_.book().Closed(kClientConnection, error, true);
      return;
    }
    endpoint_.Connect(host, port, kClientConnection);
  }
  bool Send(std::span<const uint8_t> batch) override { return endpoint_.Send(kClientConnection, batch); }
  void Disconnect() override { endpoint_.Finish(kClientConnection); }
  void Poll(std::vector<TransportEvent>& out) override {
    endpoint_.Service();
    endpoint_.book().Drain(out);
  }
  bool connected() const override { return endpoint_.book().IsOpen(kClientConnection); }

 private:
  UdpEndpoint endpoint_;
};

class UdpServer final : public ServerTransport {
 public:
  explicit UdpServer(const TransportLimits& limits) : limits_(limits), endpoint_(limits, false) {}

  bool Listen(const std::string& address, uint16_t port, std::string& error) override {
    if (endpoint_.created()) {
      error = "already listening";
      return false;
    }
    ENetAddress where{};
    where.port = port;
    if (enet_address_set_host_ip(&where, address.c_str()) != 0) {
      error = fmt::format("bad address {}", address);
      return false;
    }
    return endpoint_.Create(&where, UdpEndpoint::ServerPeers(limits_), error);
  }
  uint16_t port() const override { return endpoint_.port(); }
  bool Send(ConnectionId connection, std::span<const uint8_t> batch) override {
    return endpoint_.Send(connection, batch);
  }
  void Disconnect(ConnectionId connection) override { endpoint_.Finish(connection); }
  void Poll(std::vector<TransportEvent>& out) override {
    endpoint_.Service();
    endpoint_.book().Drain(out);
  }
  void Stop() override { endpoint_.Destroy("the server stopped"); }
  std::optional<std::chrono::steady_clock::time_point> connectedAt(ConnectionId connection) const override {
    return endpoint_.book().OpenedAt(connection);
  }
  size_t connectionCount() const override { return endpoint_.book().OpenCount(); }

 private:
  const TransportLimits limits_;
  UdpEndpoint endpoint_;
};

}  // namespace

std::unique_ptr<ClientTransport> MakeUdpClient(const TransportLimits& limits) {
  return std::make_unique<UdpClient>(limits);
}

std::unique_ptr<ServerTransport> MakeUdpServer(const TransportLimits& limits) {
  return std::make_unique<UdpServer>(limits);
}

}  // namespace ambrel
