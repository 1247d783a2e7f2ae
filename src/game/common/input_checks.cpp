/*
 * Asks about the keys in turn and stops at the first hit; an empty list gives false.
 */
#include "game/common/input_checks.h"

#include <algorithm>

namespace ambrel {

bool AnyKeyDown(const Input& input, std::span<const KeyCode> keys) {
  return std::any_of(keys.begin(), keys.end(), [&](KeyCode key) { return input.GetKeyDown(key); });
}

}  // namespace ambrel
