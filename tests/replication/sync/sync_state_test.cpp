// Replicated variables, lists and dictionaries going from a server copy of a component to a client copy.
#include <gtest/gtest.h>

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

/// A component in a process that is server and client at once: its setters run the hooks.
class HostedCounter : public SyncHost {
 public:
  HostedCounter() { SetHooksOnSet(true); }
  std::vector<std::string> log;
  SyncVar<int32_t> count{this, 0, &HostedCounter::OnCount};
  SyncVar<int32_t> echo{this, 0, &HostedCounter::OnEcho};

 private:
  void OnCount(int32_t old, int32_t now) {
    log.push_back(fmt::format("count {}->{}", old, now));
    echo = now;  // a hook that sets another variable does not run that one's hook
  }
  void OnEcho(int32_t, int32_t) { log.push_back("echo"); }
};

TEST(SyncVar, OnAHostTheSetterRunsTheHookOnceWithoutReentry) {
  HostedCounter host;
  host.count = 3;
  host.count = 3;
  EXPECT_EQ(host.log, std::vector<std::string>{"count 0->3"});
  EXPECT_EQ(*host.echo, 3);
  EXPECT_EQ(host.dirty_vars(), 0b11u);
  host.echo = 4;
  EXPECT_EQ(host.log.back(), "echo");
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
  server.timers.Set(1, 10.0);
  Apply(client, StateOf(server, true), true);
  EXPECT_EQ(client.timers.changes_ahead(), 1u);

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

  auto beyond = Hex("04 00");  // names a third component the object does not have
  NetworkReader bad(beyond);
  ReadObjectState(bad, received, false, {"Walker", 3});
  EXPECT_FALSE(bad.ok());
}

}  // namespace
}  // namespace ambrel
