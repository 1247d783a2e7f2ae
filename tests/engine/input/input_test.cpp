// Stories through the input service: window events become our key codes, frame edges last one
// frame, fingers go through their phases, typed text reaches the focused field.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/joystick.h"
#include "engine/scene/scene.h"

namespace ambrel {
namespace {

// The event starts zeroed and gets just the fields a key event needs here.
SDL_Event KeyEvent(SDL_Keycode sym, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

// x and y are fractions of the window from its top left corner, as SDL reports fingers, not
// pixels.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// These numbers are what the settings keep for a binding, so changing one would make a stored key
// mean another key or none.
TEST(KeyCodes, MapWindowKeysToStoredNumbersAndNames) {
  struct Case {
    SDL_Keycode sdl;
    int code;
    const char* name;
  };
  const Case cases[] = {
      {SDLK_UP, 273, "Up"},
      {SDLK_DOWN, 274, "Down"},
      {SDLK_RIGHT, 275, "Right"},
      {SDLK_LEFT, 276, "Left"},
      {SDLK_F1, 282, "F1"},
      {SDLK_F12, 293, "F12"},
      {SDLK_SPACE, 32, "Space"},
      {SDLK_TAB, 9, "Tab"},
      {SDLK_a, 97, "A"},
      {SDLK_1, 49, "1"},
      {SDLK_COMMA, 44, ","},
      {SDLK_LSHIFT, 304, "Left Shift"},
      {SDLK_RCTRL, 305, "Right Ctrl"},
      {SDLK_RETURN, 13, "Return"},
      {SDLK_ESCAPE, 27, "Escape"},
  };
  for (const Case& c : cases) {
    KeyCode k = KeyFromSdl(c.sdl);
    EXPECT_EQ(static_cast<int>(k), c.code) << c.name;
    EXPECT_EQ(KeyName(k), c.name);
  }
  // A window key with no counterpart maps to None instead of some nearby code.
  EXPECT_EQ(KeyFromSdl(SDLK_VOLUMEUP), KeyCode::None);
  EXPECT_EQ(KeyName(static_cast<KeyCode>(4000)), "Key 4000") << "a stray stored code still shows";
}

TEST(Input, KeyEdgesLastOneFrameAndHoldingDoesNot) {
  Scene scene;
  Input& input = scene.Get<Input>();
  std::vector<bool> downSeenInUpdate;
  scene.Frame(0.016f);

  input.Process(KeyEvent(SDLK_LEFT, true));
  input.Process(KeyEvent(SDLK_F3, true));
  // Down and up arrive within one frame, so both edges must show in it while the key no longer
  // counts as held. Keeping only the final state would lose the tap.
  input.Process(KeyEvent(SDLK_F3, false));  // tapped between two frames
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Left)) << "events wait for the frame";
  scene.Frame(0.016f);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Left));
  EXPECT_TRUE(input.GetKey(KeyCode::Left));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::F3));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::F3));
  EXPECT_FALSE(input.GetKey(KeyCode::F3));
  // Lists the keys in the order they went down, including the one already released.
  EXPECT_EQ(input.keysDown(), (std::vector<KeyCode>{KeyCode::Left, KeyCode::F3}));

  // The keyboard's auto-repeat is no new press, but editing keys see it.
  input.Process(KeyEvent(SDLK_LEFT, true, /*repeat=*/true));
  scene.Frame(0.016f);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Left));
  // GetKeyPressed counts repeats and GetKeyDown does not; text editing needs the first, game
  // actions the second.
  EXPECT_TRUE(input.GetKeyPressed(KeyCode::Left));
  EXPECT_TRUE(input.GetKey(KeyCode::Left));
  EXPECT_FALSE(input.GetKeyUp(KeyCode::F3));

  // Losing the window's focus lets go of what is held, so no key sticks.
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.Process(lost);
  scene.Frame(0.016f);
  EXPECT_FALSE(input.GetKey(KeyCode::Left));
  // The release comes with an ordinary up edge, so code waiting for the key to go up is told as
  // well.
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Left));
}

TEST(Input, MouseReadsBothWaysUpAndIgnoresTouchCopies) {
  Scene scene;
  Input& input = scene.Get<Input>();
  // The height is needed to turn y over: 50 from the top of 600 is 550 from the bottom.
  input.SetScreenSize({800, 600});
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 50;
  input.Process(down);
  SDL_Event copy = down;  // what the window library adds for a finger
  copy.button.which = SDL_TOUCH_MOUSEID;
  // The copy uses the other button, so if it were let through, Right would read as held instead of
  // blending in with the real press.
  copy.button.button = SDL_BUTTON_RIGHT;
  input.Process(copy);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1;
  input.Process(wheel);
  // Scrolling within one frame adds up: 1 + 1 gives 2. The next frame starts from 0 again.
  input.Process(wheel);
  scene.Frame(0.016f);
  EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
  EXPECT_FALSE(input.GetMouseButton(MouseButton::Right));
  EXPECT_EQ(input.mousePositionTopDown(), Vec2(100, 50));
  EXPECT_EQ(input.mousePosition(), Vec2(100, 550));
  EXPECT_EQ(input.mouseScrollDelta(), Vec2(0, 2));
  scene.Frame(0.016f);
  EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left));
  EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
  EXPECT_EQ(input.mouseScrollDelta(), Vec2(0, 0));
}

