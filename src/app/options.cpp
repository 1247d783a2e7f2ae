/*
 * Turns the command line into AppOptions, or into a message and an exit code. Each table entry
 * pairs a name and its help words with a parser that writes straight into one local AppOptions,
 * and ReadCommandLine runs them. That object is returned only when the whole read succeeds.
 */
#include "app/options.h"

#include <filesystem>
#include <limits>
#include <vector>

#include "engine/platform/command_line.h"

namespace ambrel {

namespace {

// The help words of --ui-scale and --window spell out these limits, so change both together.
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
  // Written only after both sides pass, so a bad height cannot leave a new width behind.
  w = width;
  h = height;
  return true;
}

/// "HH:MM" as minutes of the day: hours 0 to 23, minutes 0 to 59, each one or two digits.
bool ParseClockTime(const std::string& text, int& minutes) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  int hours = 0, mins = 0;
  // Counts digits apart from the range check: "9:05" passes, while "009:05" has its colon at 3 and
  // fails although nine is a valid hour.
  if (colon == 0 || colon > 2 || text.size() - colon - 1 == 0 || text.size() - colon - 1 > 2) return false;
  if (!ParseWholeNumber(text.substr(0, colon), 0, 23, hours) ||
      !ParseWholeNumber(text.substr(colon + 1), 0, 59, mins))
    return false;
  // "21:30" gives 21 * 60 + 30 = 1290. The result runs from 0 to 1439, and RunClient takes 0 as a
  // given time, so "00:00" works.
  minutes = hours * 60 + mins;
  return true;
}

}  // namespace

ParsedOptions ParseOptions(int argc, char** argv) {
  AppOptions o;
  const std::vector<CommandLineOption> options = {
      {"--list-host", "https://host[:port], the host of the server list", NonEmptyText(o.listHost)},
      {"--list-fallback-host", "https://host[:port], the second host of the server list",
       NonEmptyText(o.listFallbackHost)},
      {"--ca-file", "an existing PEM file of a certificate authority to trust",
       [&](const std::string& t) {
         std::error_code error;
         // The error_code form reports a path that cannot be read as a refusal instead of
         // throwing.
         if (t.empty() || !std::filesystem::is_regular_file(t, error)) return false;
         o.caFile = t;
         return true;
       }},
      {"--signin-host", "https://host[:port], the host of the sign-in services", NonEmptyText(o.signInHost)},
      {"--signin-account", "the account the local sign-in services use", NonEmptyText(o.signInAccount)},
      {"--web-game-host", "the web build's game host", NonEmptyText(o.webGameHost)},
      {"--page-url", "the web build's page address", NonEmptyText(o.pageUrl)},
      {"--transport", "tcp, ws or udp",
       [&](const std::string& t) {
         std::optional<TransportKind> kind = ParseTransportKind(t);
         if (!kind) return false;
         o.transport = *kind;
         return true;
       }},
      {"--platform", "desktop, android, iphone, web or other",
       [&](const std::string& t) {
         // RunClient falls back to desktop for a name it cannot map, so a misspelt one has to be
         // refused here.
         return ParseOneOf(t, {"desktop", "android", "iphone", "web", "other"}, o.platform);
       }},
      {"--window", "a size in pixels as WxH, such as 1280x720, each side from 10 to 16384",
       [&](const std::string& t) { return ParseWindowSize(t, o.windowWidth, o.windowHeight); }},
      {"--ui-scale", "a number from 0.5 to 4",
       [&](const std::string& t) {
         float scale = 0;
         // NaN is neither below nor above a limit, so the two comparisons alone would let it
         // through.
         if (!ParseFiniteNumber(t, scale) || scale < kMinUIScale || scale > kMaxUIScale) return false;
         o.uiScale = scale;
         return true;
       }},
      {"--config-dir", "a folder", NonEmptyText(o.configDir)},
      {"--log-level", "trace, debug, info, warn, error or off",
       [&](const std::string& t) {
         // spdlog's from_str turns an unknown name into off, which would silence the log without a
         // word.
         return ParseOneOf(t, {"trace", "debug", "info", "warn", "error", "off"}, o.logLevel);
       }},
      {"--content", "a folder", NonEmptyText(o.contentDir)},
      {"--day-time", "a time of day as HH:MM, such as 21:30",
       [&](const std::string& t) { return ParseClockTime(t, o.dayTimeMinutes); }},
      {"--frames", "a whole number from 0 up",
       [&](const std::string& t) {
         // RunClient treats 0 as no limit and otherwise stops after this many frames.
         return ParseWholeNumber(t, 0, std::numeric_limits<int>::max(), o.frames);
       }},
  };
  const CommandLineFlag flags[] = {
      {"--fullscreen", &o.fullscreen, "start in fullscreen"},
      {"!--no-vsync", &o.vsync, "pace frames by the target frame rate, not the display"},
  };
  CommandLineResult read = ReadCommandLine(argc, argv, "Ambrel: the game client", options, flags);
  // main prints this message, to stdout for exit code 0 and to stderr otherwise, and does not
  // start the client.
  if (!read.ok) return {std::nullopt, read.exitCode, std::move(read.message)};
  return {o, 0, {}};
}

}  // namespace ambrel
