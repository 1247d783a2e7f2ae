// The realm: one server and any number of clients in one process, each its own headless scene, on one
// manual clock, over the in-memory link (delay, loss, reordering) or a real transport. Tests and
// benches tell stories through it: `Realm realm; Client& ann = realm.Join("Ann"); realm.RunUntil(...)`.
// It never sleeps on the memory link and never reads the wall clock there, so every run is the same.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/scene/scene.h"
#include "game/model/entity/entity.h"
#include "game/model/movement/movement_manager.h"
#include "game/model/movement/moving_entity.h"
#include "game/model/movement/transform_sync.h"
#include "replication/net/network_behaviour.h"
#include "replication/net/network_client.h"
#include "replication/net/network_identity.h"
#include "replication/net/network_server.h"
#include "replication/net/spawn_templates.h"
#include "replication/transport/memory_link.h"
#include "replication/transport/recording.h"
#include "replication/transport/transports.h"

namespace ambrel {
class GameContent;
class NetworkAuthenticatorMMO;
class NetworkManagerMMO;
}  // namespace ambrel

namespace ambrel::testing {

/// What a realm runs over: a real transport on the loopback, or none, the in-memory link.
using Link = std::optional<TransportKind>;
inline constexpr Link kMemoryLink = std::nullopt;

/// How the realm makes its transports. Memory is built in; a real kind is available once its
/// transport exists (MakeTransports is the one place that chooses).
struct RealmTransports {
  std::function<std::unique_ptr<ServerTransport>()> server;
  std::function<std::unique_ptr<ClientTransport>()> client;
  bool real = false;
  bool available() const { return server && client; }
};
RealmTransports MakeTransports(Link link, MemoryNetwork& memory);

/// The realm's own walking entity: the server walks it in a straight line to where its owner asked.
class Walker : public NetworkBehaviour, public MovingEntity {
 public:
  float speed = 4;
  float MoveSpeed() const override { return speed; }
  /// Server side: the point it walks to.
  Vec2 destination{0, 0};
  bool walking = false;
  void Update() override;
  void WalkTo(Vec2 point);
};

inline constexpr Command<Vec2> CmdWalkTo{"CmdWalkTo", 0x7E01};

/// The realm's own creature: an entity of whatever kind a story needs, with no rules of its own.
class Dummy : public Entity {
 public:
  EntityKind as = EntityKind::Other;
  EntityKind kind() const override { return as; }
  std::string UpdateServer() override { return state(); }
  void UpdateClient() override {}
  /// How often the aura hook ran on this copy.
  int auraChanges = 0;

 protected:
  void OnAurasChanged() override { ++auraChanges; }
};

/// Template ids of the realm's own objects.
inline constexpr uint32_t kWalkerTemplate = 1;
inline constexpr uint32_t kDummyTemplate = 2;

/// A walker: identity, Walker, TransformSync, MovementManager, in that order.
GameObject& MakeWalker(Scene& scene);
/// A dummy: identity, Dummy, TransformSync, MovementManager, in that order.
GameObject& MakeDummy(Scene& scene);

class Realm;

class Client {
 public:
  Client(Realm& realm, std::string name);
  const std::string& name() const { return name_; }
  Scene& scene() { return *scene_; }
  NetworkClient& net() { return scene_->Get<NetworkClient>(); }
  /// The object this client plays, once spawned.
  NetworkIdentity* player() { return net().localPlayer(); }
  /// This client's copy of the object with that net id, or null.
  NetworkIdentity* Find(uint32_t netId) { return net().FindObject(netId); }
  /// This client's copy of another client's player.
  NetworkIdentity* ViewOf(Client& other);
  /// The endpoint number of this client on the memory link.
  uint32_t linkId() const { return linkId_; }
  /// In a realm that signs in: the client's session components, and the folder of its settings
  /// and secrets (a fresh one per client, removed with the realm).
  NetworkManagerMMO* manager();
  NetworkAuthenticatorMMO* authenticator();
  const std::filesystem::path& configDir() const { return configDir_; }

  /// In a sandbox realm: clicks the world point through the client's camera and input, for a frame.
  void Click(Vec2 world);
  /// In a sandbox realm: holds the key down for that long of game time, then lets it go.
  void Hold(KeyCode key, double seconds);

