// The shipped world's HUD on a phone: the welcome offer stands clear of the joystick, the action bar and
// the minimap (on a tall screen it used to lie over the joystick's ring), and never climbs past
// three fifths of the HUD's height into its upper part. On the desktop at the large interface scales
// the PvP buttons keep off the player's frame, and the death panel and the welcome offer either stand
// clear of the frames and buttons around them or fade those while they show.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "game/net/owner_state/player_sync_to_owner.h"
#include "game/player/player.h"
#include "game/registration/game_content.h"
#include "replication/net/network_identity.h"

namespace ambrel {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.left() < b.right() && b.left() < a.right() && a.bottom() < b.top() && b.bottom() < a.top();
}

TEST(WorldHudLayout, TheWelcomeOfferStaysClearOfTheJoystickAndTheActionBar) {
  GameContent content(AMBREL_SOURCE_DIR "/content");
  std::string error;
  ASSERT_TRUE(content.LoadAndServe(error)) << error;  // the slots read the item catalogue
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ambrel-world-hud-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const struct {
    Vec2 pixels;
    float scale;
    bool clear;  // a wide screen at a large scale leaves no room below the upper HUD: it stays put
  } cases[] = {{{720, 1280}, 1, true},
               {{1080, 1920}, 1.5f, true},
               {{1280, 720}, 1, true},
               {{1001, 703}, 1, true},
               {{1280, 720}, 2, false}};
  for (const auto& c : cases) {
    const std::string context = std::to_string(int(c.pixels.x)) + "x" + std::to_string(int(c.pixels.y)) +
                                " at " + std::to_string(c.scale);
    Scene scene;
    scene.Set(std::make_unique<SettingsStore>(folder / "settings.json"));
    scene.Set(std::make_unique<Platform>(BuildKind::kAndroid, folder));
    scene.Set(std::make_unique<Audio>(Audio::Device::kNone));
    scene.Get<Screen>().SetPixelSize(c.pixels);
    scene.Get<Screen>().SetUIScale(c.scale);
    PrepareWorldScene(scene, content);
    ASSERT_TRUE(BuildWorldView(scene, content, error)) << error;
    Player& ann = *scene
                       .Construct([&] {
                         GameObject& o = scene.CreateObject("Ann");
                         o.AddComponent<NetworkIdentity>();
                         o.AddComponent<Player>();
                         o.AddComponent<PlayerSyncToOwner>();
                         return &o;
                       })
                       ->GetComponent<Player>();
    scene.Get<Players>().localPlayer = &ann;
    GameObject* offer = scene.FindObject("World/HUD/Account/Offer");
    GameObject* joystick = scene.FindObject("World/HUD/Joystick");
    GameObject* bar = scene.FindObject("World/HUD/Actions/Bar");
    GameObject* minimap = scene.FindObject("World/HUD/Frame/MiniMap");
    ASSERT_TRUE(offer && joystick && bar && minimap);
    offer->SetActive(true);
    minimap->SetActive(true);
    for (int i = 0; i < 3; ++i) scene.Frame(0.02f);
    ASSERT_TRUE(offer->activeInHierarchy() && joystick->activeInHierarchy() && bar->activeInHierarchy() &&
                minimap->activeInHierarchy())
        << context;
    const Rect o = offer->GetComponent<RectTransform>()->rect();
    EXPECT_LE(o.top(), scene.FindObject("World/HUD")->GetComponent<RectTransform>()->rect().h * 0.6f)
        << context;
    if (!c.clear) continue;
    EXPECT_FALSE(Overlap(o, joystick->GetComponent<RectTransform>()->rect())) << context;
    EXPECT_FALSE(Overlap(o, bar->GetComponent<RectTransform>()->rect())) << context;
    EXPECT_FALSE(Overlap(o, minimap->GetComponent<RectTransform>()->rect())) << context;
  }
  std::filesystem::remove_all(folder);
}

/// Whether a player sees the object: shown, and not faded by a canvas group of its own.
bool Seen(const GameObject& o) {
  const auto* group = o.GetComponent<CanvasGroup>();
  return o.activeInHierarchy() && (!group || group->alpha > 0);
}

