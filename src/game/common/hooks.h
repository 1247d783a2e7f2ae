// Add-on hooks: free functions registered under a class and a name, run in bulk by name prefix
// ("OnDeath_", "OnSubmit_" ...). Registration happens at start-up; the registry never owns game objects.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <vector>

namespace ambrel {

/// A class's hooks are the functions registered for it and for its registered bases. A prefix's list
/// is looked up once and kept, because hooks run on frequent events (every death, every chat line).
class HookRegistry {
 public:
  /// The one registry of the process; add-ons register into it before the scene starts.
  static HookRegistry& Instance();

  /// Registers `fn` as the hook `name` of class `T`; its arguments must match those of InvokeMany.
  template <typename T, typename... Args>
  void Register(std::string name, void (*fn)(T&, Args...)) {
    Add(typeid(T), std::move(name), typeid(void (*)(Args...)), [fn](void* self, const void* args) {
      std::apply([&](const auto&... a) { fn(*static_cast<T*>(self), a...); },
                 *static_cast<const std::tuple<Args...>*>(args));
    });
  }

  /// Makes the hooks of `Base` part of those of `Derived` (the inherited methods of a class).
  template <typename Derived, typename Base>
  void RegisterBase() {
    AddBase(typeid(Derived), typeid(Base));
  }

  /// The names of `type`'s hooks that start with `prefix`, sorted by name so the order is stable.
  const std::vector<std::string>& MethodsByPrefix(std::type_index type, std::string_view prefix);

  /// Calls every hook of class `T` named `prefix`... on `object`, in name order. A hook's exception
  /// passes to the caller and the remaining hooks of this call do not run.
  template <typename T, typename... Args>
  void InvokeMany(T& object, std::string_view prefix, const Args&... args) {
    std::tuple<Args...> packed(args...);
    for (const Entry* entry : Matching(typeid(T), prefix, typeid(void (*)(Args...))))
      entry->call(&object, &packed);
  }

 private:
  struct Entry {
    std::string name;
    std::type_index signature;
    std::function<void(void*, const void*)> call;
  };
  struct Cached {
    std::vector<std::string> names;
    std::vector<const Entry*> entries;
  };

  void Add(std::type_index type, std::string name, std::type_index signature,
           std::function<void(void*, const void*)> call);
  void AddBase(std::type_index derived, std::type_index base);
  const Cached& Lookup(std::type_index type, std::string_view prefix);
  const std::vector<const Entry*>& Matching(std::type_index type, std::string_view prefix,
                                            std::type_index signature);
  void Collect(std::type_index type, std::string_view prefix, std::vector<const Entry*>& out) const;

  std::map<std::type_index, std::vector<std::unique_ptr<Entry>>> hooks_;
  std::map<std::type_index, std::vector<std::type_index>> bases_;
  std::map<std::pair<std::type_index, std::string>, Cached, std::less<>> lookup_;
};

}  // namespace ambrel