 private:
  friend class Realm;
  Realm& realm_;
  std::string name_;
  std::unique_ptr<Scene> scene_;
  uint32_t linkId_ = 0;
  std::filesystem::path configDir_;
};

struct RealmOptions {
  Link link = kMemoryLink;
  /// Where each joining player appears.
  Vec2 spawnPoint{10, 10};
  /// Whether a joining client gets a player object.
  bool spawnPlayers = true;
  /// Serves the sandbox's world (the shipped map and player template, its walking rules) in place of
  /// the realm's walkers; each client gets the world's map and a camera.
  bool sandbox = false;
  /// Whether clients sign in through the session's manager and authenticator, and the server
  /// demands it (the sandbox's sign-in). On in a sandbox realm.
  bool signIn = false;
};

class Realm {
 public:
  /// 100 frames a second: fine enough that timing in tests is exact to the 10 ms.
  static constexpr double kFrameSeconds = 0.01;
  /// On a real transport, how long RunUntil waits in real time before failing.
  static constexpr double kRealTimeout = 5.0;

  explicit Realm(RealmOptions options = {});
  ~Realm();

  /// False when the chosen transport is not built yet: the test skips.
  bool available() const { return transports_.available(); }
  Scene& server() { return *server_; }
  NetworkServer& net() { return server_->Get<NetworkServer>(); }
  LinkConditions& link() { return memory_.conditions; }
  /// The shipped content, in a sandbox realm.
  GameContent& content() { return *content_; }
  MemoryNetwork& memory() { return memory_; }
  double now() const { return clock_.now; }

  /// Registers a template on the server and on every client, present and future.
  void AddTemplate(uint32_t id, std::string name, SpawnTemplates::Factory factory);
  /// A client scene, connected; when players spawn, runs until its player is there.
  Client& Join(const std::string& name);
  /// A client scene that is not connected yet.
  Client& AddClient(const std::string& name);
  /// Connects; in a realm that signs in, through the client's manager with its current sign-in
  /// (the stored token, or as a guest when it has none and `loginTokenId` is empty).
  void Connect(Client& client);
  /// A new client transport of the realm's kind, for a client that connects by itself (a login screen).
  std::unique_ptr<ClientTransport> NewClientTransport() { return transports_.client(); }
  /// Connects through what `wrap` makes of the realm's transport (a recording one, say).
  using TransportWrapper = std::function<std::unique_ptr<ClientTransport>(std::unique_ptr<ClientTransport>)>;
  void Connect(Client& client, const TransportWrapper& wrap);
  /// Connects the client to a recorded session instead of the server: it receives what was recorded,
  /// at the recorded times on the realm's clock; in a realm that signs in, through the client's manager.
  void Replay(Client& client, SessionRecording recording);
  void Leave(Client& client);
  /// The server goes down: every connection closes and nothing listens on its port until it is
  /// restarted, on the same port; false when that port cannot be had again.
  void StopServer();
  bool RestartServer();
  /// Seconds on the realm's manual clock, for recordings.
  RecordingClock Clock() {
    return [this] { return clock_.now; };
  }

  /// Builds an object from a template on the server, lets `prepare` set it up, and spawns it.
  NetworkIdentity& SpawnOnServer(uint32_t templateId, Vec2 position, NetworkConnection* owner = nullptr,
                                 const std::function<void(GameObject&)>& prepare = {});
  /// The server's connection for a client.
  NetworkConnection* ConnectionOf(Client& client);
  /// The server's copy of a client's player.
  NetworkIdentity* ServerPlayerOf(Client& client);

  /// One frame of every scene, of kFrameSeconds or as given.
  void Step(double seconds = kFrameSeconds);
  void Run(double seconds);
  /// Steps until `condition` holds; false when it does not within `seconds` of game time (memory) or
  /// kRealTimeout of real time (real transports).
  bool RunUntil(const std::function<bool()>& condition, double seconds = 10);

 private:
  void Prepare(Scene& scene);
  void PrepareSession(Client& client);
  bool signIn() const { return options_.signIn || options_.sandbox; }

  RealmOptions options_;
  std::unique_ptr<GameContent> content_;
  ManualRealTime clock_;
  MemoryNetwork memory_;
  RealmTransports transports_;
  std::unique_ptr<Scene> server_;
  std::vector<std::unique_ptr<Client>> clients_;
  SpawnTemplates templates_;
  std::filesystem::path configRoot_;
  uint16_t port_ = 0;
};

}  // namespace ambrel::testing
