// A component's hold on another component of its own object that it reads every frame: looked up
// once, kept while it lives, looked up again once it is destroyed. Never owns what it holds.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace ambrel {

/// Answers as `self.GetComponent<T>()` does: a component added later only ever comes behind the one
/// found, so that one stays the answer until it is destroyed. While there is none, every call looks.
template <typename T>
class Sibling {
 public:
  T* Get(const Component& self) const {
    T* found = held_.get();
    if (found && !found->destroyed()) return found;
    found = self.GetComponent<T>();
    held_ = found;
    return found;
  }

 private:
  mutable Ref<T> held_;
};

}  // namespace ambrel
