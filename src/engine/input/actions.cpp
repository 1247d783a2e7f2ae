/*
 * Keeps a table of named actions and answers questions about them by looking up the key and asking
 * Input for its state. Define fills the table from the settings store and Rebind changes both, so
 * the queries never read the store. Pressed, Held and Released all go through Live, which turns an
 * unknown name or a focused text field into None.
 */
#include "engine/input/actions.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"

namespace ambrel {

namespace {

int32_t Code(KeyCode key) { return static_cast<int32_t>(key); }

}  // namespace

Actions::Actions(Scene& scene) : scene_(scene), input_(scene.Get<Input>()) {
  // After the Input service's own start of frame: the pointer is the world's until the UI takes it.
  scene.AddHook(Phase::NetworkReceive, [this] { pointerTaken_ = false; });
}

const Actions::Action* Actions::Find(std::string_view name) const {
  auto it = std::find_if(actions_.begin(), actions_.end(), [&](const Action& a) { return a.name == name; });
  // Points into actions_, so it holds only until Define next adds a row.
  return it == actions_.end() ? nullptr : &*it;
}

void Actions::Define(std::span<const ActionBinding> bindings) {
  const SettingsStore* store = scene_.Find<SettingsStore>();
  for (const ActionBinding& b : bindings) {
    KeyCode key = b.defaultKey;
    if (store && store->HasKey(b.settingsKey)) {
      const int32_t stored = store->GetInt(b.settingsKey, Code(b.defaultKey));
      // KeyExists refuses None too, so a stored None falls back to the default.
      if (KeyExists(stored)) {
        key = static_cast<KeyCode>(stored);
      } else {
        spdlog::warn("setting {} holds {}, which no key has: {} keeps {}", b.settingsKey, stored, b.name,
                     KeyName(b.defaultKey));
      }
    }
    Action row{std::string(b.name), std::string(b.settingsKey), key};
    // Replacing the row by name keeps names unique, so the first match in Find is the only one.
    if (Action* same = Find(b.name)) {
      *same = std::move(row);
    } else {
      actions_.push_back(std::move(row));
    }
  }
}

KeyCode Actions::KeyOf(std::string_view action) const {
  const Action* a = Find(action);
  return a ? a->key : KeyCode::None;
}

bool Actions::Rebind(std::string_view action, KeyCode key) {
  Action* a = Find(action);
  // Checked before anything is written, so neither the table nor the store takes a code that
  // Define would refuse later.
  if (!a || !KeyExists(Code(key))) return false;
  a->key = key;
  if (SettingsStore* store = scene_.Find<SettingsStore>()) store->SetInt(a->settingsKey, Code(key));
  return true;
}

bool Actions::quiet() const { return input_.textFocus() != nullptr; }

KeyCode Actions::Live(std::string_view action) const { return quiet() ? KeyCode::None : KeyOf(action); }

bool Actions::Pressed(std::string_view action) const {
  KeyCode k = Live(action);
  return k != KeyCode::None && input_.GetKeyDown(k);
}

bool Actions::Held(std::string_view action) const {
  KeyCode k = Live(action);
  return k != KeyCode::None && input_.GetKey(k);
}

bool Actions::Released(std::string_view action) const {
  KeyCode k = Live(action);
  return k != KeyCode::None && input_.GetKeyUp(k);
}

}  // namespace ambrel
