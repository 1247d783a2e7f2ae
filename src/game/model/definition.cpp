/*
 * Hashes the name once; a name changed afterwards would keep its old key.
 */
#include "game/model/definition.h"

#include "game/common/name_key.h"

namespace ambrel {

int32_t ScriptableObjectNonAlloc::NameKey() const {
  if (!keyed_) {
    key_ = GetStableHashCode(name);
    keyed_ = true;
  }
  return key_;
}

}  // namespace ambrel
