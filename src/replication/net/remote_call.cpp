/*
 * Keeps one process-wide table of remote calls, keyed by id and by whether the call is a command,
 * and words the text for a call made on the wrong side. Add turns down a different call whose id
 * is taken.
 */
#include "replication/net/remote_call.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace ambrel {
namespace {

// Bit 16 carries the command flag above the id: 0x0012 becomes 0x10012 for a command.
uint32_t Key(uint16_t id, bool command) { return (command ? 0x10000u : 0u) | id; }

}  // namespace

std::string WrongSideText(CallKind kind, std::string_view name) {
  switch (kind) {
    case CallKind::kCommand:
      return fmt::format("Command {} called on client.", name);
    case CallKind::kRpc:
      return fmt::format("RPC {} called on server.", name);
    case CallKind::kTarget:
      return fmt::format("TargetRPC {} called on server.", name);
  }
  return {};
}

CallRegistry& CallRegistry::Global() {
  // Built on first use, so static initializers can already register calls.
  static CallRegistry registry;
  return registry;
}

const CallEntry* CallRegistry::Find(uint16_t id, bool command) const {
  auto it = entries_.find(Key(id, command));
  return it == entries_.end() ? nullptr : &it->second;
}

std::string CallRegistry::PointerText(const void* bytes, size_t size) {
  std::string text;
  const auto* b = static_cast<const uint8_t*>(bytes);
  // Two digits per byte in memory order: 0x0a, 0xff give "0aff".
  for (size_t i = 0; i < size; ++i) text += fmt::format("{:02x}", b[i]);
  return text;
}

bool CallRegistry::Add(CallEntry entry) {
  const bool command = entry.kind == CallKind::kCommand;
  const uint32_t key = Key(entry.id, command);
  auto it = entries_.find(key);
  // Ids are unique across kinds too: a command may not reuse the id of a broadcast or owner call.
  if (it == entries_.end()) it = entries_.find(Key(entry.id, !command));
  if (it == entries_.end()) {
    entries_.emplace(key, std::move(entry));
    return true;
  }
  // Registering the same call again succeeds and keeps the first entry.
  if (it->second.identity == entry.identity && it->second.kind == entry.kind) return true;
  spdlog::error("remote calls {} and {} have the same hash {:#06x}; keeping {}", it->second.name, entry.name,
                entry.id, it->second.name);
  return false;
}

}  // namespace ambrel
