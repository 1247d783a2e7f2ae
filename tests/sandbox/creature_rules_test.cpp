// Stories of the field through the sandbox: a player fights a monster that fights back, its loot falls
// reserved for the killer, and only the killer may take it; a chest opens only for a player at hand;
// a guard takes a player who talks to him to the crypt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "game/common/name_key.h"
#include "game/hud/nameplates/world_indicators.h"
#include "game/hud/npc/npc_talk.h"
#include "game/model/catalogues.h"
#include "game/model/entity/chest.h"
#include "game/model/entity/creature_templates.h"
#include "game/model/entity/item_drop.h"
#include "game/model/entity/monster.h"
#include "game/model/entity/npc.h"
#include "game/model/movement/movement_manager.h"
#include "game/model/world_map.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"
#include "sandbox/creature_rules.h"
#include "sandbox/grid_walker.h"
#include "tests/support/realm.h"

namespace ambrel::testing {
namespace {

// The same call serves both sides: an identity from the server gives the server's player, one from
// a client gives that client's copy. The component is dereferenced unchecked, so the identity must
// be non-null and carry a Player.
Player& PlayerOf(NetworkIdentity* identity) { return *identity->GetComponent<Player>(); }
// Reads the transform rather than the walker's cell, so it also works for a client's copy.
Cell CellOf(NetworkIdentity* identity) {
  return TileMap::WorldToCell(Vec2(identity->transform().position()));
}

// Looks the item up by the hash of its name and throws when there is none, so a misspelt name ends
// the test instead of handing on a null. It returns a reference to the found data because callers
// store its address in a drop chance.
const ScriptableItem& ItemCalled(const std::string& name) {
  const ScriptableItem* data = Catalogues::Get().FindItem(GetStableHashCode(name));
  if (!data) throw std::runtime_error("no item " + name);
  return *data;
}

/// A walkable cell east of `from`, at least `distance` cells away.
Cell WalkableEast(const WorldMap& world, Cell from, int distance) {
  // Only x grows, so the result stays in the row of `from` and may lie farther off than asked:
  // from x = 10 with distance 4, blocked cells at 14 and 15 give 16. The row must have a walkable
  // cell at or beyond the distance, or the search does not end.
  Cell c = from + Cell(distance, 0);
  while (!world.Walkable(c)) c.x += 1;
  return c;
}

// Returns the first drop of that name in the given scene, or null. The tests use null to mean "not
// fallen yet" or "taken", and the scene decides whose view is asked: the server's or one client's.
ItemDrop* OnlyDrop(Scene& scene, std::string_view name) {
  for (ItemDrop* drop : scene.Get<ItemDrops>().onlineItemDrop)
    if (drop->gameObject().name() == name) return drop;
  return nullptr;
}

// The framework builds a new fixture for each test, so health, gold and positions start afresh.
// The realm is declared first because the references below it are taken from it.
class Field : public ::testing::Test {
 protected:
  Realm realm{{.sandbox = true}};
  Client& ann = realm.Join("Ann");
  Client& bob = realm.Join("Bob");
  const WorldMap& world = realm.server().Get<WorldMap>();

