// Binds content onto classes described with BOOST_DESCRIBE_CLASS: a field is set from its attribute
// text by name (base classes included), a method is called by name. Lists what content may touch
// once, in the class; never reaches anything the class did not describe.
//
// Fields may be listed in any access group (by habit, the last one); methods in the public group.
// Methods of no or one argument are callable from content; others are not visible to it.
//
// A field that is itself a described struct (a camera's settings) lends its own described fields
// to the class, under their own names. A field std::vector<S> of a described struct S is a list
// filled from child elements named as S is in C++, without its namespace:
//   <AnimatorTransition to="walk"><TransitionCondition parameter="moving"/></AnimatorTransition>
// so a class holds at most one list of each struct.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <boost/callable_traits/args.hpp>
#include <boost/core/demangle.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/content/traits.h"

namespace ambrel {

struct TypeBinding;

/// How a list of described structs is filled from child elements.
struct ListBinding {
  /// The child element's name: the struct's C++ name without its namespace.
  std::string element;
  const TypeBinding& (*binding)();
  /// Empties the list and makes room for `count` items, so that appending them moves none (queued
  /// references point into the items).
  void (*reset)(void* object, size_t count);
  /// The new last item.
  void* (*append)(void* object);
};

/// One described field, its type erased. Exactly one of `parse`, `resolve` and `list` is set.
struct FieldBinding {
  const char* name;
  std::string (*expected)();
  bool (*parse)(void* object, std::string_view text);
  /// On failure, `failed` is the part of `text` that found nothing (one item of a list).
  bool (*resolve)(void* object, std::string_view text, const ResolveContext& context, std::string& failed);
  std::shared_ptr<const ListBinding> list;
};

/// One described method of no or one argument.
struct MethodBinding {
  const char* name;
  int arity;
  /// The argument's type without const and reference; void for none.
  std::type_index argument;
  /// Calls the method; `argument` is null for none. False when the argument's type does not match.
  bool (*call)(void* object, const std::any* argument);
};

struct TypeBinding {
  std::vector<FieldBinding> fields;
  std::vector<MethodBinding> methods;

  const FieldBinding* Field(std::string_view name) const;
  const MethodBinding* Method(std::string_view name) const;
  /// The list field whose items are <element> children; null when there is none.
  const FieldBinding* List(std::string_view element) const;
};

namespace content_detail {

namespace bd = boost::describe;

template <typename T>
concept Described = std::is_class_v<T> && bd::has_describe_members<T>::value;

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {
  using Item = T;
};

template <typename T>
concept DescribedList = IsVector<T>::value && Described<typename IsVector<T>::Item>;

/// The field D of a T, reached from the bound object.
template <typename T, typename D>
struct Member {
  using Value = std::remove_cvref_t<decltype(std::declval<T&>().*D::pointer)>;
  static Value& Of(void* object) { return static_cast<T*>(object)->*D::pointer; }
};

/// The field Inner (of Outer's value) reached through the field Outer.
template <typename Outer, typename Inner>
struct Through {
  using Value = typename Inner::Value;
  static Value& Of(void* object) { return Inner::Of(&Outer::Of(object)); }
};

template <typename S>
std::string ElementNameOf() {
  std::string name = boost::core::demangle(typeid(S).name());
  size_t colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

template <typename S>
const TypeBinding& BindingOfItem();

template <typename M>
FieldBinding MakeField(const char* name) {
  using Value = typename M::Value;
  FieldBinding field{name, nullptr, nullptr, nullptr, nullptr};
  if constexpr (DescribedList<Value>) {
    using Item = typename IsVector<Value>::Item;
    static const std::string kElement = ElementNameOf<Item>();
    field.expected = [] { return "<" + kElement + "> elements"; };
    field.list = std::make_shared<ListBinding>(
        ListBinding{kElement, &BindingOfItem<Item>,
                    [](void* object, size_t count) {
                      Value& list = M::Of(object);
                      list.clear();
                      list.reserve(count);
                    },
                    [](void* object) -> void* { return &M::Of(object).emplace_back(); }});
  } else if constexpr (DeferredContent<Value>) {
    field.expected = &ContentTraits<Value>::Expected;
    field.resolve = [](void* object, std::string_view text, const ResolveContext& context,
                       std::string& failed) {
      if constexpr (requires(std::string_view t, Value& v, const ResolveContext& c, std::string& f) {
                      ContentTraits<Value>::Resolve(t, v, c, f);
                    }) {
        return ContentTraits<Value>::Resolve(text, M::Of(object), context, failed);
      } else {
        if (ContentTraits<Value>::Resolve(text, M::Of(object), context)) return true;
        failed = text;
        return false;
      }
    };
  } else {
    field.expected = &ContentTraits<Value>::Expected;
    field.parse = [](void* object, std::string_view text) {
      return ContentTraits<Value>::Parse(text, M::Of(object));
    };
  }
  return field;
}

template <typename T, typename M>
void AddFields(std::vector<FieldBinding>& fields);

/// Adds the field D of T (reached through M from the bound object), or the fields it lends.
template <typename M, typename D>
void AddField(std::vector<FieldBinding>& fields) {
  using Value = typename M::Value;
  if constexpr (Described<Value>) {
    AddFields<Value, M>(fields);
  } else {
    fields.push_back(MakeField<M>(D::name));
  }
}

template <typename T, typename M>
void AddFields(std::vector<FieldBinding>& fields) {
  using Fields = bd::describe_members<T, bd::mod_any_access | bd::mod_inherited>;
  boost::mp11::mp_for_each<Fields>([&](auto d) {
    using D = decltype(d);
    if constexpr (std::is_void_v<M>) {
      AddField<Member<T, D>, D>(fields);
    } else {
      AddField<Through<M, Member<T, D>>, D>(fields);
    }
  });
}

template <typename T, typename D>
void AddMethod(std::vector<MethodBinding>& methods) {
  // The first "argument" is the object itself.
  using Args = boost::callable_traits::args_t<decltype(D::pointer)>;
  constexpr size_t kArity = std::tuple_size_v<Args> - 1;
  if constexpr (kArity == 0) {
    methods.push_back({D::name, 0, typeid(void), [](void* object, const std::any* argument) {
                         if (argument) return false;
                         (static_cast<T*>(object)->*D::pointer)();
                         return true;
                       }});
  } else if constexpr (kArity == 1) {
    using Arg = std::remove_cvref_t<std::tuple_element_t<1, Args>>;
    methods.push_back({D::name, 1, typeid(Arg), [](void* object, const std::any* argument) {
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
  AddFields<T, void>(binding.fields);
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

template <typename S>
const TypeBinding& content_detail::BindingOfItem() {
  return BindingOf<S>();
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
