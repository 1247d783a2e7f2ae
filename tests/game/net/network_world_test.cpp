// Stories of the network world through the realm: spawning, deltas, observers, ownership, host mode,
// the clock and movement, each with one server and real clients over the in-memory link; the key
// stories over each real transport on loopback too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "replication/sync/sync_list.h"
#include "tests/support/realm.h"
#include "tests/support/tapped_transport.h"

namespace ambrel::testing {
namespace {

using Log = std::vector<std::string>;

inline constexpr Rpc<std::string> RpcShout{"RpcShout", 0x7E02};
inline constexpr Target<std::string> TargetWhisper{"TargetWhisper", 0x7E03};

/// A public sign on an object: a title with a hook, a list of marks, a broadcast call, and a log of
/// every lifecycle call it receives.
class Banner : public NetworkBehaviour {
 public:
  explicit Banner(Log* log = nullptr) : log_(log) {}
  SyncList<int32_t> marks{this};
  SyncVar<std::string> title{this, "", &Banner::OnTitle};
  int markCallbacks = 0;

  void Awake() override {
    marks.OnChange(this, [this](SyncListOp, size_t, const int32_t&, const int32_t&) { ++markCallbacks; });
    Note("Awake");
  }
  void Start() override { Note("Start"); }
  void OnStartClient() override { Note("OnStartClient"); }
  void OnStartLocalPlayer() override { Note("OnStartLocalPlayer"); }
  void OnStopClient() override { Note("OnStopClient"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Shout(const std::string& text) { Note("Shout " + text); }
  void Whisper(const std::string& text) { whispers.push_back(text); }
  std::vector<std::string> whispers;
  void Note(const std::string& what) {
    if (log_) log_->push_back(gameObject().name() + "." + what);
  }

 private:
  void OnTitle(const std::string&, const std::string& now) { Note("title " + now); }
  Log* log_;
};

/// What only the owner may know.
class Purse : public NetworkBehaviour {
 public:
  bool ownerOnly() const override { return true; }
  SyncVar<std::string> secret{this, ""};
};

constexpr uint32_t kBannerTemplate = 2;
constexpr uint32_t kPurseTemplate = 3;
/// A banner whose truth is its owner's copy.
constexpr uint32_t kSlateTemplate = 4;

/// Registers the banner templates; every built banner logs into `log`, named by `names` in turn.
void AddBanners(Realm& realm, Log& log) {
  CallRegistry::Global().Handle(RpcShout, &Banner::Shout);
  CallRegistry::Global().Handle(TargetWhisper, &Banner::Whisper);
  realm.AddTemplate(kBannerTemplate, "Banner", [&log](Scene& scene) -> GameObject& {
    return *scene.Construct([&] {
      GameObject& o = scene.CreateObject("Banner");
      o.AddComponent<NetworkIdentity>();
      o.AddComponent<Banner>(&log);
      return &o;
    });
  });
  realm.AddTemplate(kSlateTemplate, "Slate", [&log](Scene& scene) -> GameObject& {
    return *scene.Construct([&] {
      GameObject& o = scene.CreateObject("Slate");
      o.AddComponent<NetworkIdentity>();
      o.AddComponent<Banner>(&log).syncDirection = SyncDirection::kClientToServer;
      return &o;
    });
  });
  realm.AddTemplate(kPurseTemplate, "Purse", [](Scene& scene) -> GameObject& {
    return *scene.Construct([&] {
      GameObject& o = scene.CreateObject("Purse");
      o.AddComponent<NetworkIdentity>();
      o.AddComponent<Banner>();
      o.AddComponent<Purse>();
      return &o;
    });
  });
}

template <typename T>
T* On(NetworkIdentity* identity) {
  return identity ? identity->GetComponent<T>() : nullptr;
}

/// Positions the client walks to are the server's floats; the last few hundredths of a step may differ.
bool Near(Vec3 a, Vec3 b) { return glm::distance(a, b) < 1e-4f; }
/// Where a walk seen on a client ends: a last position within 0.1 of the waypoint before it is not
/// queued, so the walk may stop that far short of the server's end.
bool EndedNear(Vec3 a, Vec3 b) { return glm::distance(a, b) <= 0.1f + 1e-4f; }

bool Contains(const std::vector<std::vector<uint8_t>>& batches, const std::string& text) {
  for (const auto& b : batches) {
    if (std::search(b.begin(), b.end(), text.begin(), text.end()) != b.end()) return true;
  }
  return false;
}

/// The key stories run over the memory link and each real transport alike.
class RealmStory : public ::testing::TestWithParam<Link> {
 protected:
  RealmOptions Options() const { return RealmOptions{.link = GetParam()}; }
};

std::string LinkName(const ::testing::TestParamInfo<Link>& info) {
  return info.param ? std::string(TransportName(*info.param)) : "memory";
}

TEST_P(RealmStory, SpawnsWithFullStateSendsDeltasAndALateObserverSkipsWhatItHas) {
  Log log;
  Realm realm(Options());
  AddBanners(realm, log);
  Client& ann = realm.Join("Ann");
  NetworkIdentity& sign = realm.SpawnOnServer(kBannerTemplate, {11, 10}, nullptr, [](GameObject& o) {
    Banner& b = *o.GetComponent<Banner>();
    b.title = "Hello";
    b.marks.Add(1);
  });
  Banner& server = *sign.GetComponent<Banner>();
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(sign.netId()) != nullptr; }));
  Banner* annSign = On<Banner>(ann.Find(sign.netId()));
  // The spawn carried the state as it was: the title's hook ran, the list's callback did not.
  EXPECT_EQ(*annSign->title, "Hello");
  EXPECT_EQ(annSign->marks.items(), std::vector<int32_t>{1});
  EXPECT_EQ(annSign->markCallbacks, 0);