  /// A slime one cell east of Ann (at full health, so that it does not fell her) that always drops a
  /// rat tail and five gold.
  Monster& SlimeBesideAnn() {
    Player& annOnServer = *realm.ServerPlayerOf(ann)->GetComponent<Player>();
    // Full health is also the baseline for the check that the slime hit back, which compares her
    // health with its maximum.
    annOnServer.SetHealth(annOnServer.healthMax());
    const Cell at = WalkableEast(world, CellOf(realm.ServerPlayerOf(ann)), 1);
    // The spawn point and the walker's cell both come from `at`, so the transform and the grid
    // agree from the start. The upper bound of the gold is exclusive: 5 to 6 gives exactly 5, the
    // amount the loot test expects.
    NetworkIdentity& id =
        realm.SpawnOnServer(kSlimeTemplate, TileMap::CellCenter(at), nullptr, [&](GameObject& o) {
          auto* m = o.GetComponent<Monster>();
          m->dropChances = {ItemDropChance{.item = &ItemCalled("Rat Tail"), .probability = 1}};
          m->goldMin = 5;
          m->goldMax = 6;
          o.AddComponent<GridWalker>().Place(at);
          o.AddComponent<MonsterBrain>();
        });
    return *id.GetComponent<Monster>();
  }
};

TEST_F(Field, TheKillerAloneSeesAndTakesTheReservedLoot) {
  Monster& slime = SlimeBesideAnn();
  Player& annOnServer = PlayerOf(realm.ServerPlayerOf(ann));
  // Four empty slots give the rat tail a place to go when Ann picks it up at the end.
  for (int i = 0; i < 4; ++i) annOnServer.inventory.Add(ItemSlot{});
  // Both clients need their copy of the slime first: Ann's is dereferenced just below, and Bob is
  // a witness to the same fight.
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(slime.netId()) && bob.Find(slime.netId()); }));

  // Ann targets the slime; it fights back until it falls, and the numbers fly over both.
  int hitsSeen = 0;
  // Listens on Ann's copy, so it counts what reached her client and not what the server dealt. The
  // comparison binds before the addition: each positive amount adds one, whatever its size.
  const Connection listening =
      ann.Find(slime.netId())
          ->GetComponent<Monster>()
          ->damageReceived.Connect([&](int32_t amount, DamageType) { hitsSeen += amount > 0; });
  PlayerOf(ann.player()).Send(CmdSetTarget, RefTo(ann.Find(slime.netId())));
  ASSERT_TRUE(realm.RunUntil([&] { return slime.state() == Entity::kDead; }, 20));
  EXPECT_LT(annOnServer.health(), annOnServer.healthMax()) << "the slime hit back";
  EXPECT_EQ(slime.killerNetID, annOnServer.netId());

  ASSERT_TRUE(
      realm.RunUntil([&] { return OnlyDrop(ann.scene(), "Rat Tail") && OnlyDrop(bob.scene(), "Rat Tail"); }));
  // The drops may have appeared a moment ago; this gives the clients a little more time before the
  // hit count and the sprite colours are read.
  realm.Run(0.1);
  EXPECT_GE(hitsSeen, 4) << "40 health at 10 a hit";
  ItemDrop* tailForAnn = OnlyDrop(ann.scene(), "Rat Tail");
  ItemDrop* tailForBob = OnlyDrop(bob.scene(), "Rat Tail");
  EXPECT_EQ(tailForAnn->playerAttribution, annOnServer.netId());
  EXPECT_EQ(tailForAnn->itemSprite->color.a, 255);
  // The drop exists in Bob's scene and is merely transparent there. That is why he can still name
  // it in a pickup request below, and why the server has to refuse him.
  EXPECT_EQ(tailForBob->itemSprite->color.a, 0) << "reserved for Ann: Bob sees nothing";
  ASSERT_NE(OnlyDrop(ann.scene(), "Gold"), nullptr);
  EXPECT_EQ(OnlyDrop(ann.scene(), "Gold")->amount, 5);

  // Bob asks for both and gets neither, however near he stands.
  PlayerOf(bob.player()).Send(CmdItemPickup, RefTo(tailForBob->GetComponent<NetworkIdentity>()));
  PlayerOf(bob.player())
      .Send(CmdItemPickup, RefTo(OnlyDrop(bob.scene(), "Gold")->GetComponent<NetworkIdentity>()));
  // A refusal leaves nothing to wait for, so the test runs a fixed time and then looks at the
  // server's scene, where the tail must still lie.
  realm.Run(0.5);
  ASSERT_NE(OnlyDrop(realm.server(), "Rat Tail"), nullptr);
  EXPECT_EQ(PlayerOf(realm.ServerPlayerOf(bob)).gold(), 0);

  // Ann takes them.
  const int64_t goldBefore = annOnServer.gold();
  PlayerOf(ann.player()).Send(CmdItemPickup, RefTo(tailForAnn->GetComponent<NetworkIdentity>()));
  PlayerOf(ann.player())
      .Send(CmdItemPickup, RefTo(OnlyDrop(ann.scene(), "Gold")->GetComponent<NetworkIdentity>()));
  // One condition watches the tail in Ann's scene and the gold in Bob's, so the removal must reach
  // both the taker and the bystander. The drop pointers taken earlier must not be used after this.
  ASSERT_TRUE(
      realm.RunUntil([&] { return !OnlyDrop(ann.scene(), "Rat Tail") && !OnlyDrop(bob.scene(), "Gold"); }));
  EXPECT_EQ(annOnServer.InventoryCount(Item::From(ItemCalled("Rat Tail"))), 1);
  EXPECT_EQ(annOnServer.gold(), goldBefore + 5);
}

