// The player's replicated state as its bytes: the public variables after the entity's, with their
// defaults and the order in which change hooks run, and the owner-only component with its facade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/player/player.h"
#include "replication/net/network_identity.h"
#include "tests/support/bare_player.h"

namespace ambrel {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Of(const NetworkWriter& writer) { return {writer.bytes().begin(), writer.bytes().end()}; }

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

bool EndsWith(const Bytes& bytes, const Bytes& tail) {
  return bytes.size() >= tail.size() && std::equal(tail.begin(), tail.end(), bytes.end() - tail.size());
}

/// A player alone in a scene of its own, built like the template: identity, player, owner-only state.
struct LonePlayer {
  Scene scene;
  Player& player = testing::MakeBarePlayer(scene, "Player");
  PlayerSyncToOwner& owned = player.owned();
};

const Bytes kNoListChanges(8, 0x00);

Bytes Delta(const SyncHost& host) {
  NetworkWriter writer;
  host.SerializeState(writer, false);
  return Of(writer);
}

TEST(PlayerBytes, ASpawnEndsWithThePlayersFortyFiveDefaultsInBitOrder) {
  LonePlayer lone;
  NetworkWriter writer;
  lone.player.SerializeState(writer, true);
  const Bytes minusOne{0, 0, 0, 0, 0, 0, 0xF0, 0xBF};
  const Bytes zero8(8, 0);
  const Bytes tail = Concat({
      minusOne,
      minusOne,         // stall and training end: not running
      {0x00, 0x08},     // supporter tier, 4 stall slots
      Bytes(12, 0x00),  // colour indexes
      {0x01, 0x00},     // shown name: empty, not null
      {0, 0, 0},        // grade, admin level, VIP
      {0, 0, 0, 0, 0},  // ranks
      {0, 0, 0, 0},     // class, writing, id, PvP level
      zero8,
      zero8,                     // reflect, power aura
      {0x00},                    // zone flags
      {0x00, 0x00, 0x00, 0x00},  // pet and mount: null
      {0x01, 0x00},              // title: empty
      {0, 0, 0, 0},              // trade: from, status Free, gold, gems
      {0x00, 0x00},              // guild: null
      {0x00, 0x00, 0x00},        // guild rank, honour
      {0x00, 0x01, 0x00, 0x00},  // party: id 0, no members, no sharing
      {0, 0, 0, 0},              // no next target
      {0x00},                    // not PvP-protected
  });
  EXPECT_TRUE(EndsWith(Of(writer), tail));
}

TEST(PlayerBytes, DeltasRepeatTheMaskForThePlayerAndCarryOnlyTheDirtyValues) {
  struct Case {
    const char* what;
    std::function<void(Player&)> change;
    Bytes expected;
  };
  const Bytes bit12{0xF9, 0x07, 0x10};  // 4096
  const Bytes bit55{0xFE, 0, 0, 0, 0, 0, 0, 0x80};
  const Bytes bits48and53{0xFE, 0, 0, 0, 0, 0, 0, 0x21};
  const Case cases[] = {
      {"bit 12, stall end 100.5", [](Player& p) { p.timeEndMerchant = 100.5; },
       Concat({kNoListChanges, bit12, bit12, {0, 0, 0, 0, 0, 0x20, 0x59, 0x40}})},
      {"bit 55, next target net id 7", [](Player& p) { p._nextTarget = ObjectRef{7}; },
       Concat({kNoListChanges, bit55, bit55, {0x07, 0x00, 0x00, 0x00}})},
      {"trade status Accepted (1 byte) and honour -2 (2 bytes)",
       [](Player& p) {
         p.tradeStatus = TradeStatus::Accepted;
         p.honor = int16_t{-2};
       },
       Concat({kNoListChanges, bits48and53, bits48and53, {0x02, 0xFE, 0xFF}})},
      {"only an entity bit: the player's mask follows with nothing after it", [](Player& p) { p.level = 6; },
       Concat({kNoListChanges, {0x10, 0x0C}, {0x10}})},
      {"the same value again sends nothing", [](Player& p) { p.inventoryMerchantSize = 4; },
       Concat({kNoListChanges, {0x00}, {0x00}})},
  };
  for (const Case& c : cases) {
    LonePlayer lone;
    lone.player.ClearChanges();
    c.change(lone.player);
    EXPECT_EQ(Delta(lone.player), c.expected) << c.what;
  }
}

TEST(PlayerBytes, ANextTargetOfZeroClearsItOnTheReader) {
  LonePlayer server, client;
  server.player._nextTarget = ObjectRef{7};
  NetworkWriter first;
  server.player.SerializeState(first, false);
  NetworkReader r1(first.bytes());
  client.player.DeserializeState(r1, false);
  EXPECT_EQ(client.player._nextTarget->netId, 7u);

  server.player.ClearChanges();
  server.player.SetNextTarget(nullptr);
  NetworkWriter second;
  server.player.SerializeState(second, false);
  NetworkReader r2(second.bytes());
  client.player.DeserializeState(r2, false);
  ASSERT_TRUE(r2.ok());
  EXPECT_EQ(r2.remaining(), 0u);
  EXPECT_EQ(client.player._nextTarget->netId, 0u);
  EXPECT_EQ(client.player.nextTarget(), nullptr);
}

/// Records the order in which the player's hooks ask for work.
struct HookLog {
  explicit HookLog(Player& p) {
    p.hooks.updateColors.Connect(&p, [this] { seen.push_back("colors"); });
    p.hooks.updateAllClassLink.Connect(&p, [this] { seen.push_back("class"); });
    p.hooks.updateVisualHeads.Connect(&p, [this] { seen.push_back("heads"); });
    p.hooks.refreshPet.Connect(&p, [this] { seen.push_back("pet"); });
    p.hooks.refreshMount.Connect(&p, [this] { seen.push_back("mount"); });
    p.hooks.reflectChanged.Connect(&p, [this](double, double) { seen.push_back("reflect"); });
    p.hooks.flagAreaChanged.Connect(&p, [this](int32_t, int32_t) { seen.push_back("zone"); });
  }
  std::vector<std::string> seen;
};

void Apply(Player& from, Player& to, bool initial) {
  NetworkWriter writer;
  from.SerializeState(writer, initial);
  NetworkReader reader(writer.bytes());
  to.DeserializeState(reader, initial);
  ASSERT_TRUE(reader.ok());
  ASSERT_EQ(reader.remaining(), 0u);
  from.ClearChanges();
}

TEST(PlayerHooks, RunInBitOrderOnlyForChangesAndColoursWaitForTheStart) {
  LonePlayer server, client;
  HookLog log(client.player);

  // A spawn with colours: the hook runs but asks nothing before the player started here.
  server.player.color1Mage = 3;
  server.player.currentPetName = std::optional<std::string>("Cat");
  Apply(server.player, client.player, true);
  EXPECT_EQ(log.seen, (std::vector<std::string>{"pet"}));
  EXPECT_EQ(client.player.color1Mage, 3);

  // Started: a colour and the class together apply the colours of the old class, then the new one.
  client.player.playerLoadedClientSide = true;
  log.seen.clear();
  server.player.color1Mage = 4;
  server.player.currentClass = 2;
  server.player.pvpLvl = 1;
  server.player.reflect = 50.0;
  server.player.flagArea = 8;
  server.player.currentMountName = std::optional<std::string>("");
  Apply(server.player, client.player, false);
  EXPECT_EQ(log.seen, (std::vector<std::string>{"colors", "class", "heads", "reflect", "zone", "mount"}));

  // The same values again: no hook runs. An empty pet name after a null one is a change.
  log.seen.clear();
  server.player.currentClass.Set(3);
  server.player.currentClass.Set(2);
  Apply(server.player, client.player, false);
  EXPECT_TRUE(log.seen.empty());
}

TEST(OwnerState, DefaultsFacadeAndBytes) {
  LonePlayer lone;
  Player& p = lone.player;
  // What another player's object reads for the whole of its life.
  EXPECT_EQ(p.coins(), 0);
  EXPECT_EQ(p.potionHealth(), 0);
  EXPECT_EQ(p.inventoryBankSize(), 10);
  EXPECT_EQ(p.friendMaxNb(), 15);
  EXPECT_EQ(p.recipeTimeCraftEnd(), -1.0);
  EXPECT_TRUE(p.friendList().empty());
  EXPECT_TRUE(p.listRecipes().empty());
  EXPECT_EQ(p.owned().var_count(), 41);
  EXPECT_EQ(p.owned().collection_count(), 15);

  // Renamed properties reach their fields; a setter marks the field's bit.
  p.owned().ClearChanges();
  p.SetStaminaSeconds(90);
  p.SetVipTimer(12.5);
  EXPECT_EQ(lone.owned.stamina, 90);
  EXPECT_EQ(lone.owned.VIPTimer, 12.5);
  EXPECT_EQ(lone.owned.dirty_vars(), (uint64_t{1} << 9) | (uint64_t{1} << 11));

  // A full state ends with the two invitations and the pet level.
  p.SetPartyInviteFrom(5);
  p.SetGuildInviteFrom(300);
  p.SetCurrentPetLevel(-3);
  NetworkWriter full;
  lone.owned.SerializeState(full, true);
  EXPECT_TRUE(EndsWith(Of(full), {0x05, 0xF1, 0x3C, 0x05}));

  // A delta of bit 40 alone: the list mask, the variable mask, one var-int.
  lone.owned.ClearChanges();
  p.SetCurrentPetLevel(2);
  EXPECT_EQ(Delta(lone.owned), Concat({kNoListChanges, {0xFD, 0, 0, 0, 0, 0, 0x01}, {0x04}}));
}

}  // namespace
}  // namespace ambrel
