#pragma once
// A player built straight into a scene, with no template and no connection: an identity, the player
// and its owner-only state, constructed together as a spawn would.

#include <string>

#include "engine/scene/scene.h"
#include "game/net/owner_state/player_sync_to_owner.h"
#include "game/player/player.h"
#include "replication/net/network_identity.h"

namespace ambrel::testing {

inline Player& MakeBarePlayer(Scene& scene, const std::string& name = "Ann") {
  GameObject* made = scene.Construct([&] {
    GameObject& o = scene.CreateObject(name);
    o.AddComponent<NetworkIdentity>();
    o.AddComponent<Player>();
    o.AddComponent<PlayerSyncToOwner>();
    return &o;
  });
  return *made->GetComponent<Player>();
}

}  // namespace ambrel::testing