  // The first delta has gone, and Ann skipped the change her full state held.
  ASSERT_TRUE(realm.RunUntil([&] { return !server.HasChanges() && annSign->marks.changes_ahead() == 0; }));
  server.syncInterval = 1e6f;  // holds the next delta back while Bob joins, however long that takes
  server.title = "Bye";
  server.marks.Add(2);
  Client& bob = realm.Join("Bob");
  Banner* bobSign = On<Banner>(bob.Find(sign.netId()));
  ASSERT_NE(bobSign, nullptr);
  EXPECT_EQ(bobSign->marks.items(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(bobSign->marks.changes_ahead(), 1u);

  server.syncInterval = 0;
  ASSERT_TRUE(realm.RunUntil([&] {
    return annSign->marks.size() == 2 && *annSign->title == "Bye" && bobSign->marks.changes_ahead() == 0;
  }));
  EXPECT_EQ(annSign->markCallbacks, 1);
  // Bob skipped the change his full state already held.
  EXPECT_EQ(bobSign->marks.items(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(bobSign->markCallbacks, 0);
}

TEST(NetworkWorld, SpawnsAndDestroysInThePinnedOrder) {
  Log log;
  Realm realm;
  AddBanners(realm, log);
  Client& ann = realm.Join("Ann");
  // Three objects made in one frame arrive in the order the server made them.
  std::vector<NetworkIdentity*> signs;
  for (std::string name : {"A", "B", "C"}) {
    signs.push_back(
        &realm.SpawnOnServer(kBannerTemplate, {10, 11}, realm.ConnectionOf(ann), [&](GameObject& o) {
          o.SetName("Server " + name);
          o.GetComponent<Banner>()->title = name;
        }));
  }
  log.clear();  // the server's copies woke as they were built
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(signs[2]->netId()) != nullptr; }));
  // Ann's copies are all called "Banner"; the server's own copies log under their names.
  auto annsLog = [&] {
    Log mine;
    std::copy_if(log.begin(), log.end(), std::back_inserter(mine),
                 [](const std::string& l) { return l.starts_with("Banner."); });
    return mine;
  };
  std::vector<uint32_t> order;
  for (auto* s : signs) order.push_back(s->netId());
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  const Log once{"Banner.Awake", "Banner.title A", "Banner.OnStartClient", "Banner.OnStartLocalPlayer"};
  realm.Step();  // the first-frame step comes in the frame after the spawn, after every spawn call
  Log spawned = annsLog();
  std::erase(spawned, "Banner.Start");
  ASSERT_EQ(spawned.size(), 12u);
  EXPECT_EQ(Log(spawned.begin(), spawned.begin() + 4), once);
  EXPECT_EQ(spawned[5], "Banner.title B");
  EXPECT_EQ(spawned[9], "Banner.title C");
  EXPECT_EQ(annsLog().back(), "Banner.Start");
  EXPECT_EQ(std::count(log.begin(), log.end(), "Banner.Start"), 3);

  // Destroyed, then a call for it and one for a live object in the same batch: the first is dropped
  // (the net id left the table at once), the second still runs.
  log.clear();
  NetworkConnection& annConnection = *realm.ConnectionOf(ann);
  const uint32_t goneId = signs[0]->netId();
  realm.net().Destroy(signs[0]->gameObject());
  NetworkWriter args;
  Write(args, std::string("late"));
  realm.net().Send(annConnection, kCallMessage,
                   CallEnvelope{goneId, 0, RpcShout.id, {args.bytes().begin(), args.bytes().end()}});
  signs[1]->GetComponent<Banner>()->Send(RpcShout, "still here");
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(goneId) == nullptr; }));
  EXPECT_EQ(annsLog(), (Log{"Banner.OnStopClient", "Banner.Shout still here", "Banner.OnDestroy"}));
  EXPECT_TRUE(ann.net().connected());
}

