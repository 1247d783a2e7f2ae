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
#include "engine/scene/component.h"
#include "engine/scene/messages.h"

namespace ambrel {

/// A definition is plain data; a component element adds its component to the enclosing object; an
/// object element (a widget such as <Column>) makes a child object carrying its component.
enum class ContentKind { kDefinition, kComponent, kObject };

struct ElementType {
  std::string element;
  ContentKind kind;
  std::type_index type;
  const TypeBinding* binding;
  /// Set for definitions: the new definition and the same object as the registered type (for binding).
  std::function<std::pair<std::unique_ptr<Definition>, void*>()> makeDefinition;
  /// Set for components and objects: adds the component (and whatever it needs) to the object.
  std::function<Component&(GameObject& object)> addComponent;
  /// The component as the registered type, for binding (the same address unless bases are many).
  void* (*bound)(Component& component) = nullptr;
  /// The first component of the registered type on `object`, or null.
  Component* (*find)(const GameObject& object) = nullptr;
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

  template <typename T>
  void RegisterComponent(std::string element, std::function<Component&(GameObject&)> add = AddDefault<T>) {
    Add(SceneElement<T>(std::move(element), ContentKind::kComponent, std::move(add)));
  }

  /// `<Column name="Panel" spacing="2">` makes an object called Panel with a T whose fields take the
  /// attributes that are not the object's own. `add` may add companions a widget needs.
  template <typename T>
  void RegisterObject(std::string element, std::function<Component&(GameObject&)> add = AddDefault<T>) {
    Add(SceneElement<T>(std::move(element), ContentKind::kObject, std::move(add)));
  }

  /// How a reference text names a T (a sprite by atlas name...). Null from `resolve` means "not found".
  template <typename T>
  void SetResolver(std::function<T*(std::string_view text, const ResolveContext& context)> resolve) {
    resolvers_[typeid(T)] = [resolve = std::move(resolve)](std::string_view text,
                                                           const ResolveContext& context) {
      return static_cast<void*>(const_cast<std::remove_const_t<T>*>(resolve(text, context)));
    };
  }

  /// How templates find a definition by name (`controller="hero"`), once the definitions are loaded
  /// and before the first template is made. Unset, a template's reference to a definition finds nothing.
  void SetDefinitions(std::function<const Definition*(std::string_view name)> find) {
    definitions_ = std::move(find);
  }
  const std::function<const Definition*(std::string_view name)>& definitions() const { return definitions_; }

  /// The usual way to add a component element's component: just the component.
  template <typename T>
  static Component& AddDefault(GameObject& object) {
    return object.AddComponent<T>();
  }

  const ElementType* Find(std::string_view element) const;
  const ElementType* FindType(std::type_index type) const;
  /// Null when no resolver is set for `type`.
  const std::function<void*(std::string_view, const ResolveContext&)>* Resolver(std::type_index type) const;

 private:
  template <typename T>
  static ElementType SceneElement(std::string element, ContentKind kind,
                                  std::function<Component&(GameObject&)> add) {
    static_assert(std::is_base_of_v<Component, T>, "a component element derives from Component");
    // What content may call is what messages may reach: one list, registered with the element.
    RegisterMessageReceivers<T>();
    return {std::move(element),
            kind,
            typeid(T),
            &BindingOf<T>(),
            nullptr,
            std::move(add),
            [](Component& c) -> void* { return static_cast<T*>(&c); },
            [](const GameObject& o) -> Component* { return o.GetComponent<T>(); }};
  }
  void Add(ElementType type);

  std::map<std::string, ElementType, std::less<>> elements_;
  std::map<std::type_index, std::string> elementOfType_;
  std::map<std::type_index, std::function<void*(std::string_view, const ResolveContext&)>> resolvers_;
  std::function<const Definition*(std::string_view name)> definitions_;
};

}  // namespace ambrel
