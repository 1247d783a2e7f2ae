#include "sandbox/server.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <thread>

#include "engine/platform/command_line.h"
#include "game/registration/game_content.h"
#include "replication/net/network_server.h"
#include "replication/transport/transports.h"
#include "sandbox/account_standin.h"
#include "sandbox/battle_royal_standin.h"
#include "sandbox/https_endpoint.h"
#include "sandbox/listeners.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/sign_in.h"
#include "sandbox/sign_in_standin.h"

namespace ambrel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// The listed server that is not open yet opens this long after the sandbox starts: 1 day, 2 hours,
/// 3 minutes and 4 seconds.
constexpr std::time_t kComingSoonSeconds = 86400 + 2 * 3600 + 3 * 60 + 4;

/// Holds SIGINT and SIGTERM back from every thread (the transports' too), so that the frame loop can
/// take them when it is ready instead of being interrupted anywhere.
sigset_t HoldStopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  // A new thread inherits the mask of the thread that starts it, so this must run before anything
  // starts one. A thread started earlier could still be hit by the signal's default action, which
  // ends the process without Stop.
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  return set;
}

// Polls without waiting: the zero timeout makes sigtimedwait return at once, with -1 when nothing
// is pending, and that counts as no stop. It sees only signals that HoldStopSignals has blocked,
// and a signal it reports is used up.
bool StopAsked(const sigset_t& set) {
  timespec now{0, 0};
  const int signal = sigtimedwait(&set, nullptr, &now);
  if (signal <= 0) return false;
  spdlog::info("stopping on signal {}", signal);
  return true;
}

// Builds one listener for each kind with a nonzero port. A kind this build cannot make costs a
// warning and not the start, so the result may be empty and the caller has to check its size.
std::unique_ptr<Listeners> MakeListeners(const SandboxOptions& options) {
  auto listeners = std::make_unique<Listeners>();
  const struct {
    TransportKind kind;
    uint16_t port;
  } kinds[] = {{TransportKind::Tcp, options.tcpPort},
               {TransportKind::WebSocket, options.wsPort},
               {TransportKind::Udp, options.udpPort}};
  for (const auto& k : kinds) {
    if (k.port == 0) continue;  // port 0 leaves that kind out
    const std::string name(TransportName(k.kind));
    if (auto transport = MakeServerTransport(k.kind)) {
      listeners->Add(name, std::move(transport), k.port);
    } else {
      spdlog::warn("this build has no {} transport", name);
    }
  }
  return listeners;
}

/// The server list and the local sign-in server, or null (with a log line) when they cannot start.
std::unique_ptr<HttpsEndpoint> ServeHttps(const SandboxOptions& options, SignInStandIn& standIn) {
  // Null does not stop the sandbox: RunSandbox goes on serving the game without HTTPS. The
  // endpoint's handler keeps a reference to standIn, which must therefore live longer than the
  // endpoint.
  if (options.httpsPort == 0) return nullptr;
  CertificateFiles files;
  std::string error;
  if (!EnsureCertificate(options.certDir, files, error)) {
    spdlog::error("no HTTPS: {}", error);
    return nullptr;
  }
  // A failure to construct the endpoint arrives as an exception; catching it here turns it into
  // the same null as a certificate failure.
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

std::vector<ListedServer> ListedServers(const SandboxOptions& options, uint16_t port, std::time_t now) {
  std::vector<ListedServer> servers{{.name = "Sandbox", .ip = options.address, .port = port}};
  // On loopback the sandbox is reachable by a second name: a second server to switch to and back.
  if (options.address == "127.0.0.1")
    servers.push_back({.name = "Sandbox (localhost)", .ip = "localhost", .port = port});
  // A server that opens later, to show the countdown; nothing listens for it.
  std::tm opens{};
  const std::time_t later = now + kComingSoonSeconds;
  // The opening time is written in UTC, so the machine's time zone does not shift it. With now =
  // 0, later is 93784 and the text reads "1970-01-02 02:03:04": 19 characters and a terminator,
  // which fit the buffer.
  gmtime_r(&later, &opens);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &opens);
  servers.push_back({.name = "New lands", .ip = "127.0.0.2", .port = port, .dateOpen = date});
  return servers;
}