TEST(NetworkWorld, ReferencesNameSpawnedObjectsAndResolveToNoneOtherwise) {
  Log log;
  Realm realm;
  AddBanners(realm, log);
  Client& ann = realm.Join("Ann");
  NetworkIdentity& shown = realm.SpawnOnServer(kPurseTemplate, {10, 11}, realm.ConnectionOf(ann));
  // An object the server built but never spawned has no net id: it goes out as none.
  GameObject& draft = realm.server().CreateObject("Draft");
  auto& draftIdentity = draft.AddComponent<NetworkIdentity>();
  auto& draftBanner = draft.AddComponent<Banner>();
  EXPECT_EQ(RefTo(&draftIdentity), ObjectRef{});
  EXPECT_EQ(RefTo(&draftBanner), ComponentRef{});
  EXPECT_EQ(RefTo(static_cast<NetworkIdentity*>(nullptr)), ObjectRef{});

  const ComponentRef purse = RefTo(shown.GetComponent<Purse>());
  EXPECT_EQ(purse, (ComponentRef{shown.netId(), 1}));
  EXPECT_EQ(realm.net().Resolve(RefTo(&shown)), &shown);
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(shown.netId()) != nullptr; }));
  EXPECT_EQ(ann.net().Resolve(purse), On<Purse>(ann.Find(shown.netId())));
  EXPECT_EQ(ann.net().Resolve(ComponentRef{shown.netId(), 7}), nullptr);  // past its components
  EXPECT_EQ(ann.net().Resolve(ObjectRef{shown.netId() + 100}), nullptr);  // never spawned here
}

