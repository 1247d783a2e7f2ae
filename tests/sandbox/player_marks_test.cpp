// What stands over and around a player as another client sees it: the stall sign while the stall is
// open, the guild label with its guild and the guild names option, the minimap mark that only the
// local player shows in its skin colour, and the puff left where a player was when it goes.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/net/session/network_manager_mmo.h"
#include "game/player/player.h"
#include "tests/support/realm.h"

namespace ambrel::testing {
namespace {

// The result is dereferenced unchecked, so each test first waits until the client's copy of the
// player exists.
Player& PlayerOf(NetworkIdentity* identity) { return *identity->GetComponent<Player>(); }

// The path is looked up from the player's own transform, a slash stepping down into a child, as in
// "NameAnchor/Guild".
GameObject& Part(NetworkIdentity* identity, const std::string& path) {
  Transform* o = identity->transform().Find(path);
  EXPECT_NE(o, nullptr) << path;
  return o->gameObject();
}

// Only active scene roots count, so a puff that has been switched off no longer adds to the total.
size_t PuffsIn(Scene& scene) {
  size_t n = 0;
  for (GameObject* root : scene.roots())
    if (root->name() == "Effect_poof" && root->activeSelf()) ++n;
  return n;
}

class PlayerMarks : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the realm must stay above the clients that join it.
  Realm realm{{.sandbox = true}};
  Client& ann = realm.Join("Ann");
  Client& bob = realm.Join("Bob");
  Player& bobOnServer() { return PlayerOf(realm.ServerPlayerOf(bob)); }
  // Null until Bob has been spawned on Ann's client, which is why the tests wait for it before
  // taking any of his parts.
  NetworkIdentity* bobSeen() { return ann.ViewOf(bob); }
};

TEST_F(PlayerMarks, TheStallSignShowsWhileTheStallIsOpen) {
  ASSERT_TRUE(realm.RunUntil([&] { return bobSeen() != nullptr; }));
  GameObject& stall = Part(bobSeen(), "Stall");
  realm.Run(0.2);
  EXPECT_FALSE(stall.activeSelf());
  // An open stall is an end time on the network clock: 600 seconds ahead shows the sign, and -1,
  // already past, hides it again.
  bobOnServer().timeEndMerchant = bobOnServer().NetworkTime() + 600;
  EXPECT_TRUE(realm.RunUntil([&] { return stall.activeSelf(); }));
  bobOnServer().timeEndMerchant = -1.0;
  EXPECT_TRUE(realm.RunUntil([&] { return !stall.activeSelf(); }));
}

TEST_F(PlayerMarks, TheGuildLabelCarriesTheGuildAndFollowsTheOption) {
  ASSERT_TRUE(realm.RunUntil([&] { return bobSeen() != nullptr; }));
  GameObject& label = Part(bobSeen(), "NameAnchor/Guild");
  auto* text = label.GetComponent<TextRenderer>();
  ASSERT_NE(text, nullptr);
  realm.Run(0.2);
  // Two switches are at work: the renderer's enabled flag follows whether there is a guild name,
  // while the label object's active flag follows the viewer's option.
  EXPECT_FALSE(text->enabled()) << "outside a guild the label is blank";

  bobOnServer().guild = std::string("Oaks");
  ASSERT_TRUE(realm.RunUntil([&] { return text->text == "Oaks"; }));
  EXPECT_TRUE(text->enabled());
  EXPECT_TRUE(label.activeInHierarchy());

  // The option belongs to Ann's scene, so it decides what she sees over Bob and leaves his guild
  // untouched.
  PlayerHud& hud = ann.scene().Get<PlayerHud>();
  hud.guildName = false;
  realm.Run(0.2);
  EXPECT_FALSE(label.activeSelf()) << "guild names switched off";
  hud.guildName = true;
  realm.Run(0.2);
  EXPECT_TRUE(label.activeSelf());

  bobOnServer().guild = std::string();
  EXPECT_TRUE(realm.RunUntil([&] { return !text->enabled(); }));
}

TEST_F(PlayerMarks, OnlyTheLocalPlayerShowsItsMinimapMarkInItsSkinColour) {
  ASSERT_TRUE(realm.RunUntil([&] { return bobSeen() != nullptr; }));
  // Three different colours, so the mark can equal skins[2] only if class 0 reads its index from
  // color3Warrior, set to 2 below.
  const std::vector<Color32> skins{{250, 210, 180, 255}, {200, 150, 110, 255}, {120, 80, 50, 255}};
  ann.scene().Get<Palettes>().paletteColorSkin = skins;
  Player& annOnServer = PlayerOf(realm.ServerPlayerOf(ann));
  annOnServer.currentClass = uint8_t{0};
  annOnServer.color3Warrior = uint8_t{2};
  auto* mark = Part(ann.player(), "MiniMapMark").GetComponent<SpriteRenderer>();
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(realm.RunUntil([&] { return mark->color == skins[2]; }));
  EXPECT_TRUE(mark->gameObject().activeSelf());
  EXPECT_FALSE(Part(bobSeen(), "MiniMapMark").activeSelf()) << "another player's mark stays hidden";
}

TEST_F(PlayerMarks, APlayerThatGoesLeavesAPuffWhereItStood) {
  ASSERT_TRUE(realm.RunUntil([&] { return bobSeen() != nullptr; }));
  // Copied by value now, because Bob's copy on this client is gone by the time the puff is
  // checked.
  const Vec2 at = PlayerOf(bobSeen()).position2();
  ASSERT_EQ(PlayerOf(bobSeen()).spawnPrefab, "@templates/effects/poof");
  // A baseline, so puffs already in the scene cannot pass for the one Bob leaves.
  const size_t before = PuffsIn(ann.scene());
  // A Ref tests false once its object is destroyed, which a raw pointer would not show; the wait
  // below relies on it.
  Ref<NetworkIdentity> seen = bobSeen();
  realm.net().Destroy(realm.ServerPlayerOf(bob)->gameObject());
  ASSERT_TRUE(realm.RunUntil([&] { return !seen; }));
  ASSERT_EQ(PuffsIn(ann.scene()), before + 1);
  for (GameObject* root : ann.scene().roots()) {
    if (root->name() == "Effect_poof" && root->activeSelf()) {
      EXPECT_LT(glm::distance(Vec2(root->transform().position()), at), 0.5f);
    }
  }
}

}  // namespace
}  // namespace ambrel::testing
