// Key rebinding and window shortcuts. The key-binding window's rows each name a binding; pressing a
// row's button arms the window's UIBindButton, and the next key the player presses becomes that
// binding, stored at once. Labels show each binding's key by name. A shortcut toggles its window when
// its binding is pressed. Nothing here reads a key while the player types into a text field.
#pragma once

#include <string>

#include <boost/describe.hpp>

#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "game/player/key_binds.h"

namespace ambrel {

/// The key-binding window's capture: armed with a binding, it binds the next key pressed. While armed
/// it holds the keyboard, so the key being bound neither walks, casts nor opens a window; it lets go
/// the frame after the key is bound, or when its window closes.
class UIBindButton : public Component, public TextReceiver {
 public:
  KeyBind currentKeyBind = KeyBind::None;
  /// Shown while a key is awaited ("Press a key").
  Ref<GameObject> waiting;

  /// Arms the capture for binding number `key` (1..18); other numbers disarm it.
  void KeyBindOnClick(int key);
  void Update() override;
  void OnDisable() override;

  void OnTextInput(std::string_view) override {}
  void OnTextComposition(const TextComposition&) override {}
  void OnTextFocusLost() override;

 private:
  void Disarm();
  void ReleaseKeyboard();
  bool releaseNextFrame_ = false;
};
BOOST_DESCRIBE_STRUCT(UIBindButton, (), (waiting))

/// A row of the key-binding window: its button arms the window's capture with this row's binding.
class UIBindKey : public Component {
 public:
  int key = 0;
  void Arm();
};
BOOST_DESCRIBE_STRUCT(UIBindKey, (), (key, Arm))

/// Shows the name of the key a binding is on, redrawn when the binding changes.
class UIBindText : public Component {
 public:
  int key = 0;
  Ref<Text> text;
  KeyCode cache = KeyCode::None;
  void Start() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(UIBindText, (), (key, text))

/// Toggles `panel` (or the window file `window`) when the binding is pressed, except while the player
/// types, signs in or chats.
class UIOpenOnShortCut : public Component {
 public:
  int keyBind = 0;
  Ref<GameObject> panel;
  std::string window;
  /// The chat panel; while it is open shortcuts wait.
  Ref<GameObject> chatPanel;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(UIOpenOnShortCut, (), (keyBind, panel, window, chatPanel))

class ContentRegistry;
void RegisterKeyBinding(ContentRegistry& registry);

}  // namespace ambrel
