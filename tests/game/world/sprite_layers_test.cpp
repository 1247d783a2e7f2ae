// The directional layers of a character's look: the frames a layer cycles through, the sprite and
// order for each facing, a hat that stays still in PvP, and the hat and weapon that follow the look.
#include "game/world/sprite_layers.h"

#include "game/player/sub_animation.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/model/movement/movement_manager.h"
#include "game/net/owner_state/player_sync_to_owner.h"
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

TEST(SpriteHatAndWeapon, FollowThePlayersLook) {
  Figure figure(true);
  Sprites& art = figure.art;
  GameObject& hatObject = figure.scene.CreateObject("Hat", &figure.body->transform());
  SpriteHat& hat = hatObject.AddComponent<SpriteHat>();
  hat.renderer = &hatObject.AddComponent<SpriteRenderer>();
  hat.spriteDown = &art.down0, hat.spriteLeftRight = &art.side0, hat.spriteUp = &art.up0;
  GameObject& weaponObject = figure.scene.CreateObject("Weapon", &figure.body->transform());
  SpriteWeapon& weapon = weaponObject.AddComponent<SpriteWeapon>();
  weapon.renderer = &weaponObject.AddComponent<SpriteRenderer>();
  weapon.animContent = &figure.scene.CreateObject("Swing", &weaponObject.transform());
  weapon.animContentSide = &figure.scene.CreateObject("SideSwing", &weaponObject.transform());
  weapon.sprite = &art.down1;
  weapon.spriteSide = &art.side1;
  struct Case {
    Vec2 look;
    const Sprite* hat;
    const Sprite* weapon;
    bool side;
  } cases[] = {
      {{0, -3}, &art.down0, &art.down1, false},  // a long look counts once normalised
      {{-1, 0}, &art.side0, &art.side1, true},
      {{0, 1}, &art.up0, &art.down1, false},
      {{0, 0}, &art.up0, &art.down1, false},  // no look keeps the last
  };
  for (const Case& c : cases) {
    figure.movement->SetDirectionView(c.look);
    figure.scene.Frame(kFrame);
    EXPECT_EQ(hat.renderer->sprite, c.hat) << c.look.x << "," << c.look.y;
    EXPECT_EQ(weapon.renderer->sprite, c.weapon);
    EXPECT_EQ(weapon.animContentSide->activeSelf(), c.side);
    EXPECT_EQ(weapon.animContent->activeSelf(), !c.side);
  }
  weapon.spriteSide = nullptr;  // no side sprite: side-on shows the top-down one
  figure.movement->SetDirectionView({1, 0});
  figure.scene.Frame(kFrame);
  EXPECT_EQ(weapon.renderer->sprite, &art.down1);
  EXPECT_TRUE(weapon.animContent->activeSelf());
}

}  // namespace
}  // namespace ambrel