TEST_P(RealmStory, OwnerOnlyStateNeverReachesAnotherClient) {
  Log log;
  Realm realm(Options());
  AddBanners(realm, log);
  Tap toAnn, toBob;
  Client& ann = JoinTapped(realm, GetParam(), "Ann", toAnn);
  Client& bob = JoinTapped(realm, GetParam(), "Bob", toBob);
  NetworkIdentity& purse =
      realm.SpawnOnServer(kPurseTemplate, {10, 12}, realm.ConnectionOf(ann), [](GameObject& o) {
        o.GetComponent<Purse>()->secret = "GOLD-7731";
        o.GetComponent<Banner>()->title = "Ann's purse";
      });
  ASSERT_TRUE(realm.RunUntil([&] { return bob.Find(purse.netId()) && ann.Find(purse.netId()); }));
  purse.GetComponent<Purse>()->secret = "GOLD-9904";
  purse.GetComponent<Banner>()->title = "Ann's purse, full";  // in the same delta, for both to see
  ASSERT_TRUE(realm.RunUntil([&] {
    return *On<Purse>(ann.Find(purse.netId()))->secret == "GOLD-9904" &&
           *On<Banner>(bob.Find(purse.netId()))->title == "Ann's purse, full";
  }));

  EXPECT_EQ(*On<Purse>(bob.Find(purse.netId()))->secret, "");
  for (const char* secret : {"GOLD-7731", "GOLD-9904"}) {
    EXPECT_TRUE(Contains(toAnn.received, secret)) << secret;
    EXPECT_FALSE(Contains(toBob.received, secret)) << secret;
  }

  // An owner call goes to the owner, unless the server names another connection.
  Banner& label = *purse.GetComponent<Banner>();
  label.Send(TargetWhisper, "for Ann");
  label.SendTo(realm.ConnectionOf(bob)->id, TargetWhisper, "for Bob");
  Banner& annLabel = *On<Banner>(ann.Find(purse.netId()));
  Banner& bobLabel = *On<Banner>(bob.Find(purse.netId()));
  ASSERT_TRUE(realm.RunUntil([&] { return !annLabel.whispers.empty() && !bobLabel.whispers.empty(); }));
  EXPECT_EQ(annLabel.whispers, std::vector<std::string>{"for Ann"});
  EXPECT_EQ(bobLabel.whispers, std::vector<std::string>{"for Bob"});
}

struct Hello {
  std::string password;
};
inline constexpr Message<Hello> kHello{"Hello", 0x7E10};

TEST(NetworkWorld, OnlyMessagesAcceptedBeforeAuthenticationPassTheGate) {
  Realm realm;
  NetworkServer& server = realm.net();
  server.onConnect = [](NetworkConnection&) {};  // nobody is let in until they say the word
  server.RegisterHandler(
      kHello,
      [&](NetworkConnection& c, Hello&& hello) {
        if (hello.password == "open") server.Accept(c);
      },
      true);
  Client& ann = realm.AddClient("Ann");
  Client& eve = realm.AddClient("Eve");
  for (Client* c : {&ann, &eve}) {
    c->net().autoReady = false;
    realm.Connect(*c);
  }
  ASSERT_TRUE(realm.RunUntil([&] { return ann.net().connected() && eve.net().connected(); }));
  ann.net().Send(kHello, Hello{"open"});
  eve.net().Send(kHello, Hello{"guess"});
  realm.Run(0.1);
  ann.net().Ready();
  eve.net().Ready();  // not authenticated: her connection is closed
  ASSERT_TRUE(realm.RunUntil([&] { return ann.player() != nullptr; }));
  ASSERT_TRUE(realm.RunUntil([&] { return !eve.net().connected(); }));
  EXPECT_EQ(server.connections().size(), 1u);
}

TEST_P(RealmStory, OnlyTheOwnerCommandsAnObject) {
  Realm realm(Options());
  Client& ann = realm.Join("Ann");
  Client& bob = realm.Join("Bob");
  ASSERT_TRUE(realm.RunUntil([&] { return bob.ViewOf(ann) != nullptr; }));
  Walker& annOnServer = *realm.ServerPlayerOf(ann)->GetComponent<Walker>();
  Walker& bobOnServer = *realm.ServerPlayerOf(bob)->GetComponent<Walker>();

  // Bob's client will not even send for an object it does not own...
  On<Walker>(bob.ViewOf(ann))->Send(CmdWalkTo, Vec2(3, 3));
  // ...and a command forged past that check is refused by the server, which keeps the connection.
  NetworkWriter args;
  Write(args, Vec2(4, 4));
  bob.net().Send(
      kCommandMessage,
      CallEnvelope{annOnServer.netId(), 0, CmdWalkTo.id, {args.bytes().begin(), args.bytes().end()}});
  // His own command comes after the forged one on the same connection: once it is heard, so was that.
  On<Walker>(bob.player())->Send(CmdWalkTo, Vec2(10, 8));
  ASSERT_TRUE(realm.RunUntil([&] { return bobOnServer.walking; }));
  EXPECT_FALSE(annOnServer.walking);
  EXPECT_TRUE(bob.net().connected());

  On<Walker>(ann.player())->Send(CmdWalkTo, Vec2(12, 10));
  ASSERT_TRUE(realm.RunUntil([&] { return annOnServer.walking; }));
  EXPECT_EQ(annOnServer.destination, Vec2(12, 10));
}

