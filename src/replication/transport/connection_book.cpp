/*
 * Puts the opening and closing of connections and the events that report them under one mutex, so
 * the queue keeps the order in which things happened. Opened, Received and Closed add events;
 * Drain moves them to the end of the caller's list and renews the byte allowance of the open
 * connections.
 */
#include "replication/transport/connection_book.h"

#include <spdlog/spdlog.h>

namespace ambrel {

bool AcceptsBatch(std::string_view transport, size_t bytes) {
  if (bytes <= kMaxBatchBytes) return true;
  spdlog::warn("{}: refused to send a batch of {} bytes, over the limit of {}", transport, bytes,
               kMaxBatchBytes);
  return false;
}

void ConnectionBook::Opened(ConnectionId id) {
  std::lock_guard lock(mutex_);
  open_[id] = Open{std::chrono::steady_clock::now()};
  events_.push_back({TransportEvent::Kind::Connected, id, {}, {}});
}

bool ConnectionBook::Received(ConnectionId id, std::vector<uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  auto it = open_.find(id);
  if (it == open_.end()) return false;
  // Counted before the test, so a refused batch still uses up the allowance until the next Drain:
  // with a limit of 100 and 60 waiting, a batch of 50 makes 110 and is refused, and so is a later
  // one of 10.
  it->second.unpolledBytes += bytes.size();
  if (it->second.unpolledBytes > maxUnpolledBytes_) return false;
  events_.push_back({TransportEvent::Kind::Data, id, std::move(bytes), {}});
  return true;
}

void ConnectionBook::Closed(ConnectionId id, std::string reason, bool evenIfNeverOpened) {
  std::lock_guard lock(mutex_);
  const bool wasOpen = open_.erase(id) > 0;
  if (!wasOpen && !evenIfNeverOpened) return;
  events_.push_back({TransportEvent::Kind::Disconnected, id, {}, std::move(reason)});
}

bool ConnectionBook::IsOpen(ConnectionId id) const {
  std::lock_guard lock(mutex_);
  return open_.contains(id);
}

std::optional<std::chrono::steady_clock::time_point> ConnectionBook::OpenedAt(ConnectionId id) const {
  std::lock_guard lock(mutex_);
  auto it = open_.find(id);
  if (it == open_.end()) return std::nullopt;
  return it->second.since;
}

size_t ConnectionBook::OpenCount() const {
  std::lock_guard lock(mutex_);
  return open_.size();
}

void ConnectionBook::Drain(std::vector<TransportEvent>& out) {
  std::lock_guard lock(mutex_);
  // The whole queue leaves under this same lock, so no connection has bytes waiting afterwards.
  for (auto& [id, open] : open_) open.unpolledBytes = 0;
  for (auto& event : events_) out.push_back(std::move(event));
  events_.clear();
}

}  // namespace ambrel
