#include "app/client.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/client_session.h"
#include "engine/content/error.h"
#include "engine/content/prefabs.h"
#include "engine/input/input.h"
#include "engine/platform/notifications.h"
#include "engine/platform/platform.h"
#include "engine/platform/secret_store.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/window.h"
#include "engine/render/batcher.h"
#include "engine/render/font.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/scene.h"
#include "engine/ui/font_shaper.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "game/hud/login/ui_login.h"
#include "game/net/login/https_client.h"
#include "game/net/login/local_sign_in.h"
#include "game/net/session/network_manager_mmo.h"
#include "game/player/appearance_material.h"
#include "game/player/key_binds.h"
#include "game/registration/game_content.h"
#include "game/world/world_time.h"
#include "replication/transport/transports.h"

namespace ambrel {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A frame longer than this (a stall, a breakpoint) counts as this long, so nothing jumps.
constexpr float kMaxFrameSeconds = 0.25f;

// The world's interface canvas, which the login screen goes over.
constexpr const char* kHudPath = "World/HUD";
constexpr const char* kLoginWindow = "@windows/login/login";

/// Everything drawn with GL, destroyed before the window that owns the context.
struct Graphics {
  std::unique_ptr<Batcher> batcher;
  std::unique_ptr<Font> font;
};

bool LoadGraphics(Graphics& g) {
  std::string error;
  g.batcher = Batcher::CreateGl(error);
  if (!g.batcher) {
    spdlog::error("cannot draw: {}", error);
    return false;
  }
  g.font = Font::OpenDefault(error);
  if (!g.font) {
    spdlog::error("cannot load the font: {}", error);
    return false;
  }
  return true;
}

/// The login screen over the world's HUD, with its session, its HTTPS client and the sign-in services.
bool StartLogin(Scene& scene, const AppOptions& options, std::string& error) {
  scene.Set<LoginSession>(std::make_unique<ClientLoginSession>(
      scene, [transport = options.transport] { return MakeClientTransport(transport); },
      std::string(TransportName(options.transport))));
  HttpsClient& https = scene.Set(std::make_unique<HttpsClient>(scene, HttpsOptions{options.caFile}));
  auto player = std::make_shared<LocalSignInPlayer>();
  player->account = options.signInAccount;
  scene.Set(std::make_unique<SignInServices>(MakeLocalSignInServices(https, options.signInHost, player)));
  LoginAddresses& addresses = scene.Get<LoginAddresses>();
  addresses.primaryHost = options.listHost;
  addresses.fallbackHost = options.listFallbackHost;
  addresses.webGameHost = options.webGameHost;
  addresses.pageUrl = options.pageUrl;
  GameObject* hud = scene.FindObject(kHudPath);
  if (!hud) {
    error = "the world has no HUD";
    return false;
  }
  try {
    GameObject& made = scene.Find<Prefabs>()->Instantiate(kLoginWindow, &hud->transform());
    if (!made.GetComponent<UILogin>()) {
      error = "the login screen has no UILogin";
      return false;
    }
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
  return true;
}

/// Milliseconds since the process was started (exec), from the kernel's own record of its start; the
/// clock's tick is 10 ms. Falls back to `fallback` where /proc is not there.
long MillisecondsSinceExec(Clock::time_point fallback) {
  std::ifstream stat("/proc/self/stat"), uptime("/proc/uptime");
  std::string line;
  double upSeconds = 0;
  if (std::getline(stat, line) && (uptime >> upSeconds)) {
    // The command name in parentheses may hold spaces: count fields after its closing parenthesis.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    // Field 22 is the start in clock ticks since boot; fields 3 to 21 stand before it.
    std::string skipped;
    for (int field = 3; field < 22; ++field) rest >> skipped;
    long long startTicks = 0;
    if (rest >> startTicks) {
      const double started = static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
      return std::lround((upSeconds - started) * 1000);
    }
  }
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - fallback).count());
}

void PaceFrame(Clock::time_point frameStart, int targetFrameRate, bool vsync) {
  if (vsync || targetFrameRate <= 0) return;
  auto next = frameStart + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(1.0 / targetFrameRate));
  std::this_thread::sleep_until(next);
}

}  // namespace

