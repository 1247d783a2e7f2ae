// Makes a component's described one-argument methods reachable by name through SendMessage.
// Registration happens at start-up (the app registers each folder's components); never at run time.
#pragma once

#include <boost/describe.hpp>
#include <type_traits>

#include "engine/scene/component.h"

namespace ambrel {

namespace detail {
template <typename F>
struct NoArgMethod : std::false_type {};
template <typename C, typename R>
struct NoArgMethod<R (C::*)()> : std::true_type {};
template <typename F>
struct OneArgMethod : std::false_type {};
template <typename C, typename R, typename A>
struct OneArgMethod<R (C::*)(A)> : std::true_type {
  using Arg = std::remove_cvref_t<A>;
};
}  // namespace detail

/// For each public method of T listed with BOOST_DESCRIBE_CLASS that takes one argument, lets
/// `object.SendMessage("Name", arg)` call it on every T of the object; one without arguments is
/// reached with the argument type `void` (`SendMessageAny("Name", nullptr, typeid(void))`).
template <typename T>
void RegisterMessageReceivers() {
  using Methods =
      boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_function>;
  boost::mp11::mp_for_each<Methods>([](auto m) {
    using F = std::remove_cv_t<decltype(m.pointer)>;
    if constexpr (detail::NoArgMethod<F>::value) {
      MessageReceivers::Add(typeid(T), m.name, typeid(void),
                            [p = m.pointer](Component& c, const void*) { (static_cast<T&>(c).*p)(); });
    } else if constexpr (detail::OneArgMethod<F>::value) {
      using Arg = typename detail::OneArgMethod<F>::Arg;
      MessageReceivers::Add(typeid(T), m.name, typeid(Arg), [p = m.pointer](Component& c, const void* arg) {
        (static_cast<T&>(c).*p)(*static_cast<const Arg*>(arg));
      });
    }
  });
}

}  // namespace ambrel
