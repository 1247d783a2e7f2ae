// The table of the objects spawned on one side, by net id, and the one way both sides look an object
// or a component up in it. An id it does not know, an object destroyed meanwhile or an index outside
// the object's components gives null, never an error.
#pragma once

#include <cstdint>
#include <map>

#include "engine/scene/ref.h"
#include "replication/net/network_identity.h"
#include "replication/wire/object_ref.h"

namespace ambrel {

class SpawnedObjects : public SpawnLookup {
 public:
  NetworkIdentity* FindObject(uint32_t netId) const final;
  NetworkBehaviour* FindComponent(uint32_t netId, uint8_t index) const final;
  size_t spawnedCount() const { return spawned_.size(); }

 protected:
  std::map<uint32_t, Ref<NetworkIdentity>> spawned_;  // net id order is creation order
};

}  // namespace ambrel
