#pragma once
// A slime for the sandbox's stories to strike: on the first walkable cell east of a player, with health
// to spare and no brain, so it stands and takes it.

#include <gtest/gtest.h>

#include "engine/map/tmx.h"
#include "game/model/entity/creature_templates.h"
#include "game/model/entity/monster.h"
#include "game/model/world_map.h"
#include "game/player/player.h"
#include "sandbox/grid_walker.h"
#include "tests/support/realm.h"

namespace ambrel::testing {

inline Monster& StillSlimeEastOf(Realm& realm, Client& client) {
  const WorldMap& world = realm.server().Get<WorldMap>();
  const Player& onServer = *realm.ServerPlayerOf(client)->GetComponent<Player>();
  Cell at = TileMap::WorldToCell(onServer.position2()) + Cell{1, 0};
  while (!world.Walkable(at)) at.x += 1;
  NetworkIdentity& id = realm.SpawnOnServer(kSlimeTemplate, TileMap::CellCenter(at), nullptr,
                                            [&](GameObject& o) { o.AddComponent<GridWalker>().Place(at); });
  auto& slime = *id.GetComponent<Monster>();
  slime.SetHealth(slime.healthMax());
  EXPECT_TRUE(realm.RunUntil([&] { return client.Find(slime.netId()) != nullptr; }));
  return slime;
}

}  // namespace ambrel::testing
