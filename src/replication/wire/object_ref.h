// References to networked objects and components as they travel: by net id, resolved on use through
// the spawn table. Never holds a pointer: an id received before its object spawns finds it later.
#pragma once

#include <cstdint>

namespace ambrel {

class NetworkIdentity;
class NetworkBehaviour;

/// A networked object named by its net id; 0 is none.
struct ObjectRef {
  uint32_t netId = 0;
  explicit operator bool() const { return netId != 0; }
  friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

/// A networked component: its object's net id and its index within that object; net id 0 is none.
struct ComponentRef {
  uint32_t netId = 0;
  uint8_t index = 0;
  explicit operator bool() const { return netId != 0; }
  friend bool operator==(const ComponentRef&, const ComponentRef&) = default;
};

/// The objects spawned on this side, as the spawn table offers them. An id it does not know, or a
/// component index outside the object's components, gives null, never an error.
class SpawnLookup {
 public:
  virtual ~SpawnLookup() = default;
  virtual NetworkIdentity* FindObject(uint32_t netId) const = 0;
  virtual NetworkBehaviour* FindComponent(uint32_t netId, uint8_t index) const = 0;

  NetworkIdentity* Resolve(ObjectRef ref) const { return ref ? FindObject(ref.netId) : nullptr; }
  NetworkBehaviour* Resolve(ComponentRef ref) const {
    return ref ? FindComponent(ref.netId, ref.index) : nullptr;
  }
};

}  // namespace ambrel
