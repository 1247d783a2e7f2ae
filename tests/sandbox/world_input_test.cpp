// What reaches the world from the keyboard and the mouse, with the HUD in the way: typing in a field
// does not walk the hero, a click on a button does not walk him either, and a rebound key walks.
#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/input_field.h"
#include "engine/ui/input_module.h"
#include "engine/ui/screen.h"
#include "engine/ui/window_frame.h"
#include "engine/ui/windows.h"
#include "game/hud/status/ui_hide_canvas.h"
#include "game/model/entity/creature_templates.h"
#include "game/model/entity/monster.h"
#include "game/model/world_map.h"
#include "game/player/key_binds.h"
#include "game/player/player.h"
#include "game/player/player_input.h"
#include "sandbox/grid_walker.h"
#include "tests/support/realm.h"

namespace ambrel::testing {
namespace {

// Drives a client with injected keys, mouse events and joystick axes, and judges most results by
// the cell the hero stands on at the server, so a whole trip from input to command to walk is
// covered. Where the HUD matters, a small Hud is built in the client's scene and its button is
// moved over the spot to be clicked. Most tests pair a blocked input with the same input
// unblocked, which shows that the block alone made the difference.
constexpr Vec2 kScreenSize{1280, 720};

Cell CellOf(NetworkIdentity* identity) {
  return TileMap::WorldToCell(Vec2(identity->transform().position()));
}

/// A HUD of one button and one field, at one canvas unit per pixel.
struct Hud {
  // The scene holds the objects; Hud only points at them, so it must not be used after the scene
  // is gone.
  Scene& scene;
  GameObject* root;
  Button* button;
  InputField* field;

