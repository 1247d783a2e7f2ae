// A widget's event (a button's click, a toggle's change): the call bound by the window's content
// file and the listeners added by code are kept apart, so a controller can drop all of its own
// listeners without losing the content's. Both end with their owners; never called from another thread.
#pragma once

#include <functional>
#include <string_view>

#include "engine/content/traits.h"
#include "engine/scene/signal.h"

namespace ambrel {

template <typename... Args>
class UIEvent {
 public:
  /// What the content bound ("UIBank.ArrowLeft"); it takes no arguments and runs first.
  std::function<void()> content;

  /// Listens until `owner` is destroyed.
  void Connect(const Tracked* owner, std::function<void(Args...)> fn) { code_.Connect(owner, std::move(fn)); }
  [[nodiscard]] Connection Connect(std::function<void(Args...)> fn) { return code_.Connect(std::move(fn)); }
  /// Drops every listener added by code; the content's call stays.
  void ClearCodeListeners() { code_ = Signal<Args...>{}; }
  size_t codeListenerCount() const { return code_.listenerCount(); }

  void Emit(Args... args) {
    if (content) content();
    code_.Emit(args...);
  }

 private:
  Signal<Args...> code_;
};

/// In content an event names a method: onClick="UIBank.ArrowLeft".
template <typename... Args>
struct ContentTraits<UIEvent<Args...>> {
  static constexpr bool kDeferred = true;
  static bool Resolve(std::string_view text, UIEvent<Args...>& out, const ResolveContext& context) {
    return ContentTraits<std::function<void()>>::Resolve(text, out.content, context);
  }
  static std::string Expected() { return ContentTraits<std::function<void()>>::Expected(); }
};

}  // namespace ambrel
