/*
 * Carries events between server and client endpoints as timed entries in one shared list of
 * flights. Endpoints call Post to schedule an event for an address, and the receiver's Poll calls
 * Collect to take what is due and updates its own connection state from it. A connect therefore
 * becomes visible to either side only when that side polls after the delay. The network is held by
 * reference and used in the endpoints' destructors, so it must outlive them.
 */
#include "replication/transport/memory_link.h"

#include <algorithm>
#include <set>

namespace ambrel {
namespace {

// A batch due within this much of now counts as due: sums of frame steps are not exact.
constexpr double kDueSlack = 1e-6;

// Packs both addresses so that the two directions of a connection get separate keys: client 1 to
// port 40000 gives 0x8000000100009C40, the reverse 0x00009C4080000001.
uint64_t Lane(uint32_t from, uint32_t to) { return (uint64_t{from} << 32) | to; }

}  // namespace

class MemoryServer final : public ServerTransport {
 public:
  explicit MemoryServer(MemoryNetwork& net) : net_(net) {}
  ~MemoryServer() override { Stop(); }

  bool Listen(const std::string& address, uint16_t port, std::string& error) override {
    // The old port is given up before the new one is checked, so a Listen that fails with "taken"
    // leaves this server not listening at all.
    if (port_ != 0) Stop();
    if (port == 0) port = net_.nextPort_++;
    if (net_.ports_.contains(port)) {
      error = "port " + std::to_string(port) + " is taken";
      return false;
    }
    port_ = port;
    net_.ports_[port] = this;
    return true;
  }
  uint16_t port() const override { return port_; }

  // An accepted client is still in pending_ until Poll sees its Connected event, and sends to it
  // return false until then.
  bool Send(ConnectionId connection, std::span<const uint8_t> batch) override {
    if (!connections_.contains(connection) || batch.size() > kMaxBatchBytes) return false;
    TransportEvent event{TransportEvent::Kind::Data, kClientConnection, {batch.begin(), batch.end()}, {}};
    net_.Post(port_, connection | MemoryNetwork::kClientBit, std::move(event));
    return true;
  }

  void Disconnect(ConnectionId connection) override {
    if (!connections_.erase(connection)) return;
    net_.Post(port_, connection | MemoryNetwork::kClientBit,
              {TransportEvent::Kind::Disconnected, kClientConnection, {}, "closed by the server"});
    // The server's own notice is instant and skips the link conditions, so its next Poll reports
    // it, while the client hears of the close only after the link's delay.
    net_.Post(port_, port_, {TransportEvent::Kind::Disconnected, connection, {}, "closed here"}, true);
  }

  void Poll(std::vector<TransportEvent>& out) override {
    const size_t first = out.size();
    net_.Collect(port_, out);
    std::set<ConnectionId> opened;
    for (size_t i = first; i < out.size(); ++i) {
      const auto& e = out[i];
      // The erase is both test and move: it fails for a client that left before its Connected
      // event landed, and the filter below then removes that event.
      if (e.kind == TransportEvent::Kind::Connected && pending_.erase(e.connection)) {
        connections_.insert(e.connection);
        opened.insert(e.connection);
      }
      if (e.kind == TransportEvent::Kind::Disconnected) connections_.erase(e.connection);
    }
    // What comes from a connection already closed here (or never opened) is not handed on.
    std::erase_if(out, [&](const TransportEvent& e) {
      if (e.kind == TransportEvent::Kind::Connected) return !opened.contains(e.connection);
      return e.kind == TransportEvent::Kind::Data && !connections_.contains(e.connection);
    });
  }

  void Stop() override {
    if (port_ == 0) return;
    for (ConnectionId c : std::set<ConnectionId>(connections_)) {
      net_.Post(port_, c | MemoryNetwork::kClientBit,
                {TransportEvent::Kind::Disconnected, kClientConnection, {}, "server stopped"});
    }
    connections_.clear();
    net_.ports_.erase(port_);
    // Clears traffic still on its way here, so that a server listening on this port later does not
    // receive it. Notices already posted to clients are addressed to them and still arrive.
    net_.Forget(port_);
    port_ = 0;
  }

  // Called straight from the client's Connect, ahead of the Connected event; Poll later moves the
  // id from pending_ to connections_.
  void Accept(ConnectionId id) { pending_.insert(id); }
  bool Knows(ConnectionId id) const { return connections_.contains(id) || pending_.contains(id); }
  void Drop(ConnectionId id) {
    pending_.erase(id);
    connections_.erase(id);
  }

 private:
  MemoryNetwork& net_;
  uint16_t port_ = 0;
  std::set<ConnectionId> connections_;
  std::set<ConnectionId> pending_;
};

class MemoryClient final : public ClientTransport {
 public:
  MemoryClient(MemoryNetwork& net, uint32_t id) : net_(net), id_(id) { net_.clients_[id] = this; }
  ~MemoryClient() override {
    // Must come before Forget: it tells the server goodbye and also posts a notice to this client,
    // which Forget then removes because nobody will poll for it.
    Disconnect();
    net_.clients_.erase(id_);
    net_.Forget(self());
  }

