#include "app/options.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <functional>
#include <vector>

namespace ambrel {

namespace {

constexpr int kUsageExitCode = 2;
constexpr int kMinPort = 1;
constexpr int kMaxPort = 65535;
constexpr float kMinUIScale = 0.5f;
constexpr float kMaxUIScale = 4;
// A window side below this cannot show the status line; above it no display exists.
constexpr int kMinWindowSide = 10;
constexpr int kMaxWindowSide = 16384;

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

bool ParseWhole(const std::string& text, int min, int max, int& out) {
  int value = 0;
  if (!ParseNumber(text, value) || value < min || value > max) return false;
  out = value;
  return true;
}

bool ParseWindowSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int width = 0, height = 0;
  if (!ParseWhole(text.substr(0, x), kMinWindowSide, kMaxWindowSide, width) ||
      !ParseWhole(text.substr(x + 1), kMinWindowSide, kMaxWindowSide, height))
    return false;
  w = width;
  h = height;
  return true;
}

bool OneOf(const std::string& text, std::initializer_list<const char*> names, std::string& out) {
  for (const char* name : names) {
    if (text == name) {
      out = text;
      return true;
    }
  }
  return false;
}

/// Takes any text but an empty one into `field`.
std::function<bool(const std::string&)> NonEmpty(std::string& field) {
  return [&field](const std::string& text) {
    if (text.empty()) return false;
    field = text;
    return true;
  };
}

/// "HH:MM" as minutes of the day: hours 0 to 23, minutes 0 to 59, each one or two digits.
bool ParseClockTime(const std::string& text, int& minutes) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  int hours = 0, mins = 0;
  if (colon == 0 || colon > 2 || text.size() - colon - 1 == 0 || text.size() - colon - 1 > 2) return false;
  if (!ParseWhole(text.substr(0, colon), 0, 23, hours) || !ParseWhole(text.substr(colon + 1), 0, 59, mins))
    return false;
  minutes = hours * 60 + mins;
  return true;
}

/// An option read as text by the option library, then converted here so that a bad value gets one
/// sentence of ours.
struct Typed {
  const char* name;
  const char* accepts;
  std::function<bool(const std::string&)> convert;
  std::string text = "";
  CLI::Option* option = nullptr;
};

}  // namespace

ParsedOptions ParseOptions(int argc, char** argv) {
  AppOptions o;
  CLI::App app{"Ambrel: the game client"};
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  std::vector<Typed> typed = {
      {"--server", "a host name or address", NonEmpty(o.server)},
      {"--port", "a whole number from 1 to 65535",
       [&](const std::string& t) { return ParseWhole(t, kMinPort, kMaxPort, o.port); }},
      {"--transport", "tcp, ws or udp",
       [&](const std::string& t) {
         std::optional<TransportKind> kind = ParseTransportKind(t);
         if (!kind) return false;
         o.transport = *kind;
         return true;
       }},
      {"--platform", "desktop, android, iphone, web or other",
       [&](const std::string& t) {
         return OneOf(t, {"desktop", "android", "iphone", "web", "other"}, o.platform);
       }},
      {"--window", "a size in pixels as WxH, such as 1280x720, each side from 10 to 16384",
       [&](const std::string& t) { return ParseWindowSize(t, o.windowWidth, o.windowHeight); }},
      {"--ui-scale", "a number from 0.5 to 4",
       [&](const std::string& t) {
         float scale = 0;
         if (!ParseNumber(t, scale) || !(scale >= kMinUIScale && scale <= kMaxUIScale)) return false;
         o.uiScale = scale;
         return true;
       }},
      {"--config-dir", "a folder", NonEmpty(o.configDir)},
      {"--log-level", "trace, debug, info, warn, error or off",
       [&](const std::string& t) {
         return OneOf(t, {"trace", "debug", "info", "warn", "error", "off"}, o.logLevel);
       }},
      {"--content", "a folder", NonEmpty(o.contentDir)},
      {"--day-time", "a time of day as HH:MM, such as 21:30",
       [&](const std::string& t) { return ParseClockTime(t, o.dayTimeMinutes); }},
      {"--frames", "a whole number from 0 up",
       [&](const std::string& t) { return ParseWhole(t, 0, std::numeric_limits<int>::max(), o.frames); }},
  };
  for (Typed& option : typed) option.option = app.add_option(option.name, option.text, option.accepts);
  app.add_flag("--fullscreen", o.fullscreen, "start in fullscreen");
  app.add_flag("!--no-vsync", o.vsync, "pace frames by the target frame rate, not the display");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, app.help()};
  } catch (const CLI::ExtrasError&) {
    return {
        std::nullopt, kUsageExitCode,
        fmt::format("This program has no option {} (--help lists them).", fmt::join(app.remaining(), " "))};
  } catch (const CLI::ArgumentMismatch& e) {
    // The library names the option first: "--port: 1 required TEXT missing".
    const std::string name = std::string(e.what()).substr(0, std::string(e.what()).find(':'));
    for (const Typed& option : typed) {
      if (name == option.name)
        return {std::nullopt, kUsageExitCode,
                fmt::format("{} needs a value: {}.", option.name, option.accepts)};
    }
    return {std::nullopt, kUsageExitCode, fmt::format("{} needs a value.", name)};
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, kUsageExitCode, fmt::format("{} (--help lists the options)", e.what())};
  }
  for (const Typed& option : typed) {
    if (option.option->count() == 0 || option.convert(option.text)) continue;
    return {std::nullopt, kUsageExitCode,
            fmt::format("{} takes {}, not \"{}\".", option.name, option.accepts, option.text)};
  }
  return {o, 0, {}};
}

}  // namespace ambrel
