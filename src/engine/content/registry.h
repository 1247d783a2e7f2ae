// Which element names content may use and what each one makes: definitions (plain data), components
// and, through the same door, whole objects. Filled once at start-up, read-only afterwards; it never
// loads a file itself.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/content/definition.h"
#include "engine/content/describe.h"

namespace ambrel {

enum class ContentKind { kDefinition, kComponent };

struct ElementType {
  std::string element;
  ContentKind kind;
  std::type_index type;
  const TypeBinding* binding;
  /// Set for definitions: the new definition and the same object as the registered type (for binding).
  std::function<std::pair<std::unique_ptr<Definition>, void*>()> makeDefinition;
  /// Set for components: adds one to the object given (type-erased so this file needs no scene).
  std::function<void*(void* object)> addComponent;
};

class ContentRegistry {
 public:
  template <typename T>
  void RegisterDefinition(std::string element) {
    static_assert(std::is_base_of_v<Definition, T>, "a definition derives from Definition");
    Add({std::move(element), ContentKind::kDefinition, typeid(T), &BindingOf<T>(),
         [] {
           auto definition = std::make_unique<T>();
           void* bound = definition.get();
           return std::pair<std::unique_ptr<Definition>, void*>(std::move(definition), bound);
         },
         nullptr});
  }

  /// `add` puts a new T on an object and returns it; the scene's instantiation supplies it.
  template <typename T>
  void RegisterComponent(std::string element, std::function<void*(void* object)> add) {
    Add({std::move(element), ContentKind::kComponent, typeid(T), &BindingOf<T>(), nullptr, std::move(add)});
  }

  /// How a reference text names a T (a sprite by atlas name...). Null from `resolve` means "not found".
  template <typename T>
  void SetResolver(std::function<T*(std::string_view text, const ResolveContext& context)> resolve) {
    resolvers_[typeid(T)] = [resolve = std::move(resolve)](std::string_view text,
                                                           const ResolveContext& context) {
      return static_cast<void*>(const_cast<std::remove_const_t<T>*>(resolve(text, context)));
    };
  }

  const ElementType* Find(std::string_view element) const;
  const ElementType* FindType(std::type_index type) const;
  /// Null when no resolver is set for `type`.
  const std::function<void*(std::string_view, const ResolveContext&)>* Resolver(std::type_index type) const;

 private:
  void Add(ElementType type);

  std::map<std::string, ElementType, std::less<>> elements_;
  std::map<std::type_index, std::string> elementOfType_;
  std::map<std::type_index, std::function<void*(std::string_view, const ResolveContext&)>> resolvers_;
};

}  // namespace ambrel
