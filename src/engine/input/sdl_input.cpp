// The window library's side of input: its key codes and events turned into ours.
#include <SDL.h>

#include <array>
#include <utility>

#include "engine/input/input.h"
#include "engine/input/key_code.h"

namespace ambrel {

namespace {

using K = KeyCode;

// Keys that the window library numbers by scancode; printable ones are their character already.
constexpr std::array<std::pair<SDL_Keycode, KeyCode>, 54> kSdlKeys{{
    {SDLK_UP, K::Up},
    {SDLK_DOWN, K::Down},
    {SDLK_RIGHT, K::Right},
    {SDLK_LEFT, K::Left},
    {SDLK_INSERT, K::Insert},
    {SDLK_HOME, K::Home},
    {SDLK_END, K::End},
    {SDLK_PAGEUP, K::PageUp},
    {SDLK_PAGEDOWN, K::PageDown},
    {SDLK_F1, K::F1},
    {SDLK_F2, K::F2},
    {SDLK_F3, K::F3},
    {SDLK_F4, K::F4},
    {SDLK_F5, K::F5},
    {SDLK_F6, K::F6},
    {SDLK_F7, K::F7},
    {SDLK_F8, K::F8},
    {SDLK_F9, K::F9},
    {SDLK_F10, K::F10},
    {SDLK_F11, K::F11},
    {SDLK_F12, K::F12},
    {SDLK_F13, K::F13},
    {SDLK_F14, K::F14},
    {SDLK_F15, K::F15},
    {SDLK_KP_0, K::Keypad0},
    {SDLK_KP_1, K::Keypad1},
    {SDLK_KP_2, K::Keypad2},
    {SDLK_KP_3, K::Keypad3},
    {SDLK_KP_4, K::Keypad4},
    {SDLK_KP_5, K::Keypad5},
    {SDLK_KP_6, K::Keypad6},
    {SDLK_KP_7, K::Keypad7},
    {SDLK_KP_8, K::Keypad8},
    {SDLK_KP_9, K::Keypad9},
    {SDLK_KP_PERIOD, K::KeypadPeriod},
    {SDLK_KP_DIVIDE, K::KeypadDivide},
    {SDLK_KP_MULTIPLY, K::KeypadMultiply},
    {SDLK_KP_MINUS, K::KeypadMinus},
    {SDLK_KP_PLUS, K::KeypadPlus},
    {SDLK_KP_ENTER, K::KeypadEnter},
    {SDLK_KP_EQUALS, K::KeypadEquals},
    {SDLK_NUMLOCKCLEAR, K::NumLock},
    {SDLK_CAPSLOCK, K::CapsLock},
    {SDLK_SCROLLLOCK, K::ScrollLock},
    {SDLK_RSHIFT, K::RightShift},
    {SDLK_LSHIFT, K::LeftShift},
    {SDLK_RCTRL, K::RightControl},
    {SDLK_LCTRL, K::LeftControl},
    {SDLK_RALT, K::RightAlt},
    {SDLK_LALT, K::LeftAlt},
    {SDLK_PRINTSCREEN, K::PrintScreen},
    {SDLK_APPLICATION, K::Menu},
    {SDLK_PAUSE, K::Pause},
    {SDLK_AC_BACK, K::Escape},  // a phone's back button closes like Escape
}};

constexpr SDL_Keycode kFirstPrintable = SDLK_SPACE;
constexpr SDL_Keycode kLastAscii = SDLK_DELETE;

// Keys whose SDL code is kept as it is. Backspace, Tab, Return and Escape lie below space in
// ASCII, so they are named one by one.
bool IsAsciiKey(SDL_Keycode k) {
  return k == SDLK_BACKSPACE || k == SDLK_TAB || k == SDLK_RETURN || k == SDLK_ESCAPE ||
         (k >= kFirstPrintable && k <= kLastAscii);
}

// SDL numbers middle as 2 and right as 3, while MouseButton has Right 1 and Middle 2, so a cast
// would mix them up. Anything else turns into Left, so call KnownButton first.
MouseButton ButtonFromSdl(uint8_t b) {
  if (b == SDL_BUTTON_RIGHT) return MouseButton::Right;
  if (b == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
  return MouseButton::Left;
}

// Lets Process drop side buttons, which ButtonFromSdl would report as Left.
bool KnownButton(uint8_t b) {
  return b == SDL_BUTTON_LEFT || b == SDL_BUTTON_RIGHT || b == SDL_BUTTON_MIDDLE;
}

InputEvent Key(const SDL_KeyboardEvent& k) {
  InputEvent e;
  e.kind = k.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
  // A key with no match comes out as None; the event is still queued, and ApplyKey ignores it.
  e.key = KeyFromSdl(k.keysym.sym);
  e.repeat = k.repeat != 0;
  return e;
}

// Needs the current screen size: a finger at (0.5, 0.25) on a 1280 by 720 screen lands at (640,
// 180), still y down, and ApplyTouch flips it later. A type other than down or up is taken as a
// move.
InputEvent Finger(const SDL_TouchFingerEvent& f, Vec2 screen) {
  InputEvent e;
  e.kind = f.type == SDL_FINGERDOWN ? InputEvent::Kind::TouchDown
           : f.type == SDL_FINGERUP ? InputEvent::Kind::TouchUp
                                    : InputEvent::Kind::TouchMove;
  e.touchId = f.fingerId;
  // Fingers come as fractions of the window; the mouse in its points.
  e.position = {f.x * screen.x, f.y * screen.y};
  return e;
}

}  // namespace

// Tries letters, then ASCII keys kept as they are, then the table for the rest. A printable key
// past ASCII, such as 233 (é), matches none of them and gives None.
KeyCode KeyFromSdl(int32_t sdlKeycode) {
  // Must come before IsAsciiKey, which would let 65 ('A') through unchanged, a code KeyExists
  // refuses; here it becomes 97.
  if (sdlKeycode >= 'A' && sdlKeycode <= 'Z') return static_cast<KeyCode>(sdlKeycode - 'A' + 'a');
  if (IsAsciiKey(sdlKeycode)) return static_cast<KeyCode>(sdlKeycode);
  for (auto& [sdl, ours] : kSdlKeys) {
    if (sdl == sdlKeycode) return ours;
  }
  return KeyCode::None;
}

// Turns an SDL event into at most one InputEvent and queues it, so nothing but the screen size
// changes before the next BeginFrame. Positions stay y down here.
void Input::Process(const SDL_Event& event) {
  using Kind = InputEvent::Kind;
  InputEvent e;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return Inject(Key(event.key));
    case SDL_MOUSEMOTION:
      // Touches also arrive as mouse events; they are reported once, as touches.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      e.kind = Kind::MouseMove;
      e.position = {float(event.motion.x), float(event.motion.y)};
      return Inject(std::move(e));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || !KnownButton(event.button.button)) return;
      e.kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp;
      e.button = ButtonFromSdl(event.button.button);
      e.position = {float(event.button.x), float(event.button.y)};
      return Inject(std::move(e));
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      // SDL marks a reversed (natural) scroll direction as FLIPPED; the sign undoes it, so a raw y
      // of -1 then reads as 1, away from the user.
      const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      e.kind = Kind::Wheel;
      e.wheel = {sign * event.wheel.preciseX, sign * event.wheel.preciseY};
      return Inject(std::move(e));
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return Inject(Finger(event.tfinger, screenSize()));
    case SDL_TEXTINPUT:
      e.kind = Kind::Text;
      // Copied into the event's own string, since the queued event outlives the SDL one.
      e.text = event.text.text;
      return Inject(std::move(e));
    case SDL_TEXTEDITING:
      e.kind = Kind::Composition;
      // An empty text is queued too: it is how receivers learn that the composition ended.
      e.text = event.edit.text;
      e.compositionStart = event.edit.start;
      e.compositionLength = event.edit.length;
      return Inject(std::move(e));
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        e.kind = Kind::FocusLost;
        return Inject(std::move(e));
      }
      // At once: the fingers polled with it are fractions of the new size.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        SetScreenSize({float(event.window.data1), float(event.window.data2)});
      }
      return;
    default:
      return;
  }
}

}  // namespace ambrel
