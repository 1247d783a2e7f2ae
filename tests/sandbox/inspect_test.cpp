// Stories of tapping other players: Ann taps Bob, who stands alone, and his inspection opens with his
// name and a walk to him; a tap where Bob and Cid stand together offers both, and the one she picks is
// inspected. A name with a "#" shows only its level.
#include <gtest/gtest.h>

#include "engine/content/prefabs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"
#include "game/common/geometry.h"
#include "game/model/world_map.h"
#include "game/player/player.h"
#include "game/social/inspect/ui_inspect.h"
#include "sandbox/grid_walker.h"
#include "tests/support/realm.h"

namespace ambrel::testing {
namespace {

// Serves as both the screen's size and the scaler's reference, so the interface is laid out at a
// scale of one.
constexpr Vec2 kScreenSize{1280, 720};

Player& PlayerOf(NetworkIdentity* identity) { return *identity->GetComponent<Player>(); }

class Inspect : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene& scene = ann.scene();
    scene.Get<Screen>().SetPixelSize(kScreenSize);
    GameObject& hud = scene.CreateObject("HUD");
    hud.AddComponent<RectTransform>();
    hud.AddComponent<CanvasScaler>().referenceResolution = kScreenSize;
    hud.AddComponent<Canvas>();
    // The window must hang under the HUD object, because the paths looked up below start with
    // "HUD/Inspect".
    scene.Find<Prefabs>()->Instantiate("@windows/social/inspect", &hud.transform());
    Settle();
  }
  void Settle() { realm.Run(0.2); }
  Players& players() { return ann.scene().Get<Players>(); }
  // An empty path means the window's root; "Player/Name" becomes "HUD/Inspect/Player/Name".
  GameObject& Window(const std::string& path) {
    GameObject* o = ann.scene().FindObject(path.empty() ? "HUD/Inspect" : "HUD/Inspect/" + path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Asks for activity through the whole chain of parents, so a button counts as shown only if the
  // panels holding it are shown too.
  bool Shown(const std::string& path) { return Window(path).activeInHierarchy(); }
  /// Puts the client's player on a free cell `dx` cells east of Ann, and waits until Ann sees it there.
  Cell PlaceEastOfAnn(Client& who, int dx) {
    const WorldMap& world = realm.server().Get<WorldMap>();
    const Cell from = realm.ServerPlayerOf(ann)->GetComponent<GridWalker>()->cell();
    Cell at = from + Cell{dx, 0};
    while (!world.Walkable(at)) at.x += 1;
    realm.ServerPlayerOf(who)->GetComponent<GridWalker>()->Place(at);
    EXPECT_TRUE(realm.RunUntil([&] {
      return ann.ViewOf(who) && TileMap::WorldToCell(PlayerOf(ann.ViewOf(who)).position2()) == at;
    }));
    // Blocked ground can push the cell farther east than `dx`, so callers must tap the returned
    // cell and not work it out themselves.
    return at;
  }

  Realm realm{{.sandbox = true}};
  Client& ann = realm.Join("Ann");
  Client& bob = realm.Join("Bob");
};

// Needs no realm, since the line is made by a plain function from a name and a level.
TEST(InspectLines, TheNameLineHidesANameWithAHash) {
  EXPECT_EQ(InspectNameLine("Bob", 12), "Bob lv.12");
  EXPECT_EQ(InspectNameLine("Guest#31", 3), "lv.3");
}

TEST_F(Inspect, ATapOnALonePlayerInspectsHimAndTheWalkGoesThere) {
  PlayerOf(realm.ServerPlayerOf(bob)).nameShow = std::string("Bob");
  const Cell bobAt = PlaceEastOfAnn(bob, 3);
  // This is Ann's copy of Bob, not the server's player. The inspected player is compared by
  // address, so it has to come from her scene.
  Player& bobSeen = PlayerOf(ann.ViewOf(bob));
  ann.Click(TileMap::CellCenter(bobAt));
  Settle();
  ASSERT_EQ(players().inspectedPlayer, &bobSeen) << "a friendly player is inspected, not targeted";
  EXPECT_EQ(PlayerOf(ann.player()).target(), nullptr);
  ASSERT_TRUE(Shown("Player"));
  EXPECT_EQ(Window("Player/Name").GetComponent<Text>()->text, "Bob lv.1") << "the name he shows";
  EXPECT_TRUE(Shown("Player/Buttons/Walk"));

  // The action is called on the window directly in place of a press on its button. The walk must
  // therefore remember Bob by itself, since the inspection is cleared as it closes.
  Window("").GetComponent<UIInspect>()->Walk();
  Settle();
  EXPECT_EQ(players().inspectedPlayer, nullptr);
  EXPECT_FALSE(Shown("Player")) << "every action closes the inspection";
  Player& annOnServer = PlayerOf(realm.ServerPlayerOf(ann));
  const Cell start = realm.ServerPlayerOf(ann)->GetComponent<GridWalker>()->cell();
  // She ends within one cell of Bob, as the walk need not end on his own cell.
  EXPECT_TRUE(realm.RunUntil(
      [&] { return GetDistance(TileMap::WorldToCell(annOnServer.position2()), bobAt) <= 1; }, 3))
      << "she walks to Bob from " << start.x << "," << start.y;
}

TEST_F(Inspect, ATapOnTwoPlayersOffersBothAndThePickIsInspected) {
  Client& cid = realm.Join("Cid");
  PlayerOf(realm.ServerPlayerOf(bob)).nameShow = std::string("Bob");
  PlayerOf(realm.ServerPlayerOf(cid)).nameShow = std::string("Cid");
  const Cell at = PlaceEastOfAnn(bob, 3);
  // Cid is put on Bob's very cell by hand, because the helper picks its cell from Ann's position
  // and returns it just for the one player it moves. The wait below makes sure Ann sees him there
  // before she taps.
  realm.ServerPlayerOf(cid)->GetComponent<GridWalker>()->Place(at);
  ASSERT_TRUE(realm.RunUntil(
      [&] { return ann.ViewOf(cid) && TileMap::WorldToCell(PlayerOf(ann.ViewOf(cid)).position2()) == at; }));
  ann.Click(TileMap::CellCenter(at));
  Settle();
  EXPECT_EQ(players().inspectedPlayer, nullptr) << "no choice made yet";
  ASSERT_TRUE(Shown("Choose"));
  Transform& rows = Window("Choose/List").transform();
  ASSERT_EQ(rows.children().size(), 2u);
  std::vector<Player*> offered;
  for (Transform* row : rows.children())
    offered.push_back(row->gameObject().GetComponent<UIListPlayerElem>()->player.get());
  // The order of the rows is left open. Two different entries, each of them Bob or Cid, can only
  // be one of each.
  EXPECT_NE(offered[0], offered[1]);
  for (Player* p : offered)
    EXPECT_TRUE(p == ann.ViewOf(bob)->GetComponent<Player>() || p == ann.ViewOf(cid)->GetComponent<Player>());
  const auto label = [&](size_t i) {
    return rows.children()[i]->gameObject().GetComponent<UIListPlayerElem>()->text->text;
  };
  EXPECT_EQ(label(0), offered[0]->nameShow.get());
  EXPECT_EQ(label(1), offered[1]->nameShow.get());
  EXPECT_NE(label(0), label(1)) << "Bob and Cid, by the names they show";

  // Picks the second row, so a choice that took the first entry regardless would be caught.
  rows.children()[1]->gameObject().GetComponent<UIListPlayerElem>()->Choose();
  Settle();
  EXPECT_FALSE(Shown("Choose"));
  EXPECT_EQ(players().inspectedPlayer, offered[1]);
  EXPECT_TRUE(Shown("Player"));
}

}  // namespace
}  // namespace ambrel::testing
