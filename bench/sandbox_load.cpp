// The sandbox under a crowd: 500 headless clients in a second process over loopback TCP, each signed in
// as a guest of its own, all in one 40x40-cell part of the village, each asking for a new destination
// every 2 s, for 60 s. Prints the
// server's frame time (median and 99th percentile, over the last 50 s) and how much its resident memory
// grew between 10 s and 60 s.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/map/grid_path.h"
#include "engine/platform/secret_store.h"
#include "engine/platform/settings_store.h"
#include "game/model/entity/entity.h"
#include "game/model/movement/movement_manager.h"
#include "game/model/movement/transform_sync.h"
#include "game/net/owner_state/player_sync_to_owner.h"
#include "game/net/player_calls.h"
#include "game/net/player_chat.h"
#include "game/net/session/headless_session.h"
#include "game/net/session/network_authenticator_mmo.h"
#include "game/net/session/network_manager_mmo.h"
#include "game/player/player.h"
#include "game/registration/game_content.h"
#include "replication/net/network_client.h"
#include "replication/net/spawn_templates.h"
#include "replication/transport/transports.h"
#include "sandbox/server.h"

namespace ambrel {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClients = 500;
constexpr double kSeconds = 60;
constexpr double kWarmupSeconds = 10;
constexpr double kDestinationEvery = 2;
constexpr uint16_t kPort = 47777;
// The area every destination lies in: 40x40 cells of the village around its spawn point.
constexpr Cell kAreaMin{12, 4};
constexpr int kAreaCells = 40;
// The crowd's frames a second; the server's own rate is the sandbox's.
constexpr double kClientFrameRate = 20;

size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

/// A player as a headless client builds it: only the networked components, in the template's order and
/// with its settings, since their order and settings shape the bytes.
GameObject& MakeHeadlessPlayer(Scene& scene) {
  return *scene.Construct([&] {
    GameObject& o = scene.CreateObject("Player");
    o.AddComponent<NetworkIdentity>();
    o.AddComponent<Player>();
    o.AddComponent<PlayerSyncToOwner>();
    auto& sync = o.AddComponent<TransformSync>();
    sync.syncRotation = false;
    sync.syncScale = false;
    o.AddComponent<MovementManager>();
    o.AddComponent<PlayerChat>();
    return &o;
  });
}

/// A client's sign-in as a guest of its own: a settings file and a secret store in its own folder (so
/// a device id of its own), and the session's manager and authenticator.
void PrepareGuest(Scene& scene, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  scene.Set(std::make_unique<SettingsStore>(folder / "settings.json"));
  scene.Set<SecretStore>(MakeFileSecretStore(folder / "secrets.json"));
  AddHeadlessSession(scene);
}

/// Signs the client in as a guest and connects it to the sandbox.
void ConnectGuest(Scene& scene) {
  Session& session = scene.Get<Session>();
  session.authenticator->loginTokenId = session.authenticator->guestMarker;
  session.manager->StartClient(MakeClientTransport(TransportKind::Tcp), "127.0.0.1", kPort);
}

/// The crowd: connects every client, then walks them until the time is up. Runs in its own process.
int RunCrowd(const GameContent& content) {
  std::string folder = (std::filesystem::temp_directory_path() / "sandbox-load-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  std::vector<std::unique_ptr<Scene>> scenes;
  for (int i = 0; i < kClients; ++i) {
    auto scene = std::make_unique<Scene>();
    scene->Get<SpawnTemplates>().Register(kPlayerTemplate, "Player", &MakeHeadlessPlayer);
    PrepareGuest(*scene, std::filesystem::path(folder) / std::to_string(i));
    ConnectGuest(*scene);
    scenes.push_back(std::move(scene));
  }
  std::mt19937 random(7);
  std::vector<double> nextPick(kClients, 0);
  const auto frame = std::chrono::duration<double>(1 / kClientFrameRate);
  const auto start = Clock::now();
  auto last = start;
  while (std::chrono::duration<double>(Clock::now() - start).count() < kSeconds + 2) {
    const auto now = Clock::now();
    const float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    const double t = std::chrono::duration<double>(now - start).count();
    for (int i = 0; i < kClients; ++i) {
      Scene& scene = *scenes[i];
      scene.Frame(dt);
      NetworkClient& net = scene.Get<NetworkClient>();
      // A client that came before the server was listening tries again.
      if (!net.active()) ConnectGuest(scene);
      NetworkIdentity* mine = net.localPlayer();
      if (!mine || t < nextPick[i]) continue;
      nextPick[i] = t + kDestinationEvery;
      Cell cell{0, 0};
      do {
        cell =
            kAreaMin + Cell(static_cast<int>(random() % kAreaCells), static_cast<int>(random() % kAreaCells));
      } while (content.map.TileAt("Obstacles", cell));
      mine->GetComponent<Player>()->Send(CmdSetNewDestination, TileMap::CellCenter(cell));
    }
    std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(frame));
  }
  scenes.clear();
  std::filesystem::remove_all(folder);
  return 0;
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(share * values.size()))];
}

}  // namespace
}  // namespace ambrel

int main() {
  using namespace ambrel;
  spdlog::set_level(spdlog::level::warn);
  const pid_t crowd = fork();
  if (crowd == 0) {
    GameContent content(AMBREL_SOURCE_DIR "/content");
    std::string error;
    if (!content.Load(error)) return 1;
    _exit(RunCrowd(content));
  }
  SandboxOptions options;
  options.tcpPort = kPort;
  options.wsPort = 0;
  options.udpPort = 0;
  options.httpsPort = 0;
  options.contentDir = AMBREL_SOURCE_DIR "/content";
  options.logLevel = "warn";
  std::vector<double> frames;
  size_t rssAtWarmup = 0, rssAtEnd = 0;
  const auto start = Clock::now();
  const int code = RunSandbox(options, [&](double seconds) {
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    if (t >= kWarmupSeconds) {
      if (rssAtWarmup == 0) rssAtWarmup = ResidentBytes();
      frames.push_back(seconds * 1000);
    }
    if (t < kSeconds) return true;
    rssAtEnd = ResidentBytes();
    return false;
  });
  kill(crowd, SIGTERM);
  waitpid(crowd, nullptr, 0);
  if (code != 0 || rssAtWarmup == 0) return 1;
  std::printf("sandbox_tick_ms_500_clients %.3f\n", Percentile(frames, 0.5));
  std::printf("sandbox_tick_ms_500_clients_p99 %.3f\n", Percentile(frames, 0.99));
  std::printf("sandbox_rss_growth_pct %.2f\n",
              100.0 * (double(rssAtEnd) - double(rssAtWarmup)) / double(rssAtWarmup));
  return 0;
}
