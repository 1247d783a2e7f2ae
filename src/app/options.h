// The client's command-line options. Parsing only: nothing here opens a window or a socket.
#pragma once

#include <optional>
#include <string>

#include "replication/transport/transports.h"

namespace ambrel {

struct AppOptions {
  /// The host of the server list and its second host, tried once after a failure ("https://host:port").
  std::string listHost = "https://127.0.0.1:7780";
  std::string listFallbackHost = "https://127.0.0.1:7780";
  /// An extra certificate authority trusted for HTTPS (a PEM file), e.g. the sandbox's own.
  std::string caFile;
  /// The sign-in services' address; the local sign-in server of the sandbox by default.
  std::string signInHost = "https://127.0.0.1:7780";
  /// The account the local sign-in services sign in with.
  std::string signInAccount = "player@ambrel.local";
  /// The web build's fixed game host and its page address.
  std::string webGameHost = "127.0.0.1";
  std::string pageUrl;
  TransportKind transport = TransportKind::Tcp;
  /// desktop, android, iphone, web or other: which build's branches the client takes.
  std::string platform = "desktop";
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  float uiScale = 1;
  /// Where the settings live; empty means the user's config folder.
  std::string configDir;
  std::string logLevel = "info";
  /// Folder of definitions, templates, windows, the map and art.
  std::string contentDir;
  /// Stops after this many frames (0: run until the window closes); for scripted runs.
  int frames = 0;
  /// The game time of day the world's clock starts at, in minutes after midnight; -1: midnight.
  int dayTimeMinutes = -1;
  bool vsync = true;
};

/// The options, or what to print instead: the help (exit code 0) or one plain sentence naming the
/// option at fault and what it accepts (exit code 2).
struct ParsedOptions {
  std::optional<AppOptions> options;
  int exitCode = 0;
  std::string message;
};
/// A repeated option takes its last value, so a script's defaults can stand before the caller's.
ParsedOptions ParseOptions(int argc, char** argv);

}  // namespace ambrel