  void Connect(const std::string& host, uint16_t port) override {
    Disconnect();
    auto it = net_.ports_.find(port);
    if (it == net_.ports_.end()) {
      net_.Post(self(), self(),
                {TransportEvent::Kind::Disconnected, kClientConnection, {}, "nothing listens"});
      return;
    }
    port_ = port;
    it->second->Accept(id_);
    // Both sides' Connected events are posted at once, so each takes one one-way delay, not a
    // round trip.
    net_.Post(self(), port, {TransportEvent::Kind::Connected, id_, {}, {}});
    net_.Post(port, self(), {TransportEvent::Kind::Connected, kClientConnection, {}, {}});
  }

  bool Send(std::span<const uint8_t> batch) override {
    if (!connected_ || batch.size() > kMaxBatchBytes) return false;
    net_.Post(self(), port_, {TransportEvent::Kind::Data, id_, {batch.begin(), batch.end()}, {}});
    return true;
  }

  void Disconnect() override {
    if (port_ == 0) return;
    // The server may have stopped, or another may have taken the port since; the goodbye goes out
    // only if whoever listens there now still knows this id.
    if (auto it = net_.ports_.find(port_); it != net_.ports_.end() && it->second->Knows(id_)) {
      it->second->Drop(id_);
      net_.Post(self(), port_, {TransportEvent::Kind::Disconnected, id_, {}, "closed by the client"});
    }
    net_.Post(self(), self(), {TransportEvent::Kind::Disconnected, kClientConnection, {}, "closed here"},
              true);
    port_ = 0;
    connected_ = false;
  }

  void Poll(std::vector<TransportEvent>& out) override {
    const size_t first = out.size();
    net_.Collect(self(), out);
    for (size_t i = first; i < out.size(); ++i) {
      if (out[i].kind == TransportEvent::Kind::Connected) connected_ = true;
      if (out[i].kind == TransportEvent::Kind::Disconnected) {
        connected_ = false;
        // With the port cleared, a later Disconnect returns early and reports no second close.
        port_ = 0;
      }
    }
  }

  bool connected() const override { return connected_; }

 private:
  uint32_t self() const { return id_ | MemoryNetwork::kClientBit; }
  MemoryNetwork& net_;
  uint32_t id_;
  uint16_t port_ = 0;
  bool connected_ = false;
};

MemoryNetwork::MemoryNetwork(std::function<double()> now, uint32_t seed)
    : now_(std::move(now)), random_(seed) {}

MemoryNetwork::~MemoryNetwork() = default;

std::unique_ptr<ServerTransport> MemoryNetwork::MakeServer() { return std::make_unique<MemoryServer>(*this); }

std::unique_ptr<ClientTransport> MemoryNetwork::MakeClient() {
  return std::make_unique<MemoryClient>(*this, nextClient_++);
}

// Returns a shared empty list for a client that has received nothing, without adding a map entry.
// That reference stays empty, so ask again after the first delivery.
const std::vector<std::vector<uint8_t>>& MemoryNetwork::DeliveredTo(uint32_t client) const {
  static const std::vector<std::vector<uint8_t>> kNone;
  auto it = delivered_.find(client);
  return it == delivered_.end() ? kNone : it->second;
}

// Works out the arrival time now and leaves the rest to Collect. With delay 0.05, jitter 0.02 and
// a draw of 0.5, an event posted at 0 arrives at 0.06; if lost, with resendAfter 0.2, at 0.26. One
// posted next in the same direction and due at 0.07 then also waits until 0.26, unless reorder is
// on.
void MemoryNetwork::Post(Address from, Address to, TransportEvent event, bool instant) {
  const double now = now_();
  double at = now;
  if (!instant) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    at += conditions.delay + conditions.jitter * unit(random_);
    // The loss draw is made only when a loss rate is set, so turning loss on changes the later
    // random numbers for the same seed.
    if (conditions.lossRate > 0 && unit(random_) < conditions.lossRate) at += conditions.resendAfter;
    // Ordered delivery: a batch waits behind the one sent before it on the same direction.
    double& last = laneLast_[Lane(from, to)];
    if (!conditions.reorder) at = std::max(at, last);
    // Kept up to date even while reordering, so that switching reorder off later still queues new
    // events behind the latest arrival.
    last = std::max(last, at);
  }
  flights_.push_back(Flight{at, sequence_++, to, std::move(event)});
}

void MemoryNetwork::Collect(Address to, std::vector<TransportEvent>& out) {
  const double due = now_() + kDueSlack;
  std::vector<Flight> ready;
  std::erase_if(flights_, [&](Flight& f) {
    if (f.to != to || f.at > due) return false;
    ready.push_back(std::move(f));
    return true;
  });
  // Flights are stored in posting order, which jitter can make differ from arrival order. The
  // sequence number settles equal times, which the ordering rule in Post produces often.
  std::sort(ready.begin(), ready.end(), [](const Flight& a, const Flight& b) {
    return a.at != b.at ? a.at < b.at : a.sequence < b.sequence;
  });
  for (Flight& f : ready) {
    if ((to & kClientBit) && f.event.kind == TransportEvent::Kind::Data) {
      // Logged here because the next step moves the event, bytes included, out to the caller.
      delivered_[to & ~kClientBit].push_back(f.event.bytes);
    }
    out.push_back(std::move(f.event));
  }
}

void MemoryNetwork::Forget(Address endpoint) {
  // Matches the receiver only, so what this endpoint itself sent before going away still lands.
  std::erase_if(flights_, [endpoint](const Flight& f) { return f.to == endpoint; });
}

}  // namespace ambrel
