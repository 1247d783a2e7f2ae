#include "app/options.h"

#include <limits>
#include <vector>

#include "engine/platform/command_line.h"

namespace ambrel {

namespace {

constexpr int kMinPort = 1;
constexpr int kMaxPort = 65535;
constexpr float kMinUIScale = 0.5f;
constexpr float kMaxUIScale = 4;
// A window side below this cannot show the status line; above it no display exists.
constexpr int kMinWindowSide = 10;
constexpr int kMaxWindowSide = 16384;

bool ParseWindowSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int width = 0, height = 0;
  if (!ParseWholeNumber(text.substr(0, x), kMinWindowSide, kMaxWindowSide, width) ||
      !ParseWholeNumber(text.substr(x + 1), kMinWindowSide, kMaxWindowSide, height))
    return false;
  w = width;
  h = height;
  return true;
}

}  // namespace

ParsedOptions ParseOptions(int argc, char** argv) {
  AppOptions o;
  const std::vector<CommandLineOption> options = {
      {"--server", "a host name or address", NonEmptyText(o.server)},
      {"--port", "a whole number from 1 to 65535",
       [&](const std::string& t) { return ParseWholeNumber(t, kMinPort, kMaxPort, o.port); }},
      {"--transport", "tcp, ws or udp",
       [&](const std::string& t) {
         std::optional<TransportKind> kind = ParseTransportKind(t);
         if (!kind) return false;
         o.transport = *kind;
         return true;
       }},
      {"--platform", "desktop, android, iphone, web or other",
       [&](const std::string& t) {
         return ParseOneOf(t, {"desktop", "android", "iphone", "web", "other"}, o.platform);
       }},
      {"--window", "a size in pixels as WxH, such as 1280x720, each side from 10 to 16384",
       [&](const std::string& t) { return ParseWindowSize(t, o.windowWidth, o.windowHeight); }},
      {"--ui-scale", "a number from 0.5 to 4",
       [&](const std::string& t) {
         float scale = 0;
         if (!ParseFiniteNumber(t, scale) || scale < kMinUIScale || scale > kMaxUIScale) return false;
         o.uiScale = scale;
         return true;
       }},
      {"--config-dir", "a folder", NonEmptyText(o.configDir)},
      {"--log-level", "trace, debug, info, warn, error or off",
       [&](const std::string& t) {
         return ParseOneOf(t, {"trace", "debug", "info", "warn", "error", "off"}, o.logLevel);
       }},
      {"--content", "a folder", NonEmptyText(o.contentDir)},
      {"--frames", "a whole number from 0 up",
       [&](const std::string& t) {
         return ParseWholeNumber(t, 0, std::numeric_limits<int>::max(), o.frames);
       }},
  };
  const CommandLineFlag flags[] = {
      {"--fullscreen", &o.fullscreen, "start in fullscreen"},
      {"!--no-vsync", &o.vsync, "pace frames by the target frame rate, not the display"},
  };
  CommandLineResult read = ReadCommandLine(argc, argv, "Ambrel: the game client", options, flags);
  if (!read.ok) return {std::nullopt, read.exitCode, std::move(read.message)};
  return {o, 0, {}};
}

}  // namespace ambrel
