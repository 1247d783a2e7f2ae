/*
 * Resolves a net id through one map search, and a component by running that search first and then
 * bounds-checking the index into behaviours().
 */
#include "replication/net/spawned_objects.h"

namespace ambrel {

NetworkIdentity* SpawnedObjects::FindObject(uint32_t netId) const {
  auto it = spawned_.find(netId);
  return it == spawned_.end() ? nullptr : it->second.get();
}

NetworkBehaviour* SpawnedObjects::FindComponent(uint32_t netId, uint8_t index) const {
  NetworkIdentity* identity = FindObject(netId);
  if (!identity) return nullptr;
  const auto& behaviours = identity->behaviours();
  return index < behaviours.size() ? behaviours[index] : nullptr;
}

}  // namespace ambrel