int RunClient(const AppOptions& options) {
  const auto started = Clock::now();
  spdlog::set_level(spdlog::level::from_str(options.logLevel));
  const fs::path content = FindContentFolder(options.contentDir);
  if (!fs::is_directory(content)) {
    spdlog::error("no content folder at {}", content.string());
    return 1;
  }

  std::string error;
  WindowOptions wo;
  wo.width = options.windowWidth;
  wo.height = options.windowHeight;
  wo.fullscreen = options.fullscreen;
  wo.vsync = options.vsync;
  auto window = Window::Open(wo, error);
  if (!window) {
    spdlog::error("{}", error);
    return 1;
  }

  int exitCode = 0;
  {
    Graphics graphics;
    if (!LoadGraphics(graphics)) return 1;
    GameContent world(content);
    if (!world.LoadAndServe(error)) {
      spdlog::error("cannot load the content: {}", error);
      return 1;
    }
    // Glyphs share the art's pages, so a name over a figure does not start a draw call of its own.
    graphics.font->DrawInto(&world.atlas);
    world.atlas.Upload();

    Scene scene;
    Input& input = scene.Get<Input>();  // first, so its frame hook runs before every other
    const fs::path configDir = ResolveConfigDir(options.configDir);
    scene.Set(std::make_unique<SettingsStore>(configDir / kSettingsFileName));
    KeyBinds(scene);  // the bindings are read from the settings once, at start-up
    scene.Set<SecretStore>(OpenSecretStore(configDir));
    spdlog::info("secrets are kept in the {} store", scene.Find<SecretStore>()->kind());
    scene.Set(std::make_unique<Platform>(ParseBuildKind(options.platform).value_or(BuildKind::kDesktop),
                                         configDir));
    scene.Set(std::make_unique<LocalNotifications>(&SystemClockSeconds, DesktopPresenter()));
    RenderSystem& render = scene.Get<RenderSystem>();
    render.Attach(graphics.batcher.get(), graphics.font.get());
    Screen& screen = scene.Get<Screen>();
    screen.SetUIScale(options.uiScale);
    scene.Set<TextShaper>(std::make_unique<FontTextShaper>(*graphics.font, &world.atlas));
    UIBatchRenderer ui(*graphics.batcher, graphics.font.get(), &world.atlas);

    PrepareWorldScene(scene, world);
    if (!BuildWorldView(scene, world, error)) {
      spdlog::error("cannot build the world: {}", error);
      return 1;
    }
    InstallPlayerMaterial(scene);
    if (options.dayTimeMinutes >= 0) StartDayAt(scene, options.dayTimeMinutes);
    if (!StartLogin(scene, options, error)) {
      spdlog::error("cannot show the login screen: {}", error);
      return 1;
    }

    auto last = Clock::now();
    bool textInput = false;
    for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
      const auto frameStart = Clock::now();
      window->PollEvents([&](const SDL_Event& e) { input.Process(e); });
      if (window->closeRequested()) break;
      if (NetworkManagerMMO* manager = scene.Get<Session>().manager.get();
          manager && manager->quitRequested())
        break;
      input.SetScreenSize(Vec2(window->Size()));
      screen.SetPixelSize(Vec2(window->Size()));
      if (bool wants = input.textFocus() != nullptr; wants != textInput) {
        textInput = wants;
        textInput ? SDL_StartTextInput() : SDL_StopTextInput();
      }

      float dt = std::chrono::duration<float>(frameStart - last).count();
      last = frameStart;
      scene.Frame(std::min(dt, kMaxFrameSeconds));
      // The palettes are filled in the first frame; the players arrive later.
      if (frame == 0 && !WritePaletteStrip(scene, world.atlas, error))
        spdlog::error("players will be drawn without their colours: {}", error);
      render.Render(window->PixelSize());
      RenderUI(scene, ui, window->PixelSize());
      window->Present();
      if (frame == 0) {
        spdlog::info("first frame presented after {} ms", MillisecondsSinceExec(started));
      }
      PaceFrame(frameStart, scene.time().targetFrameRate, window->vsync());
    }
    if (NetworkManagerMMO* manager = scene.Get<Session>().manager.get()) manager->OnApplicationQuit();
  }
  window.reset();
  return exitCode;
}

}  // namespace ambrel
