// A player changes its PvP standing through the HUD as shipped, in the sandbox: the state button asks
// first, the chosen state reaches the server and comes back as the button's picture, and once the
// player opts out of the question the button changes the state at once.
#include <gtest/gtest.h>

#include "engine/content/prefabs.h"
#include "engine/input/input.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events.h"
#include "engine/ui/input_module.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/login/startup_settings.h"
#include "game/hud/pvp/pvp_widgets.h"
#include "game/player/player.h"
#include "game/player/pvp_rules.h"
#include "tests/support/realm.h"

namespace ambrel::testing {
namespace {

// Runs a server and one client in a single realm and builds the client's canvas by hand. The tests
// click in the client's scene, let the realm run, then compare the server's player with the
// client's own copy.
class PvpHudStory : public ::testing::Test {
 protected:
  // The prefab hangs under "Canvas", which is why Find starts its paths with "Canvas/Pvp/". The
  // short run lets the widgets update before a test looks at them.
  void SetUp() override {
    Scene& scene = ann.scene();
    canvasObject = &scene.CreateObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<CanvasScaler>().referenceResolution = {1280, 720};
    canvas = &canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<UIInputModule>();
    scene.Find<Prefabs>()->Instantiate("@windows/hud/pvp", &canvasObject->transform());
    realm.Run(0.2);
  }

  Player& server() { return *realm.ServerPlayerOf(ann)->GetComponent<Player>(); }
  Player& own() { return *ann.player()->GetComponent<Player>(); }
  GameObject* Find(const std::string& path) { return ann.scene().FindObject("Canvas/Pvp/" + path); }
  // A missing object records a failure as well as returning false, so a mistyped path cannot pass
  // an EXPECT_FALSE. An inactive parent counts as hidden too.
  bool Shown(const std::string& path) {
    GameObject* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeInHierarchy();
  }
  /// A click through the client's input and the real hit test, at the widget's centre.
  void Click(const std::string& path) {
    GameObject* o = Find(path);
    // A fatal assertion leaves only this helper; the calling test goes on with the failure
    // recorded.
    ASSERT_NE(o, nullptr) << path;
    ann.scene().Get<EventSystem>().RefreshCanvases();
    const Vec2 at = canvas->CanvasToScreen(o->GetComponent<RectTransform>()->rect().center());
    Input& input = ann.scene().Get<Input>();
    input.Inject({.kind = InputEvent::Kind::MouseMove, .position = at});
    // Press and release go into separate realm steps, so the press is processed before the release
    // arrives.
    input.Inject({.kind = InputEvent::Kind::MouseDown, .button = MouseButton::Left, .position = at});
    realm.Step();
    input.Inject({.kind = InputEvent::Kind::MouseUp, .button = MouseButton::Left, .position = at});
    realm.Step();
  }
  // Pictures are compared by sprite address, so Picture and SpriteOf must read the same loaded
  // sprites.
  const Sprite* Picture() { return Find("Column/Buttons/State/Icon")->GetComponent<UIImage>()->sprite; }
  const Sprite* SpriteOf(uint8_t state) {
    return Find("Column/Buttons/State")->GetComponent<UIPvpButton>()->sprites.at(state);
  }

  // Must stay declared before ann: members are initialised in declaration order, and ann's
  // initialiser calls Join on the realm.
  Realm realm{{.sandbox = true}};
  Client& ann = realm.Join("Ann");
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(PvpHudStory, TheStateButtonAsksThenChangesAtOnceOnceThePlayerOptsOut) {
  ASSERT_TRUE(Shown("Column"));
  EXPECT_EQ(own().pvpState(), kPvpStatePeaceful);
  EXPECT_EQ(Picture(), SpriteOf(0));

  Click("Column/Buttons/State");
  ASSERT_TRUE(Shown("Confirm")) << "\"PvpPanel\" is 1 by default: the button asks";
  EXPECT_FALSE(Shown("Confirm/Ask/Box/Tick"));
  Click("Confirm/States/War");
  // Gives the choice time to reach the server and the new state time to return to the client.
  realm.Run(0.3);
  EXPECT_FALSE(Shown("Confirm"));
  EXPECT_EQ(server().pvpState(), kPvpStateHighest);
  EXPECT_EQ(own().pvpState(), kPvpStateHighest);
  EXPECT_EQ(Picture(), SpriteOf(3));

  Click("Column/Buttons/State");
  ASSERT_TRUE(Shown("Confirm"));
  Click("Confirm/Ask");
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(ann.scene().Find<SettingsStore>()->GetInt("PvpPanel", -1), 0);
  EXPECT_TRUE(Shown("Confirm/Ask/Box/Tick"));
  Click("Confirm/Grip/Close");
  EXPECT_FALSE(Shown("Confirm"));
  EXPECT_EQ(server().pvpState(), kPvpStateHighest) << "closing changes nothing";

  // The state is still the highest here, so this single click must go straight to peaceful without
  // opening the panel.
  Click("Column/Buttons/State");
  realm.Run(0.3);
  EXPECT_FALSE(Shown("Confirm")) << "no longer asked";
  EXPECT_EQ(server().pvpState(), kPvpStatePeaceful) << "the button alone lays down arms";
  EXPECT_EQ(Picture(), SpriteOf(0));
}

}  // namespace
}  // namespace ambrel::testing
