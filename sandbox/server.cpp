#include "sandbox/server.h"

#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "game/model/definition_kinds.h"
#include "game/model/entity/entity.h"
#include "game/model/movement/movement_manager.h"
#include "game/world/game_content.h"
#include "replication/net/network_server.h"
#include "replication/transport/transports.h"
#include "sandbox/https_endpoint.h"
#include "sandbox/listeners.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/sign_in.h"
#include "sandbox/sign_in_standin.h"

namespace ambrel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// Holds SIGINT and SIGTERM back from every thread (the transports' too), so that the frame loop can
/// take them when it is ready instead of being interrupted anywhere.
sigset_t HoldStopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  return set;
}

bool StopAsked(const sigset_t& set) {
  timespec now{0, 0};
  const int signal = sigtimedwait(&set, nullptr, &now);
  if (signal <= 0) return false;
  spdlog::info("stopping on signal {}", signal);
  return true;
}

std::unique_ptr<Listeners> MakeListeners(const SandboxOptions& options) {
  auto listeners = std::make_unique<Listeners>();
  const struct {
    const char* name;
    SandboxTransport kind;
    uint16_t port;
  } kinds[] = {{"tcp", SandboxTransport::kTcp, options.tcpPort},
               {"ws", SandboxTransport::kWebSocket, options.wsPort},
               {"udp", SandboxTransport::kUdp, options.udpPort}};
  for (const auto& k : kinds) {
    if (k.port == 0) continue;  // port 0 leaves that kind out
    if (auto transport = MakeSandboxTransport(k.kind)) {
      listeners->Add(k.name, std::move(transport), k.port);
    } else {
      spdlog::warn("this build has no {} transport", k.name);
    }
  }
  return listeners;
}

/// The server list and the local sign-in server, or null (with a log line) when they cannot start.
std::unique_ptr<HttpsEndpoint> ServeHttps(const SandboxOptions& options, SignInStandIn& standIn) {
  if (options.httpsPort == 0) return nullptr;
  CertificateFiles files;
  std::string error;
  if (!EnsureCertificate(options.certDir, files, error)) {
    spdlog::error("no HTTPS: {}", error);
    return nullptr;
  }
  try {
    auto endpoint =
        std::make_unique<HttpsEndpoint>(options.address, options.httpsPort, files,
                                        [&standIn](const HttpRequestView& r) { return standIn.Handle(r); });
    spdlog::info("HTTPS on {}:{}, certificate {}", options.address, endpoint->port(),
                 files.certificate.string());
    return endpoint;
  } catch (const std::exception& e) {
    spdlog::error("{}", e.what());
    return nullptr;
  }
}

}  // namespace

bool ParseSandboxOptions(int argc, char** argv, SandboxOptions& o, int& exitCode) {
  CLI::App app{"ambrel-sandbox: a small stand-in for the game server"};
  app.add_option("--address", o.address, "address to listen at");
  app.add_option("--tcp-port", o.tcpPort, "TCP port (0: none)");
  app.add_option("--ws-port", o.wsPort, "WebSocket port (0: none)");
  app.add_option("--udp-port", o.udpPort, "reliable UDP port (0: none)");
  app.add_option("--https-port", o.httpsPort, "HTTPS port of the server list and sign-in (0: none)");
  app.add_option("--cert-dir", o.certDir, "folder of the HTTPS certificate, made at first run");
  app.add_option("--content", o.contentDir, "content folder");
  app.add_option("--guest-marker", o.guestMarker, "the ID token that signs a guest in");
  app.add_option("--version-required", o.version, "the client version accepted (empty: any)");
  app.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error or off")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exitCode = app.exit(e);
    return false;
  }
  return true;
}

int RunSandbox(const SandboxOptions& options, const std::function<bool(double)>& onFrame) {
  const sigset_t stopSignals = HoldStopSignals();
  spdlog::set_level(spdlog::level::from_str(options.logLevel));
  GameContent content(FindContentFolder(options.contentDir));
  std::string error;
  if (!content.Load(error)) {
    spdlog::error("cannot load the content: {}", error);
    return 1;
  }
  try {
    UseContentDefinitions(ContentPaths{content.folder()}, content.registry);
    Catalogues::Get();  // built now, so a broken definition stops the start, not a later rule
  } catch (const std::exception& e) {
    spdlog::error("{}", e.what());
    return 1;
  }
  RegisterMovementCalls(CallRegistry::Global());
  RegisterEntityCalls(CallRegistry::Global());
  RegisterSandboxCalls(CallRegistry::Global());

  // Before the scene, which asks it about outside tokens while it serves.
  // The list names one port: the first transport the sandbox listens on.
  const uint16_t listedPort = options.tcpPort  ? options.tcpPort
                              : options.wsPort ? options.wsPort
                                               : options.udpPort;
  SignInStandIn standIn(SandboxServerList("Sandbox", options.address, listedPort));
  Scene scene;
  PrepareWorldScene(scene, content);
  scene.Get<SandboxWorld>().Serve();
  scene.Get<SandboxSignIn>().Serve(options.guestMarker, options.version);
  scene.Get<SandboxSignIn>().outsideAccount = [&standIn](const std::string& token) {
    return standIn.AccountOf(token);
  };
  auto listeners = MakeListeners(options);
  if (listeners->size() == 0 ||
      !scene.Get<NetworkServer>().Listen(std::move(listeners), options.address, 0, error)) {
    spdlog::error("cannot listen: {}", error.empty() ? "no transport" : error);
    return 1;
  }
  auto https = ServeHttps(options, standIn);
  spdlog::info("the sandbox is ready");

  const auto frame =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / kSandboxFrameRate));
  auto next = Clock::now();
  auto last = next;
  while (!StopAsked(stopSignals)) {
    const auto start = Clock::now();
    scene.Frame(std::chrono::duration<float>(start - last).count());
    last = start;
    if (onFrame && !onFrame(std::chrono::duration<double>(Clock::now() - start).count())) break;
    next += frame;
    // After a stall, start a fresh beat rather than running frames back to back to catch up.
    if (next < Clock::now()) next = Clock::now();
    std::this_thread::sleep_until(next);
  }
  scene.Get<NetworkServer>().Stop();
  return 0;
}

std::unique_ptr<ServerTransport> MakeSandboxTransport(SandboxTransport kind) {
  switch (kind) {
    case SandboxTransport::kTcp:
      return MakeServerTransport(TransportKind::Tcp);
    case SandboxTransport::kWebSocket:
      return MakeServerTransport(TransportKind::WebSocket);
    case SandboxTransport::kUdp:
      return MakeServerTransport(TransportKind::Udp);
  }
  return nullptr;
}

}  // namespace ambrel
