// Replicated variables, lists and dictionaries going from a server copy of a component to a client copy.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "replication/sync/object_state.h"
#include "replication/sync/sync_dictionary.h"
#include "replication/sync/sync_list.h"
#include "replication/sync/sync_var.h"
#include "replication/wire_bytes.h"

namespace ambrel {
namespace {

using testing::Hex;
using testing::ToHex;

class Creature : public SyncHost {
 public:
  std::vector<std::string> log;
  SyncList<int32_t> buffs{this};
  SyncVar<std::string> state{this, "IDLE", &Creature::OnStateChanged};
  SyncVar<int32_t> level{this, 1};
  SyncVar<ObjectRef> target{this, ObjectRef{}};

 private:
  void OnStateChanged(const std::string& old, const std::string& now) {
    log.push_back(fmt::format("state {}->{} at level {}", old, now, *level));
  }
};

class Hero : public Creature {
 public:
  SyncVar<double> reflect{this, 0.0, &Hero::OnReflectChange};
  SyncList<std::string> mounts{this};

 private:
  void OnReflectChange(double old, double now) { log.push_back(fmt::format("reflect {}->{}", old, now)); }
};

/// A component without lists: two points.
class Walker : public SyncHost {
 public:
  SyncVar<Vec2> next{this, Vec2(0, 0)};
  SyncVar<Vec2> destination{this, Vec2(0, 0)};
};

std::vector<uint8_t> StateOf(const SyncHost& host, bool initial) {
  NetworkWriter writer;
  host.SerializeState(writer, initial);
  return {writer.bytes().begin(), writer.bytes().end()};
}

void Apply(SyncHost& host, const std::vector<uint8_t>& bytes, bool initial) {
  NetworkReader reader(bytes);
  host.DeserializeState(reader, initial);
  ASSERT_TRUE(reader.ok()) << reader.error();
  ASSERT_EQ(reader.remaining(), 0u);
}

TEST(SyncVar, NumbersBitsAcrossLevelsAndEachLevelRepeatsTheMask) {
  Hero server, client;
  EXPECT_EQ(server.reflect.bit(), 3);  // after the base level's state, level and target
  server.reflect = 0.5;
  EXPECT_EQ(server.dirty_vars(), 0b1000u);
  EXPECT_TRUE(server.log.empty());  // a plain server's setter runs no hook

  // The empty list mask, the mask for Creature's (empty) section, the mask again, then the double.
  const auto delta = StateOf(server, false);
  EXPECT_EQ(ToHex(delta), "00 00 00 00 00 00 00 00 08 08 00 00 00 00 00 00 E0 3F");
  Apply(client, delta, false);
  EXPECT_EQ(*client.reflect, 0.5);
  EXPECT_EQ(client.log, std::vector<std::string>{"reflect 0->0.5"});

  server.ClearChanges();
  server.reflect = 0.5;  // unchanged: nothing to send
  EXPECT_FALSE(server.HasChanges());
}

TEST(SyncVar, AFullStateRunsTheHooksOfChangedValuesInBitOrder) {
  Hero server, client;
  server.state = "MOVING";
  server.level = 7;
  server.reflect = 2.0;
  Apply(client, StateOf(server, true), true);
  // The state hook runs before the level (a higher bit) is read.
  EXPECT_EQ(client.log, (std::vector<std::string>{"state IDLE->MOVING at level 1", "reflect 0->2"}));
  EXPECT_EQ(*client.level, 7);

  client.log.clear();
  Apply(client, StateOf(server, true), true);  // the same state again changes nothing
  EXPECT_TRUE(client.log.empty());
}

/// A component in a process that is server and client at once: its setters run the hooks. Each hook
/// sets the other variable, so only the per-variable guard keeps them from going round for ever.
class HostedCounter : public SyncHost {
 public:
  HostedCounter() { SetHooksOnSet(true); }
  std::vector<std::string> log;
  SyncVar<int32_t> count{this, 0, &HostedCounter::OnCount};
  SyncVar<int32_t> echo{this, 0, &HostedCounter::OnEcho};

