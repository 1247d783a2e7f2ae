// Binds content onto classes described with BOOST_DESCRIBE_CLASS: a field is set from its attribute
// text by name (base classes included), a method is called by name. Lists what content may touch
// once, in the class; never reaches anything the class did not describe.
//
// Fields may be listed in any access group (by habit, the last one); methods in the public group.
// Methods of no or one argument are callable from content; others are not visible to it.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <boost/callable_traits/args.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/content/traits.h"

namespace ambrel {

/// One described field, its type erased. Exactly one of `parse` and `resolve` is set.
struct FieldBinding {
  const char* name;
  std::string (*expected)();
  bool (*parse)(void* object, std::string_view text);
  bool (*resolve)(void* object, std::string_view text, const ResolveContext& context);
};

/// One described method of no or one argument.
struct MethodBinding {
  const char* name;
  int arity;
  /// Calls the method; `argument` is null for none. False when the argument's type does not match.
  bool (*call)(void* object, const std::any* argument);
};

struct TypeBinding {
  std::vector<FieldBinding> fields;
  std::vector<MethodBinding> methods;

  const FieldBinding* Field(std::string_view name) const;
  const MethodBinding* Method(std::string_view name) const;
};

namespace content_detail {

namespace bd = boost::describe;

template <typename T, typename D>
FieldBinding MakeField() {
  using Value = std::remove_cvref_t<decltype(std::declval<T&>().*D::pointer)>;
  FieldBinding field{D::name, &ContentTraits<Value>::Expected, nullptr, nullptr};
  if constexpr (DeferredContent<Value>) {
    field.resolve = [](void* object, std::string_view text, const ResolveContext& context) {
      return ContentTraits<Value>::Resolve(text, static_cast<T*>(object)->*D::pointer, context);
    };
  } else {
    field.parse = [](void* object, std::string_view text) {
      return ContentTraits<Value>::Parse(text, static_cast<T*>(object)->*D::pointer);
    };
  }
  return field;
}

template <typename T, typename D>
void AddMethod(std::vector<MethodBinding>& methods) {
  // The first "argument" is the object itself.
  using Args = boost::callable_traits::args_t<decltype(D::pointer)>;
  constexpr size_t kArity = std::tuple_size_v<Args> - 1;
  if constexpr (kArity == 0) {
    methods.push_back({D::name, 0, [](void* object, const std::any* argument) {
                         if (argument) return false;
                         (static_cast<T*>(object)->*D::pointer)();
                         return true;
                       }});
  } else if constexpr (kArity == 1) {
    using Arg = std::remove_cvref_t<std::tuple_element_t<1, Args>>;
    methods.push_back({D::name, 1, [](void* object, const std::any* argument) {
                         const Arg* value = argument ? std::any_cast<Arg>(argument) : nullptr;
                         if (!value) return false;
                         (static_cast<T*>(object)->*D::pointer)(*value);
                         return true;
                       }});
  }
}

template <typename T>
TypeBinding MakeBinding() {
  TypeBinding binding;
  using Fields = bd::describe_members<T, bd::mod_any_access | bd::mod_inherited>;
  boost::mp11::mp_for_each<Fields>([&](auto d) { binding.fields.push_back(MakeField<T, decltype(d)>()); });
  using Methods = bd::describe_members<T, bd::mod_public | bd::mod_function | bd::mod_inherited>;
  boost::mp11::mp_for_each<Methods>([&](auto d) { AddMethod<T, decltype(d)>(binding.methods); });
  return binding;
}

}  // namespace content_detail

/// The binding of T, built once; immutable afterwards.
template <typename T>
const TypeBinding& BindingOf() {
  static const TypeBinding binding = content_detail::MakeBinding<T>();
  return binding;
}

/// Where an attribute came from, for the error it may cause.
struct ContentSite {
  std::string file;
  int line = 0;
};

/// A reference read now and resolved once the whole load is read (it may point forwards).
struct PendingReference {
  const FieldBinding* field;
  void* object;
  std::string text;
  std::string attribute;
  ContentSite site;
  std::shared_ptr<const ResolveContext> context;
};

/// Sets `attribute` of `object` (of the type `binding` describes) from `text`. A reference is queued in
/// `later`. Throws ContentError for an unknown attribute or an unreadable value.
void SetField(const TypeBinding& binding, std::string_view typeName, void* object, std::string_view attribute,
              std::string_view text, const ContentSite& site, std::vector<PendingReference>& later,
              std::shared_ptr<const ResolveContext> context);

/// Resolves every queued reference, in order. Throws ContentError for the first that finds nothing.
void ResolvePending(const std::vector<PendingReference>& pending);

/// Calls the described method `name` on `object`: with no argument when `argument` is null, else with
/// it. False when there is no such method or the argument does not fit.
bool CallMethod(const TypeBinding& binding, void* object, std::string_view name, const std::any* argument);

}  // namespace ambrel
