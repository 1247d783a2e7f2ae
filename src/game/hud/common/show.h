// Showing and hiding scene objects that a window holds by reference: a missing object is simply
// skipped, since a window's data file may leave any of them out.
#pragma once

#include "engine/scene/object.h"
#include "engine/scene/ref.h"

namespace ambrel {

/// Shows or hides the object; nothing when it is missing or already so.
inline void Show(const Ref<GameObject>& object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}
inline bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

}  // namespace ambrel
