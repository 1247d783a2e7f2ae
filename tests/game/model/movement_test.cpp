// Movement replication: the synchroniser's bytes, the compressed rotation, and how the movement
// component turns received positions into a walk.
#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/scene.h"
#include "game/model/movement/movement_manager.h"
#include "replication/net/network_client.h"
#include "replication/net/network_identity.h"
#include "replication/net/network_server.h"
#include "replication/wire_bytes.h"
#include "tests/engine/log_capture.h"

namespace ambrel {
namespace {

using ::ambrel::testing::ToHex;

class Mover : public Component, public MovingEntity {
 public:
  float speed = 1;
  float MoveSpeed() const override { return speed; }
};

/// One moving object on its own scene, as a client has it: the test feeds the synchroniser.
struct Moving {
  Scene scene;
  GameObject& object = scene.CreateObject("Mover");
  NetworkIdentity& identity = object.AddComponent<NetworkIdentity>();
  Mover& mover = object.AddComponent<Mover>();
  TransformSync& sync = object.AddComponent<TransformSync>();
  MovementManager& movement = object.AddComponent<MovementManager>();

  Moving() { scene.Frame(0.1f); }  // every frame below is 0.1 s
  void Receive(Vec2 p) { sync.ReceivePosition(Vec3(p, 0)); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      scene.Frame(0.1f);
      movement.UpdateClient();
    }
  }
  Vec2 at() const { return Vec2(object.transform().position()); }
};

std::string Bytes(const TransformSync& sync, bool initial) {
  NetworkWriter writer;
  sync.SerializeState(writer, initial);
  return ToHex(writer.bytes());
}

TEST(TransformSync, WritesPositionRotationAndScaleInTheirForms) {
  Moving m;
  m.object.transform().SetPosition({1.5f, -2, 0});
  const std::string position = "00 00 C0 3F 00 00 00 C0 00 00 00 00";
  const std::string identity = "FF FD F7 DF";  // w largest; x, y and z each 511
  m.sync.ClearChanges();
  EXPECT_EQ(Bytes(m.sync, true), position + " " + identity + " 00 00 80 3F 00 00 80 3F 00 00 80 3F");
  // Unchanged scale: three single zero bytes.
  EXPECT_EQ(Bytes(m.sync, false), position + " " + identity + " 00 00 00");
  // Changes in hundredths since the scale last sent: +50, 0, -75 as var-ints.
  m.object.transform().SetLocalScale({1.5f, 1, 0.25f});
  EXPECT_TRUE(m.sync.HasChanges());
  EXPECT_EQ(Bytes(m.sync, false), position + " " + identity + " 64 00 95");

  m.sync.compressRotation = false;
  m.sync.syncScale = false;
  EXPECT_EQ(Bytes(m.sync, false), position + " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 3F");
}

TEST(MovementManager, ItsStateIsTheNextPositionThenTheDestination) {
  Moving m;
  m.movement.nextPosition = Vec2(1.5f, -2);
  m.movement.actualDestination = Vec2(5, 7);
  const std::string next = "00 00 C0 3F 00 00 00 C0";
  const std::string destination = "00 00 A0 40 00 00 E0 40";
  const std::string noLists = "00 00 00 00 00 00 00 00";
  auto bytes = [&](bool initial) {
    NetworkWriter writer;
    m.movement.SerializeState(writer, initial);
    return ToHex(writer.bytes());
  };
  EXPECT_EQ(bytes(true), next + " " + destination);
  EXPECT_EQ(bytes(false), noLists + " 03 " + next + " " + destination);
  m.movement.ClearChanges();
  m.movement.actualDestination = Vec2(5, 8);
  const std::string onlyDestination = noLists + " 02 00 00 A0 40 00 00 00 41";
  EXPECT_EQ(bytes(false), onlyDestination);

  // A client reads the delta into its copy: only the destination moves.
  Moving client;
  const auto raw = testing::Hex(onlyDestination);
  NetworkReader reader(raw);
  client.movement.DeserializeState(reader, false);
  ASSERT_TRUE(reader.ok()) << reader.error();
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(*client.movement.nextPosition, Vec2(0, 0));
  EXPECT_EQ(*client.movement.actualDestination, Vec2(5, 8));
}

TEST(TransformSync, AReceiverKeepsTheScaleBaseInStep) {
  Moving server, client;
  server.object.transform().SetLocalScale({2, 2, 2});
  server.sync.ClearChanges();
  server.object.transform().SetLocalScale({2.5f, 2, 2});
  // A late observer's full form carries the base the coming delta builds on.
  NetworkWriter full, delta;
  server.sync.SerializeState(full, true);
  server.sync.SerializeState(delta, false);
  NetworkReader fullReader(full.bytes()), deltaReader(delta.bytes());
  client.sync.DeserializeState(fullReader, true);
  client.sync.DeserializeState(deltaReader, false);
  ASSERT_TRUE(fullReader.ok() && deltaReader.ok());
  EXPECT_EQ(client.sync.positionTarget(), Vec3(0, 0, 0));
  // Its base is now the server's scale: the same scale here counts as unchanged.
  client.object.transform().SetLocalScale({2.5f, 2, 2});
  EXPECT_FALSE(client.sync.HasChanges());
}

TEST(TransformSync, RefusesNumbersFromTheWireThatAreNotFiniteOrOverflow) {
  const std::string origin = "00 00 00 00 00 00 00 00 00 00 00 00";
  const std::string identity = "FF FD F7 DF";
  const std::string unitScale = "00 00 80 3F 00 00 80 3F 00 00 80 3F";
  struct Row {
    const char* name;
    bool initial;
    std::string bytes;
    const char* logged;
    bool positionRefused = false;
  };
  const Row rows[] = {
      {"a scale of minus infinity", true, origin + " " + identity + " 00 00 80 FF 00 00 80 3F 00 00 80 3F",
       "received scale refused"},
      {"a scale that is not a number", true, origin + " " + identity + " 00 00 C0 7F 00 00 80 3F 00 00 80 3F",
       "received scale refused"},
      // The largest var-int change, which would overflow the base.
      {"scale changes past the range", false, origin + " " + identity + " FF FE FF FF FF FF FF FF FF 00 00",
       "received scale change refused"},
      {"a position that is not a number", false,
       "00 00 C0 7F 00 00 00 00 00 00 00 00 " + identity + " 00 00 00", "received position refused", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing::LogCapture log;
    Moving client;
    // From a known base: scale 1 and no position received yet.
    const auto full = testing::Hex(origin + " " + identity + " " + unitScale);
    NetworkReader base(full);
    client.sync.DeserializeState(base, true);
    const uint64_t versionBefore = client.sync.positionVersion();
    const auto raw = testing::Hex(row.bytes);
    for (int i = 0; i < 2; ++i) {
      NetworkReader reader(raw);
      client.sync.DeserializeState(reader, row.initial);
      ASSERT_TRUE(reader.ok()) << reader.error();
      EXPECT_EQ(reader.remaining(), 0u) << "what follows stays aligned";
    }
    if (row.positionRefused) {
      EXPECT_EQ(client.sync.positionVersion(), versionBefore);
    }
    // The base is still scale 1: the unchanged scale counts as unchanged.
    EXPECT_FALSE(client.sync.HasChanges());
    EXPECT_GE(log.CountOf(row.logged), 1u) << log.All();
  }
}

TEST(TransformSync, CompressesARotationIntoFourBytes) {
  struct Case {
    Quat q;
    uint32_t packed;
  };
  const Case cases[] = {
      {Quat(1, 0, 0, 0), 0xDFF7FDFF},              // identity (w, x, y, z order in the constructor)
      {Quat(0, -0.8f, 0.6f, 0), 0x04D7FDFF},       // x largest and negative: the others are negated
      {Quat(0.5f, 0.5f, 0.5f, 0.5f), 0x369DA769},  // a tie goes to the first
      {Quat(0.70710678f, 0, 0, 0.70710678f), 0x9FF7FFFE},
      {Quat(-0.70710678f, 0, 0, -0.70710678f), 0x9FF7FFFE},  // the same rotation
      // Not normalised: y past +0.707107 and w past -0.707107 are held at 1023 and 0, never spilling
      // into the neighbouring bits.
      {Quat(-0.75f, 0.8f, 0.75f, 0), 0x3FF7FC00},
  };
  for (const Case& c : cases) EXPECT_EQ(CompressRotation(c.q), c.packed) << c.packed;
}

TEST(MovementManager, QueuesWaypointsOnlyWhenTheyAreFarEnoughApart) {
  Moving m;
  m.mover.speed = 0;  // stand still, to look at the queue
  m.Receive({1, 0});
  m.Frames(1);
  for (Vec2 p : {Vec2(1.05f, 0), Vec2(1.09f, 0), Vec2(1.02f, 0.05f)}) {
    m.Receive(p);
    m.Frames(1);
  }
  EXPECT_EQ(m.movement.waypointCount(), 1u);
  EXPECT_TRUE(m.movement.IsMoving());  // speed 0 keeps it walking on the spot
  EXPECT_EQ(m.at(), Vec2(0, 0));

  // Two updates before one frame: only the later one counts.
  m.Receive({3, 0});
  m.Receive({4, 0});
  m.Frames(1);
  EXPECT_EQ(m.movement.waypointCount(), 2u);
}

TEST(MovementManager, WalksAtItsSpeedFacingTheNextWaypoint) {
  Moving m;
  m.object.transform().SetPosition({1.5f, 0, 0});
  m.mover.speed = 0;
  m.Receive({1, 0});
  m.Frames(1);
  m.Receive({2, 0});
  m.Frames(1);
  // Already past (1, 0): it is dropped and the walk goes straight on.
  EXPECT_EQ(m.movement.waypointCount(), 1u);
  EXPECT_EQ(m.movement.direction(), Vec2(1, 0));
  m.mover.speed = 2;
  m.Frames(1);
  EXPECT_NEAR(m.at().x, 1.7f, 1e-5);
  m.Frames(10);
  EXPECT_EQ(m.at(), Vec2(2, 0));  // lands exactly on the waypoint
  EXPECT_FALSE(m.movement.IsMoving());

  // The same point again starts no walk.
  m.Receive({2, 0});
  m.Frames(1);
  EXPECT_FALSE(m.movement.IsMoving());
}

TEST(MovementManager, AFinalUpdateWithinTheGapOfTheLastWaypointIsNotWalkedTo) {
  Moving m;
  m.mover.speed = 1;
  m.Receive({1, 0});
  m.Frames(1);
  m.Receive({1.05f, 0});  // too close to queue behind (1, 0): the walk ends on (1, 0)
  m.Frames(20);
  EXPECT_EQ(m.at(), Vec2(1, 0));
  EXPECT_FALSE(m.movement.IsMoving());
  // Once standing, the queue is empty, so the same point is taken as a new waypoint.
  m.Receive({1.05f, 0});
  m.Frames(20);
  EXPECT_NEAR(m.at().x, 1.05f, 1e-5);
}

TEST(MovementManager, ATeleportClearsTheWalk) {
  Moving m;
  m.mover.speed = 1;
  m.Receive({3, 0});
  m.Frames(1);
  ASSERT_TRUE(m.movement.IsMoving());
  m.movement.WrapTo({5, 7});
  EXPECT_EQ(m.object.transform().position(), Vec3(5, 7, 0));
  EXPECT_FALSE(m.movement.IsMoving());
  m.Frames(3);
  EXPECT_EQ(m.at(), Vec2(5, 7));  // the older target does not pull it back
  m.Receive({5, 7});
  m.Frames(1);
  EXPECT_FALSE(m.movement.IsMoving());
}

TEST(MovementManager, PositionsThatAreNoPlaceOnAMapAreRefusedWhereTheyArrive) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  Moving m;
  m.movement.WrapTo({5, 7});
  for (Vec3 wild : {Vec3(nan, 1, 0), Vec3(1, inf, 0), Vec3(3e9f, 1, 0), Vec3(1, 1, nan)}) {
    NetworkWriter writer;
    writer.WriteFixed(wild.x);
    writer.WriteFixed(wild.y);
    writer.WriteFixed(wild.z);
    NetworkReader reader(writer.bytes());
    const uint64_t before = m.sync.positionVersion();
    m.sync.DeserializeState(reader, false);
    EXPECT_EQ(m.sync.positionVersion(), before) << wild.x << "," << wild.y << "," << wild.z;
  }
  for (Vec2 wild : {Vec2(nan, 1), Vec2(1, -inf), Vec2(1, 3e9f)}) {
    m.movement.WrapTo(wild);
    m.movement.SetPath({{1, 1}, wild});
  }
  m.Frames(3);
  EXPECT_EQ(m.at(), Vec2(5, 7));
  EXPECT_FALSE(m.movement.IsMoving());
}

TEST(MovementManager, ItsFrameRunsTheFollowStepOnAHostButNotOnAPlainServer) {
  for (const bool host : {true, false}) {
    SCOPED_TRACE(host ? "host" : "plain server");
    Moving m;
    NetworkServer& server = m.scene.Get<NetworkServer>();
    server.StartHost();
    if (host) m.scene.Get<NetworkClient>().ConnectHost();
    // Owned by the host's own client, so that it is seen there wherever it stands.
    server.Spawn(m.object, 1, server.connection(kLocalConnection));
    for (int i = 0; i < 3; ++i) m.scene.Frame(0.1f);
    ASSERT_EQ(m.identity.isClient(), host);
    m.Receive({2, 0});
    for (int i = 0; i < 5; ++i) m.scene.Frame(0.1f);
    EXPECT_EQ(m.movement.IsMoving(), host);
    EXPECT_EQ(m.at().x > 0, host);
  }
}

TEST(MovementManager, FacesOneOfFourWays) {
  struct Case {
    Vec2 to, facing;
  };
  const Case cases[] = {
      {{1, 1}, {0, 1}}, {{1, 0.99f}, {1, 0}}, {{-2, 1}, {-1, 0}}, {{0.5f, -1}, {0, -1}}, {{0, 0}, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(MovementManager::GetDirection({0, 0}, c.to), c.facing);
  Moving m;
  m.movement.SetDirectionView({0, 0});
  EXPECT_EQ(m.movement.directionNormalized(), Vec2(0, 0));
  m.movement.SetDirectionView({0, 3});
  EXPECT_EQ(m.movement.directionNormalized(), Vec2(0, 1));
}

}  // namespace
}  // namespace ambrel
