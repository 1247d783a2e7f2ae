// The directional layers of a character's look: the frames a layer cycles through, the sprite and
// order for each facing, a hat that stays still in PvP, and the hat and weapon that follow the way
// their player looks, which a strike turns toward its target.
#include "game/world/sprite_layers.h"

#include "game/player/sub_animation.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/model/entity/entity.h"
#include "game/model/movement/movement_manager.h"
#include "game/net/owner_state/player_sync_to_owner.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"
#include "replication/net/network_identity.h"
#include "tests/support/realm.h"

namespace ambrel {
namespace {

constexpr float kFrame = 0.1f;

struct Sprites {
  Sprite down0{"down0"}, down1{"down1"}, down2{"down2"};
  Sprite side0{"side0"}, side1{"side1"}, side2{"side2"};
  Sprite up0{"up0"}, up1{"up1"}, up2{"up2"};
  std::vector<const Sprite*> downs{&down0, &down1, &down2};
  std::vector<const Sprite*> sides{&side0, &side1, &side2};
  std::vector<const Sprite*> ups{&up0, &up1, &up2};
};

/// A figure with one layer under it; the owner is a player when `player` is set.
struct Figure {
  Scene scene;
  Sprites art;
  GameObject* body = nullptr;
  MovementManager* movement = nullptr;
  SpriteRenderer* shown = nullptr;
  SubAnimation* layer = nullptr;

  explicit Figure(bool player) {
    body = scene.Construct([&] {
      GameObject& o = scene.CreateObject("Body");
      if (player) {
        o.AddComponent<NetworkIdentity>();
        o.AddComponent<Player>();
        o.AddComponent<PlayerSyncToOwner>();
      } else {
        o.AddComponent<testing::Dummy>();
      }
      movement = &o.AddComponent<MovementManager>();
      return &o;
    });
    GameObject& part = scene.CreateObject("Armour", &body->transform());
    shown = &part.AddComponent<SpriteRenderer>();
    layer = &part.AddComponent<SubAnimation>();
    layer->sourceAnimation = layer->renderer = shown;
    layer->spriteDown = art.downs[0], layer->spriteLeftRight = art.sides[0], layer->spriteUp = art.ups[0];
    layer->spriteDownAnim = art.downs, layer->spriteLeftRightAnim = art.sides, layer->spriteUpAnim = art.ups;
    layer->layerDown = 1, layer->layerLeft = 2, layer->layerRight = 3, layer->layerUp = 4;
    layer->timerAnim = 0.15f;
  }
  /// The names shown over `frames` frames facing `direction`.
  std::string Watch(Vec2 direction, int frames) {
    movement->SetDirectionView(direction);
    std::string names;
    for (int i = 0; i < frames; ++i) {
      scene.Frame(kFrame);
      names += (names.empty() ? "" : " ") + (shown->sprite ? shown->sprite->name : "-");
    }
    return names;
  }
};

TEST(SubAnimation, CyclesItsFramesForTheFacingAndOrdersByIt) {
  Figure figure(false);
  // 0.15 s a frame at 0.1 s frames: a change every second frame; three frames wrap to the first.
  EXPECT_EQ(figure.Watch({0, -1}, 6), "down0 down1 down1 down2 down2 down0");
  EXPECT_EQ(figure.shown->orderInLayer, 1);
  EXPECT_FALSE(figure.shown->flipX);
  EXPECT_EQ(figure.Watch({-1, 0}, 2), "side0 side1");
  EXPECT_EQ(figure.shown->orderInLayer, 2);
  EXPECT_TRUE(figure.shown->flipX) << "left shows the side sprite mirrored";
  figure.Watch({1, 0}, 1);
  EXPECT_EQ(figure.shown->orderInLayer, 3);
  EXPECT_FALSE(figure.shown->flipX);
  // Facing up, only a player's layer takes new frames.
  EXPECT_EQ(figure.Watch({0, 1}, 4), "up0 up0 up0 up0");
  EXPECT_EQ(figure.shown->orderInLayer, 4);
  // Diagonal or still: nothing changes.
  figure.shown->sprite = nullptr;
  EXPECT_EQ(figure.Watch({0.6f, 0.8f}, 2), "- -");
  EXPECT_EQ(figure.shown->orderInLayer, 4);
}

TEST(SubAnimation, WithNoTimerNeverChangesFrameAndAPlayersUpLayerAnimates) {
  Figure still(false);
  still.layer->timerAnim = 0;
  EXPECT_EQ(still.Watch({0, -1}, 4), "down0 down0 down0 down0");

  Figure player(true);
  EXPECT_EQ(player.Watch({0, 1}, 4), "up0 up1 up1 up2");
}

TEST(SubAnimation, AHatInPvpKeepsItsSpriteAndAFrameOnlyLayerShowsItsFrames) {
  Figure hat(true);
  hat.layer->isHat = true;
  hat.body->GetComponent<Player>()->pvpLvl = 2;
  EXPECT_EQ(hat.Watch({0, -1}, 4), "down0 down0 down0 down0");
  hat.body->GetComponent<Player>()->pvpLvl = 0;
  EXPECT_EQ(hat.Watch({0, -1}, 4), "down0 down0 down0 down1") << "out of PvP it takes the frames again";

  Figure frames(false);
  frames.layer->spriteDown = frames.layer->spriteLeftRight = frames.layer->spriteUp = nullptr;
  frames.layer->sourceAnimation = &frames.scene.CreateObject("Glow").AddComponent<SpriteRenderer>();
  frames.Watch({0, -1}, 2);
  EXPECT_EQ(frames.layer->sourceAnimation->sprite, frames.art.downs[1]);

  frames.layer->Clear();
  EXPECT_EQ(frames.shown->sprite, nullptr);
  EXPECT_TRUE(frames.layer->spriteDownAnim.empty());
}

/// A hat and a weapon under `body`, with the figure's sprites: hat down0/side0/up0, weapon down1 and side1.
struct HatAndWeapon {
  SpriteHat* hat = nullptr;
  SpriteWeapon* weapon = nullptr;