bool ParseSandboxOptions(int argc, char** argv, SandboxOptions& o, int& exitCode) {
  constexpr int kMaxPort = 65535;
  // Makes the parser for one port option. The number is read as an int and checked against the
  // range before it is narrowed, because a bare cast would turn 70000 into 4464. The field keeps
  // its default when the text is refused. The parser holds a reference, so the options object must
  // outlive the table.
  auto port = [](uint16_t& field) {
    return [&field](const std::string& t) {
      int value = 0;
      if (!ParseWholeNumber(t, 0, kMaxPort, value)) return false;
      field = static_cast<uint16_t>(value);
      return true;
    };
  };
  const CommandLineOption options[] = {
      {"--address", "an address to listen at", NonEmptyText(o.address)},
      {"--tcp-port", "a TCP port from 1 to 65535, or 0 for none", port(o.tcpPort)},
      {"--ws-port", "a WebSocket port from 1 to 65535, or 0 for none", port(o.wsPort)},
      {"--udp-port", "a reliable UDP port from 1 to 65535, or 0 for none", port(o.udpPort)},
      {"--https-port", "an HTTPS port for the server list and sign-in from 1 to 65535, or 0 for none",
       port(o.httpsPort)},
      {"--cert-dir", "a folder for the HTTPS certificate, made at first run", NonEmptyText(o.certDir)},
      {"--list-transport", "tcp, ws or udp, the transport whose port the server list names",
       [&](const std::string& t) {
         return ParseOneOf(t, {"tcp", "ws", "udp"}, o.listTransport);
       }},
      {"--content", "a folder", NonEmptyText(o.contentDir)},
      {"--guest-marker", "the ID token that signs a guest in", NonEmptyText(o.guestMarker)},
      {"--version-required", "the client version accepted (empty: any)",
       [&](const std::string& t) {
         // Takes any text, the empty one too, since empty is how a caller says that every version
         // is accepted.
         o.version = t;
         return true;
       }},
      {"--player-spawn", "the map object new players appear beside", NonEmptyText(o.playerSpawn)},
      {"--showcase", "on or off: a row of dressed-up players in the village",
       [&](const std::string& t) {
         // Read into a local first, so a refused word leaves the option as it was.
         std::string value;
         if (!ParseOneOf(t, {"on", "off"}, value)) return false;
         o.showcase = value == "on";
         return true;
       }},
      {"--battle-royal", "on or off: the whole map is a battle royal",
       [&](const std::string& t) {
         std::string value;
         if (!ParseOneOf(t, {"on", "off"}, value)) return false;
         o.battleRoyal = value == "on";
         return true;
       }},
      {"--captcha-after-moves", "walking commands before a captcha, 0 for never",
       [&](const std::string& t) { return ParseWholeNumber(t, 0, 1000000, o.captchaAfterMoves); }},
      {"--log-level", "trace, debug, info, warn, error or off",
       [&](const std::string& t) {
         return ParseOneOf(t, {"trace", "debug", "info", "warn", "error", "off"}, o.logLevel);
       }},
  };
  const CommandLineFlag flags[] = {
      {"--restricted", &o.restricted, "let only administrators in"},
      {"--testers", &o.testers, "every account plays as an administrator"},
  };
  const CommandLineResult read =
      ReadCommandLine(argc, argv, "ambrel-sandbox: a small stand-in for the game server", options, flags);
  if (read.ok) return true;
  // A result that is not ok can still carry exit code 0, as for a help request. That text goes to
  // stdout, while real errors go to stderr.
  std::fprintf(read.exitCode == 0 ? stdout : stderr, "%s\n", read.message.c_str());
  exitCode = read.exitCode;
  return false;
}

int RunSandbox(const SandboxOptions& options, const std::function<bool(double)>& onFrame) {
  // Comes first, before the content, the transports or HTTPS can start a thread that would miss
  // the signal mask.
  const sigset_t stopSignals = HoldStopSignals();
  spdlog::set_level(spdlog::level::from_str(options.logLevel));
  GameContent content(FindContentFolder(options.contentDir));
  std::string error;
  if (!content.LoadAndServe(error)) {
    spdlog::error("cannot load the content: {}", error);
    return 1;
  }
  RegisterSandboxCalls(CallRegistry::Global());

  // Before the scene, which asks it about outside tokens while it serves.
  // The list names one port: the chosen transport's, else the first transport the sandbox listens on.
  uint16_t listedPort = options.tcpPort ? options.tcpPort : options.wsPort ? options.wsPort : options.udpPort;
  // "tcp" needs no line of its own, because the TCP port is already the first choice above. With
  // the default ports the list names 7777, or 7779 when "udp" is chosen.
  if (options.listTransport == "ws") listedPort = options.wsPort;
  if (options.listTransport == "udp") listedPort = options.udpPort;
  // Declared before the scene and so destroyed after it: the outsideAccount callback set below
  // keeps a reference to it.
  SignInStandIn standIn(SandboxServerList(ListedServers(options, listedPort, std::time(nullptr))));
  Scene scene;
  PrepareWorldScene(scene, content);
  // All the settings from here to outsideAccount are in place before Listen, so the first
  // connection already meets them.
  scene.Get<SandboxWorld>().playerSpawn = options.playerSpawn;
  scene.Get<SandboxWorld>().showcase = options.showcase;
  scene.Get<SandboxBattleRoyal>().everywhere = options.battleRoyal;
  scene.Get<SandboxWorld>().Serve();
  scene.Get<SandboxSignIn>().Serve(options.guestMarker, options.version);
  scene.Get<SandboxSignIn>().restricted = options.restricted;
  scene.Get<SandboxSignIn>().everyoneAdmin = options.testers;
  scene.Get<SandboxAccounts>().captchaAfterMoves = options.captchaAfterMoves;
  scene.Get<SandboxSignIn>().outsideAccount = [&standIn](const std::string& token) {
    return standIn.AccountOf(token);
  };
  auto listeners = MakeListeners(options);
  // With no listener the test stops before Listen, which then has no chance to fill in a reason;
  // "no transport" covers that case.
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
  // Signals are looked for once a frame. They are blocked and do not cut the sleep short, so a
  // stop may wait for the rest of the current beat.
  while (!StopAsked(stopSignals)) {
    const auto start = Clock::now();
    // The scene gets the real time between two frame starts, not the nominal 1/30 s: almost
    // nothing on the first frame, and more after a stall.
    scene.Frame(std::chrono::duration<float>(start - last).count());
    last = start;
    // Only the scene's work is timed, without the sleep. Breaking out here still reaches Stop
    // below.
    if (onFrame && !onFrame(std::chrono::duration<double>(Clock::now() - start).count())) break;
    // The beat moves on from the last target and not from the present time, so the work does not
    // add to the period: a frame that took 10 ms sleeps for about 23 ms.
    next += frame;
    // After a stall, start a fresh beat rather than running frames back to back to catch up.
    if (next < Clock::now()) next = Clock::now();
    std::this_thread::sleep_until(next);
  }
  scene.Get<NetworkServer>().Stop();
  return 0;
}

}  // namespace ambrel