  // The window size and the scaler's reference resolution are the same 1280 x 720, so the
  // positions below need no scaling.
  explicit Hud(Scene& s) : scene(s) {
    scene.Get<Screen>().SetPixelSize(kScreenSize);
    root = &scene.CreateObject("HUD");
    root->AddComponent<RectTransform>();
    root->AddComponent<CanvasScaler>().referenceResolution = kScreenSize;
    root->AddComponent<Canvas>();
    root->AddComponent<UIInputModule>();
    // With no position given, the button starts at (-1000, -1000), outside the window, and catches
    // nothing until ButtonAt moves it.
    button = &Widget("Button").AddComponent<Button>();
    field = &Widget("Field", {40, 680}).AddComponent<InputField>();
  }
  GameObject& Widget(const std::string& name, Vec2 at = {-1000, -1000}) {
    GameObject& o = scene.CreateObject(name, &root->transform());
    auto& rect = o.AddComponent<RectTransform>();
    // Both anchors sit in the lower left corner, so positions count from there with y upwards: the
    // field at (40, 680) is near the top of the window.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = at;
    rect.sizeDelta = {60, 40};
    o.AddComponent<UIImage>();
    return o;
  }
  /// Puts the button over a point of the window (pixels from the upper left).
  void ButtonAt(Vec2 pixels) {
    // Window pixels count y downwards and the canvas upwards: (40, 100) becomes (40, 620). The
    // point (-1000, -1000) becomes (-1000, 1720), still out of sight.
    button->GetComponent<RectTransform>()->anchoredPosition = {pixels.x, kScreenSize.y - pixels.y};
  }
  Vec2 ScreenOf(Vec2 world) {
    CameraComponent& camera = *scene.Get<Players>().camera;
    // The projection works from the camera's own position, so that is first brought up to where
    // its transform stands now. The result holds only while the camera rests, which is why callers
    // let time run first.
    camera.camera.position = Vec2(camera.transform().position());
    return camera.camera.WorldToScreen(world);
  }
};

// Tries the cells two steps north, east, south and west, in that order: from (10, 10) these are
// (10, 12), (12, 10), (10, 8) and (8, 10). Only the far cell is tested. If none is free the test
// is marked failed, yet it goes on with `from`.
Cell FreeNeighbour(const WorldMap& world, Cell from) {
  for (Cell step : {Cell{0, 1}, Cell{1, 0}, Cell{0, -1}, Cell{-1, 0}}) {
    if (world.Walkable(from + step + step)) return from + step + step;
  }
  ADD_FAILURE() << "no free cell two steps away";
  return from;
}

TEST(WorldInput, TypingInAFieldDoesNotWalkTheHero) {
  Realm realm({.sandbox = true});
  Client& ann = realm.Join("Ann");
  Hud hud(ann.scene());
  NetworkIdentity* annOnServer = realm.ServerPlayerOf(ann);
  const Cell start = CellOf(annOnServer);
  // If the cell to the north were blocked, the hero would stay put for the wrong reason.
  ASSERT_TRUE(realm.server().Get<WorldMap>().Walkable(start + Cell{0, 1}));
  realm.Run(0.5);

  Input& input = ann.scene().Get<Input>();
  const Vec2 fieldAt{40, kScreenSize.y - 680};  // the field's centre, in window pixels
  input.Inject({.kind = InputEvent::Kind::MouseMove, .position = fieldAt});
  input.Inject({.kind = InputEvent::Kind::MouseDown, .button = MouseButton::Left, .position = fieldAt});
  // Press and release go into separate frames, so the field sees them one after the other, as with
  // a real click.
  realm.Step();
  input.Inject({.kind = InputEvent::Kind::MouseUp, .button = MouseButton::Left, .position = fieldAt});
  realm.Step();
  ASSERT_TRUE(hud.field->focused());
  realm.Run(1);
  const Cell before = CellOf(annOnServer);
  EXPECT_EQ(before, start) << "the press on the field was not a step";

  ann.Hold(KeyCode::Up, 0.3);
  // A key event carries no text, so the typed letters are injected on their own.
  input.Inject({.kind = InputEvent::Kind::Text, .text = "up"});
  realm.Run(1);
  EXPECT_EQ(CellOf(annOnServer), before) << "the arrow went to the field";
  EXPECT_EQ(hud.field->text(), "up");

  ann.Hold(KeyCode::Escape, 0.05);  // ends the edit
  ASSERT_FALSE(hud.field->focused());
  ann.Hold(KeyCode::Up, 0.02);  // a tap, let go before the walk begins: one cell
  realm.Run(1);
  EXPECT_EQ(CellOf(annOnServer), (before + Cell{0, 1})) << "free of the field, the arrow walks";
}

TEST(WorldInput, AClickOnAButtonDoesNotWalkTheHero) {
  Realm realm({.sandbox = true});
  Client& ann = realm.Join("Ann");
  Hud hud(ann.scene());
  int clicks = 0;
  hud.button->onClick.Connect(hud.root, [&] { ++clicks; });
  NetworkIdentity* annOnServer = realm.ServerPlayerOf(ann);
  const Cell start = CellOf(annOnServer);
  const Cell goal = FreeNeighbour(realm.server().Get<WorldMap>(), start);
  realm.Run(0.5);

  const Vec2 goalPoint = TileMap::CellCenter(goal);
  // The button is placed by a single projection, so this has to follow the wait in which the
  // camera settles.
  hud.ButtonAt(hud.ScreenOf(goalPoint));
  ann.Click(goalPoint);
  realm.Run(1.5);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(CellOf(annOnServer), start) << "the button took the click";

  // The control: with the button away, the same click must walk, which proves that the goal can be
  // reached and that the point was a good one.
  hud.ButtonAt({-1000, -1000});
  ann.Click(goalPoint);
  ASSERT_TRUE(realm.RunUntil([&] { return CellOf(annOnServer) == goal; }, 5))
      << "the same click, with no button";
  EXPECT_EQ(clicks, 1);
}

TEST(WorldInput, PhotoModeHidesTheHudUntilATapWalksTheHero) {
  Realm realm({.sandbox = true});
  Client& ann = realm.Join("Ann");
  Hud hud(ann.scene());
  auto& group = hud.root->AddComponent<CanvasGroup>();
  auto& hider = hud.root->AddComponent<UIHideCanvas>();
  hider.GUI = true;
  hider.canvasGroup = &group;
  NetworkIdentity* annOnServer = realm.ServerPlayerOf(ann);
  const Cell goal = FreeNeighbour(realm.server().Get<WorldMap>(), CellOf(annOnServer));
  realm.Run(0.5);

  hider.ActivePhotoMode();
  realm.Run(0.1);
  EXPECT_EQ(group.alpha, 0.f);
  EXPECT_FALSE(ann.scene().Get<PlayerHud>().shown) << "no keys while the HUD is hidden";
  // One click is expected to do two things: send the hero to the goal and bring the HUD back.
  ann.Click(TileMap::CellCenter(goal));
  ASSERT_TRUE(realm.RunUntil([&] { return CellOf(annOnServer) == goal; }, 5)) << "the tap walks";
  EXPECT_FALSE(hider.photoMode) << "and ends photo mode";
  EXPECT_EQ(group.alpha, 1.f);
  EXPECT_TRUE(ann.scene().Get<PlayerHud>().shown);
}

TEST(WorldInput, AModalQuestionHoldsTheHeroStillUntilItIsAnswered) {
  Realm realm({.sandbox = true});
  Client& ann = realm.Join("Ann");
  Hud hud(ann.scene());
  ann.scene().Get<Windows>().SetRoot(hud.root);
  NetworkIdentity* annOnServer = realm.ServerPlayerOf(ann);
  const Cell start = CellOf(annOnServer);
  ASSERT_TRUE(realm.server().Get<WorldMap>().Walkable(start + Cell{0, 1}));
  WindowFrame& question = ann.scene().Get<Windows>().Open("@windows/kit/confirm");
  realm.Step();

  ann.Hold(KeyCode::Up, 0.02);
  realm.Run(1);
  EXPECT_EQ(CellOf(annOnServer), start);
  // Answers the question directly, without a mouse; the same tap that did nothing before must now
  // walk one cell.
  question.GetComponent<ConfirmDialog>()->Cancel();
  ann.Hold(KeyCode::Up, 0.02);
  realm.Run(1);
  EXPECT_EQ(CellOf(annOnServer), (start + Cell{0, 1}));
}

TEST(WorldInput, AReboundKeyWalksAndTheOldOneNoLonger) {
  Realm realm({.sandbox = true});
  Client& ann = realm.Join("Ann");
  NetworkIdentity* annOnServer = realm.ServerPlayerOf(ann);
  const Cell start = CellOf(annOnServer);
  ASSERT_TRUE(realm.server().Get<WorldMap>().Walkable(start + Cell{0, 1}));
  ASSERT_TRUE(SetKeyBind(ann.scene(), KeyBind::Up, KeyCode::W));

  // The old key is tried first, while the hero is still on the start cell, so any step it caused
  // would show.
  ann.Hold(KeyCode::Up, 0.02);
  realm.Run(1);
  EXPECT_EQ(CellOf(annOnServer), start);
  ann.Hold(KeyCode::W, 0.02);
  realm.Run(1);
  EXPECT_EQ(CellOf(annOnServer), (start + Cell{0, 1}));
}

TEST(WorldInput, TheJoystickStepsVerticallyFirstAndNeverDiagonally) {
  struct Row {
    Vec2 axes;
    Vec2 step;
  };
  // An axis counts only beyond 0.5: 0.51 steps, exactly 0.5 does not. With (0.6, 0.6) both count
  // and the vertical one wins; with (-0.9, 0.5) only the horizontal one is left.
  const Row rows[] = {
      {{0.6f, 0.6f}, {0, 1}}, {{-0.6f, -0.6f}, {0, -1}}, {{0.9f, 0.4f}, {1, 0}}, {{-0.9f, 0.5f}, {-1, 0}},
      {{0.4f, 0.4f}, {0, 0}}, {{0.5f, -0.5f}, {0, 0}},   {{0, 0.51f}, {0, 1}},   {{1, 0}, {1, 0}},
  };
  for (const Row& row : rows) EXPECT_EQ(JoystickStep(row.axes), row.step) << row.axes.x << ", " << row.axes.y;
}

/// Whether the cells from `from` up to `count` steps north are all walkable.
bool OpenNorth(const WorldMap& world, Cell from, int count) {
  // Counting starts at 1, so `from` itself is not tested.
  for (int i = 1; i <= count; ++i)
    if (!world.Walkable(from + Cell{0, i})) return false;
  return true;
}

TEST(WorldInput, OnAPhoneTheJoystickWalksAndTheKeysAreNotRead) {
  Realm realm({.sandbox = true});
  Client& ann = realm.Join("Ann");
  // Swaps the platform in Ann's scene for an Android one before any input is given.
  ann.scene().Set(std::make_unique<Platform>(BuildKind::kAndroid, ann.configDir()));
  NetworkIdentity* annOnServer = realm.ServerPlayerOf(ann);
  const Cell start = CellOf(annOnServer);
  ASSERT_TRUE(OpenNorth(realm.server().Get<WorldMap>(), start, 3));
  realm.Run(0.5);

  Players& players = ann.scene().Get<Players>();
  // The joystick is a state, not an event: it stays pushed while Hold lets time run, until it is
  // set back to zero.
  players.joystick = {0.6f, 0.6f};  // diagonal: up wins
  ann.Hold(KeyCode::Right, 0.3);    // a phone reads no keys
  players.joystick = {0, 0};
  realm.Run(1);
  const Cell end = CellOf(annOnServer);
  EXPECT_EQ(end.x, start.x);
  EXPECT_GE(end.y, start.y + 1);
}

TEST(WorldInput, OffAPhoneTheKeysReplaceTheJoystickAndTwoKeysWalkOn) {
  Realm realm({.sandbox = true});
  Client& ann = realm.Join("Ann");
  NetworkIdentity* annOnServer = realm.ServerPlayerOf(ann);
  const Cell start = CellOf(annOnServer);
  // Four cells a second for 0.9 seconds is 3.6 cells, so a fourth may be entered and has to be
  // free.
  ASSERT_TRUE(OpenNorth(realm.server().Get<WorldMap>(), start, 4));
  realm.Run(0.5);

  ann.scene().Get<Players>().joystick = {1, 0};  // pushed right, but the keys speak here
  Input& input = ann.scene().Get<Input>();
  // Both keys go down with no release between them; two calls of Hold would press them one after
  // the other.
  input.Inject({.kind = InputEvent::Kind::KeyDown, .key = KeyCode::Up});
  input.Inject({.kind = InputEvent::Kind::KeyDown, .key = KeyCode::Right});
  realm.Run(0.9);  // four cells a second: each step is taken from the cell being walked into
  input.Inject({.kind = InputEvent::Kind::KeyUp, .key = KeyCode::Up});
  input.Inject({.kind = InputEvent::Kind::KeyUp, .key = KeyCode::Right});
  realm.Run(1);
  const Cell end = CellOf(annOnServer);
  EXPECT_EQ(end.x, start.x) << "vertical first, never the joystick's right";
  EXPECT_GE(end.y, start.y + 3) << "one step a cell, none refused";
}

TEST(WorldInput, ATapOverAWindowReachesNoEntity) {
  Realm realm({.sandbox = true});
  Client& ann = realm.Join("Ann");
  Hud hud(ann.scene());
  Player& annOnServer = *realm.ServerPlayerOf(ann)->GetComponent<Player>();
  const WorldMap& world = realm.server().Get<WorldMap>();
  const Cell at = FreeNeighbour(world, CellOf(realm.ServerPlayerOf(ann)));
  NetworkIdentity& slime =
      realm.SpawnOnServer(kSlimeTemplate, TileMap::CellCenter(at), nullptr,
                          [&](GameObject& o) { o.AddComponent<GridWalker>().Place(at); });
  // A tap can only find the slime once Ann's client has its own copy.
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(slime.netId()) != nullptr; }));
  realm.Run(0.5);

  hud.ButtonAt(hud.ScreenOf(TileMap::CellCenter(at)));
  ann.Click(TileMap::CellCenter(at));
  realm.Run(0.3);
  EXPECT_EQ(annOnServer.target(), nullptr) << "the window took the tap";
  hud.ButtonAt({-1000, -1000});
  // The offset (0.3, 0.3) lies about 0.42 from the centre. The target is read at the server, so
  // the command needs time to arrive.
  ann.Click(TileMap::CellCenter(at) + Vec2(0.3f, 0.3f));
  EXPECT_TRUE(realm.RunUntil([&] { return annOnServer.target() == slime.GetComponent<Monster>(); }, 1))
      << "within 0.8 of the cell's centre, the slime is the target";
}

}  // namespace
}  // namespace ambrel::testing
