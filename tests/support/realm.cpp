/*
 * Runs a whole client-server game inside one process: a server scene and client scenes advance in
 * turn, frame by frame, on one manual clock. The Realm constructor registers content and
 * templates, prepares the server scene and starts listening; clients are then added, prepared the
 * same way and connected through a transport factory chosen once. From there Step is the single
 * place where game time moves, and the click, hold, run and wait helpers go through it, so acting
 * for one client also advances the server and the other clients.
 */
#include "tests/support/realm.h"

#include <stdlib.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/input/input.h"
#include "engine/platform/secret_store.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera_component.h"
#include "game/model/world_map.h"
#include "game/net/session/headless_session.h"
#include "game/net/session/network_authenticator_mmo.h"
#include "game/net/session/network_manager_mmo.h"
#include "game/player/player.h"
#include "game/registration/game_content.h"
#include "game/world/camera_mmo.h"
#include "game/world/zones.h"
#include "replication/transport/recording.h"
#include "replication/transport/transports.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/sign_in.h"
#include "tests/game/shipped_content.h"

namespace ambrel::testing {
namespace {

constexpr const char* kLoopback = "127.0.0.1";

// A sandbox client's screen, for clicks through its camera.
constexpr glm::ivec2 kScreen{1280, 720};

/// The whole game's registration, the shipped content (read only for a sandbox realm), and the
/// realm's own calls.
std::unique_ptr<GameContent> RegisterRealm(bool load) {
  auto content = std::make_unique<GameContent>(AMBREL_SOURCE_DIR "/content");
  std::string error;
  if (load && !content->Load(error)) throw std::runtime_error("the shipped content does not load: " + error);
  auto& calls = CallRegistry::Global();
  calls.Handle(CmdWalkTo, &Walker::WalkTo);
  RegisterSandboxCalls(calls);
  return content;
}

/// What a sandbox client scene has beside its network world: input, the map and a camera.
void PrepareSandboxClient(Scene& scene, GameContent& content) {
  scene.Get<Input>().SetScreenSize(Vec2(kScreen));
  PrepareWorldScene(scene, content);
  GameObject& camera = scene.CreateObject("MainCamera");
  auto& component = camera.AddComponent<CameraComponent>();
  component.camera.viewport = kScreen;
  camera.AddComponent<PixelDensityCamera>().wholeArtPixels = true;
  camera.AddComponent<CameraMMO2D>();
  scene.Get<Players>().camera = &component;
}

// mkdtemp overwrites the six X characters in place with a unique suffix and creates the folder, so
// the pattern has to be a writable string, and that same string is the result. Realms running at
// the same time therefore get separate folders.
std::filesystem::path MakeConfigRoot() {
  std::string pattern = (std::filesystem::temp_directory_path() / "realm-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the realm's clients");
  return pattern;
}

}  // namespace

// An empty link picks the in-memory network. Those two factories hold `memory` by reference, so it
// must outlive them; Realm declares memory_ ahead of transports_ for the same reason.
RealmTransports MakeTransports(Link link, MemoryNetwork& memory) {
  RealmTransports t;
  if (!link) {
    t.server = [&memory] { return memory.MakeServer(); };
    t.client = [&memory] { return memory.MakeClient(); };
    return t;
  }
  // Each makes its own loopback server (on a free port) and clients for it.
  t.server = [kind = *link] { return MakeServerTransport(kind); };
  t.client = [kind = *link] { return MakeClientTransport(kind); };
  // Switches RunUntil to a wall-clock deadline and keeps Connect from asking the memory network
  // for a link id.
  t.real = true;
  return t;
}

void Walker::WalkTo(Vec2 point) {
  destination = point;
  walking = true;
  // The movement manager is optional here: the walk itself runs on `destination` and `walking`
  // alone.
  if (auto* movement = GetComponent<MovementManager>()) movement->actualDestination = point;
}

// Moves only on the server; on a client it returns at once. At speed 4 and a 0.01 s frame a step
// is 0.04 units, so a walk of 1 unit takes about 25 frames.
void Walker::Update() {
  if (!isServer() || !walking) return;
  const Vec2 at(transform().position());
  const Vec2 to = destination - at;
  const float step = speed * scene().time().deltaTime;
  const float distance = glm::length(to);
  // Landing exactly on the destination prevents overshooting and swinging back and forth. It also
  // catches a distance of zero, which would otherwise be a division by zero below.
  if (distance <= step) {
    transform().SetPosition(Vec3(destination, 0));
    walking = false;
    return;
  }
  transform().SetPosition(Vec3(at + to / distance * step, 0));
}

GameObject& MakeWalker(Scene& scene) {
  return *scene.Construct([&] {
    GameObject& o = scene.CreateObject("Walker");
    o.AddComponent<NetworkIdentity>();
    o.AddComponent<Walker>();
    o.AddComponent<TransformSync>();
    o.AddComponent<MovementManager>();
    return &o;
  });
}

GameObject& MakeDummy(Scene& scene) {
  return *scene.Construct([&] {
    GameObject& o = scene.CreateObject("Dummy");
    o.AddComponent<NetworkIdentity>();
    o.AddComponent<Dummy>();
    o.AddComponent<TransformSync>();
    o.AddComponent<MovementManager>();
    return &o;
  });
}

// The scene starts without clock, templates or session; Realm::AddClient adds those. The realm is
// held by reference and must outlive the client.
Client::Client(Realm& realm, std::string name)
    : realm_(realm), name_(std::move(name)), scene_(std::make_unique<Scene>()) {}

// Needs the camera that PrepareSandboxClient stores in Players. Press and release fall in separate
// frames, so one click moves the whole realm on by two frames.
void Client::Click(Vec2 world) {
  CameraComponent& camera = *scene_->Get<Players>().camera;
  // The renderer places the camera each frame; a headless client does it here.
  camera.camera.position = Vec2(camera.transform().position());
  const Vec2 screen = camera.camera.WorldToScreen(world);
  Input& input = scene_->Get<Input>();
  input.Inject({.kind = InputEvent::Kind::MouseMove, .position = screen});
  input.Inject({.kind = InputEvent::Kind::MouseDown, .button = MouseButton::Left, .position = screen});
  realm_.Step();
  input.Inject({.kind = InputEvent::Kind::MouseUp, .button = MouseButton::Left, .position = screen});
  realm_.Step();
}

void Client::Hold(KeyCode key, double seconds) {
  Input& input = scene_->Get<Input>();
  input.Inject({.kind = InputEvent::Kind::KeyDown, .key = key});
  realm_.Run(seconds);
  input.Inject({.kind = InputEvent::Kind::KeyUp, .key = key});
  // One more frame lets the scene take in the release before the caller goes on.
  realm_.Step();
}

NetworkManagerMMO* Client::manager() { return scene_->Get<Session>().manager.get(); }

NetworkAuthenticatorMMO* Client::authenticator() { return scene_->Get<Session>().authenticator.get(); }

// Net ids are shared by the server and its clients, so the other player's id finds this client's
// copy. Null when the other has no player yet or this client has no such object.
NetworkIdentity* Client::ViewOf(Client& other) {
  NetworkIdentity* theirs = other.player();
  return theirs ? Find(theirs->netId()) : nullptr;
}

Realm::Realm(RealmOptions options)
    : options_(options),
      memory_([this] { return clock_.now; }),
      server_(std::make_unique<Scene>()),
      configRoot_(MakeConfigRoot()) {
  content_ = RegisterRealm(options_.sandbox);
  transports_ = MakeTransports(options_.link, memory_);
  templates_.Register(kWalkerTemplate, "Walker", &MakeWalker);
  templates_.Register(kDummyTemplate, "Dummy", &MakeDummy);
  if (options_.sandbox) {
    // The server's rules read the process's catalogues (items, loot tables) as the real sandbox does;
    // they outlive every realm.
    UseShippedContent();
    AddNetworkTemplates(templates_, *content_);
  }
  // Prepare copies templates_ into the scene, so the registrations above have to come first; later
  // ones go through AddTemplate.
  Prepare(*server_);
  // With no transport the realm stays idle: nothing listens and port_ remains 0, while the
  // destructor still removes the folder.
  if (!available()) return;
  NetworkServer& server = net();
  if (options_.sandbox) {
    server_->Get<WorldMap>().map = &content_->map;
    SpawnZones(server_->CreateObject("Zones"), content_->map);
    server_->Get<SandboxWorld>().Serve();
  } else {
    // Set before Listen, so the handler is in place for the first connection. spawnPlayers is read
    // as each connection becomes ready.
    server.onReady = [this](NetworkConnection& connection) {
      if (!options_.spawnPlayers) return;
      GameObject& o = MakeWalker(*server_);
      o.SetName("Player " + std::to_string(connection.id));
      o.transform().SetPosition(Vec3(options_.spawnPoint, 0));
      net().AddPlayer(connection, o, kWalkerTemplate);
    };
  }
  if (signIn())
    server_->Get<SandboxSignIn>().Serve(std::string(kDefaultGuestMarker), std::string(kAppVersion));
  std::string error;
  server.Listen(transports_.server(), kLoopback, 0, error);
  // Port 0 was requested, so the port actually obtained is kept for RestartServer to ask for
  // again.
  port_ = server.port();
}

void Realm::StopServer() { net().Stop(); }

bool Realm::RestartServer() {
  std::string error;
  return net().Listen(transports_.server(), kLoopback, port_, error);
}

// Scenes go before the folder because client scenes own the settings and secret stores that live
// in it. The error code overload keeps a failed removal from throwing out of the destructor.
Realm::~Realm() {
  clients_.clear();
  server_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(configRoot_, ignored);
}

void Realm::PrepareSession(Client& client) {
  Scene& scene = client.scene();
  // AddClient has already appended the client, so the first gets folder "1" and the second "2".
  // Clients stay in the list until the realm ends, so no number is reused.
  client.configDir_ = configRoot_ / std::to_string(clients_.size());
  std::filesystem::create_directories(client.configDir_);
  scene.Set(std::make_unique<SettingsStore>(client.configDir_ / kSettingsFileName));
  scene.Set<SecretStore>(MakeFileSecretStore(client.configDir_ / kSecretsFileName));
  AddHeadlessSession(scene);
}

void Realm::Prepare(Scene& scene) {
  scene.time().SetRealTimeSource(clock_.Source());
  scene.Set(std::make_unique<SpawnTemplates>(templates_));
}

// Each scene holds its own copy of the templates: templates_ serves clients added later, while the
// server and existing clients are updated directly.
void Realm::AddTemplate(uint32_t id, std::string name, SpawnTemplates::Factory factory) {
  templates_.Register(id, name, factory);
  server_->Get<SpawnTemplates>().Register(id, name, factory);
  for (auto& c : clients_) c->scene().Get<SpawnTemplates>().Register(id, name, factory);
}

Client& Realm::AddClient(const std::string& name) {
  clients_.push_back(std::make_unique<Client>(*this, name));
  // The reference survives later additions, since the vector moves only the owning pointers.
  Client& c = *clients_.back();
  Prepare(c.scene());
  if (options_.sandbox) PrepareSandboxClient(c.scene(), *content_);
  if (signIn()) PrepareSession(c);
  return c;
}

void Realm::Connect(Client& client) {
  Connect(client, [](auto transport) { return transport; });
}

void Realm::Connect(Client& client, const TransportWrapper& wrap) {
  auto transport = transports_.client();
  transport = wrap(std::move(transport));
  if (signIn()) {
    NetworkAuthenticatorMMO& auth = *client.authenticator();
    // A token set by the test wins, then the stored one, then the guest marker. The choice stays
    // in loginTokenId, so a later Connect reuses it.
    if (auth.loginTokenId.empty()) auth.loginTokenId = auth.StoredToken();
    if (auth.loginTokenId.empty()) auth.loginTokenId = auth.guestMarker;
    client.manager()->StartClient(std::move(transport), kLoopback, net().port());
  } else {
    client.net().Connect(std::move(transport), kLoopback, net().port());
  }
  // Read right away, while this client is still the last one the memory network knows.
  if (!transports_.real) client.linkId_ = memory_.lastClientId();
}

void Realm::Replay(Client& client, SessionRecording recording) {
  auto transport = MakeReplayTransport(std::move(recording), [this] { return clock_.now; });
  if (!signIn()) {
    client.net().Connect(std::move(transport), kLoopback, 0);
    return;
  }
  // A recording of a signed-in client holds the server's sign-in answer, which only the session's
  // handlers read; what the replaying client sends goes nowhere.
  NetworkAuthenticatorMMO& auth = *client.authenticator();
  // Unlike Connect, this does not look for a stored token.
  if (auth.loginTokenId.empty()) auth.loginTokenId = auth.guestMarker;
  client.manager()->StartClient(std::move(transport), kLoopback, 0);
}

// The wait's result is not passed on: if it times out, the client is returned without a player or
// not ready.
Client& Realm::Join(const std::string& name) {
  Client& c = AddClient(name);
  Connect(c);
  if (options_.spawnPlayers) {
    RunUntil([&] { return c.player() != nullptr; });
  } else {
    RunUntil([&] { return c.net().ready(); });
  }
  return c;
}

// The client stays in the realm and its scene keeps getting frames, so it can be connected again.
void Realm::Leave(Client& client) { client.net().Disconnect(); }

// The template id must already be registered on the server. `prepare` runs after the position is
// set, so it may move the object, and before Spawn, so its changes are part of the spawned state.
NetworkIdentity& Realm::SpawnOnServer(uint32_t templateId, Vec2 position, NetworkConnection* owner,
                                      const std::function<void(GameObject&)>& prepare) {
  const SpawnTemplates::Factory* factory = server_->Get<SpawnTemplates>().Find(templateId);
  GameObject& o = (*factory)(*server_);
  o.transform().SetPosition(Vec3(position, 0));
  if (prepare) prepare(o);
  return net().Spawn(o, templateId, owner);
}

// Found through the client's player, so it is null until that player exists on both sides.
NetworkConnection* Realm::ConnectionOf(Client& client) {
  NetworkIdentity* player = ServerPlayerOf(client);
  return player ? net().connection(player->connectionToClient()) : nullptr;
}

NetworkIdentity* Realm::ServerPlayerOf(Client& client) {
  NetworkIdentity* mine = client.player();
  return mine ? net().FindObject(mine->netId()) : nullptr;
}

// The clock moves before any scene runs, so all of them see the same new time; the server goes
// first, then clients in the order they were added.
void Realm::Step(double seconds) {
  clock_.now += seconds;
  const auto dt = static_cast<float>(seconds);
  server_->Frame(dt);
  for (auto& c : clients_) c->scene().Frame(dt);
}

void Realm::Run(double seconds) {
  // Half a frame of slack absorbs rounding in the summed clock, which could otherwise add an extra
  // frame. From 0, Run(0.03) ends at 0.025 and takes exactly three steps; less than half a frame
  // takes none.
  const double end = clock_.now + seconds - kFrameSeconds / 2;
  while (clock_.now < end) Step();
}

// A condition that already holds costs no frame.
bool Realm::RunUntil(const std::function<bool()>& condition, double seconds) {
  if (condition()) return true;
  // `seconds` is ignored here. Each pass still adds 0.01 s of game time but sleeps at least 1 ms,
  // so the 5 s limit allows up to about 5000 frames, or 50 s on the realm's clock.
  if (transports_.real) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kRealTimeout);
    while (std::chrono::steady_clock::now() < deadline) {
      Step();
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  const double end = clock_.now + seconds;
  while (clock_.now < end) {
    Step();
    if (condition()) return true;
  }
  return false;
}

}  // namespace ambrel::testing
