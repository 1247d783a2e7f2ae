// The shipped world's HUD on a phone: the welcome offer stands clear of the joystick, the action bar and
// the minimap (on a tall screen it used to lie over the joystick's ring), and never climbs past
// three fifths of the HUD's height into its upper part.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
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

}  // namespace
}  // namespace ambrel
