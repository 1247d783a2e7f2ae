// A battle royal in the sandbox, seen through the HUD as shipped: the panel opens, the server's circle
// reaches the safe zone and starts shrinking, the survivors' count follows the players, and each kill
// becomes the newest kill line.
#include <gtest/gtest.h>

#include "engine/content/prefabs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/hud/pvp/pvp_widgets.h"
#include "game/model/entity/monster.h"
#include "game/player/player.h"
#include "sandbox/battle_royal_standin.h"
#include "tests/support/realm.h"

namespace ambrel::testing {
namespace {

// Plays one battle royal on a sandbox realm and checks it where a player would see it: in the
// panel's texts and the safe zone object of Ann's client scene. SetUp builds the HUD canvas and
// the zone's object in that scene; the test then alternates between letting realm time pass and
// reading the result. Kills are made on the server's monsters and read back as lines on the
// client's panel, so those checks cover the way from server to HUD.
class BattleRoyalStory : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before Ann joins, so the whole map already counts as battle royal ground when her player
    // appears.
    realm.server().Get<SandboxBattleRoyal>().everywhere = true;
    ann = &realm.Join("Ann");
    Scene& scene = ann->scene();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<CanvasScaler>().referenceResolution = {1280, 720};
    canvas.AddComponent<Canvas>();
    scene.Find<Prefabs>()->Instantiate("@windows/hud/pvp", &canvas.transform());
    GameObject& zone = scene.CreateObject("SafeZone");
    zone.AddComponent<SpriteRenderer>();
    visual = &zone.AddComponent<VisualSafeArea>();
  }
  std::string Line(const std::string& path) {
    GameObject* o = ann->scene().FindObject("Canvas/Pvp/BattleRoyal/" + path);
    EXPECT_NE(o, nullptr) << path;
    // A missing object has already failed the expectation above; the empty text just avoids
    // dereferencing null.
    return o ? o->GetComponent<Text>()->text : "";
  }
  Player& ServerPlayer(Client& client) { return *realm.ServerPlayerOf(client)->GetComponent<Player>(); }
  /// A slime of the field falls to `killer`.
  void Kill(const Entity& killer) {
    for (Monster* m : realm.server().Get<Monsters>().onlineMonsters) {
      // Harvest nodes are monsters too, so they are passed over, as are the dead and those not of
      // level 1.
      if (m->isHarvestNode() || m->health() <= 0 || m->level != 1) continue;
      // The killer is set before the health reaches zero, so that the death can be credited; the
      // run afterwards gives the line time to reach Ann's panel.
      m->killerNetID = killer.netId();
      m->SetHealth(0);
      realm.Run(0.2);
      return;
    }
    ADD_FAILURE() << "no slime in the field";
  }

  Realm realm{{.sandbox = true}};
  Client* ann = nullptr;
  VisualSafeArea* visual = nullptr;
};

TEST_F(BattleRoyalStory, TheCircleTheCountAndTheKillLinesReachThePanel) {
  realm.Run(0.5);
  GameObject* panel = ann->scene().FindObject("Canvas/Pvp/BattleRoyal");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeInHierarchy()) << "the whole map is a battle royal";
  EXPECT_EQ(Line("Alive"), "Alive: -/-");
  EXPECT_FALSE(visual->circle().moving()) << "no circle before the player has settled in";

  realm.Run(1);
  EXPECT_EQ(Line("Alive"), "Alive: 1/1");
  const SandboxBattleRoyal& royal = realm.server().Get<SandboxBattleRoyal>();
  EXPECT_TRUE(visual->circle().moving());
  EXPECT_LT(visual->circle().radius(), royal.startRadius) << "shrinking";
  // A radius strictly between the two ends shows a circle caught on its way, not one that has
  // finished.
  EXPECT_GT(visual->circle().radius(), royal.endRadius);
  EXPECT_LT(glm::distance(visual->circle().center(), ServerPlayer(*ann).position2()), royal.startRadius);

  Client& bob = realm.Join("Bob");
  realm.Run(0.3);
  EXPECT_EQ(Line("Alive"), "Alive: 2/2") << "a newcomer counts for everyone";

  // The kill lines call the sandbox's players by their shown names: the made-up ones without the mark.
  const std::string annName = ServerPlayer(*ann).nameShow.get();
  const std::string bobName = ServerPlayer(bob).nameShow.get();
  EXPECT_EQ(annName.find('#'), std::string::npos) << annName;
  EXPECT_FALSE(annName.empty());
  Kill(ServerPlayer(*ann));
  const std::string first = Line("Kills/Line0");
  // With position 0, rfind can match at the very start alone, so a result of 0 means the line
  // begins with this text.
  EXPECT_EQ(first.rfind(annName + " kill ", 0), 0u) << first;
  EXPECT_GT(first.size(), (annName + " kill ").size()) << "the slime is named";
  Kill(ServerPlayer(bob));
  EXPECT_EQ(Line("Kills/Line0").rfind(bobName + " kill ", 0), 0u) << "the newest on top";
  // The second kill pushes the first line down unchanged, and with two kills the third line stays
  // empty.
  EXPECT_EQ(Line("Kills/Line1"), first);
  EXPECT_EQ(Line("Kills/Line2"), "");
}

}  // namespace
}  // namespace ambrel::testing