Player& MakePlayer(Scene& scene, const std::string& name) {
  return *scene
              .Construct([&] {
                GameObject& o = scene.CreateObject(name);
                o.AddComponent<NetworkIdentity>();
                o.AddComponent<Player>();
                o.AddComponent<PlayerSyncToOwner>();
                return &o;
              })
              ->GetComponent<Player>();
}

TEST(WorldHudLayout, TheDesktopHudHoldsAtLargeInterfaceScales) {
  GameContent content(AMBREL_SOURCE_DIR "/content");
  std::string error;
  ASSERT_TRUE(content.LoadAndServe(error)) << error;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ambrel-desktop-hud-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // A panel, and what a player must see unhidden beside it while it shows: clear of it, or faded.
  const struct {
    const char* panel;
    std::vector<const char*> around;
  } panels[] = {{"Frame/Death", {"Frame/Target", "Account/Buttons", "Pvp/Column/Buttons", "Actions/Bar"}},
                {"Account/Offer", {"Frame/OptionsButton", "Actions/Bar/Health", "Actions/Bar/Mana"}}};
  for (const Vec2 pixels : {Vec2{1280, 720}, Vec2{1000, 700}, Vec2{1600, 900}, Vec2{1001, 703}}) {
    for (const float scale : {1.f, 1.5f, 2.f}) {
      const std::string context = std::to_string(int(pixels.x)) + "x" + std::to_string(int(pixels.y)) +
                                  " at " + std::to_string(scale);
      Scene scene;
      scene.Set(std::make_unique<SettingsStore>(folder / "settings.json"));
      scene.Set(std::make_unique<Platform>(BuildKind::kDesktop, folder));
      scene.Set(std::make_unique<Audio>(Audio::Device::kNone));
      scene.Get<Screen>().SetPixelSize(pixels);
      scene.Get<Screen>().SetUIScale(scale);
      PrepareWorldScene(scene, content);
      ASSERT_TRUE(BuildWorldView(scene, content, error)) << error;
      Player& ann = MakePlayer(scene, "Ann");
      Player& bob = MakePlayer(scene, "Bob");
      scene.Get<Players>().localPlayer = &ann;
      ann.SetTarget(&bob);
      auto find = [&](const std::string& path) {
        GameObject* o = scene.FindObject("World/HUD/" + path);
        EXPECT_NE(o, nullptr) << path;
        return o;
      };
      auto rect = [&](const std::string& path) { return find(path)->GetComponent<RectTransform>()->rect(); };
      for (int i = 0; i < 3; ++i) scene.Frame(0.02f);
      ASSERT_TRUE(Seen(*find("Frame/Player")) && Seen(*find("Pvp/Column/Buttons"))) << context;
      EXPECT_FALSE(Overlap(rect("Pvp/Column"), rect("Frame/Player"))) << context;
      EXPECT_FALSE(Overlap(rect("Pvp/Column"), rect("Account/Buttons"))) << context;
      if (Seen(*find("Frame/MiniMap/Map")))
        EXPECT_FALSE(Overlap(rect("Pvp/Column"), rect("Frame/MiniMap"))) << context;

      for (const auto& p : panels) {
        GameObject& panel = *find(p.panel);
        if (panel.name() == "Death") {
          ann.SetHealth(0);
        } else {
          panel.SetActive(true);
        }
        for (int i = 0; i < 3; ++i) scene.Frame(0.02f);
        ASSERT_TRUE(panel.activeInHierarchy()) << p.panel << " " << context;
        std::vector<GameObject*> faded;
        for (const char* other : p.around) {
          GameObject& o = *find(other);
          ASSERT_TRUE(o.activeInHierarchy()) << other << " " << context;
          if (Seen(o)) {
            EXPECT_FALSE(Overlap(rect(p.panel), rect(other)))
                << p.panel << " lies on " << other << " " << context;
          } else {
            faded.push_back(&o);
          }
        }
        // Up to interface scale 1.5 there is room: nothing needs to fade.
        if (scale < 2) EXPECT_TRUE(faded.empty()) << p.panel << " " << context;
        // Gone, it gives back what it faded.
        if (panel.name() == "Death") {
          ann.SetHealth(10);
        } else {
          panel.SetActive(false);
        }
        for (int i = 0; i < 3; ++i) scene.Frame(0.02f);
        for (GameObject* o : faded) EXPECT_TRUE(Seen(*o)) << o->name() << " " << context;
      }
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ambrel