/// A host (a server with a client of its own) serving a sign named "Sign", and Ann joined to it.
struct HostWithSign {
  Log log;
  Realm realm;
  NetworkClient& host = realm.server().Get<NetworkClient>();
  NetworkIdentity& sign = Start();
  Client& ann = realm.Join("Ann");

  NetworkIdentity& Start() {
    AddBanners(realm, log);
    host.ConnectHost();
    return realm.SpawnOnServer(kBannerTemplate, {10, 10}, nullptr, [](GameObject& o) { o.SetName("Sign"); });
  }
};

TEST(NetworkWorld, AHostRunsASetterHookOnceAndARemoteClientOnceToo) {
  HostWithSign world;
  auto& [log, realm, host, sign, ann] = world;
  realm.Run(0.2);
  ASSERT_NE(host.FindObject(sign.netId()), nullptr);
  EXPECT_TRUE(sign.isServer());
  EXPECT_TRUE(sign.isClient());

  log.clear();
  sign.GetComponent<Banner>()->title = "Open";
  realm.Run(0.3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Sign.title Open"), 1);    // the host's own object
  EXPECT_EQ(std::count(log.begin(), log.end(), "Banner.title Open"), 1);  // Ann's copy
  EXPECT_EQ(*On<Banner>(ann.Find(sign.netId()))->title, "Open");
}

TEST(NetworkWorld, HostModeEndsWhenTheHostsOwnClientLeaves) {
  HostWithSign world;
  auto& [log, realm, host, sign, ann] = world;
  realm.Run(0.2);

  host.Disconnect();
  EXPECT_FALSE(sign.isClient());
  NetworkIdentity& later =
      realm.SpawnOnServer(kBannerTemplate, {10, 11}, nullptr, [](GameObject& o) { o.SetName("Later"); });
  log.clear();
  sign.GetComponent<Banner>()->title = "Closed";
  later.GetComponent<Banner>()->title = "Late";
  realm.Run(0.3);
  // A plain server's setters run no client hook, on objects spawned before and after alike...
  EXPECT_EQ(std::count(log.begin(), log.end(), "Sign.title Closed"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Later.title Late"), 0);
  // ...while the remote client still hears both.
  EXPECT_EQ(*On<Banner>(ann.Find(sign.netId()))->title, "Closed");
  EXPECT_EQ(*On<Banner>(ann.Find(later.netId()))->title, "Late");
  EXPECT_EQ(std::count(log.begin(), log.end(), "Banner.title Closed"), 1);
}

TEST(NetworkWorld, StateTheOwnerSendsReachesTheOtherObservers) {
  Log log;
  Realm realm;
  AddBanners(realm, log);
  Client& ann = realm.Join("Ann");
  Client& bob = realm.Join("Bob");
  NetworkIdentity& slate = realm.SpawnOnServer(kSlateTemplate, {10, 11}, realm.ConnectionOf(ann));
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(slate.netId()) && bob.Find(slate.netId()); }));

  Banner& annSlate = *On<Banner>(ann.Find(slate.netId()));
  annSlate.title = "Ann's";
  annSlate.marks.Add(7);
  annSlate.marks.Add(8);
  Banner& bobSlate = *On<Banner>(bob.Find(slate.netId()));
  ASSERT_TRUE(realm.RunUntil([&] { return bobSlate.marks.size() == 2 && *bobSlate.title == "Ann's"; }));
  EXPECT_EQ(bobSlate.marks.items(), (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(bobSlate.markCallbacks, 2);
  EXPECT_EQ(*slate.GetComponent<Banner>()->title, "Ann's");

  // One who comes later gets it in the spawn, and the owner never gets her own changes back.
  Client& cid = realm.Join("Cid");
  ASSERT_TRUE(realm.RunUntil([&] { return cid.Find(slate.netId()) != nullptr; }));
  realm.Run(0.3);
  EXPECT_EQ(On<Banner>(cid.Find(slate.netId()))->marks.items(), (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(*On<Banner>(cid.Find(slate.netId()))->title, "Ann's");
  EXPECT_EQ(annSlate.marks.size(), 2u);
}

TEST(NetworkWorld, TheClockSettlesOnTheRoundTripAndTheServersTime) {
  Realm realm;
  realm.link().delay = 0.05;
  realm.Run(3.0);  // the client's clock starts later than the server's
  Client& ann = realm.Join("Ann");
  realm.Run(20.0);
  const NetworkClock& clock = ann.net().clock();
  ASSERT_TRUE(clock.synced());
  EXPECT_NEAR(clock.roundTrip(), 0.1, 0.005);
  EXPECT_NEAR(ann.net().networkTime(), realm.net().localTime(), 0.005);
}

TEST(NetworkWorld, ObserversFollowTheAreaOfInterestAndForcedHiding) {
  Log log;
  Realm realm;
  AddBanners(realm, log);
  Client& ann = realm.Join("Ann");
  NetworkIdentity& far = realm.SpawnOnServer(kBannerTemplate, {10 + kDefaultVisibilityCells + 1, 10});
  realm.Run(0.2);
  EXPECT_EQ(far.observerCount(), 0u);
  EXPECT_EQ(ann.Find(far.netId()), nullptr);

  far.transform().SetPosition({10 + kDefaultVisibilityCells, 10, 0});
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(far.netId()) != nullptr; }));
  EXPECT_EQ(far.observerCount(), 1u);

  far.Hide();
  EXPECT_EQ(far.observerCount(), 0u);
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(far.netId()) == nullptr; }));
  realm.Run(0.5);
  EXPECT_EQ(ann.Find(far.netId()), nullptr);  // stays hidden though in range
  far.Show();
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(far.netId()) != nullptr; }));
}

