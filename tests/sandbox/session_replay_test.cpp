// A client's received traffic, recorded and played back into a headless client on the manual clock:
// the replayed scene is the live one, and the same on every replay. A committed session (two players
// walking, one leaving) guards what the client makes of the same bytes from one version to the next.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/input/key_code.h"
#include "engine/map/grid_path.h"
#include "engine/map/tmx.h"
#include "game/model/world_map.h"
#include "replication/transport/recording.h"
#include "sandbox/sign_in.h"
#include "tests/support/realm.h"

namespace ambrel {
namespace {

using testing::Client;
using testing::Realm;

constexpr const char* kSession = AMBREL_SOURCE_DIR "/tests/sandbox/sessions/two_walk_one_leaves.session";
/// Net ids a short session can reach.
constexpr uint32_t kMaxNetId = 64;
/// After the last event, time for every walk to end.
constexpr double kSettleSeconds = 2;

/// What the client shows, as far as replicated state decides it: every spawned object's net id,
/// template, whether it is the client's own, and the cell it stands on.
std::vector<std::string> SceneState(Client& client) {
  std::vector<std::string> state;
  for (uint32_t id = 1; id <= kMaxNetId; ++id) {
    const NetworkIdentity* o = client.Find(id);
    if (!o) continue;
    const auto cell = TileMap::WorldToCell(Vec2(o->transform().position()));
    state.push_back(fmt::format("{} template {}{} at {},{}", id, o->templateId(),
                                o == client.player() ? " (own)" : "", cell.x, cell.y));
  }
  return state;
}

/// Ann and Bob join; Ann walks a few cells by a click, Bob steps with the arrow keys, then leaves.
/// Ann's received traffic is recorded.
SessionRecording RecordSession(Realm& realm, Client*& ann) {
  // A fixed sign-in token, so the recording holds the same bytes every time.
  realm.server().Get<SandboxSignIn>().makeToken = [] { return std::string("test-token"); };
  SessionRecording recording;
  ann = &realm.AddClient("Ann");
  realm.Connect(*ann, [&](std::unique_ptr<ClientTransport> t) {
    return MakeRecordingTransport(std::move(t), realm.Clock(), recording);
  });
  EXPECT_TRUE(realm.RunUntil([&] { return ann->player() != nullptr; }));
  Client& bob = realm.Join("Bob");
  EXPECT_TRUE(realm.RunUntil([&] { return ann->ViewOf(bob) != nullptr; }));
  const Vec2 at(ann->player()->transform().position());
  const WorldMap& world = realm.server().Get<WorldMap>();
  Cell goal = TileMap::WorldToCell(at) + Cell{3, 0};
  while (!world.Walkable(goal)) goal.x -= 1;
  ann->Click(TileMap::CellCenter(goal));
  bob.Hold(KeyCode::Up, 0.6);
  realm.Run(1.0);
  realm.Leave(bob);
  realm.Run(kSettleSeconds);
  return recording;
}

/// Plays the recording into a new client of a new realm: the scene at each of `moments` (seconds after
/// the connect, in order), then once everything has settled.
std::vector<std::vector<std::string>> Replay(const SessionRecording& recording,
                                             const std::vector<double>& moments = {}) {
  Realm realm({.sandbox = true});
  Client& viewer = realm.AddClient("Viewer");
  const double start = realm.now();
  realm.Replay(viewer, recording);
  std::vector<std::vector<std::string>> states;
  for (double moment : moments) {
    realm.Run(start + moment - realm.now());
    states.push_back(SceneState(viewer));
  }
  const double end = recording.events.empty() ? 0 : recording.events.back().at;
  realm.Run(start + end + kSettleSeconds - realm.now());
  states.push_back(SceneState(viewer));
  return states;
}

TEST(SessionReplay, AReplayShowsWhatTheLiveClientShowedEveryTime) {
  Realm realm({.sandbox = true});
  Client* ann = nullptr;
  const SessionRecording recording = RecordSession(realm, ann);
  const std::vector<std::string> live = SceneState(*ann);
  const auto players = std::count_if(live.begin(), live.end(), [](const std::string& o) {
    return o.find(" template 1 ") != std::string::npos;
  });
  ASSERT_EQ(players, 1) << "Bob left; Ann alone remains among the field's creatures";

  // Through the file form and back, twice.
  std::string error;
  const auto decoded = SessionRecording::Decode(recording.Encode(), error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(Replay(*decoded).back(), live);
  EXPECT_EQ(Replay(*decoded).back(), live);
  // To refresh the committed session after a deliberate change of the wire or the world.
  if (const char* dir = std::getenv("AMBREL_WRITE_SESSIONS")) {
    EXPECT_TRUE(recording.Save(fmt::format("{}/two_walk_one_leaves.session", dir), error)) << error;
  }
}

TEST(SessionReplay, TheCommittedSessionStillGivesTheSameScene) {
  std::string error;
  const auto recording = SessionRecording::Load(kSession, error);
  ASSERT_TRUE(recording) << error;
  // Both have walked, beside the two NPCs at the village gate; then Bob is gone.
  const std::vector<std::vector<std::string>> expected = {
      {"1 template 1 (own) at 33,22", "12 template 40 at 46,24", "13 template 41 at 46,20",
       "14 template 1 at 30,26"},
      {"1 template 1 (own) at 33,22", "12 template 40 at 46,24", "13 template 41 at 46,20"},
  };
  EXPECT_EQ(Replay(*recording, {1.5}), expected);
  EXPECT_EQ(Replay(*recording, {1.5}), expected);
}

TEST(SessionReplay, ABrokenRecordingIsRefusedWithItsReason) {
  SessionRecording one;
  one.events.push_back({0.5, {TransportEvent::Kind::Data, kClientConnection, {1, 2, 3}, {}}});
  const std::vector<uint8_t> whole = one.Encode();
  struct Row {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  std::vector<uint8_t> cut(whole.begin(), whole.end() - 1);
  std::vector<uint8_t> badKind = whole;
  badKind[whole.size() - 3 - 4 - 8 - 1] = 9;
  for (const Row& row :
       {Row{"not a recording", {'x', 'y'}, "not a session recording"}, Row{"cut short", cut, "cut short"},
        Row{"an unknown kind", badKind, "unknown kind 9"}}) {
    SCOPED_TRACE(row.name);
    std::string error;
    EXPECT_FALSE(SessionRecording::Decode(row.bytes, error));
    EXPECT_NE(error.find(row.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace ambrel
