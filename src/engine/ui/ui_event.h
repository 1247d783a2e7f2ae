// A widget's event (a button's click, a toggle's change): the call bound by the window's content
// file and the listeners added by code are kept apart, so a controller can drop all of its own
// listeners without losing the content's. Both end with their owners; never called from another thread.
#pragma once

#include <any>
#include <functional>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/content/traits.h"
#include "engine/scene/signal.h"

namespace ambrel {

template <typename... Args>
class UIEvent {
 public:
  /// What the content bound ("UIBank.ArrowLeft"); it runs first. An event carrying one value (a
  /// cell's index) may bind a method taking that value ("UIBank.SelectCell").
  std::function<void(Args...)> content;

  /// Listens until `owner` is destroyed.
  void Connect(const Tracked* owner, std::function<void(Args...)> fn) { code_.Connect(owner, std::move(fn)); }
  [[nodiscard]] Connection Connect(std::function<void(Args...)> fn) { return code_.Connect(std::move(fn)); }
  /// Drops every listener added by code; the content's call stays.
  void ClearCodeListeners() { code_ = Signal<Args...>{}; }
  size_t codeListenerCount() const { return code_.listenerCount(); }

  void Emit(Args... args) {
    if (content) content(args...);
    code_.Emit(args...);
  }

 private:
  Signal<Args...> code_;
};

/// In content an event names a method: onClick="UIBank.ArrowLeft". An event of one argument may name a
/// method of that argument's type, or one of none.
template <typename... Args>
struct ContentTraits<UIEvent<Args...>> {
  static constexpr bool kDeferred = true;
  static bool Resolve(std::string_view text, UIEvent<Args...>& out, const ResolveContext& context) {
    if (text.empty()) return out.content = nullptr, true;
    if constexpr (sizeof...(Args) == 1) {
      using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<Args...>>>;
      auto call = ResolveMethod(text, context, typeid(Arg));
      if (!call) return false;
      out.content = [call = std::move(call)](Args... args) {
        const std::any value = Arg(args...);
        call(&value);
      };
      return true;
    } else {
      auto call = ResolveMethod(text, context, typeid(void));
      if (!call) return false;
      out.content = [call = std::move(call)](Args...) { call(nullptr); };
      return true;
    }
  }
  static std::string Expected() { return "Component.Method"; }
};

}  // namespace ambrel