  HatAndWeapon(Scene& scene, GameObject& body, Sprites& art) {
    GameObject& hatObject = scene.CreateObject("Hat", &body.transform());
    hat = &hatObject.AddComponent<SpriteHat>();
    hat->renderer = &hatObject.AddComponent<SpriteRenderer>();
    hat->spriteDown = &art.down0, hat->spriteLeftRight = &art.side0, hat->spriteUp = &art.up0;
    GameObject& weaponObject = scene.CreateObject("Weapon", &body.transform());
    weapon = &weaponObject.AddComponent<SpriteWeapon>();
    weapon->renderer = &weaponObject.AddComponent<SpriteRenderer>();
    weapon->animContent = &scene.CreateObject("Swing", &weaponObject.transform());
    weapon->animContentSide = &scene.CreateObject("SideSwing", &weaponObject.transform());
    weapon->sprite = &art.down1;
    weapon->spriteSide = &art.side1;
  }
  bool side() const { return weapon->animContentSide->activeSelf() && !weapon->animContent->activeSelf(); }
};

TEST(SpriteHatAndWeapon, FollowTheWayThePlayerLooks) {
  Figure figure(true);
  Sprites& art = figure.art;
  HatAndWeapon gear(figure.scene, *figure.body, art);
  gear.weapon->spriteUp = &art.up1;
  Player& player = *figure.body->GetComponent<Player>();
  figure.movement->SetDirectionView({0, 1});  // the walk is not what they read
  struct Case {
    Vec2 look;
    const Sprite* hat;
    const Sprite* weapon;
    bool side;
    bool mirrored;
  } cases[] = {
      {{0, -3}, &art.down0, &art.down1, false, false},  // a long look counts once normalised
      {{-1, 0}, &art.side0, &art.side1, true, true},    // the side sprite faces right
      {{1, 0}, &art.side0, &art.side1, true, false},
      {{0, 1}, &art.up0, &art.up1, false, false},          // seen from behind
      {{0, 0}, &art.up0, &art.up1, false, false},          // no look keeps the last
      {{0, 0.000001f}, &art.up0, &art.up1, false, false},  // nor does one too short to have a way
      {{0.6f, 0.8f}, &art.up0, &art.up1, false, false},    // nor a diagonal one
  };
  for (const Case& c : cases) {
    player.directionAnimLook = c.look;
    figure.scene.Frame(kFrame);
    EXPECT_EQ(gear.hat->renderer->sprite, c.hat) << c.look.x << "," << c.look.y;
    EXPECT_EQ(gear.weapon->renderer->sprite, c.weapon) << c.look.x << "," << c.look.y;
    EXPECT_EQ(gear.side(), c.side) << c.look.x << "," << c.look.y;
    EXPECT_EQ(gear.weapon->renderer->flipX, c.mirrored) << c.look.x << "," << c.look.y;
  }
  // No side sprite: side-on shows the top-down one, never mirrored; no up sprite: up shows it too.
  gear.weapon->spriteSide = nullptr;
  gear.weapon->spriteUp = nullptr;
  for (Vec2 look : {Vec2(-1, 0), Vec2(0, 1)}) {
    player.directionAnimLook = look;
    figure.scene.Frame(kFrame);
    EXPECT_EQ(gear.weapon->renderer->sprite, &art.down1) << look.x << "," << look.y;
    EXPECT_FALSE(gear.weapon->renderer->flipX) << look.x << "," << look.y;
    EXPECT_TRUE(gear.weapon->animContent->activeSelf()) << look.x << "," << look.y;
  }
}

// On Bob's screen Ann walks down the street with an oak sapling targeted at her left, and the server
// has her strike. Her hat and weapon turn to the sapling while the strike lasts, unless she is a
// warrior, whose strike keeps the walk.
TEST(SpriteHatAndWeapon, TurnToWhatTheirPlayerStrikesUnlessAWarriorStrikes) {
  testing::Realm realm{{.sandbox = true}};
  testing::Client& ann = realm.Join("Ann");
  testing::Client& bob = realm.Join("Bob");
  ASSERT_TRUE(realm.RunUntil([&] { return bob.ViewOf(ann) != nullptr; }));
  Player& annOnServer = *realm.ServerPlayerOf(ann)->GetComponent<Player>();
  Entity* sapling = nullptr;
  for (Entity* e : realm.server().Get<Entities>().onlineEntity)
    if (e->harvestType() == HarvestType::Tree) sapling = e;
  ASSERT_NE(sapling, nullptr);
  annOnServer.SetTarget(sapling);
  GameObject& annAtBob = bob.ViewOf(ann)->gameObject();
  Sprites art;
  HatAndWeapon gear(bob.scene(), annAtBob, art);
  // Faster than her copy walks, so that on Bob's screen she is still walking when he looks.
  constexpr float kStepDown =
      1.5f * Player::kDefaultSpeed * static_cast<float>(testing::Realm::kFrameSeconds);
  struct Case {
    const char* what;
    uint8_t cls;
    bool strikes;
    const Sprite* hat;
  } cases[] = {
      {"a hunter walking", 1, false, &art.down0},
      {"a hunter striking", 1, true, &art.side0},
      {"a priest striking", 3, true, &art.side0},
      {"a warrior striking", 0, true, &art.down0},
  };
  for (const Case& c : cases) {
    annOnServer.currentClass = c.cls;
    sapling->transform().SetPosition(annOnServer.transform().position() + Vec3(-3, -0.5f, 0));
    realm.Run(0.6);  // past any earlier strike
    if (c.strikes) annOnServer.Send(RpcLaunchAnim, std::string("Attack"));
    for (int frame = 0; frame < 15; ++frame) {
      annOnServer.transform().SetPosition(annOnServer.transform().position() - Vec3(0, kStepDown, 0));
      realm.Step();
    }
    ASSERT_TRUE(annAtBob.GetComponent<MovementManager>()->IsMoving()) << c.what;
    EXPECT_EQ(gear.hat->renderer->sprite, c.hat) << c.what;
    EXPECT_EQ(gear.side(), c.hat == &art.side0) << c.what;
  }
}

}  // namespace
}  // namespace ambrel
