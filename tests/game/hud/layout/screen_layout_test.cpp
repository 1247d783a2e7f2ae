// Fitting the HUD to the device: the side groups' offsets from the layout page's buttons, the compact
// places on a short canvas, the switch between the landscape and the portrait layout as the device
// turns, the safe area, a panel dragged and closed by its grip, a panel kept on the screen and the
// panels of each build.
#include <gtest/gtest.h>

#include "engine/platform/settings_store.h"
#include "engine/scene/messages.h"
#include "game/hud/layout/screen_layout.h"
#include "game/hud/status/ui_hide_canvas.h"
#include "game/net/session/network_authenticator_mmo.h"
#include "tests/engine/log_capture.h"
#include "tests/game/hud/hud_stage.h"

namespace ambrel::testing {
namespace {

// Two side groups, the layout page with its pip rows, and a panel with a grip.
constexpr const char* kLayout = R"(<Object name="Hud">
  <Include file="windows/kit/styles.xml"/>
  <Rect anchorMin="0,0" anchorMax="1,1" sizeDelta="0,0"/>
  <UIConfigControl left="Left" right="Right"/>
  <Panel name="Left"><Rect anchorMin="0,0" anchorMax="0,0" anchoredPosition="100,50" sizeDelta="40,40"/></Panel>
  <Panel name="Right"><Rect anchorMin="1,0" anchorMax="1,0" anchoredPosition="-100,50" sizeDelta="40,40"/></Panel>
  <!-- On a short canvas the right group goes to the upper left; the offer waits for room. -->
  <UICompactPlace box="Right" anchorMin="0,1" anchorMax="0,1" anchoredPosition="60,-20" sizeDelta="30,30"/>
  <UIHoldWhenShort panel="Offer"/>
  <Panel name="Offer" active="false"><Rect sizeDelta="40,40"/></Panel>
  <Panel name="Page">
    <Rect anchorMin="0.5,0.5" anchorMax="0.5,0.5" sizeDelta="400,200"/>
    <UIControlsConfig transformHorizontal="Page/Horizontal" transformVertical="Page/Vertical" bigButton="Page/Big/Tick"/>
    <Object name="Horizontal"><Rect/>
      <Object name="P0"><Rect/><Object name="On"><Rect/></Object></Object>
      <Object name="P1"><Rect/><Object name="On"><Rect/></Object></Object>
      <Object name="P2"><Rect/><Object name="On"><Rect/></Object></Object>
      <Object name="P3"><Rect/><Object name="On"><Rect/></Object></Object>
      <Object name="P4"><Rect/><Object name="On"><Rect/></Object></Object>
    </Object>
    <Object name="Vertical"><Rect/>
      <Object name="P0"><Rect/><Object name="On"><Rect/></Object></Object>
      <Object name="P1"><Rect/><Object name="On"><Rect/></Object></Object>
    </Object>
    <Button name="HMore" style="button" onClick="UIControlsConfig.HorizontalMore"><Rect anchoredPosition="-150,60" sizeDelta="40,20"/></Button>
    <Button name="HLess" style="button" onClick="UIControlsConfig.HorizontalLess"><Rect anchoredPosition="-100,60" sizeDelta="40,20"/></Button>
    <Button name="VMore" style="button" onClick="UIControlsConfig.VerticalMore"><Rect anchoredPosition="-50,60" sizeDelta="40,20"/></Button>
    <Button name="VLess" style="button" onClick="UIControlsConfig.VerticalLess"><Rect anchoredPosition="0,60" sizeDelta="40,20"/></Button>
    <Button name="Big" style="button" onClick="UIControlsConfig.BigButton"><Rect anchoredPosition="50,60" sizeDelta="40,20"/>
      <Object name="Tick" active="false"><Rect/></Object>
    </Button>
  </Panel>
  <Panel name="Box">
    <Rect anchorMin="0,0" anchorMax="0,0" pivot="0,0" anchoredPosition="300,300" sizeDelta="200,100"/>
    <Panel name="Grip"><Rect anchorMin="0,1" anchorMax="1,1" pivot="0.5,1" sizeDelta="0,20"/>
      <UIWindow onClose="DoNothing"/>
    </Panel>
  </Panel>
</Object>)";

// A smaller stage than HudStage: one layout written above as the only document, with the build
// kind, scale and screen size chosen by each test. It uses the same widget registration, because
// the markup names HUD components.
struct LayoutStage : KitStage {
  LayoutStage(const std::filesystem::path& settingsFile, BuildKind kind, float scale = 1,
              Vec2 screen = {1280, 720})
      : KitStage({{"windows/test/layout.xml", kLayout}}, scale, screen, &RegisterHudWidgets) {
    // The settings and the platform go in before the layout is instantiated, so its components can
    // find both from their first call.
    scene.Set(std::make_unique<SettingsStore>(settingsFile));
    scene.Set(std::make_unique<Platform>(kind, settingsFile.parent_path()));
    // The reference is the document's key with a leading @ and without .xml. The canvas root
    // becomes the parent, which is why the paths in the tests start with Canvas/Hud.
    scene.Find<Prefabs>()->Instantiate("@windows/test/layout", &root->transform());
    // Runs one frame so each test starts from a layout that has been updated once.
    Frame();
  }
  SettingsStore& settings() { return *scene.Find<SettingsStore>(); }
  // The position relative to the anchors, in canvas units. When a test changes the anchors, the
  // same number means another place on the screen.
  Vec2 At(const std::string& path) { return RectOf("Hud/" + path).anchoredPosition; }
  int PipsShown(const std::string& row) {
    int shown = 0;
    // Looks at the first child of each pip, the On object, so every pip in a row must have a
    // child. It reads the child's own flag, so a hidden page would not change the count.
    for (Transform* pip : scene.FindObject("Canvas/Hud/Page/" + row)->transform().children())
      shown += pip->children().front()->gameObject().activeSelf() ? 1 : 0;
    return shown;
  }
  // Each click is a separate one through the stage, so the steps add up as they would for a
  // player.
  void ClickTimes(const std::string& button, int times) {
    for (int i = 0; i < times; ++i) Click("Hud/Page/" + button);
  }
};

TEST(ScreenLayout, TheOffsetButtonsMoveTheSideGroupsWithinTheirSteps) {
  SettingsFolder dir;
  LayoutStage ui(dir.file(), BuildKind::kDesktop);
  // With nothing stored yet, the group stands where the markup puts it.
  EXPECT_EQ(ui.At("Left"), Vec2(100, 50));
  ui.ClickTimes("HLess", 1);
  // The fallback of -1 tells a stored 0 from a setting that was never written.
  EXPECT_EQ(ui.settings().GetInt("interfaceHorizontal", -1), 0) << "less at step 0 leaves 0";
  // Seven clicks from step 0 reach 5 on the fifth, and the last two change nothing; the vertical
  // row gets one click too many in the same way.
  ui.ClickTimes("HMore", 7);
  ui.ClickTimes("VMore", 6);
  EXPECT_EQ(ui.settings().GetInt("interfaceHorizontal", -1), 5) << "more at step 5 leaves 5";
  EXPECT_EQ(ui.settings().GetInt("interfaceVertical", -1), 5);
  // A step is 15 units, so five steps add 75 on each axis: 100 + 75 = 175 and 50 + 75 = 125. The
  // right group mirrors the horizontal part, -100 - 75 = -175.
  EXPECT_EQ(ui.At("Left"), Vec2(175, 125)) << "75 units right and up";
  EXPECT_EQ(ui.At("Right"), Vec2(-175, 125)) << "75 units left and up";
  EXPECT_EQ(ui.PipsShown("Horizontal"), 5);
  ui.ClickTimes("VLess", 4);
  // Four steps back from 5 leave step 1: 50 + 15 = 65. The horizontal offset is stored separately
  // and stays at 75.
  EXPECT_EQ(ui.At("Right"), Vec2(-175, 65));
  EXPECT_EQ(ui.PipsShown("Vertical"), 1);
}

// The window shrinks under a large scale and grows back: the compact placement comes and goes with the
// player's offsets kept, and the offer shown meanwhile waits until there is room.
TEST(ScreenLayout, AShortCanvasTakesTheCompactPlacesAndGivesThemBack) {
  SettingsFolder dir;
  LayoutStage ui(dir.file(), BuildKind::kDesktop);
  // Two steps are 30 units, so the right group goes from -100 to -130 before the canvas shrinks.
  ui.ClickTimes("HMore", 2);
  // A reference to the live rect: the checks below read its current values without looking it up
  // again.
  const RectTransform& right = ui.RectOf("Hud/Right");
  EXPECT_EQ(right.anchoredPosition, Vec2(-130, 50));
  GameObject& offer = *ui.scene.FindObject("Canvas/Hud/Offer");

  ui.scene.Get<Screen>().SetUIScale(2);  // 360 units tall
  // The canvas has to be short before the offer is shown, so that the next frame meets an offer
  // opened without room for it.
  ui.Frame();
  offer.SetActive(true);
  ui.Frame();
  EXPECT_EQ(right.anchorMin, Vec2(0, 1));
  EXPECT_EQ(right.sizeDelta, Vec2(30, 30));
  // The offset is applied on top of the compact place: 60 - 30 = 30. The vertical step is 0, so
  // -20 stays.
  EXPECT_EQ(right.anchoredPosition, Vec2(30, -20)) << "the compact place, 30 units in from the right";
  EXPECT_FALSE(offer.activeSelf());
  // Two steps less bring the offset to 0, so the group returns to the plain compact position while
  // the canvas is still short.
  ui.ClickTimes("HLess", 2);
  EXPECT_EQ(right.anchoredPosition, Vec2(60, -20)) << "the offsets still move it";

  ui.scene.Get<Screen>().SetUIScale(1);
  ui.Frame();  // the canvas takes its new size as it draws: the places follow on the next frame
  ui.Frame();
  EXPECT_EQ(right.anchorMin, Vec2(1, 0));
  EXPECT_EQ(right.sizeDelta, Vec2(40, 40));
  // The anchors and the size come back from the full layout, but the position uses the current
  // offset, now 0. It is therefore -100 and not the -130 seen before the canvas shrank.
  EXPECT_EQ(right.anchoredPosition, Vec2(-100, 50));
  EXPECT_TRUE(offer.activeSelf()) << "shown once there is room";
}

TEST(ScreenLayout, TheBigButtonsOptionIsStoredAndTold) {
  SettingsFolder dir;
  LayoutStage ui(dir.file(), BuildKind::kAndroid);
  int told = 0;
  // Listens to the signal that class buttons resize on, to show that a click both stores the
  // option and announces it.
  const Connection heard = ui.scene.Get<ClassButtons>().resize.Connect([&] { ++told; });
  ui.Click("Hud/Page/Big");
  EXPECT_EQ(ui.settings().GetInt("bigButton", -1), 1);
  EXPECT_TRUE(ui.scene.FindObject("Canvas/Hud/Page/Big/Tick")->activeSelf());
  // The cell size is worked out from the stored number: 1 gives 43 and 0 gives 40.
  EXPECT_EQ(ClassButtonCellSize(ui.settings().GetInt("bigButton", 0)), 43);
  ui.Click("Hud/Page/Big");
  EXPECT_EQ(ui.settings().GetInt("bigButton", -1), 0);
  EXPECT_EQ(ClassButtonCellSize(0), 40);
  // One signal for each click, for switching off as well as on.
  EXPECT_EQ(told, 2);
}

TEST(ScreenLayout, TheLayoutFollowsTheDeviceAsItTurns) {
  const Vec2 wide{1280, 720}, tall{720, 1280};
  // NextLayout gets everything through its arguments, so this test needs no stage: only the last
  // layout, the build kind and the screen size matter.
  struct Step {
    BuildKind kind;
    Vec2 screen;
    ViewLayout after;
  };
  // One sequence per build kind, each step starting from the layout the step before left.
  const std::vector<std::vector<Step>> sequences = {
      {{BuildKind::kAndroid, wide, ViewLayout::Undecided},
       {BuildKind::kAndroid, tall, ViewLayout::Portrait},
       {BuildKind::kAndroid, wide, ViewLayout::Landscape},
       {BuildKind::kAndroid, tall, ViewLayout::Portrait}},
      {{BuildKind::kWeb, tall, ViewLayout::Portrait},
       {BuildKind::kWeb, wide, ViewLayout::Landscape},
       {BuildKind::kWeb, tall, ViewLayout::Landscape}},
      {{BuildKind::kDesktop, tall, ViewLayout::Undecided}},
      {{BuildKind::kIPhone, tall, ViewLayout::Undecided}},
  };
  for (const auto& sequence : sequences) {
    // Each sequence starts undecided, and the result of one step feeds the next. The order of
    // steps matters: Android on a wide screen stays Undecided at first, but gives Landscape once
    // it has been Portrait. The web build leaves Portrait for Landscape when it turns wide, then
    // keeps Landscape when it turns tall again.
    ViewLayout layout = ViewLayout::Undecided;
    for (const Step& s : sequence) {
      layout = NextLayout(layout, s.kind, s.screen);
      EXPECT_EQ(layout, s.after) << BuildKindName(s.kind) << " " << s.screen.x << "x" << s.screen.y;
    }
  }
}

TEST(ScreenLayout, ThePortraitLayoutSwapsTheMenusAndHidesTheOpenPanelsButTheRevive) {
  SettingsFolder dir;
  LayoutStage ui(dir.file(), BuildKind::kAndroid);
  GameObject& hud = *ui.scene.FindObject("Canvas/Hud");
  GameObject& menu = ui.Make("Menu", &hud);
  GameObject& portraitMenu = ui.Make("PortraitMenu", &hud);
  GameObject& emoji = ui.Make("Emoji", &hud);
  GameObject& bag = ui.Make("Bag", &hud);
  GameObject& revive = ui.Make("Revive", &hud);
  // The start state matches a wide device: the usual menu is shown and the portrait one hidden, so
  // each flag checked after the turn has had to change.
  portraitMenu.SetActive(false);
  auto& hider = hud.AddComponent<UIHideCanvas>();
  // Both panels are in the list of open panels, so the revive panel stays visible only because the
  // view is also given it as uiRevive.
  hider.panelListShow = {&bag, &revive};
  auto& scaler = *ui.root->GetComponent<CanvasScaler>();
  auto& view = hud.AddComponent<UIVerticalView>();
  view.uiHideCanvas = &hider;
  view.menuTopRight = &menu;
  view.menuTopRightActive = &portraitMenu;
  view.emojiSupporterButton = &emoji;
  view.canvasScaler = &scaler;
  view.uiRevive = &revive;
  // Two different values show which one was applied, and both are exact in binary, so they can be
  // compared with EXPECT_EQ.
  view.canvasMatchHorizontal = 0.25f;
  view.canvasMatchVertical = 0.75f;
  ui.Frame();
  // The cached value is -1 while undecided, 1 in portrait and 0 in landscape. Undecided leaves the
  // menus as they were.
  EXPECT_EQ(view.cacheViewVertical, -1) << "a device that starts wide stays undecided";
  EXPECT_TRUE(menu.activeSelf());

  ui.scene.Get<Screen>().SetPixelSize({720, 1280});
  ui.Frame();
  EXPECT_EQ(view.cacheViewVertical, 1);
  EXPECT_FALSE(menu.activeSelf());
  EXPECT_FALSE(emoji.activeSelf());
  EXPECT_TRUE(portraitMenu.activeSelf());
  EXPECT_FALSE(bag.activeSelf());
  EXPECT_TRUE(revive.activeSelf());
  EXPECT_EQ(scaler.match, 0.75f);

  // Turning back must undo the swap. It now gives 0 and not -1, since the device has been in
  // portrait once.
  ui.scene.Get<Screen>().SetPixelSize({1280, 720});
  ui.Frame();
  EXPECT_EQ(view.cacheViewVertical, 0);
  EXPECT_TRUE(menu.activeSelf());
  EXPECT_TRUE(emoji.activeSelf());
  EXPECT_FALSE(portraitMenu.activeSelf());
  EXPECT_EQ(scaler.match, 0.25f);
}

TEST(ScreenLayout, ASafeAreaSetsTheAnchorsOnceAChange) {
  SettingsFolder dir;
  LayoutStage ui(dir.file(), BuildKind::kAndroid);
  // The capture starts before the component is added, because adding it already applies the area
  // and writes the log line; the checks up to the log line run without a frame.
  LogCapture log;
  // The anchors are the area's edges as fractions of the screen: 64 / 1280 = 0.05 on the left, (64
  // + 1152) / 1280 = 0.95 on the right, 0 at the bottom and 700 / 720 at the top.
  ui.scene.Get<Screen>().SetSafeArea(Rect{64, 0, 1152, 700});
  GameObject& panel = ui.Make("Safe");
  auto& safe = panel.AddComponent<SafeArea>();
  // Panel was not set, so the component falls back to the rect of its own object.
  EXPECT_EQ(safe.Panel.get(), panel.GetComponent<RectTransform>());
  auto& box = *panel.GetComponent<RectTransform>();
  EXPECT_EQ(box.anchorMin, Vec2(0.05f, 0));
  EXPECT_EQ(box.anchorMax, Vec2(0.95f, 700.f / 720));
  EXPECT_TRUE(log.Has("Safe area applied to Safe: x=64, y=0, w=1152, h=700 on full extents w=1280, h=720"));
  // Moves the anchor by hand as a marker: if the next frame applied the same area again, it would
  // be back at 0.05.
  box.anchorMin = {0, 0};
  ui.Frame();
  EXPECT_EQ(box.anchorMin, Vec2(0, 0)) << "an unchanged safe area is not applied again";
  // A different area is applied on the next frame, and one that covers the screen gives a maximum
  // anchor of 1,1.
  ui.scene.Get<Screen>().SetSafeArea(Rect{0, 0, 1280, 720});
  ui.Frame();
  EXPECT_EQ(box.anchorMax, Vec2(1, 1));
}

/// Counts what a window hears from its grip.
class WindowEars : public Component {
 public:
  // One counter for all drag messages, so begin, step and end are not told apart.
  int drags = 0, closes = 0;
  void OnWindowDrag(const PointerEventData&) { ++drags; }
  void OnWindowClose() { ++closes; }
};
// Makes the two handlers visible to reflection. A handler added to the class has to be listed here
// as well.
BOOST_DESCRIBE_STRUCT(WindowEars, (), (OnWindowDrag, OnWindowClose))

TEST(ScreenLayout, AGripDragsItsWindowWithThePointerAtEveryScaleAndClosesIt) {
  // The receiver type is registered before a stage exists, so the grip's messages can reach it
  // from the first drag.
  RegisterMessageReceivers<WindowEars>();
  for (float scale : {1.f, 2.f}) {
    SettingsFolder dir;
    LayoutStage ui(dir.file(), BuildKind::kDesktop, scale);
    // The ears sit on the box, the grip's parent, because the grip reports to the window it moves
    // and not to itself.
    auto& ears = ui.scene.FindObject("Canvas/Hud/Box")->AddComponent<WindowEars>();
    const Vec2 from = ui.PixelsOf("Hud/Box/Grip");
    // The drag is given in pixels while positions are in canvas units. At scale 2, 40 pixels are
    // 20 units, so the box goes from 300 to 320; at scale 1 it goes to 340. A drag that skipped
    // the division would run ahead of the pointer.
    ui.Drag(from, from + Vec2(40, 0));
    EXPECT_EQ(ui.PixelsOf("Hud/Box/Grip"), from + Vec2(40, 0))
        << "the grip stays under the pointer at x" << scale;
    EXPECT_EQ(ui.At("Box"), Vec2(300 + 40 / scale, 300));
    EXPECT_GE(ears.drags, 3) << "the drag's begin, steps and end";

    auto& grip = *ui.scene.FindObject("Canvas/Hud/Box/Grip")->GetComponent<UIWindow>();
    // Called directly, as the layout has no close button. The markup sets DoNothing, so the window
    // hears of the close but stays active.
    grip.OnClose();
    EXPECT_EQ(ears.closes, 1);
    EXPECT_TRUE(ui.scene.FindObject("Canvas/Hud/Box")->activeSelf()) << "DoNothing only tells the window";
    // With this option the box itself is hidden, not only the grip.
    grip.onClose = CloseOption::DeactivateWindow;
    grip.OnClose();
    EXPECT_FALSE(ui.scene.FindObject("Canvas/Hud/Box")->activeSelf());
  }
}

TEST(ScreenLayout, APanelIsKeptOnTheScreen) {
  // The limit is the screen size less the panel size, 1280 - 200 = 1080 across and 720 - 100 = 620
  // up. For the panel 1400 wide the limit is negative, 1280 - 1400 = -120. A corner at 10 is past
  // it and moves to -120, while one at -10 is already left of the screen and goes to 0.
  const Vec2 screen{1280, 720};
  const struct {
    Vec2 corner, size, kept;
  } cases[] = {
      {{100, 100}, {200, 100}, {100, 100}},    // on the screen: left alone
      {{1200, 100}, {200, 100}, {1080, 100}},  // past the right edge
      {{100, 700}, {200, 100}, {100, 620}},    // past the top
      {{-30, -5}, {200, 100}, {0, 0}},         // left of and below it
      {{10, 10}, {1400, 100}, {-120, 10}},     // wider than the screen: its right edge on the screen's
      {{-10, 10}, {1400, 100}, {0, 10}},       // ... unless it starts left of it
  };
  for (const auto& c : cases) EXPECT_EQ(KeptInScreen(c.corner, c.size, screen), c.kept) << c.corner.x;

  SettingsFolder dir;
  LayoutStage ui(dir.file(), BuildKind::kDesktop);
  ui.scene.FindObject("Canvas/Hud/Box")->AddComponent<UIKeepInScreen>();
  // The box has its anchors and pivot at 0,0 and the scale is 1, so this is its lower left corner
  // in pixels. It is too far out on both axes, and one frame corrects both.
  ui.RectOf("Hud/Box").anchoredPosition = {1200, 680};
  ui.Frame();
  EXPECT_EQ(ui.RectOf("Hud/Box").rect().x, 1080);
  EXPECT_EQ(ui.RectOf("Hud/Box").rect().y, 620);
}

TEST(ScreenLayout, BuildPanelsActOnlyOnTheirBuild) {
  // Each row names the panels that change on that build. Android matches none of the components,
  // so its row shows that they leave other builds alone.
  const struct {
    BuildKind kind;
    bool iosHidden, webHidden, windowsHidden, webShown, windowsShown;
  } cases[] = {
      {BuildKind::kIPhone, true, false, false, false, false},
      {BuildKind::kWeb, false, true, false, true, false},
      {BuildKind::kDesktop, false, false, true, false, true},
      {BuildKind::kAndroid, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SettingsFolder dir;
    // The platform is fixed when the stage is built, so every row needs a stage of its own.
    LayoutStage ui(dir.file(), c.kind);
    // Panels start in the state opposite to the effect under test: those to be hidden start
    // active, those to be shown start inactive. A component that did nothing would then be
    // noticed.
    auto panel = [&](const char* name, bool active) {
      GameObject& o = ui.Make(name);
      o.SetActive(active);
      return &o;
    };
    GameObject* ios = panel("Ios", true);
    GameObject* web = panel("Web", true);
    GameObject* windows = panel("Windows", true);
    GameObject* webOnly = panel("WebOnly", false);
    GameObject* windowsOnly = panel("WindowsOnly", false);
    GameObject* store = panel("Store", false);
    GameObject* google = panel("Google", true);
    // The components share a holder apart from their panels, so hiding a panel can't stop the
    // component that controls it.
    GameObject& holder = ui.Make("Holder");
    holder.AddComponent<UIDisableOnIOS>().panel = ios;
    holder.AddComponent<UIDisablePanelWebGL>().panel = web;
    holder.AddComponent<UIDisablePanelWindows>().panel = windows;
    holder.AddComponent<UIEnablePanelWebGL>().panel = webOnly;
    holder.AddComponent<UIEnablePanelWindows>().panel = windowsOnly;
    auto& signIn = holder.AddComponent<UIEnablePanelDesktopSignIn>();
    // These two start as they are expected to end, on every build: the check is that the component
    // never swaps them, on the desktop build included.
    signIn.panel = store;
    signIn.panelGoogleSignIn = google;
    auto& version = holder.AddComponent<VersionVisual>();
    version.Text = &ui.Make("Version").AddComponent<Text>();
    // One frame is enough for all the components to act, whichever order they were added in.
    ui.Frame();
    const std::string kind(BuildKindName(c.kind));
    // The flag is negated because the table says hidden while the object says active; the enabling
    // panels below are compared directly.
    EXPECT_EQ(!ios->activeSelf(), c.iosHidden) << kind;
    EXPECT_EQ(!web->activeSelf(), c.webHidden) << kind;
    EXPECT_EQ(!windows->activeSelf(), c.windowsHidden) << kind;
    EXPECT_EQ(webOnly->activeSelf(), c.webShown) << kind;
    EXPECT_EQ(windowsOnly->activeSelf(), c.windowsShown) << kind;
    EXPECT_FALSE(store->activeSelf()) << kind << ": the desktop signs in through the web flow";
    EXPECT_TRUE(google->activeSelf()) << kind;
    EXPECT_EQ(version.Text->text, "v" + std::string(kAppVersion)) << kind;
  }
}

}  // namespace
}  // namespace ambrel::testing