TEST_F(Field, ATapOnAMonsterTargetsItAndThePlayerHitsIt) {
  Monster& slime = SlimeBesideAnn();
  Player& annOnServer = PlayerOf(realm.ServerPlayerOf(ann));
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(slime.netId()) != nullptr; }));
  realm.Run(0.5);  // the camera settles on Ann
  // The tap lands a little right of and below the slime's position, so it need not strike the
  // exact centre. No command is sent by hand here: the click alone must lead to the target and
  // then to the hits.
  ann.Click(slime.position2() + Vec2(0.2f, -0.3f));
  ASSERT_TRUE(realm.RunUntil([&] { return annOnServer.target() == &slime; }, 2));
  EXPECT_TRUE(realm.RunUntil([&] { return slime.health() < slime.healthMax(); }, 3)) << "and hits it";
}

TEST_F(Field, APickUpOutOfReachIsRefused) {
  Monster& slime = SlimeBesideAnn();
  Player& annOnServer = PlayerOf(realm.ServerPlayerOf(ann));
  realm.Run(0.1);
  // No blow is struck in this test, so the killer is written by hand, and before the health
  // reaches zero, so that the death finds it already set.
  slime.killerNetID = annOnServer.netId();
  slime.SetHealth(0);  // falls at once, Ann's
  ASSERT_TRUE(realm.RunUntil([&] { return OnlyDrop(ann.scene(), "Gold") != nullptr; }));
  const Cell far = WalkableEast(world, CellOf(realm.ServerPlayerOf(ann)), 6);
  realm.ServerPlayerOf(ann)->GetComponent<GridWalker>()->Place(far);
  realm.Run(0.3);
  // Ann is the rightful owner, so the reservation cannot be what stops her; the distance is the
  // one thing left to refuse her for.
  PlayerOf(ann.player())
      .Send(CmdItemPickup, RefTo(OnlyDrop(ann.scene(), "Gold")->GetComponent<NetworkIdentity>()));
  realm.Run(0.5);
  EXPECT_NE(OnlyDrop(realm.server(), "Gold"), nullptr);
  EXPECT_EQ(annOnServer.gold(), 0);
}

// Each refusal breaks one condition at a time: first alive but far, then near but dead. The last
// part meets both.
TEST_F(Field, AChestOpensOnlyForALivingPlayerAtHand) {
  const Cell near = WalkableEast(world, CellOf(realm.ServerPlayerOf(ann)), 2);
  NetworkIdentity& id = realm.SpawnOnServer(kChestTemplate, TileMap::CellCenter(near), nullptr,
                                            [](GameObject& o) { o.AddComponent<ChestDriver>(); });
  Chest& chest = *id.GetComponent<Chest>();
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(chest.netId()) != nullptr; }));
  Player& annOnServer = PlayerOf(realm.ServerPlayerOf(ann));

  // From six cells away the server refuses, whatever the client thought.
  realm.ServerPlayerOf(ann)->GetComponent<GridWalker>()->Place(WalkableEast(world, near, 6));
  realm.Run(0.3);
  PlayerOf(ann.player()).Send(CmdChestOpen, RefTo(ann.Find(chest.netId())));
  realm.Run(0.5);
  EXPECT_EQ(chest.state(), Entity::kIdle);
  // An opened chest is in the dead state, so remaining health is a second sign that it is still
  // shut.
  EXPECT_GT(chest.health(), 0);

  // Dead, at hand, it is refused too.
  realm.ServerPlayerOf(ann)->GetComponent<GridWalker>()->Place(near - Cell(1, 0));
  annOnServer.SetHealth(0);
  PlayerOf(ann.player()).Send(CmdChestOpen, RefTo(ann.Find(chest.netId())));
  realm.Run(0.5);
  EXPECT_EQ(chest.state(), Entity::kIdle);

  // Revived and at hand, it opens, Ann's loot falls, and a second opening changes nothing.
  PlayerOf(ann.player()).Send(CmdRevive);
  // The opening is asked for only once the server shows her idle again; sent while she was still
  // dead, it would be refused as before.
  ASSERT_TRUE(realm.RunUntil([&] { return annOnServer.state() == Entity::kIdle; }));
  PlayerOf(ann.player()).Send(CmdChestOpen, RefTo(ann.Find(chest.netId())));
  ASSERT_TRUE(realm.RunUntil([&] { return chest.state() == Entity::kDead; }));
  EXPECT_EQ(chest.killerNetID, annOnServer.netId());
  // The end of the death time serves as the witness: half a second passes before it is compared,
  // so a second opening that restarted the timer would show a later end.
  const double deathEnd = chest.deathTimeEnd;
  PlayerOf(ann.player()).Send(CmdChestOpen, RefTo(ann.Find(chest.netId())));
  realm.Run(0.5);
  EXPECT_EQ(chest.deathTimeEnd, deathEnd);
}

