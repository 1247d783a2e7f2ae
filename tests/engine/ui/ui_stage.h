// A canvas on a headless scene, with the few steps a player takes: click, drag, wheel, type.
// Every step goes through the real event system and hit test, at the pixels the widget is drawn at.
#pragma once

#include <string>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events.h"
#include "engine/ui/input_module.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace ambrel {

struct UIStage {
  Scene scene;
  GameObject* root = nullptr;
  Canvas* canvas = nullptr;

  explicit UIStage(float uiScale = 1, Vec2 screen = {1280, 720}) {
    scene.Get<Screen>().SetPixelSize(screen);
    scene.Get<Input>().SetScreenSize(screen);
    scene.Get<Screen>().SetUIScale(uiScale);
    root = &scene.CreateObject("Canvas");
    root->AddComponent<RectTransform>();
    auto& scaler = root->AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1280, 720};
    canvas = &root->AddComponent<Canvas>();
    root->AddComponent<UIInputModule>();
  }

  EventSystem& events() { return scene.Get<EventSystem>(); }

  /// A UI object of this size, centred in its parent unless placed otherwise.
  GameObject& Make(const std::string& name, GameObject* parent = nullptr, Vec2 size = {100, 100}) {
    GameObject& o = scene.CreateObject(name, &(parent ? parent : root)->transform());
    o.AddComponent<RectTransform>().sizeDelta = size;
    return o;
  }
  GameObject& MakePanel(const std::string& name, GameObject* parent = nullptr, Vec2 size = {100, 100}) {
    GameObject& o = Make(name, parent, size);
    o.AddComponent<UIImage>();
    return o;
  }
  Button& MakeButton(const std::string& name, GameObject* parent = nullptr, Vec2 size = {100, 100}) {
    return MakePanel(name, parent, size).AddComponent<Button>();
  }

  RectTransform& RectOf(const std::string& path) {
    GameObject* o = scene.FindObject("Canvas/" + path);
    EXPECT_NE(o, nullptr) << path;
    return *o->GetComponent<RectTransform>();
  }
  /// Where the centre of a widget is on the screen, in pixels from the upper left.
  Vec2 PixelsOf(const std::string& path) {
    events().RefreshCanvases();
    return canvas->CanvasToScreen(RectOf(path).rect().center());
  }

  // Each step is what the window reports in one frame, through the Input service and the UI's input
  // module, as the player's mouse would do it.
  void Mouse(InputEvent::Kind kind, Vec2 pixels, Vec2 wheel = {0, 0},
             MouseButton button = MouseButton::Left) {
    InputEvent e;
    e.kind = kind;
    e.position = pixels;
    e.wheel = wheel;
    e.button = button;
    scene.Get<Input>().Inject(e);
  }
  void Press(Vec2 pixels, MouseButton button = MouseButton::Left) {
    Mouse(InputEvent::Kind::MouseMove, pixels);
    Mouse(InputEvent::Kind::MouseDown, pixels, {0, 0}, button);
    Frame();
  }
  void Release(Vec2 pixels, MouseButton button = MouseButton::Left) {
    Mouse(InputEvent::Kind::MouseMove, pixels);
    Mouse(InputEvent::Kind::MouseUp, pixels, {0, 0}, button);
    Frame();
  }
  void MoveTo(Vec2 pixels) {
    Mouse(InputEvent::Kind::MouseMove, pixels);
    Frame();
  }
  void ClickAt(Vec2 pixels, MouseButton button = MouseButton::Left) {
    Press(pixels, button);
    Release(pixels, button);
  }
  void Click(const std::string& path) { ClickAt(PixelsOf(path)); }
  void Drag(Vec2 from, Vec2 to) {
    Press(from);
    MoveTo(from + (to - from) * 0.5f);
    MoveTo(to);
    Release(to);
  }
  void Wheel(Vec2 pixels, float notches) {
    Mouse(InputEvent::Kind::MouseMove, pixels);
    Mouse(InputEvent::Kind::Wheel, pixels, {0, notches});
    Frame();
  }
  void Frame() { scene.Frame(1 / 60.f); }

  /// Text as the window reports it (typed or committed by the IME), and an IME composition.
  void Type(const std::string& text, InputEvent::Kind kind = InputEvent::Kind::Text) {
    InputEvent e;
    e.kind = kind;
    e.text = text;
    scene.Get<Input>().Inject(e);
    Frame();
  }
  void Compose(const std::string& text) { Type(text, InputEvent::Kind::Composition); }
  /// A key pressed in one frame and let go in the next.
  void PressKey(KeyCode key, bool control = false) {
    Input& input = scene.Get<Input>();
    auto inject = [&](InputEvent::Kind kind, KeyCode k) {
      InputEvent e;
      e.kind = kind;
      e.key = k;
      input.Inject(e);
    };
    if (control) inject(InputEvent::Kind::KeyDown, KeyCode::LeftControl);
    inject(InputEvent::Kind::KeyDown, key);
    Frame();
    inject(InputEvent::Kind::KeyUp, key);
    if (control) inject(InputEvent::Kind::KeyUp, KeyCode::LeftControl);
    Frame();
  }
};

}  // namespace ambrel
