// The HUD's windows as shipped, on a headless UI stage with its own settings file, the input actions
// and a silent mixer: a test opens a window, clicks through the real hit test and reads what is stored.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/audio.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera_component.h"
#include "game/hud/layout/screen_layout.h"
#include "game/hud/login/ui_login.h"
#include "game/hud/nameplates/world_indicators.h"
#include "game/hud/notices/notices.h"
#include "game/hud/notices/notification_manager.h"
#include "game/hud/options/first_run.h"
#include "game/hud/options/key_binding.h"
#include "game/hud/options/ui_config.h"
#include "game/hud/pvp/pvp_widgets.h"
#include "game/hud/registration.h"
#include "game/hud/status/status_widgets.h"
#include "game/items/item_cell.h"
#include "game/player/key_binds.h"
#include "game/world/camera_mmo.h"
#include "tests/engine/ui/kit_stage.h"

namespace ambrel::testing {

// Reads a shipped content file from the source tree, so an edit to the XML reaches the tests
// without a copy step. A file that can't be opened raises no error here: the result is an empty
// string, and the trouble shows up later where the markup is used.
inline std::string HudFile(const std::string& file) {
  std::ifstream in(std::string(AMBREL_SOURCE_DIR) + "/content/" + file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Passed by pointer to KitStage from both HudStage and LayoutStage. A widget named in the markup
// of either stage needs its registration in this list.
inline void RegisterHudWidgets(ContentRegistry& r) {
  RegisterLoginContent(r);
  RegisterOptions(r);
  RegisterKeyBinding(r);
  RegisterFirstRun(r);
  RegisterStatusWidgets(r);
  RegisterNotificationManager(r);
  RegisterItemWidgets(r);
  RegisterScreenLayout(r);
  RegisterPvpWidgets(r);
  // A local registry, gone when this function returns; only what goes into r outlasts the call.
  CallRegistry calls;
  RegisterNotices(r, calls);
  // The minimap's camera.
  r.RegisterComponent<CameraComponent>("CameraComponent");
  r.RegisterComponent<CameraMMO2D>("CameraMMO2D");
  r.RegisterComponent<PixelDensityCamera>("PixelDensityCamera");
}

/// A settings folder of its own, removed with the stage.
struct SettingsFolder {
  std::filesystem::path folder;
  SettingsFolder() {
    static int made = 0;
    // The process id keeps test processes running side by side apart, and the counter separates
    // folders within one process: process 4242 gets ambrel-hud-4242-0, then ambrel-hud-4242-1.
    folder = std::filesystem::temp_directory_path() /
             ("ambrel-hud-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    std::filesystem::create_directories(folder);
  }
  // Locals are destroyed in reverse order, so declare the folder before its stage: it then still
  // exists while the stage is torn down.
  ~SettingsFolder() { std::filesystem::remove_all(folder); }
  // Gives the path only; nothing is written at this point.
  std::filesystem::path file() const { return folder / "settings.json"; }
};

struct HudStage : KitStage {
  explicit HudStage(const std::filesystem::path& settingsFile, BuildKind kind = BuildKind::kDesktop,
                    float uiScale = 1)
      : KitStage(
            {
                {"windows/options/options.xml", HudFile("windows/options/options.xml")},
                {"windows/options/sound.xml", HudFile("windows/options/sound.xml")},
                {"windows/options/keys.xml", HudFile("windows/options/keys.xml")},
                {"windows/options/layout.xml", HudFile("windows/options/layout.xml")},
                {"windows/hud/pvp.xml", HudFile("windows/hud/pvp.xml")},
                {"windows/options/settings.xml", HudFile("windows/options/settings.xml")},
                {"windows/hud/status.xml", HudFile("windows/hud/status.xml")},
                {"windows/hud/first_run.xml", HudFile("windows/hud/first_run.xml")},
                {"windows/hud/bar.xml", HudFile("windows/hud/bar.xml")},
                {"windows/hud/bar_mana.xml", HudFile("windows/hud/bar_mana.xml")},
                {"windows/hud/bar_xp.xml", HudFile("windows/hud/bar_xp.xml")},
                {"windows/hud/buff_slot.xml", HudFile("windows/hud/buff_slot.xml")},
                {"windows/hud/loot_entry.xml", HudFile("windows/hud/loot_entry.xml")},
                {"windows/hud/notice.xml", HudFile("windows/hud/notice.xml")},
                {"windows/items/item_cell.xml", HudFile("windows/items/item_cell.xml")},
            },
            uiScale, {1280, 720}, &RegisterHudWidgets) {
    // These services join the scene after the KitStage constructor has finished, so nothing built
    // during that constructor can find them. The platform shares the settings file's folder.
    scene.Set(std::make_unique<SettingsStore>(settingsFile));
    scene.Set(std::make_unique<Platform>(kind, settingsFile.parent_path()));
    scene.Set(std::make_unique<Audio>(Audio::Device::kNone));
    KeyBinds(scene);
  }
  SettingsStore& settings() { return *scene.Find<SettingsStore>(); }
  GameObject* Find(const std::string& path) { return scene.FindObject("Canvas/" + path); }
  // Asks for activeInHierarchy, so an active object under a hidden parent counts as not shown. A
  // missing object fails the test with its path and yields false, letting the test run on.
  bool ShownAt(const std::string& path) {
    GameObject* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeInHierarchy();
  }
  // A missing object and one without a Text fail alike, and the empty string returned spares the
  // caller a null check.
  std::string TextAt(const std::string& path) {
    GameObject* o = Find(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return t ? t->text : std::string();
  }
};

}  // namespace ambrel::testing
