// Named actions over the Input service ("Up", "PickUp"): each bound to a key whose code is kept in
// the settings store under the action's key, read once when the actions are defined and written at
// once on a rebind. Actions are quiet while a text field holds the focus, and the pointer belongs to
// the world only in a frame where the UI did not take it. Reports only; never acts on what it reads.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/key_code.h"

namespace ambrel {

class Input;
class Scene;

/// One action: its name, the settings key its key code is stored under, and the key it starts on.
struct ActionBinding {
  std::string_view name;
  std::string_view settingsKey;
  KeyCode defaultKey;
};

class Actions {
 public:
  explicit Actions(Scene& scene);
  Actions(const Actions&) = delete;
  Actions& operator=(const Actions&) = delete;

  /// Adds these actions, each on its stored key (the scene's SettingsStore, when it has one) or its
  /// default. A stored code that no key has falls back to the default with one log line. An action
  /// defined again takes the new row.
  void Define(std::span<const ActionBinding> bindings);
  bool defined(std::string_view action) const { return Find(action) != nullptr; }

  /// The key of the action; None for an action never defined.
  KeyCode KeyOf(std::string_view action) const;
  /// Binds the action to `key` and stores the code at once. False, changing nothing, for an action
  /// never defined or a code no key has.
  bool Rebind(std::string_view action, KeyCode key);

  /// The action's key went down this frame / is held / went up this frame; always false while quiet.
  bool Pressed(std::string_view action) const;
  bool Held(std::string_view action) const;
  bool Released(std::string_view action) const;
  /// Whether typing goes to a text field, so no action fires.
  bool quiet() const;

  /// Whether the pointer's presses and releases this frame are the world's: the UI did not take
  /// them. The UI's input module says so before any Update of the frame.
  bool pointerForWorld() const { return !pointerTaken_; }
  void SetPointerTaken(bool taken) { pointerTaken_ = taken; }

 private:
  struct Action {
    std::string name;
    std::string settingsKey;
    KeyCode key;
  };
  const Action* Find(std::string_view name) const;
  Action* Find(std::string_view name) { return const_cast<Action*>(std::as_const(*this).Find(name)); }
  KeyCode Live(std::string_view action) const;

  Scene& scene_;
  Input& input_;
  std::vector<Action> actions_;
  bool pointerTaken_ = false;
};

}  // namespace ambrel
