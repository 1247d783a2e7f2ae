// Footprint marks: every half second a player who moved leaves the mark of the way it looks, which
// need not be the way it walks; a player standing still leaves none.
#include "game/world/effects/status_auras.h"

#include <gtest/gtest.h>

#include "engine/content/prefabs.h"
#include "engine/scene/scene.h"
#include "game/model/movement/movement_manager.h"
#include "game/player/player.h"
#include "replication/net/network_identity.h"
#include "tests/game/shipped_content.h"

namespace ambrel {
namespace {

// Runs a player with the mark spawner through three half-second checks in a scene fed by the
// shipped content, and counts the marks left among the scene's root objects. The first check
// follows a move with a look to the left, the second no move, the third a move with a diagonal
// look. The counts add up over the test, so a total that stays at 1 means nothing new appeared.
TEST(SpawnOnMove, LeavesTheMarkOfTheWayThePlayerLooksOnlyAfterAMove) {
  GameContent& content = testing::ShippedContent();
  Scene scene;
  scene.Set(std::make_unique<Prefabs>(scene, content.documents, content.registry));
  GameObject* body = scene.Construct([&] {
    GameObject& o = scene.CreateObject("Ann");
    o.AddComponent<NetworkIdentity>();
    o.AddComponent<Player>();
    // Faces down, against the left look set later, so a mark chosen by the movement direction
    // would show up as chips.
    o.AddComponent<MovementManager>().SetDirectionView({0, -1});
    return &o;
  });
  SpawnOnMove& marks = body->AddComponent<SpawnOnMove>();
  marks.down = content.documents.FindReference("@templates/effects/chips");
  marks.left = content.documents.FindReference("@templates/effects/poof");
  Player& ann = *body->GetComponent<Player>();
  const auto count = [&](std::string_view name) {
    int n = 0;
    for (GameObject* o : scene.roots())
      if (o->name() == name) ++n;
    return n;
  };
  ann.directionAnimLook = {-1, 0};
  body->transform().SetPosition({3, 4, 0});
  // Six frames make 0.6 seconds, past the first check but short of a second one.
  for (int i = 0; i < 6; ++i) scene.Frame(0.1f);
  EXPECT_EQ(count("Effect_poof"), 1) << "walking down, looking left";
  EXPECT_EQ(count("Effect_chips"), 0);
  for (int i = 0; i < 5; ++i) scene.Frame(0.1f);
  EXPECT_EQ(count("Effect_poof"), 1) << "no move, no mark";
  ann.directionAnimLook = {0.6f, 0.8f};
  // Moves again, so that the look alone can be what withholds the mark.
  body->transform().SetPosition({3, 5, 0});
  for (int i = 0; i < 5; ++i) scene.Frame(0.1f);
  EXPECT_EQ(count("Effect_poof") + count("Effect_chips"), 1) << "a diagonal look leaves none";
}

}  // namespace
}  // namespace ambrel
