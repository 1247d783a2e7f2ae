// The marks over figures that follow what the server says: pictures picked by a server value stay
// within their tables, and the move point goes once the player stands on it.
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "game/hud/nameplates/world_indicators.h"
#include "game/model/entity/monster.h"
#include "game/player/player.h"
#include "game/world/camera_mmo.h"
#include "replication/net/network_identity.h"

namespace ambrel {
namespace {

template <typename T, typename... Also>
T& Networked(Scene& scene, const std::string& name) {
  return *scene
              .Construct([&] {
                GameObject& o = scene.CreateObject(name);
                o.AddComponent<NetworkIdentity>();
                o.AddComponent<T>();
                (o.AddComponent<Also>(), ...);
                return &o;
              })
              ->template GetComponent<T>();
}

TEST(WorldMarks, ServerValuesPastTheirPicturesShowNone) {
  Scene scene;
  Sprite fire, plant, firstMode;
  Monster& wolf = Networked<Monster>(scene, "Wolf");
  GameObject& marks = scene.CreateObject("Marks", &wolf.transform());
  auto& elementSprite = marks.AddComponent<SpriteRenderer>();
  auto& elem = marks.AddComponent<UIElem>();
  elem.rendererS = &elementSprite;
  elem.spriteElem = {nullptr, &fire, &plant};
  wolf.element = Element::Water;  // one past the table
  GameObject& dungeon = scene.CreateObject("Dungeon", &wolf.transform());
  auto& modeSprite = dungeon.AddComponent<SpriteRenderer>();
  auto& mode = dungeon.AddComponent<UIDungeonIndicator>();
  mode.rendererSprite = &modeSprite;
  mode.sprite = {&firstMode};
  wolf.dungeonMod = 7;
  elementSprite.sprite = &fire;
  scene.Frame(0.01f);
  EXPECT_EQ(elementSprite.sprite, nullptr);
  EXPECT_EQ(modeSprite.sprite, nullptr);
  wolf.dungeonMod = 1;
  scene.Frame(0.01f);
  EXPECT_EQ(modeSprite.sprite, &firstMode);
  wolf.dungeonMod = -3;
  scene.Frame(0.01f);
  EXPECT_EQ(modeSprite.sprite, nullptr);
}

TEST(WorldMarks, TheMovePointGoesWhenThePlayerStandsOnIt) {
  Scene scene;
  Player& ann = Networked<Player, PlayerSyncToOwner>(scene, "Ann");
  scene.Get<Players>().localPlayer = &ann;
  GameObject& point = scene.CreateObject("Point");
  point.AddComponent<IndicatorPoint>();
  point.transform().SetLocalPosition({3.5f, 4.5f, 0});
  Ref<GameObject> marker(&point);
  ann.transform().SetLocalPosition({3.4f, 4.5f, 0});
  scene.Frame(0.01f);
  EXPECT_TRUE(marker);
  // Arriving by small steps that add up to the cell's centre counts as standing on it.
  float x = 3.4f;
  for (int i = 0; i < 10; ++i) x += 0.01f;
  ann.transform().SetLocalPosition({x, 4.5f, 0});
  scene.Frame(0.01f);
  EXPECT_FALSE(marker);
}

TEST(WorldMarks, TheOutlineFollowsItsTextAfterAStillStretch) {
  Scene scene;
  GameObject& label = scene.CreateObject("Name");
  auto& text = label.AddComponent<TextRenderer>();
  text.text = "Ann";
  auto& outline = label.AddComponent<TextOutline>();
  outline.outlineColor = {16, 20, 24, 200};
  auto copies = [&] {
    std::vector<TextRenderer*> out;
    for (Transform* child : label.transform().children())
      if (auto* copy = child->gameObject().GetComponent<TextRenderer>()) out.push_back(copy);
    return out;
  };
  for (int i = 0; i < 3; ++i) scene.Frame(0.01f);
  ASSERT_EQ(copies().size(), 8u);
  // Renamed and half faded after frames in which nothing changed: every copy takes both.
  text.text = "Ann the Bold";
  text.alpha = 0.5f;
  scene.Frame(0.01f);
  for (TextRenderer* copy : copies()) {
    EXPECT_EQ(copy->text, "Ann the Bold");
    EXPECT_EQ(copy->settings.color.a, 100);
    EXPECT_EQ(copy->settings.color.r, 16);
  }
  const Vec3 right = copies()[2]->transform().localPosition();
  EXPECT_GT(right.x, 0);
  EXPECT_EQ(right.y, 0);
  // A larger label draws the outline fewer of its own units away.
  label.transform().SetLocalScale({2, 2, 1});
  scene.Frame(0.01f);
  EXPECT_FLOAT_EQ(copies()[2]->transform().localPosition().x, right.x / 2);
}

// Signed out the camera looks at the login view from afar; signed in again it follows the player.
TEST(WorldMarks, TheLoginViewHandsTheCameraBackToThePlayer) {
  Scene scene;
  GameObject& eye = scene.CreateObject("Camera");
  auto& density = eye.AddComponent<PixelDensityCamera>();
  auto& camera = eye.AddComponent<CameraMMO2D>();
  camera.pixelDensity = &density;
  GameObject& view = scene.CreateObject("LoginView");
  GameObject& anchor = scene.CreateObject("Anchor", &view.transform());
  auto& hider = scene.CreateObject("Switch").AddComponent<UIHideWhenNoPlayer>();
  hider.cameraMMO2D = &camera;
  hider.pointCamera = &anchor;
  scene.Frame(0.01f);
  EXPECT_EQ(camera.target.get(), &anchor);
  EXPECT_TRUE(view.activeSelf());
  EXPECT_EQ(density.pixelsToUnitsHorizontal, UIHideWhenNoPlayer::kLoginDensity);

  Player& ann = Networked<Player, PlayerSyncToOwner>(scene, "Ann");
  scene.Get<Players>().localPlayer = &ann;
  scene.Frame(0.01f);
  EXPECT_EQ(camera.target.get(), nullptr);
  EXPECT_FALSE(view.activeSelf());
  EXPECT_EQ(density.pixelsToUnitsHorizontal, UIHideWhenNoPlayer::kWorldDensity);
}

}  // namespace
}  // namespace ambrel