TEST(Input, FingersGoThroughTheirPhasesAndAQuickTapIsNotLost) {
  Scene scene;
  Input& input = scene.Get<Input>();
  input.SetScreenSize({1000, 500});
  // Reduces the touches to id and phase, in their listed order, so each frame can be compared in
  // one line.
  auto phases = [&] {
    std::vector<std::pair<int64_t, TouchPhase>> out;
    for (const Touch& t : input.touches()) out.emplace_back(t.id, t.phase);
    return out;
  };
  using P = TouchPhase;
  using List = std::vector<std::pair<int64_t, TouchPhase>>;

  input.Process(FingerEvent(SDL_FINGERDOWN, 7, 0.1f, 0.2f));
  scene.Frame(0.016f);
  EXPECT_EQ(phases(), (List{{7, P::Began}}));
  // 0.1 of 1000 is 100 across; 0.2 of 500 is 100 from the top, which is 400 from the bottom.
  EXPECT_EQ(input.touches()[0].position, Vec2(100, 400)) << "fractions of the window, y up";

  input.Process(FingerEvent(SDL_FINGERDOWN, 8, 0.5f, 0.5f));
  input.Process(FingerEvent(SDL_FINGERMOTION, 7, 0.2f, 0.2f));
  scene.Frame(0.016f);
  EXPECT_EQ(phases(), (List{{7, P::Moved}, {8, P::Began}}));
  // From 0.1 to 0.2 of a width of 1000 is 100 pixels; y did not change.
  EXPECT_EQ(input.touches()[0].deltaPosition, Vec2(100, 0));

  input.Process(FingerEvent(SDL_FINGERUP, 7, 0.2f, 0.2f));
  input.Process(FingerEvent(SDL_FINGERDOWN, 9, 0.9f, 0.9f));
  input.Process(FingerEvent(SDL_FINGERUP, 9, 0.9f, 0.9f));  // down and up before the frame saw it
  scene.Frame(0.016f);
  // Finger 9 is already up, yet it shows Began now and Ended one frame later, so code that waits
  // for Began sees the tap. Finger 8 had no event and is Stationary.
  EXPECT_EQ(phases(), (List{{7, P::Ended}, {8, P::Stationary}, {9, P::Began}}));
  scene.Frame(0.016f);
  EXPECT_EQ(phases(), (List{{8, P::Stationary}, {9, P::Ended}}));
  scene.Frame(0.016f);
  // An ended touch is listed for one frame and then dropped.
  EXPECT_EQ(phases(), (List{{8, P::Stationary}}));

  InputEvent cancel;
  cancel.kind = InputEvent::Kind::TouchCancel;
  cancel.touchId = 8;
  input.Inject(cancel);
  scene.Frame(0.016f);
  // A cancelled touch gets a phase of its own, so it need not be taken for a finished tap.
  EXPECT_EQ(phases(), (List{{8, P::Canceled}}));
}

// Writes every call into one list, so the test can check the order of text, composition and loss
// of focus, not just that they happened. A composition is noted as its text, then start+length.
class Field : public Component, public TextReceiver {
 public:
  std::vector<std::string> log;
  void OnTextInput(std::string_view utf8) override { log.push_back("text " + std::string(utf8)); }
  void OnTextComposition(const TextComposition& c) override {
    log.push_back("compose " + c.text + " " + std::to_string(c.start) + "+" + std::to_string(c.length));
  }
  void OnTextFocusLost() override { log.push_back("lost"); }
};

