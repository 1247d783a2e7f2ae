// Input questions the game asks in bulk. Reads the scene's input only; never changes it.
#pragma once

#include <span>

#include "engine/input/input.h"

namespace ambrel {

/// Whether any of `keys` went down during this frame.
bool AnyKeyDown(const Input& input, std::span<const KeyCode> keys);

}  // namespace ambrel