TEST_F(Field, ATapOnAChestWalksThePlayerToItAndOpensItForHer) {
  const Cell near = WalkableEast(world, CellOf(realm.ServerPlayerOf(ann)), 3);
  NetworkIdentity& id = realm.SpawnOnServer(kChestTemplate, TileMap::CellCenter(near), nullptr,
                                            [](GameObject& o) { o.AddComponent<ChestDriver>(); });
  Chest& chest = *id.GetComponent<Chest>();
  chest.dropChances = {ItemDropChance{.item = &ItemCalled("Rat Tail"), .probability = 1}};
  Player& annOnServer = PlayerOf(realm.ServerPlayerOf(ann));
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(chest.netId()) != nullptr; }));
  realm.Run(0.5);  // the camera settles on Ann
  ann.Click(chest.position2());
  ASSERT_TRUE(realm.RunUntil([&] { return chest.state() == Entity::kDead; }, 5));
  EXPECT_EQ(chest.killerNetID, annOnServer.netId());
  EXPECT_EQ(annOnServer.target(), nullptr) << "an opened chest is no target any more";
  GridWalker& walker = *annOnServer.GetComponent<GridWalker>();
  // The chest may open while she is still finishing a step, so her final cell is read only after
  // the walker has stopped.
  ASSERT_TRUE(realm.RunUntil([&] { return !walker.walking(); }));
  EXPECT_NE(walker.cell(), near) << "she stops beside the chest, not on it";
  ASSERT_TRUE(realm.RunUntil([&] { return OnlyDrop(ann.scene(), "Rat Tail") != nullptr; }));
  EXPECT_EQ(OnlyDrop(ann.scene(), "Rat Tail")->playerAttribution, annOnServer.netId());
}

TEST_F(Field, TheWorldHoldsItsCreaturesTownsfolkAndTheCryptsBoss) {
  realm.Run(0.5);
  std::set<std::string> kinds, townsfolk;
  int harvest = 0, chests = 0;
  const Monster* boss = nullptr;
  const Monster* mini = nullptr;
  for (Entity* entity : realm.server().Get<Entities>().onlineEntity) {
    const std::string& name = entity->gameObject().name();
    if (dynamic_cast<Npc*>(entity)) townsfolk.insert(name);
    if (dynamic_cast<Chest*>(entity)) ++chests;
    auto* monster = dynamic_cast<Monster*>(entity);
    if (!monster) continue;
    // Ore veins and trees are Monster objects too. They are counted apart and skipped, so that
    // they do not swell the number of monster kinds.
    if (monster->isHarvestNode()) {
      ++harvest;
      continue;
    }
    // A set of names, so three slimes of one name count as a single kind.
    kinds.insert(name);
    if (monster->isBoss) boss = monster;
    // A boss that also carries the mini-boss flag is left out, so the two pointers can never name
    // the same creature.
    if (monster->miniBoss && !monster->isBoss) mini = monster;
  }
  EXPECT_GE(kinds.size(), 10u) << "ten kinds of monster";
  EXPECT_GE(townsfolk.size(), 4u);
  EXPECT_LE(townsfolk.size(), 6u);
  EXPECT_EQ(harvest, 2) << "an ore vein and a tree";
  EXPECT_GE(chests, 1);
  ASSERT_NE(mini, nullptr);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->gameObject().name(), "Crypt Lord");
  // The qualified call reaches the base class's value past the boss's own override, so the two can
  // be compared: a base of 0.05 must come out as 0.25.
  EXPECT_FLOAT_EQ(boss->crit(), boss->Entity::crit() * 5);
  // The boss waits in its chamber at the dungeon's north end, not in the fields.
  const Cell lair = *world.ObjectCell("BossSpawn");
  const Cell at = TileMap::WorldToCell(boss->position2());
  // Steps along x and y are summed: 3 across and 2 up is 5 and passes, 3 and 3 is 6 and fails.
  EXPECT_LE(std::abs(at.x - lair.x) + std::abs(at.y - lair.y), 5);
}

