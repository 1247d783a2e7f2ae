// An in-memory transport: a server and its clients in one process, on a clock the owner moves by hand,
// with the delay, loss and reordering of a real network. A lost batch is resent after a while, so the
// channel stays reliable; it stays ordered too unless reordering is on. Never touches a socket or the
// wall clock, so a test over it gives the same result each run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "replication/transport/transport.h"

namespace ambrel {

/// What the link does to each batch, the same in both directions.
struct LinkConditions {
  double delay = 0;          // seconds, one way
  double jitter = 0;         // extra seconds, uniform in [0, jitter]
  double lossRate = 0;       // share of batches lost once and resent
  double resendAfter = 0.2;  // seconds a lost batch arrives late by
  bool reorder = false;      // whether a batch may overtake the one sent before it
};

/// The wire that memory transports share: a port table and the batches in flight.
class MemoryNetwork {
 public:
  /// `now` gives the current time in seconds; it must never go back.
  explicit MemoryNetwork(std::function<double()> now, uint32_t seed = 1);
  ~MemoryNetwork();
  MemoryNetwork(const MemoryNetwork&) = delete;
  MemoryNetwork& operator=(const MemoryNetwork&) = delete;

  LinkConditions conditions;

  std::unique_ptr<ServerTransport> MakeServer();
  std::unique_ptr<ClientTransport> MakeClient();

  /// Bytes delivered so far to one client endpoint (by the id MakeClient gave it, from 1).
  const std::vector<std::vector<uint8_t>>& DeliveredTo(uint32_t client) const;
  size_t inFlight() const { return flights_.size(); }
  /// The id of the client endpoint made last.
  uint32_t lastClientId() const { return nextClient_ - 1; }

 private:
  friend class MemoryServer;
  friend class MemoryClient;
  /// Endpoints are named by number, never by pointer, so that one going away leaves nothing dangling.
  /// Servers are their port; clients their id with the top bit set.
  using Address = uint32_t;
  static constexpr Address kClientBit = 0x80000000u;
  struct Flight {
    double at;
    uint64_t sequence;
    Address to;
    TransportEvent event;
  };

  /// Schedules `event` for `to`; `from` names the direction whose order is kept.
  void Post(Address from, Address to, TransportEvent event, bool instant = false);
  void Collect(Address to, std::vector<TransportEvent>& out);
  void Forget(Address endpoint);

  std::function<double()> now_;
  std::mt19937 random_;
  std::vector<Flight> flights_;
  std::map<uint64_t, double> laneLast_;  // the latest arrival per direction, to keep order
  std::map<uint16_t, class MemoryServer*> ports_;
  std::map<uint32_t, class MemoryClient*> clients_;
  std::map<uint32_t, std::vector<std::vector<uint8_t>>> delivered_;
  uint64_t sequence_ = 0;
  uint32_t nextClient_ = 1;
  uint16_t nextPort_ = 40000;
};

}  // namespace ambrel
