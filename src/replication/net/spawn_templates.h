// The objects a client can be told to spawn, by template id: each id has a factory that builds the
// object (with its NetworkIdentity and networked components, in template order) in a scene. The
// content loader fills it from the object templates; tests fill it by hand. A scene service: it
// never builds anything by itself.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/scene.h"

namespace ambrel {

class SpawnTemplates {
 public:
  using Factory = std::function<GameObject&(Scene&)>;

  /// A second registration of an id replaces the first.
  void Register(uint32_t templateId, std::string name, Factory factory) {
    entries_[templateId] = Entry{std::move(name), std::move(factory)};
  }
  const Factory* Find(uint32_t templateId) const {
    auto it = entries_.find(templateId);
    return it == entries_.end() ? nullptr : &it->second.factory;
  }
  /// The id registered under `name`, if any.
  std::optional<uint32_t> IdOf(std::string_view name) const {
    for (const auto& [id, entry] : entries_)
      if (entry.name == name) return id;
    return std::nullopt;
  }
  std::string NameOf(uint32_t templateId) const {
    auto it = entries_.find(templateId);
    return it == entries_.end() ? std::string("?") : it->second.name;
  }

 private:
  struct Entry {
    std::string name;
    Factory factory;
  };
  std::map<uint32_t, Entry> entries_;
};

}  // namespace ambrel