TEST(Input, TypedTextAndCompositionReachOnlyTheFocusedField) {
  Scene scene;
  Input& input = scene.Get<Input>();
  Field& name = scene.CreateObject("Name").AddComponent<Field>();
  Field& chat = scene.CreateObject("Chat").AddComponent<Field>();
  auto type = [&](const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array; SDL_strlcpy cuts what doesn't fit and always ends
    // it with a zero.
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    input.Process(e);
  };
  type("lost in the void");  // nobody has the focus
  scene.Frame(0.016f);
  input.SetTextFocus(&name);
  type("ñ");
  SDL_Event edit{};
  edit.type = SDL_TEXTEDITING;
  SDL_strlcpy(edit.edit.text, "かな", sizeof edit.edit.text);
  edit.edit.start = 1;
  edit.edit.length = 1;
  input.Process(edit);
  // This frame has to run before the focus moves: typed events wait for it and would otherwise
  // find the other field focused.
  scene.Frame(0.016f);
  EXPECT_EQ(input.composition().text, "かな");
  input.SetTextFocus(&chat);
  type("hi");
  scene.Frame(0.016f);
  // The loss is told last, after the text that was meant for this field; "hi" is not in its log.
  EXPECT_EQ(name.log, (std::vector<std::string>{"text ñ", "compose かな 1+1", "lost"}));
  EXPECT_EQ(chat.log, (std::vector<std::string>{"text hi"}));
  EXPECT_TRUE(input.HasTextFocus(&chat));

  // The field is destroyed while it still has the focus, so the service must drop its pointer by
  // itself.
  scene.Destroy(chat.gameObject());
  scene.Frame(0.016f);
  EXPECT_EQ(input.textFocus(), nullptr) << "the focus ends with its field";
  type("after");  // must not reach the freed field
  scene.Frame(0.016f);
}

TEST(OnScreenJoystick, DragGivesADirectionWithADeadZoneAndAClampedHandle) {
  Scene scene;
  Input& input = scene.Get<Input>();
  input.SetScreenSize({400, 400});
  auto& stick = scene.CreateObject("Joystick").AddComponent<OnScreenJoystick>();
  stick.center = {100, 100};  // y up: (100, 300) from the top
  stick.radius = 50;
  stick.deadZone = 0.2f;
  // Sends one event and runs one frame, so the stick has already reacted when the next check reads
  // it. Positions here count y from the top, unlike the stick's centre.
  auto finger = [&](InputEvent::Kind kind, int64_t id, Vec2 topDown) {
    InputEvent e;
    e.kind = kind;
    e.touchId = id;
    e.position = topDown;
    input.Inject(e);
    scene.Frame(0.016f);
  };
  using Kind = InputEvent::Kind;

  finger(Kind::TouchDown, 1, {300, 300});  // outside the base: ignored
  EXPECT_FALSE(stick.held());
  finger(Kind::TouchDown, 2, {105, 300});  // inside, within the dead zone
  EXPECT_TRUE(stick.held());
  // The finger is 5 from the centre, and 5 / 50 = 0.1 is under the dead zone of 0.2: no direction,
  // but the handle still follows by 5.
  EXPECT_EQ(stick.direction(), Vec2(0, 0));
  EXPECT_EQ(stick.handleOffset(), Vec2(5, 0));

  struct Case {
    Vec2 topDown;
    Vec2 direction;
  };
  // The direction is the offset divided by the radius: 25 / 50 = 0.5, with no rescaling for the
  // dead zone. Beyond the rim it keeps its angle and gets length 1: (300, -100) is about 316.2
  // long, which gives 0.949 and -0.316.
  const Case cases[] = {
      {{125, 300}, {0.5f, 0}},          // half way right
      {{100, 270}, {0, 0.6f}},          // screen up is up
      {{100, 500}, {0, -1}},            // far below: clamped to the rim
      {{400, 400}, {0.949f, -0.316f}},  // far off diagonally: length 1
  };
  for (const Case& c : cases) {
    finger(Kind::TouchMove, 2, c.topDown);
    EXPECT_NEAR(stick.direction().x, c.direction.x, 1e-3);
    EXPECT_NEAR(stick.direction().y, c.direction.y, 1e-3);
    // The little extra over the radius of 50 leaves room for rounding.
    EXPECT_LE(glm::length(stick.handleOffset()), 50.001f);
  }
  // This point is the centre itself, so following the wrong finger would turn the direction to
  // zero.
  finger(Kind::TouchMove, 1, {100, 300});  // another finger crossing the base changes nothing
  EXPECT_NEAR(stick.direction().y, -0.316f, 1e-3);

  finger(Kind::TouchUp, 2, {400, 400});
  EXPECT_FALSE(stick.held());
  EXPECT_EQ(stick.direction(), Vec2(0, 0));

  // A mouse drag does the same on the desktop.
  InputEvent press;
  press.kind = Kind::MouseDown;
  press.position = {100, 340};
  input.Inject(press);
  scene.Frame(0.016f);
  // 340 from the top is 40 below the centre at 300, and 40 / 50 = 0.8, negative because y grows
  // upwards.
  EXPECT_NEAR(stick.direction().y, -0.8f, 1e-4);
  press.kind = Kind::MouseUp;
  input.Inject(press);
  scene.Frame(0.016f);
  EXPECT_EQ(stick.direction(), Vec2(0, 0));
}

}  // namespace
}  // namespace ambrel
