/*
 * Presents several transports as one by packing the index of the transport into the top bits of
 * each connection id. Poll adds the index to ids on their way out; Send, Disconnect and
 * connectedAt use Of to find the transport and mask the index off again. An entry's position is
 * therefore part of live ids, so entries must keep their order once connections exist.
 */
#include "sandbox/listeners.h"

#include <spdlog/spdlog.h>

namespace ambrel {

void Listeners::Add(std::string name, std::unique_ptr<ServerTransport> transport, uint16_t port) {
  entries_.push_back({std::move(name), std::move(transport), port});
}

bool Listeners::Listen(const std::string& address, uint16_t, std::string& error) {
  // The index has the 4 bits above kIndexShift, so 16 entries fit, numbered 0 to 15.
  if (entries_.empty() || entries_.size() > (size_t{1} << (32 - kIndexShift))) {
    error = "no transport to listen with";
    return false;
  }
  for (Entry& e : entries_) {
    // The first failure ends the loop; transports that already listen stay open until Stop.
    if (!e.transport->Listen(address, e.port, error)) {
      error = e.name + " on " + address + ":" + std::to_string(e.port) + ": " + error;
      return false;
    }
    spdlog::info("listening for {} on {}:{}", e.name, address, e.transport->port());
  }
  return true;
}

uint16_t Listeners::port() const { return entries_.empty() ? 0 : entries_.front().transport->port(); }

const Listeners::Entry* Listeners::Of(ConnectionId connection) const {
  // Id 0x20000005 gives index 2, and the mask leaves 5 as the transport's own id. With only two
  // entries that index yields null, and callers treat the connection as unknown.
  const size_t index = connection >> kIndexShift;
  return index < entries_.size() ? &entries_[index] : nullptr;
}

bool Listeners::Send(ConnectionId connection, std::span<const uint8_t> batch) {
  Entry* e = Of(connection);
  return e && e->transport->Send(connection & kInnerMask, batch);
}

void Listeners::Disconnect(ConnectionId connection) {
  if (Entry* e = Of(connection)) e->transport->Disconnect(connection & kInnerMask);
}

void Listeners::Poll(std::vector<TransportEvent>& out) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    scratch_.clear();
    entries_[i].transport->Poll(scratch_);
    for (TransportEvent& event : scratch_) {
      // A larger id would spill into the index bits and be routed to another transport. The
      // disconnect passes the id unmasked, as the transport itself gave it.
      if (event.connection > kInnerMask) {
        spdlog::error("{} gave connection id {}, beyond what it may use; dropped", entries_[i].name,
                      event.connection);
        entries_[i].transport->Disconnect(event.connection);
        continue;
      }
      event.connection |= static_cast<ConnectionId>(i) << kIndexShift;
      out.push_back(std::move(event));
    }
  }
}

std::optional<std::chrono::steady_clock::time_point> Listeners::connectedAt(ConnectionId connection) const {
  const Entry* e = Of(connection);
  return e ? e->transport->connectedAt(connection & kInnerMask) : std::nullopt;
}

size_t Listeners::connectionCount() const {
  size_t count = 0;
  for (const Entry& e : entries_) count += e.transport->connectionCount();
  return count;
}

void Listeners::Stop() {
  for (Entry& e : entries_) e.transport->Stop();
}

}  // namespace ambrel
