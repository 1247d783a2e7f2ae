// The sandbox as a program: its options, the server scene it runs, and the frame loop that ends on
// SIGINT or SIGTERM. Headless: it never opens a window, and it listens on loopback unless told.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/net/session/network_authenticator_mmo.h"
#include "replication/transport/transport.h"

namespace ambrel {

struct SandboxOptions {
  std::string address = "127.0.0.1";
  uint16_t tcpPort = 7777;
  uint16_t wsPort = 7778;
  uint16_t udpPort = 7779;
  /// The HTTPS endpoint of the server list and the local sign-in server (0: none).
  uint16_t httpsPort = 7780;
  /// The transport whose port the served server list names; empty: the first one listening.
  std::string listTransport;
  /// Where the HTTPS certificate is made at first run and kept.
  std::string certDir = "sandbox-tls";
  /// Folder of the templates, definitions, art and map; empty finds the repository's.
  std::string contentDir;
  std::string logLevel = "info";
  /// The ID token that signs a guest in; the clients' setting of the same name must match.
  std::string guestMarker{kDefaultGuestMarker};
  /// The client version accepted; empty accepts any.
  std::string version;
  /// The map object new players appear beside ("PlayerSpawn", the village's; "SlimeSpawn", the field's).
  std::string playerSpawn = "PlayerSpawn";
  /// Stands a row of dressed-up players in the village once the first player arrives.
  bool showcase = false;
  /// The whole map is a battle royal: its circle, its count and its kill lines.
  bool battleRoyal = false;
  /// Lets only administrators in (a testers' server).
  bool restricted = false;
  /// Every account plays as an administrator.
  bool testers = false;
  /// Walking commands after which a player is asked a captcha; 0: never.
  int captchaAfterMoves = 0;
};

/// Server frames a second: movement steps this often; state still goes out at the send rate.
inline constexpr double kSandboxFrameRate = 30;

struct ListedServer;
/// The servers the sandbox lists at `now`: itself, itself again by its loopback name, and one that opens
/// later.
std::vector<ListedServer> ListedServers(const SandboxOptions& options, uint16_t port, std::time_t now);

/// Parses the options; on --help or an error prints the message and sets the exit code instead.
bool ParseSandboxOptions(int argc, char** argv, SandboxOptions& options, int& exitCode);

/// Serves until SIGINT or SIGTERM; returns the exit code. `onFrame`, if set, hears each frame's
/// seconds of work and ends the serving by returning false (for the load bench).
int RunSandbox(const SandboxOptions& options, const std::function<bool(double)>& onFrame = {});

}  // namespace ambrel
