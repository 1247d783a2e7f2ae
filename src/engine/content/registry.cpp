/*
 * Keeps element types by name, with a second map from C++ type to element name, and turns
 * reference texts into pointers or callbacks. Type lookups go through the name map, so each
 * ElementType is stored once. Lookups that find nothing return null or an empty function instead
 * of throwing; only a duplicate registration throws. A resolved method keeps a getter for its
 * component, not the component itself.
 */
#include "engine/content/registry.h"

#include "engine/content/document.h"

namespace ambrel {

void ContentRegistry::Add(ElementType type) {
  // Registration happens at start-up in code: a clash is a programming error, not bad content.
  if (elements_.contains(type.element)) throw std::logic_error("element registered twice: " + type.element);
  // emplace keeps an existing entry, so when two elements register the same type, FindType goes on
  // returning the first one.
  elementOfType_.emplace(type.type, type.element);
  // The key needs its own copy because the whole value, including its element name, is moved into
  // the map.
  std::string element = type.element;
  elements_.emplace(std::move(element), std::move(type));
}

const ElementType* ContentRegistry::Find(std::string_view element) const {
  auto it = elements_.find(element);
  // Map nodes do not move, so this pointer stays valid while other elements are added.
  return it == elements_.end() ? nullptr : &it->second;
}

const ElementType* ContentRegistry::FindType(std::type_index type) const {
  auto it = elementOfType_.find(type);
  return it == elementOfType_.end() ? nullptr : Find(it->second);
}

const std::function<void*(std::string_view, const ResolveContext&)>* ContentRegistry::Resolver(
    std::type_index type) const {
  auto it = resolvers_.find(type);
  return it == resolvers_.end() ? nullptr : &it->second;
}

// True means a resolver exists, even when it found nothing and `out` is null. PointerTraits then
// stops there and does not try its built-in lookups.
bool ResolveRegistered(std::string_view text, std::type_index type, const ResolveContext& context,
                       void*& out) {
  auto* resolve = context.registry ? context.registry->Resolver(type) : nullptr;
  if (!resolve) return false;
  out = (*resolve)(text, context);
  return true;
}

const ContentTemplate* ResolveTemplate(std::string_view text, const ResolveContext& context) {
  return context.contentTemplate ? context.contentTemplate(text) : nullptr;
}

std::function<bool(const std::any*)> ResolveMethod(std::string_view text, const ResolveContext& context,
                                                   std::type_index argument) {
  // Splits at the first dot: "UIBank.ArrowLeft" looks up element "UIBank" and then method
  // "ArrowLeft".
  size_t dot = text.find('.');
  if (dot == std::string_view::npos || !context.registry || !context.component) return nullptr;
  const ElementType* type = context.registry->Find(text.substr(0, dot));
  if (!type || type->kind == ContentKind::kDefinition) return nullptr;
  const MethodBinding* method = type->binding->Method(text.substr(dot + 1));
  if (!method) return nullptr;
  // A method of no argument fits any event; one of one argument only an event that carries its type.
  const bool takesArgument = method->arity == 1;
  if (takesArgument && method->argument != argument) return nullptr;
  std::function<void*()> self = context.component(type->type);
  if (!self) return nullptr;
  return [self = std::move(self), call = method->call, takesArgument](const std::any* value) {
    // Fetched anew on each call, since the component may have gone since the text was resolved; a
    // null object gives false.
    void* object = self();
    return object && call(object, takesArgument ? value : nullptr);
  };
}

std::function<void()> ResolveMethod(std::string_view text, const ResolveContext& context) {
  // With void as the event type, a method that takes an argument never matches, so passing null
  // below is enough.
  auto call = ResolveMethod(text, context, typeid(void));
  if (!call) return nullptr;
  return [call = std::move(call)] { call(nullptr); };
}

}  // namespace ambrel
