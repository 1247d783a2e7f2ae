/*
 * Keeps hooks by type and answers prefix queries from a cache. Add and AddBase fill the tables and
 * empty the cache; Lookup fills a missing entry by letting Collect walk the type and its bases,
 * then sorts the result. MethodsByPrefix and Matching both read that entry, and Matching checks
 * every signature before it hands the list on.
 */
#include "game/common/hooks.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace ambrel {

HookRegistry& HookRegistry::Instance() {
  static HookRegistry registry;
  return registry;
}

void HookRegistry::Add(std::type_index type, std::string name, std::type_index signature,
                       std::function<void(void*, const void*)> call) {
  hooks_[type].push_back(std::make_unique<Entry>(Entry{std::move(name), signature, std::move(call)}));
  lookup_.clear();  // a late registration must be seen by every later call
}

void HookRegistry::AddBase(std::type_index derived, std::type_index base) {
  bases_[derived].push_back(base);
  // This also ends the lists handed out by reference earlier, so none may be held across a
  // registration.
  lookup_.clear();
}

void HookRegistry::Collect(std::type_index type, std::string_view prefix,
                           std::vector<const Entry*>& out) const {
  if (auto it = hooks_.find(type); it != hooks_.end()) {
    for (const auto& entry : it->second)
      if (entry->name.starts_with(prefix)) out.push_back(entry.get());
  }
  if (auto it = bases_.find(type); it != bases_.end()) {
    // Recursion reaches the bases of bases, so the registered chain must end somewhere.
    for (std::type_index base : it->second) Collect(base, prefix, out);
  }
}

const HookRegistry::Cached& HookRegistry::Lookup(std::type_index type, std::string_view prefix) {
  auto key = std::make_pair(type, std::string(prefix));
  if (auto it = lookup_.find(key); it != lookup_.end()) return it->second;
  Cached cached;
  Collect(type, prefix, cached.entries);
  // Stable, so hooks that share a name keep the order Collect found them in: the type's own before
  // those of its bases.
  std::stable_sort(cached.entries.begin(), cached.entries.end(),
                   [](const Entry* a, const Entry* b) { return a->name < b->name; });
  for (const Entry* entry : cached.entries) cached.names.push_back(entry->name);
  // Map nodes stay in place, so the returned reference survives later lookups that add other
  // prefixes.
  return lookup_.emplace(std::move(key), std::move(cached)).first->second;
}

const std::vector<std::string>& HookRegistry::MethodsByPrefix(std::type_index type, std::string_view prefix) {
  return Lookup(type, prefix).names;
}

const std::vector<const HookRegistry::Entry*>& HookRegistry::Matching(std::type_index type,
                                                                      std::string_view prefix,
                                                                      std::type_index signature) {
  const Cached& cached = Lookup(type, prefix);
  for (const Entry* entry : cached.entries) {
    // A hook registered with other arguments is a programming error, found on its first call.
    if (entry->signature != signature)
      throw std::logic_error(fmt::format("hook {} called with the wrong arguments", entry->name));
  }
  return cached.entries;
}

}  // namespace ambrel