 private:
  void OnCount(int32_t old, int32_t now) {
    log.push_back(fmt::format("count {}->{}", old, now));
    echo = now;
  }
  void OnEcho(int32_t old, int32_t now) {
    log.push_back(fmt::format("echo {}->{}", old, now));
    count = now + 100;
  }
};

TEST(SyncVar, OnAHostAHookRunsTheOtherVariablesHookButNeverReentersItsOwn) {
  const struct {
    const char* what;
    std::function<void(HostedCounter&)> set;
    std::vector<std::string> log;
    int32_t count, echo;
  } cases[] = {
      // count's hook sets echo, whose hook runs and sets count: count's own hook is still running.
      {"count first", [](HostedCounter& h) { h.count = 3; }, {"count 0->3", "echo 0->3"}, 103, 3},
      {"echo first", [](HostedCounter& h) { h.echo = 4; }, {"echo 0->4", "count 0->104"}, 104, 104},
      {"unchanged", [](HostedCounter& h) { h.count = 0; }, {}, 0, 0},
  };
  for (const auto& c : cases) {
    HostedCounter host;
    c.set(host);
    EXPECT_EQ(host.log, c.log) << c.what;
    EXPECT_EQ(*host.count, c.count) << c.what;
    EXPECT_EQ(*host.echo, c.echo) << c.what;
    EXPECT_EQ(host.dirty_vars(), c.log.empty() ? 0u : 0b11u) << c.what;
  }
}

/// A text whose null and empty forms mean different things.
class Pet : public SyncHost {
 public:
  std::vector<std::string> log;
  SyncVar<std::optional<std::string>> name{this, std::nullopt, &Pet::OnNameChanged};

