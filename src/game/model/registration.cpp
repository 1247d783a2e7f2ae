#include "game/model/registration.h"

#include "game/model/definition_kinds.h"
#include "game/model/entity/entity.h"
#include "game/model/movement/movement_manager.h"
#include "game/model/movement/transform_sync.h"
#include "replication/net/network_identity.h"

namespace ambrel {

void RegisterModel(GameRegistry& registry) {
  RegisterDefinitionKinds(registry.content);
  registry.content.RegisterComponent<NetworkIdentity>("NetworkIdentity");
  registry.content.RegisterComponent<TransformSync>("TransformSync");
  registry.content.RegisterComponent<MovementManager>("MovementManager");
  registry.calls.Handle(RpcWrap, &MovementManager::WrapTo);
  registry.calls.Handle(RpcSetPath, &MovementManager::SetPath);
  RegisterEntityCalls(registry.calls);
}

}  // namespace ambrel
