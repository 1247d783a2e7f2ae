#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <map>
#include <regex>

namespace ambrel {

namespace {
bool ParseWindowSize(const std::string& text, int& w, int& h) {
  static const std::regex pattern(R"((\d{2,5})x(\d{2,5}))");
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) return false;
  w = std::stoi(m[1]);
  h = std::stoi(m[2]);
  return w > 0 && h > 0;
}
}  // namespace

ParsedOptions ParseOptions(int argc, char** argv) {
  AppOptions o;
  CLI::App app{"Ambrel: the game client"};
  std::string window = "1280x720";
  std::map<std::string, Transport> transports{
      {"tcp", Transport::Tcp}, {"ws", Transport::WebSocket}, {"udp", Transport::Udp}};
  app.add_option("--list-host", o.listHost, "https://host[:port] of the server list");
  app.add_option("--list-fallback-host", o.listFallbackHost, "second host of the server list");
  app.add_option("--ca-file", o.caFile, "extra certificate authority to trust for HTTPS (PEM)")
      ->check(CLI::ExistingFile);
  app.add_option("--signin-host", o.signInHost, "https://host[:port] of the sign-in services");
  app.add_option("--signin-account", o.signInAccount, "account the local sign-in services use");
  app.add_option("--web-game-host", o.webGameHost, "game host of the web build");
  app.add_option("--page-url", o.pageUrl, "page address of the web build");
  app.add_option("--transport", o.transport, "tcp, ws or udp")
      ->transform(CLI::CheckedTransformer(transports, CLI::ignore_case));
  app.add_option("--platform", o.platform, "desktop, android, iphone, web or other")
      ->check(CLI::IsMember({"desktop", "android", "iphone", "web", "other"}));
  app.add_option("--window", window, "window size, WxH");
  app.add_flag("--fullscreen", o.fullscreen, "start in fullscreen");
  app.add_option("--ui-scale", o.uiScale, "interface scale")->check(CLI::Range(0.5f, 4.0f));
  app.add_option("--config-dir", o.configDir, "folder of the settings file");
  app.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error or off")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
  app.add_option("--content", o.contentDir, "content folder");
  app.add_option("--frames", o.frames, "stop after this many frames")->check(CLI::NonNegativeNumber);
  app.add_flag("!--no-vsync", o.vsync, "pace frames by the target frame rate, not the display");
  try {
    app.parse(argc, argv);
    if (!ParseWindowSize(window, o.windowWidth, o.windowHeight)) {
      throw CLI::ValidationError("--window", "expected WxH, for example 1280x720");
    }
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, app.exit(e)};
  }
  return {o, 0};
}

}  // namespace ambrel