/// One object walks past players standing apart while connections come and go between its steps, so
/// that every connection's place among the server's connections shifts: at each step exactly the
/// players within reach see it.
TEST(NetworkWorld, ObserversStayRightWhileConnectionsComeAndGo) {
  Log log;
  Realm realm;
  AddBanners(realm, log);
  std::vector<std::pair<Client*, float>> standing;  // each player and the column it stands on
  auto stand = [&](const std::string& name, float x) {
    Client& c = realm.Join(name);
    realm.ServerPlayerOf(c)->transform().SetPosition({x, 10, 0});
    standing.emplace_back(&c, x);
  };
  stand("Ann", 10);
  stand("Bob", 30);
  stand("Cat", 50);
  NetworkIdentity& walker = realm.SpawnOnServer(kBannerTemplate, {0, 10});
  const struct {
    float x;
    const char* leaves;  // a player who goes before the step
    const char* joins;   // a player who comes before the step, standing on column 70
  } steps[] = {{0, nullptr, nullptr}, {26, nullptr, nullptr}, {40, "Bob", nullptr}, {45, nullptr, "Dan"},
               {60, "Ann", nullptr},  {90, nullptr, nullptr}, {12, nullptr, "Eve"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(::testing::Message() << "at column " << step.x);
    if (step.leaves) {
      auto it = std::find_if(standing.begin(), standing.end(),
                             [&](const auto& s) { return s.first->name() == step.leaves; });
      realm.Leave(*it->first);
      standing.erase(it);
    }
    if (step.joins) stand(step.joins, 70);
    walker.transform().SetPosition({step.x, 10, 0});
    size_t near = 0;
    auto right = [&] {
      near = 0;
      for (auto& [client, x] : standing) {
        const bool inReach = std::abs(step.x - x) <= kDefaultVisibilityCells;
        near += inReach;
        if ((client->Find(walker.netId()) != nullptr) != inReach) return false;
      }
      return true;
    };
    ASSERT_TRUE(realm.RunUntil(right));
    EXPECT_EQ(walker.observerCount(), near);
  }
}

TEST(NetworkWorld, ADisconnectDestroysEverySpawnedObject) {
  Log log;
  Realm realm;
  AddBanners(realm, log);
  Client& ann = realm.Join("Ann");
  Client& bob = realm.Join("Bob");
  realm.SpawnOnServer(kBannerTemplate, {10, 10});
  ASSERT_TRUE(realm.RunUntil([&] { return ann.net().spawnedCount() == 3; }));
  const uint32_t annId = ann.player()->netId();

  realm.Leave(ann);
  realm.Run(0.2);
  EXPECT_EQ(ann.net().spawnedCount(), 0u);
  EXPECT_EQ(ann.scene().objectCount(), 0u);
  EXPECT_EQ(realm.net().FindObject(annId), nullptr);  // the server destroyed its player
  EXPECT_EQ(bob.Find(annId), nullptr);
  EXPECT_EQ(bob.net().spawnedCount(), 2u);
}

TEST_P(RealmStory, TwoClientsSeeEachOtherWalk) {
  Realm realm(Options());
  realm.link().delay = 0.03;  // the memory link only
  Client& ann = realm.Join("Ann");
  Client& bob = realm.Join("Bob");
  ASSERT_TRUE(realm.RunUntil([&] { return bob.ViewOf(ann) && ann.ViewOf(bob); }));

  On<Walker>(ann.player())->Send(CmdWalkTo, Vec2(14, 10));
  On<Walker>(bob.player())->Send(CmdWalkTo, Vec2(10, 6));
  auto* annSeenByBob = On<MovementManager>(bob.ViewOf(ann));
  bool sawWalking = false;
  ASSERT_TRUE(realm.RunUntil([&] {
    sawWalking = sawWalking || annSeenByBob->IsMoving();
    return !annSeenByBob->IsMoving() && EndedNear(bob.ViewOf(ann)->transform().position(), {14, 10, 0}) &&
           EndedNear(ann.ViewOf(bob)->transform().position(), {10, 6, 0});
  }));
  EXPECT_TRUE(sawWalking);
  EXPECT_EQ(annSeenByBob->direction(), Vec2(1, 0));
  EXPECT_EQ(On<MovementManager>(ann.ViewOf(bob))->direction(), Vec2(0, -1));
  ASSERT_TRUE(realm.RunUntil([&] { return !On<MovementManager>(ann.player())->IsMoving(); }));
  EXPECT_TRUE(EndedNear(ann.player()->transform().position(), {14, 10, 0}));  // her own copy walked too
  // The destination travels with the state.
  EXPECT_EQ(*annSeenByBob->actualDestination, Vec2(14, 10));
}

INSTANTIATE_TEST_SUITE_P(Links, RealmStory,
                         ::testing::Values(kMemoryLink, TransportKind::Tcp, TransportKind::WebSocket,
                                           TransportKind::Udp),
                         LinkName);

}  // namespace
}  // namespace ambrel::testing