TEST_F(Field, TheGuardTakesAPlayerAtHandToTheMouthOfTheCrypt) {
  realm.Run(0.5);
  Npc* guard = nullptr;
  for (Entity* entity : realm.server().Get<Entities>().onlineEntity)
    if (entity->gameObject().name() == "Guard Tomas") guard = dynamic_cast<Npc*>(entity);
  ASSERT_NE(guard, nullptr);
  ASSERT_TRUE(guard->teleportTo.has_value()) << "his template gives the destination";
  const Cell crypt = TileMap::WorldToCell(*guard->teleportTo);
  EXPECT_TRUE(world.Walkable(crypt));
  const MapObject* dungeon = world.map->FindObject("Dungeon");
  ASSERT_NE(dungeon, nullptr);
  // Measured from the dungeon's lower corner, so being inside means lying between zero and its
  // size on both axes.
  const Vec2 inside = *guard->teleportTo - dungeon->min;
  EXPECT_TRUE(inside.x >= 0 && inside.y >= 0 && inside.x <= dungeon->size.x && inside.y <= dungeon->size.y)
      << "inside the dungeon";
  Player& mine = PlayerOf(ann.player());
  NetworkIdentity* annOnServer = realm.ServerPlayerOf(ann);
  // The server puts her there, and her client with it.
  const auto place = [&](Cell at) {
    // Placing the walker moves her on the server; the message then puts her client at the same
    // cell.
    annOnServer->GetComponent<GridWalker>()->Place(at);
    annOnServer->GetComponent<MovementManager>()->Send(RpcWrap, TileMap::CellCenter(at));
  };

  // A few cells off, the guard is her target but does not answer.
  const Cell guardCell = TileMap::WorldToCell(guard->position2());
  place(WalkableEast(world, guardCell, 4));
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(guard->netId()) != nullptr; }));
  mine.Send(CmdSetTarget, RefTo(ann.Find(guard->netId())));
  realm.Run(0.2);
  // The teleport command names no guard, so the server must already hold him as her target.
  // Checking this first shows that the refusal below comes from the distance and not from a
  // missing target.
  ASSERT_EQ(PlayerOf(annOnServer).target(), guard);
  mine.Send(CmdNpcTeleport);
  realm.Run(0.3);
  EXPECT_NE(CellOf(annOnServer), crypt);

  // Beside him, he does, and the target is let go.
  const Cell beside = WalkableEast(world, guardCell, 1);
  place(beside);
  realm.Run(0.3);
  mine.Send(CmdSetTarget, RefTo(ann.Find(guard->netId())));
  realm.Run(0.2);
  mine.Send(CmdNpcTeleport);
  realm.Run(0.3);
  EXPECT_EQ(CellOf(annOnServer), crypt);
  EXPECT_EQ(PlayerOf(annOnServer).target(), nullptr);
  EXPECT_TRUE(realm.RunUntil([&] { return CellOf(ann.player()) == crypt; }, 3)) << "Ann sees herself there";

  // Back in the village, walking up to him with him as her target is talking to him: she goes again.
  if (!ann.scene().Get<NpcDialogueOpener>().open) ann.scene().CreateObject("Talk").AddComponent<NpcTalk>();
  place(WalkableEast(world, guardCell, 4));
  realm.Run(0.3);
  mine.Send(CmdSetTarget, RefTo(ann.Find(guard->netId())));
  realm.Run(0.3);
  // Targeting him from afar must not be enough. After this she is put beside him with no teleport
  // command sent, so the approach itself has to trigger the talk.
  EXPECT_NE(CellOf(annOnServer), crypt);
  place(beside);
  EXPECT_TRUE(realm.RunUntil([&] { return CellOf(annOnServer) == crypt; }, 3));
}

}  // namespace
}  // namespace ambrel::testing
