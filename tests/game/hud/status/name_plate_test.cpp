// What name plates say and in which colour.
#include <gtest/gtest.h>

#include "engine/content/instantiate.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/common/rich_text_escape.h"
#include "game/hud/nameplates/name_plate_text.h"
#include "game/hud/nameplates/world_indicators.h"
#include "game/model/feature_records.h"
#include "game/player/player.h"
#include "tests/game/shipped_content.h"
#include "tests/support/bare_player.h"

namespace ambrel {
namespace {

TEST(NamePlates, TextsByAdminLevelAndName) {
  const struct {
    bool showName;
    const char* name;
    uint8_t admin;
    int32_t level, scaled;
    const char* text;
  } cases[] = {
      {true, "Ann", 1, 12, 12, "[Tester]Ann Lv.12"},
      {true, "Ann", 0, 12, 15, "Ann Lv.12"},
      {true, "Bob", 2, 30, 30, "[MOD]Bob Lv.30"},
      {true, "Cleo", 3, 50, 50, "[Designer]Cleo"},
      {true, "Guard#2", 0, 7, 7, " Lv.7"},
      {true, "Guard#2", 1, 7, 7, "[Tester] Lv.7"},
      {false, "Wolf", 0, 5, 9, "9"},
      {true, "<b>Eve</b>", 0, 3, 3, "\u2039b>Eve\u2039/b> Lv.3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NamePlateText(c.showName, c.name, c.admin, c.level, c.scaled), c.text) << c.name;
  }
}

TEST(NamePlates, GradeAndDifficultyColours) {
  EXPECT_EQ(PlayerGradeColour(0), 0);
  EXPECT_EQ(PlayerGradeColour(2), 2);
  EXPECT_EQ(PlayerGradeColour(3), 3);
  EXPECT_EQ(PlayerGradeColour(9), 0);
  const struct {
    int32_t player, monster;
    int colour;
  } cases[] = {{40, 25, 2}, {10, 35, 3}, {20, 25, 0}, {20, 15, 0}, {40, 19, 1},
               {40, 29, 2}, {40, 30, 0}, {10, 21, 4}, {10, 31, 3}, {INT32_MIN, INT32_MAX, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(MonsterDifficultyColour(c.player, c.monster), c.colour) << c.player << " " << c.monster;
  }
}

TEST(NamePlates, EscapedNamesOpenNoTag) {
  EXPECT_EQ(EscapeRichText("Ann"), "Ann");
  EXPECT_EQ(EscapeRichText("<color=#ff0000>x"), "\u2039color=#ff0000>x");
}

// A player who walks keeps the shipped plate where it stood, over the bar rather than on it, and the
// plate reads her name and level.
TEST(NamePlates, AWalkingPlayersPlateStaysOverHerBar) {
  Scene scene;
  GameContent& content = testing::ShippedContent();
  Player& ann = testing::MakeBarePlayer(scene, "Ann");
  ann.nameShow = std::string("Ann");
  ann.level = 12;
  scene.Get<Players>().localPlayer = &ann;
  Instantiate(scene, content.documents, content.registry, "@templates/hud/name_plate", &ann.transform());
  Transform* name = ann.transform().Find("Overhead/Name");
  Transform* bar = ann.transform().Find("Overhead/Bar");
  ASSERT_TRUE(name && bar);
  const float standing = name->localPosition().y;
  ASSERT_GT(standing, bar->localPosition().y);
  for (const char* state : {"IDLE", "MOVING", "IDLE"}) {
    ann._state = std::string(state);
    scene.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(name->localPosition().y, standing) << state;
  }
  EXPECT_EQ(name->gameObject().GetComponent<TextRenderer>()->text, "Ann Lv.12");
}

// A plate takes its player's grade colour; a VIP's plate is white text under a gradient, chosen by the
// level of achievement 11, and a player who stops being a VIP loses it.
TEST(NamePlates, GradeColoursAndVipGradientsOfPlayers) {
  Scene scene;
  GameContent& content = testing::ShippedContent();
  Player& local = testing::MakeBarePlayer(scene, "Me");
  scene.Get<Players>().localPlayer = &local;
  const struct {
    uint8_t grade, vip, achievementLevel;
    Color32 UIInGameName::*colour;
    VertexGradient UIInGameName::*gradient;
  } cases[] = {
      {0, 0, 0, &UIInGameName::colorGrade0, nullptr},   {2, 0, 0, &UIInGameName::colorGrade2, nullptr},
      {3, 0, 0, &UIInGameName::colorGrade3, nullptr},   {2, 1, 7, nullptr, &UIInGameName::colorVIP},
      {0, 1, 8, nullptr, &UIInGameName::colorSuperVIP}, {1, 2, 8, &UIInGameName::colorGrade1, nullptr}};
  std::vector<Player*> players;
  std::vector<TextRenderer*> texts;
  std::vector<UIInGameName*> plates;
  for (const auto& c : cases) {
    Player& p = testing::MakeBarePlayer(scene, "Guest");
    p.grade = c.grade;
    p.vip = c.vip;
    p.achievementList.Add(Achievement{11, 0, c.achievementLevel});
    Instantiate(scene, content.documents, content.registry, "@templates/hud/name_plate", &p.transform());
    Transform* name = p.transform().Find("Overhead/Name");
    ASSERT_NE(name, nullptr);
    players.push_back(&p);
    texts.push_back(name->gameObject().GetComponent<TextRenderer>());
    plates.push_back(name->gameObject().GetComponent<UIInGameName>());
  }
  scene.Frame(1 / 60.f);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(texts[i]->enableVertexGradient, c.gradient != nullptr) << i;
    if (c.gradient) {
      EXPECT_EQ(texts[i]->settings.color, (Color32{255, 255, 255, 255})) << i;
      EXPECT_EQ(texts[i]->colorGradient, plates[i]->*c.gradient) << i;
    } else {
      EXPECT_EQ(texts[i]->settings.color, plates[i]->*c.colour) << i;
    }
  }
  EXPECT_NE(plates[3]->colorVIP, plates[3]->colorSuperVIP);
  players[3]->vip = 0;
  scene.Frame(1 / 60.f);
  EXPECT_FALSE(texts[3]->enableVertexGradient);
  EXPECT_EQ(texts[3]->settings.color, plates[3]->colorGrade2);
}

// A figure turns by mirroring its object (a half turn about the vertical, or a negative x scale): the
// shipped plate over it must still read left to right, the right way up, at its own size.
TEST(NamePlates, StayUnmirroredWhenTheFigureTurns) {
  Scene scene;
  GameContent& content = testing::ShippedContent();
  GameObject& figure = Instantiate(scene, content.documents, content.registry,
                                   *content.documents.FindReference("@templates/network/monsters/skeleton"));
  Transform* name = figure.transform().Find("Overhead/Name");
  ASSERT_NE(name, nullptr);
  const struct {
    Quat rotation;
    Vec3 scale;
  } turns[] = {{glm::angleAxis(glm::pi<float>(), Vec3(0, 1, 0)), {1, 1, 1}},
               {Quat(1, 0, 0, 0), {-1.5f, 1.5f, 1}},
               {glm::angleAxis(glm::pi<float>(), Vec3(0, 1, 0)), {-1, 1, 1}},
               {Quat(1, 0, 0, 0), {1, 1, 1}}};
  for (const auto& turn : turns) {
    figure.transform().SetLocalRotation(turn.rotation);
    figure.transform().SetLocalScale(turn.scale);
    scene.Frame(1 / 60.f);
    const Mat4& m = name->localToWorld();
    const float size = std::abs(turn.scale.y);
    EXPECT_NEAR(m[0][0], size, 1e-4f) << turn.scale.x;  // x goes right
    EXPECT_NEAR(m[1][1], size, 1e-4f) << turn.scale.x;  // y goes up
    EXPECT_NEAR(m[0][1], 0, 1e-4f);
    EXPECT_NEAR(m[1][0], 0, 1e-4f);
    // Still over the figure's head.
    EXPECT_NEAR(m[3][0], 0, 1e-4f);
    EXPECT_GT(m[3][1], 1);
  }
}

// Figures on neighbouring cells: each plate is drawn whole, in the figures' order, so where two plates
// cross the one in front covers the one behind rather than the letters of both mixing.
TEST(NamePlates, NeighboursPlatesAreDrawnWholeFrontOverBack) {
  Scene scene;
  GameContent& content = testing::ShippedContent();
  const ContentTemplate& skeleton = *content.documents.FindReference("@templates/network/monsters/skeleton");
  GameObject& behind = Instantiate(scene, content.documents, content.registry, skeleton);
  GameObject& front = Instantiate(scene, content.documents, content.registry, skeleton);
  behind.transform().SetLocalPosition({4.5f, 6.5f, 0});
  front.transform().SetLocalPosition({5.5f, 5.5f, 0});
  scene.Frame(1 / 60.f);
  const auto plate = [](GameObject& figure) {
    Transform* overhead = figure.transform().Find("Overhead");
    return overhead ? overhead->gameObject().GetComponent<SortingGroup>() : nullptr;
  };
  ASSERT_TRUE(plate(behind) && plate(front));
  EXPECT_EQ(plate(behind)->sortingLayer, plate(front)->sortingLayer);
  EXPECT_GT(plate(front)->orderInLayer, plate(behind)->orderInLayer);
}

}  // namespace
}  // namespace ambrel