namespace ambrel::testing {
namespace {

TEST(NetworkWorld, UnreadableArgumentsCostTheSenderItsConnection) {
  Realm realm;
  Client& ann = realm.Join("Ann");
  const uint8_t cut[] = {0x00, 0x00};  // half a 2D vector
  ann.net().Send(kCommandMessage, CallEnvelope{ann.player()->netId(), 0, CmdWalkTo.id, {cut, cut + 2}});
  ASSERT_TRUE(realm.RunUntil([&] { return !ann.net().connected(); }));
  EXPECT_TRUE(realm.net().connections().empty());
}

TEST(NetworkWorld, AnOwnerSyncedTransformComesFromItsOwner) {
  Realm realm;
  Client& ann = realm.Join("Ann");
  Client& bob = realm.Join("Bob");
  // A template setting, the same on every copy of Ann's player.
  for (NetworkIdentity* copy : {ann.player(), realm.ServerPlayerOf(ann), bob.ViewOf(ann)}) {
    copy->GetComponent<TransformSync>()->syncDirection = SyncDirection::kClientToServer;
  }
  ann.player()->transform().SetPosition({12, 11, 0});
  ASSERT_TRUE(realm.RunUntil([&] { return Near(bob.ViewOf(ann)->transform().position(), {12, 11, 0}); }));
  EXPECT_EQ(realm.ServerPlayerOf(ann)->transform().position(), Vec3(12, 11, 0));
  EXPECT_EQ(ann.player()->transform().position(), Vec3(12, 11, 0));  // nothing came back to pull her
}

}  // namespace
}  // namespace ambrel::testing
