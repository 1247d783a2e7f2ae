// The player's eighteen key bindings: each action's name, the settings key its key code is kept
// under, and the key it starts on. They live in the scene's Actions service; this table says which
// actions the game has. Never reads a key itself.
#pragma once

#include <array>
#include <cstdint>

#include "engine/input/actions.h"

namespace ambrel {

class Scene;

/// The bindable actions, by their stored numbers; None binds nothing.
enum class KeyBind : uint8_t {
  None = 0,
  Down,
  Left,
  Right,
  Up,
  Action1,
  Action2,
  Action3,
  Action4,
  Mount,
  Bag,
  Chat,
  Friends,
  Melee,
  Distance,
  Magic,
  Intell,
  PickUp,
  Map,
};

/// KeyBind 1..18 in order: the action's name is the binding's own.
inline constexpr std::array<ActionBinding, 18> kKeyBinds{{
    {"Down", "KeyDown", KeyCode::Down},
    {"Left", "KeyLeft", KeyCode::Left},
    {"Right", "KeyRight", KeyCode::Right},
    {"Up", "KeyUp", KeyCode::Up},
    {"Action1", "KeyAct1", KeyCode::F1},
    {"Action2", "KeyAct2", KeyCode::F2},
    {"Action3", "KeyAct3", KeyCode::F3},
    {"Action4", "KeyAct4", KeyCode::F4},
    {"Mount", "KeyMount", KeyCode::F5},
    {"Bag", "KeyBag", KeyCode::F6},
    {"Chat", "KeyChat", KeyCode::F7},
    {"Friends", "KeyFriends", KeyCode::F8},
    {"Melee", "KeyMelee", KeyCode::F9},
    {"Distance", "KeyDistance", KeyCode::F10},
    {"Magic", "KeyMagic", KeyCode::F11},
    {"Intell", "KeyIntell", KeyCode::F12},
    {"PickUp", "KeyPickUp", KeyCode::Space},
    {"Map", "KeyMap", KeyCode::Tab},
}};

/// The scene's actions with the key bindings defined (from the settings store on first use).
Actions& KeyBinds(Scene& scene);
/// The action's name of a binding; empty for None and numbers past Map.
std::string_view ActionOf(KeyBind bind);
/// Binds and stores at once; false for None, a number past Map, or a code no key has.
bool SetKeyBind(Scene& scene, KeyBind bind, KeyCode key);

}  // namespace ambrel
