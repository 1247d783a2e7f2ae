/*
 * Captures a key for a binding, labels bindings with their keys and toggles windows by shortcut.
 * UIBindKey::Arm passes its number to the UIBindButton above it, which takes text focus, waits in
 * Update for a key and hands it to SetKeyBind. Labels and shortcuts look the binding up each
 * frame, so they follow a change without being told.
 */
#include "game/hud/options/key_binding.h"

#include "engine/content/registry.h"
#include "engine/input/actions.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/windows.h"
#include "game/hud/common/show.h"
#include "game/hud/login/ui_login.h"
#include "game/hud/status/ui_hide_canvas.h"

namespace ambrel {

namespace {

constexpr int kLastKeyBind = static_cast<int>(KeyBind::Map);

// Keeps the cast within the enum: 0, negatives and numbers above kLastKeyBind become None.
KeyBind BindOf(int number) {
  return number >= 1 && number <= kLastKeyBind ? static_cast<KeyBind>(number) : KeyBind::None;
}

}  // namespace

void UIBindButton::KeyBindOnClick(int key) {
  currentKeyBind = BindOf(key);
  Show(waiting, currentKeyBind != KeyBind::None);
  releaseNextFrame_ = false;
  if (currentKeyBind == KeyBind::None) {
    ReleaseKeyboard();
  } else {
    scene().Get<Input>().SetTextFocus(this, this);
  }
}

void UIBindButton::Update() {
  // Runs before the capture below, so the release comes one Update after the binding.
  if (releaseNextFrame_) {
    releaseNextFrame_ = false;
    ReleaseKeyboard();
  }
  if (currentKeyBind == KeyBind::None) return;
  const auto& down = scene().Get<Input>().keysDown();
  if (down.empty()) return;
  // With several keys down in one frame, only the first in the list is bound.
  SetKeyBind(scene(), currentKeyBind, down.front());
  currentKeyBind = KeyBind::None;
  Show(waiting, false);
  // Kept for the rest of this frame, so what updates after the window does not take the press.
  releaseNextFrame_ = true;
}

void UIBindButton::OnDisable() {
  Disarm();
  ReleaseKeyboard();
}

void UIBindButton::OnTextFocusLost() {
  // A text field took the keyboard: the capture ends unbound.
  if (!releaseNextFrame_) Disarm();
}

void UIBindButton::Disarm() {
  currentKeyBind = KeyBind::None;
  releaseNextFrame_ = false;
  Show(waiting, false);
}

void UIBindButton::ReleaseKeyboard() {
  Input* input = scene().Find<Input>();
  // Focus is cleared only while this object holds it, so a text field that took over keeps the
  // keyboard.
  if (input && input->HasTextFocus(this)) input->SetTextFocus(nullptr, nullptr);
}

void UIBindKey::Arm() {
  if (auto* capture = gameObject().GetComponentInParent<UIBindButton>()) capture->KeyBindOnClick(key);
}

void UIBindText::Start() {
  if (!text) text = GetComponent<Text>();
}

void UIBindText::Update() {
  const std::string_view action = ActionOf(BindOf(key));
  if (!text || action.empty()) return;
  const KeyCode code = KeyBinds(scene()).KeyOf(action);
  // The cache starts at None, so the empty-text test lets a label be written even when its binding
  // has no key.
  if (code == cache && !text->text.empty()) return;
  cache = code;
  text->text = KeyName(code);
}

// When both targets are set, panel wins and window is ignored.
void UIOpenOnShortCut::Update() {
  const std::string_view action = ActionOf(BindOf(keyBind));
  if (action.empty() || (!panel && window.empty())) return;
  Actions& actions = KeyBinds(scene());
  if (actions.quiet() || Shown(chatPanel)) return;
  // The press first: finding the login screen walks the whole scene.
  if (!actions.Pressed(action)) return;
  if (UILogin* login = UILogin::Find(scene()); login && Shown(login->panel)) return;
  UIHideCanvas::HideAll(scene());
  if (panel) {
    panel->SetActive(!panel->activeSelf());
  } else {
    scene().Get<Windows>().Toggle(window);
  }
}

void RegisterKeyBinding(ContentRegistry& registry) {
  registry.RegisterComponent<UIBindButton>("UIBindButton");
  registry.RegisterComponent<UIBindKey>("UIBindKey");
  registry.RegisterComponent<UIBindText>("UIBindText");
  registry.RegisterComponent<UIOpenOnShortCut>("UIOpenOnShortCut");
}

}  // namespace ambrel