 private:
  static std::string Show(const std::optional<std::string>& t) { return t ? "'" + *t + "'" : "null"; }
  void OnNameChanged(const std::optional<std::string>& old, const std::optional<std::string>& now) {
    log.push_back(Show(old) + "->" + Show(now));
  }
};

TEST(SyncVar, AHookedTextTellsNullFromEmpty) {
  Pet server, client;
  server.name = std::string();
  EXPECT_TRUE(server.HasChanges());
  const auto delta = StateOf(server, false);
  EXPECT_EQ(ToHex(delta), "00 00 00 00 00 00 00 00 01 01 00");  // the empty string, not null (00 00)
  Apply(client, delta, false);
  EXPECT_EQ(client.log, std::vector<std::string>{"null->''"});

  server.ClearChanges();
  server.name = std::nullopt;
  Apply(client, StateOf(server, false), false);
  EXPECT_EQ(client.log.back(), "''->null");
  EXPECT_EQ(*client.name, std::nullopt);
}

TEST(SyncVar, AComponentWithoutListsStillStartsItsDeltaWithTheEmptyListMask) {
  Walker server;
  server.destination = Vec2(1, 0);
  EXPECT_EQ(ToHex(StateOf(server, true)), "00 00 00 00 00 00 00 00 00 00 80 3F 00 00 00 00");
  EXPECT_EQ(ToHex(StateOf(server, false)), "00 00 00 00 00 00 00 00 02 00 00 80 3F 00 00 00 00");
}

TEST(SyncVar, AnEntityReferenceKeepsItsIdUntilTheObjectSpawns) {
  struct Spawns : SpawnLookup {
    std::map<uint32_t, NetworkIdentity*> objects;
    NetworkIdentity* FindObject(uint32_t id) const override {
      auto it = objects.find(id);
      return it == objects.end() ? nullptr : it->second;
    }
    NetworkBehaviour* FindComponent(uint32_t, uint8_t) const override { return nullptr; }
  } spawns;
  alignas(8) char monster[8];  // stands for a spawned object; never looked into
  auto* monsterObject = reinterpret_cast<NetworkIdentity*>(monster);

  Creature server, client;
  server.target = ObjectRef{42};
  Apply(client, StateOf(server, false), false);
  EXPECT_EQ(spawns.Resolve(*client.target), nullptr);  // not spawned here yet
  spawns.objects[42] = monsterObject;
  EXPECT_EQ(spawns.Resolve(*client.target), monsterObject);
  EXPECT_EQ(spawns.Resolve(ObjectRef{}), nullptr);
}

TEST(SyncList, SkipsTheChangesTheFullStateAlreadyHeld) {
  Hero server, client;
  std::vector<std::string> applied;
  const Connection listening =
      client.buffs.OnChange([&](SyncListOp op, size_t index, int32_t old, int32_t now) {
        applied.push_back(fmt::format("{} {} {} {}", static_cast<int>(op), index, old, now));
      });
  server.buffs.Add(1);
  server.buffs.Add(2);
  Apply(client, StateOf(server, true), true);  // a new observer: the list, and 2 changes ahead
  EXPECT_EQ(client.buffs.items(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(client.buffs.changes_ahead(), 2u);

  server.buffs.Add(3);
  server.buffs.RemoveAt(0);
  server.buffs.Insert(1, 9);
  server.buffs.Set(0, 5);
  server.mounts.Add("horse");
  const auto delta = StateOf(server, false);
  // List mask 3, then the buffs' six changes: add 1, add 2, add 3, remove at 0, insert at 1, set at 0.
  EXPECT_EQ(ToHex(std::span(delta).first(35)),
            "03 00 00 00 00 00 00 00 06 00 00 00 00 02 00 04 00 06 03 00 00 00 00 "
            "02 01 00 00 00 12 04 00 00 00 00 0A");
  Apply(client, delta, false);
  EXPECT_EQ(client.buffs.items(), (std::vector<int32_t>{5, 9, 3}));
  EXPECT_EQ(client.mounts.items(), std::vector<std::string>{"horse"});
  EXPECT_EQ(applied, (std::vector<std::string>{"0 2 0 3", "3 0 1 0", "2 1 0 9", "4 0 2 5"}));
}

TEST(SyncList, ABadChangeFailsTheRead) {
  const struct {
    const char* what;
    const char* change;
  } cases[] = {
      {"set past the end", "04 05 00 00 00 02"},
      {"remove past the end", "03 00 00 00 00"},
      {"insert beyond the end", "02 01 00 00 00 02"},
      {"unknown operation", "09"},
      {"cut short", "00"},
  };
  for (const auto& c : cases) {
    Hero client;
    auto bytes = Hex(std::string("01 00 00 00 00 00 00 00 01 00 00 00 ") + c.change);
    NetworkReader reader(bytes);
    client.DeserializeState(reader, false);
    EXPECT_FALSE(reader.ok()) << c.what;
    EXPECT_TRUE(client.buffs.empty()) << c.what;
  }
}

class Ledger : public SyncHost {
 public:
  SyncDictionary<int32_t, double> timers{this};
};

TEST(SyncDictionary, AppliesDeltasByKeyAfterSkippingChangesAhead) {
  Ledger server, client;
  std::vector<std::string> heard;
  const Connection listening =
      client.timers.OnChange([&](SyncDictionaryOp op, int32_t key, double old, double now) {
        heard.push_back(fmt::format("{} {} {} {}", static_cast<int>(op), key, old, now));
      });
  server.timers.Set(1, 10.0);
  Apply(client, StateOf(server, true), true);
  EXPECT_EQ(client.timers.changes_ahead(), 1u);
  EXPECT_TRUE(heard.empty());  // a full state tells no one entry by entry

  server.timers.Set(2, 20.0);
  server.timers.Set(1, 11.0);
  server.timers.Remove(2);
  const auto delta = StateOf(server, false);
  // add(1,10) add(2,20) set(1,11) remove(2,20): the key and value follow every operation but clear.
  EXPECT_EQ(ToHex(std::span(delta).subspan(8, 4 + 4 * 10)),
            "04 00 00 00 00 02 00 00 00 00 00 00 24 40 00 04 00 00 00 00 00 00 34 40 "
            "03 02 00 00 00 00 00 00 26 40 02 04 00 00 00 00 00 00 34 40");
  Apply(client, delta, false);
  EXPECT_EQ(client.timers.entries(), (std::map<int32_t, double>{{1, 11.0}}));
  // The skipped change is heard by no one; the applied ones are, with the value each replaced.
  EXPECT_EQ(heard, (std::vector<std::string>{"0 2 0 20", "3 1 10 11", "2 2 20 20"}));
  EXPECT_EQ(client.timers.version(), 4u);
}

TEST(ObjectState, ABadComponentIsRealignedAndTheNextOneStillRead) {
  // The second component of the client misses the full state its server copy sent earlier, so the
  // server's "set at index 0" names an item the client does not have.
  Walker serverFirst, serverLast, clientFirst, clientLast;
  Hero serverMiddle, clientMiddle;
  serverMiddle.buffs.Add(1);
  serverMiddle.ClearChanges();
  serverMiddle.buffs.Set(0, 7);
  serverMiddle.reflect = 1.0;
  serverFirst.next = Vec2(1, 1);
  serverLast.destination = Vec2(3, 4);

  NetworkWriter writer;
  const SyncHost* sent[] = {&serverFirst, &serverMiddle, &serverLast};
  WriteObjectState(writer, sent, false);
  NetworkReader reader(writer.bytes());
  SyncHost* received[] = {&clientFirst, &clientMiddle, &clientLast};
  const auto report = ReadObjectState(reader, received, false, {"Hero", 12});
  EXPECT_TRUE(reader.ok()) << reader.error();
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(report.failedComponents, 1);
  EXPECT_EQ(report.realigned, 1);
  EXPECT_EQ(*clientFirst.next, Vec2(1, 1));
  EXPECT_EQ(*clientLast.destination, Vec2(3, 4));
}

TEST(ObjectState, ADeltaCarriesOnlyTheComponentsWithChanges) {
  Walker serverA, serverB, clientA, clientB;
  serverB.next = Vec2(2, 0);
  NetworkWriter writer;
  const SyncHost* sent[] = {&serverA, &serverB};
  WriteObjectState(writer, sent, false);
  // Mask 2, check byte 17, the eight-byte list mask, dirty mask 1 and the point.
  EXPECT_EQ(ToHex(writer.bytes()), "02 11 00 00 00 00 00 00 00 00 01 00 00 00 40 00 00 00 00");

  NetworkReader reader(writer.bytes());
  SyncHost* received[] = {&clientA, &clientB};
  const auto report = ReadObjectState(reader, received, false, {"Walker", 3});
  EXPECT_EQ(report.realigned, 0);
  EXPECT_EQ(*clientB.next, Vec2(2, 0));
}

TEST(ObjectState, AMaskNamingAMemberTheComponentLacksFailsTheRead) {
  const struct {
    const char* what;
    const char* bytes;
    bool frame;  // read as a whole object's frame, or as one Hero's data
  } cases[] = {
      {"a third component", "04 00", true},
      {"a third list", "04 00 00 00 00 00 00 00 00 00", false},
      {"a list past the 64th", "00 00 00 00 00 00 00 80 00 00", false},
      {"a fifth variable, in the first level's mask", "00 00 00 00 00 00 00 00 10 10", false},
      {"a fifth variable, in the second level's mask", "00 00 00 00 00 00 00 00 00 10", false},
  };
  for (const auto& c : cases) {
    Walker first, second;
    Hero hero;
    const auto bytes = Hex(c.bytes);
    NetworkReader reader(bytes);
    if (c.frame) {
      SyncHost* received[] = {&first, &second};
      ReadObjectState(reader, received, false, {"Walker", 3});
    } else {
      hero.DeserializeState(reader, false);
    }
    EXPECT_FALSE(reader.ok()) << c.what;
    EXPECT_EQ(hero.buffs.version() + hero.mounts.version() + hero.reflect.version(), 0u) << c.what;
  }
}

/// A window that shows a list: it lives on a scene object, so its listening ends with it.
class BuffWindow : public Component {
 public:
  std::vector<std::string> heard;
  void Listen(Hero& hero) {
    hero.buffs.OnChange(this, [this](SyncListOp op, size_t index, int32_t, int32_t now) {
      heard.push_back(fmt::format("{} {} {}", static_cast<int>(op), index, now));
    });
  }
};

TEST(SyncList, TwoWindowsHearAChangeAndADestroyedOneIsNotCalled) {
  Scene scene;
  auto& bag = scene.CreateObject("Bag").AddComponent<BuffWindow>();
  auto& bank = scene.CreateObject("Bank").AddComponent<BuffWindow>();
  Hero server, client;
  bag.Listen(client);
  bank.Listen(client);

  server.buffs.Add(4);
  Apply(client, StateOf(server, false), false);
  EXPECT_EQ(bag.heard, std::vector<std::string>{"0 0 4"});
  EXPECT_EQ(bank.heard, std::vector<std::string>{"0 0 4"});

  std::vector<std::string> bankHeard = bank.heard;
  scene.Destroy(bank.gameObject());
  scene.Frame(0.1f);  // gone at the end of the frame
  server.ClearChanges();
  server.buffs.Set(0, 6);
  const uint64_t before = client.buffs.version();
  Apply(client, StateOf(server, false), false);
  EXPECT_EQ(bag.heard.back(), "4 0 6");
  EXPECT_EQ(client.buffs.version(), before + 1);  // what a window polling each frame compares

  // A full state tells no listener item by item, but still moves the version.
  Apply(client, StateOf(server, true), true);
  EXPECT_EQ(bag.heard.size(), 2u);
  EXPECT_EQ(client.buffs.version(), before + 2);
}

TEST(SyncVar, ListenersHearEveryChangeAfterTheHookAndTheVersionMoves) {
  Hero server, client;
  std::vector<std::string> heard;
  const Connection a =
      client.reflect.OnChange([&](double, double now) { heard.push_back(fmt::format("a {}", now)); });
  Connection b =
      client.reflect.OnChange([&](double, double now) { heard.push_back(fmt::format("b {}", now)); });
  server.reflect = 1.5;
  Apply(client, StateOf(server, false), false);
  EXPECT_EQ(client.log, std::vector<std::string>{"reflect 0->1.5"});
  EXPECT_EQ(heard, (std::vector<std::string>{"a 1.5", "b 1.5"}));
  b.Disconnect();
  Apply(client, StateOf(server, false), false);  // the same value again: no change, no one hears
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(client.reflect.version(), 1u);
  server.ClearChanges();
  server.reflect = 2.5;
  Apply(client, StateOf(server, false), false);
  EXPECT_EQ(heard.back(), "a 2.5");
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(server.reflect.version(), 2u);  // the server's own edits count on its side
}

}  // namespace
}  // namespace ambrel
