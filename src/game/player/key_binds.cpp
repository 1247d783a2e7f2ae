/*
 * The binding table is defined in the scene's actions on first request, with its first entry
 * standing for the whole table, and a KeyBind finds its row at its number minus one, so enum and
 * table must keep the same order.
 */
#include "game/player/key_binds.h"

#include "engine/scene/scene.h"

namespace ambrel {

Actions& KeyBinds(Scene& scene) {
  Actions& actions = scene.Get<Actions>();
  if (!actions.defined(kKeyBinds.front().name)) actions.Define(kKeyBinds);
  return actions;
}

std::string_view ActionOf(KeyBind bind) {
  const auto n = static_cast<size_t>(bind);
  return n >= 1 && n <= kKeyBinds.size() ? kKeyBinds[n - 1].name : std::string_view();
}

bool SetKeyBind(Scene& scene, KeyBind bind, KeyCode key) {
  const std::string_view action = ActionOf(bind);
  return !action.empty() && KeyBinds(scene).Rebind(action, key);
}

}  // namespace ambrel
