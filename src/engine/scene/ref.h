// A non-owning handle that reads as null once its object has been destroyed.
// The scene owns every object; everything else keeps a Ref. Never owns, never extends a lifetime.
#pragma once

#include <memory>
#include <type_traits>

namespace ambrel {

/// Anything a Ref can point at. The lifeline expires when the object is really destroyed
/// (at the end of the frame in which Destroy was asked for).
class Tracked {
 public:
  Tracked() = default;
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() = default;

  const std::weak_ptr<void> lifeline() const { return lifeline_; }

 private:
  std::shared_ptr<void> lifeline_ = std::make_shared<char>(0);
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) alive_ = static_cast<const Tracked*>(object)->lifeline();
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return alive_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> alive_;
};

}  // namespace ambrel
