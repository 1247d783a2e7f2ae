// How one attribute text becomes one value of a field, per type. Custom types plug in by
// specialising ContentTraits<T>. Never throws: a trait says yes or no, and the binder says where.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/content/definition.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace ambrel {

class ContentRegistry;
struct ContentTemplate;

/// What a reference may be resolved against once everything of one load is read. Each lookup may be
/// empty (a definitions load has no objects, a window load no definitions); an empty one finds nothing.
struct ResolveContext {
  const ContentRegistry* registry = nullptr;
  std::function<Definition*(std::string_view name)> definition;
  std::function<const ContentTemplate*(std::string_view reference)> contentTemplate;
  /// An object by path from the template root ("Panel/Cells"; "." is the root itself).
  std::function<GameObject*(std::string_view path)> object;
  /// The nearest component of `type` around the element being bound, as a getter that reads null once
  /// the component is gone (so a bound callback never calls into a destroyed one).
  std::function<std::function<void*()>(std::type_index type)> component;
};

/// Primary template: left undefined so a field of a type nobody can read fails to compile.
/// A specialisation offers either
///   static bool Parse(std::string_view text, T& out);                                 (read at once)
/// or
///   static constexpr bool kDeferred = true;
///   static bool Resolve(std::string_view text, T& out, const ResolveContext& context); (after the load)
/// and `static std::string Expected()`, a few words for the error ("a whole number from 0 to 255").
template <typename T, typename Enable = void>
struct ContentTraits;

template <typename T>
concept DeferredContent = requires { requires ContentTraits<T>::kDeferred; };

namespace content_text {

/// Splits on `separator`; an empty text gives no items.
std::vector<std::string_view> Split(std::string_view text, char separator);
bool ParseSigned(std::string_view text, int64_t min, int64_t max, int64_t& out);
bool ParseUnsigned(std::string_view text, uint64_t max, uint64_t& out);
/// Finite numbers only: a NaN or an infinity in content is always a mistake.
bool ParseDouble(std::string_view text, double& out);
bool ParseFloats(std::string_view text, float* out, int count);
/// "#rrggbb", "#rrggbbaa" or "r,g,b[,a]" in bytes.
bool ParseColor32(std::string_view text, Color32& out);
bool ParseVertexGradient(std::string_view text, VertexGradient& out);

}  // namespace content_text

template <>
struct ContentTraits<bool> {
  static bool Parse(std::string_view text, bool& out) {
    text = Trim(text);
    if (text == "true" || text == "1") return out = true, true;
    if (text == "false" || text == "0") return out = false, true;
    return false;
  }
  static std::string Expected() { return "true, false, 1 or 0"; }
};

template <typename T>
struct ContentTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Parse(std::string_view text, T& out) {
    if constexpr (std::is_signed_v<T>) {
      int64_t v;
      if (!content_text::ParseSigned(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v))
        return false;
      out = static_cast<T>(v);
    } else {
      uint64_t v;
      if (!content_text::ParseUnsigned(text, std::numeric_limits<T>::max(), v)) return false;
      out = static_cast<T>(v);
    }
    return true;
  }
  static std::string Expected() {
    return "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
           std::to_string(std::numeric_limits<T>::max());
  }
};

template <typename T>
struct ContentTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Parse(std::string_view text, T& out) {
    double v;
    if (!content_text::ParseDouble(text, v)) return false;
    if (v > std::numeric_limits<T>::max() || v < std::numeric_limits<T>::lowest()) return false;
    out = static_cast<T>(v);
    return true;
  }
  static std::string Expected() { return "a finite number"; }
};

template <>
struct ContentTraits<std::string> {
  static bool Parse(std::string_view text, std::string& out) { return out.assign(text), true; }
  static std::string Expected() { return "a text"; }
};

/// Enums listed with BOOST_DESCRIBE_ENUM, by enumerator name or by number (flag sets are numbers).
/// A number outside the enumerators and their bits is refused.
template <typename E>
struct ContentTraits<E, std::enable_if_t<boost::describe::has_describe_enumerators<E>::value>> {
  static bool Parse(std::string_view text, E& out) {
    text = Trim(text);
    if (boost::describe::enum_from_string(std::string(text).c_str(), out)) return true;
    using Number = std::underlying_type_t<E>;
    Number number;
    if (!ContentTraits<Number>::Parse(text, number)) return false;
    // A number must be an enumerator, or a set of flags each of which is one.
    bool listed = false;
    std::make_unsigned_t<Number> flags = 0;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto e) {
      listed = listed || static_cast<Number>(e.value) == number;
      flags |= static_cast<std::make_unsigned_t<Number>>(e.value);
    });
    if (!listed && (number < 0 || (static_cast<std::make_unsigned_t<Number>>(number) & ~flags) != 0))
      return false;
    out = static_cast<E>(number);
    return true;
  }
  static std::string Expected() {
    std::string names;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto e) {
      names += names.empty() ? "" : ", ";
      names += e.name;
    });
    return "one of " + names + " or a number";
  }
};

template <>
struct ContentTraits<Vec2> {
  static bool Parse(std::string_view text, Vec2& out) { return content_text::ParseFloats(text, &out.x, 2); }
  static std::string Expected() { return "x,y"; }
};

template <>
struct ContentTraits<Vec3> {
  static bool Parse(std::string_view text, Vec3& out) { return content_text::ParseFloats(text, &out.x, 3); }
  static std::string Expected() { return "x,y,z"; }
};

template <>
struct ContentTraits<Vec4> {
  static bool Parse(std::string_view text, Vec4& out) { return content_text::ParseFloats(text, &out.x, 4); }
  static std::string Expected() { return "x,y,z,w"; }
};

template <>
struct ContentTraits<Color32> {
  static bool Parse(std::string_view text, Color32& out) { return content_text::ParseColor32(text, out); }
  static std::string Expected() { return "#rrggbb, #rrggbbaa or r,g,b[,a] in bytes"; }
};

/// Four colours, top left, top right, bottom left and bottom right, separated by spaces.
template <>
struct ContentTraits<VertexGradient> {
  static bool Parse(std::string_view text, VertexGradient& out) {
    return content_text::ParseVertexGradient(text, out);
  }
  static std::string Expected() { return "four colours (top left, top right, bottom left, bottom right)"; }
};

template <>
struct ContentTraits<Color> {
  static bool Parse(std::string_view text, Color& out) {
    Color32 bytes;
    if (!content_text::ParseColor32(text, bytes)) return false;
    out = Color::From(bytes);
    return true;
  }
  static std::string Expected() { return ContentTraits<Color32>::Expected(); }
};

/// A value that may be absent: an empty text is none, any other is read as the value.
template <typename T>
struct ContentTraits<std::optional<T>> {
  static bool Parse(std::string_view text, std::optional<T>& out) {
    if (Trim(text).empty()) return out.reset(), true;
    T value{};
    if (!ContentTraits<T>::Parse(text, value)) return false;
    out = std::move(value);
    return true;
  }
  static std::string Expected() { return ContentTraits<T>::Expected() + ", or nothing for none"; }
};

/// Lists are one attribute, items separated by ';' ("1;2;3", "Arrow;Bolt"); an empty text is an empty
/// list. So a list of texts cannot hold a ';'.
template <typename T>
struct ContentTraits<std::vector<T>> {
  static constexpr bool kDeferred = DeferredContent<T>;
  static constexpr char kSeparator = ';';

  static bool Parse(std::string_view text, std::vector<T>& out)
    requires(!DeferredContent<T>)
  {
    return Each(text, out,
                [](std::string_view item, T& value) { return ContentTraits<T>::Parse(item, value); });
  }
  /// On failure `failed` is the item that found nothing.
  static bool Resolve(std::string_view text, std::vector<T>& out, const ResolveContext& context,
                      std::string& failed)
    requires DeferredContent<T>
  {
    return Each(text, out, [&](std::string_view item, T& value) {
      item = Trim(item);
      if (ContentTraits<T>::Resolve(item, value, context)) return true;
      failed = item;
      return false;
    });
  }
  static std::string Expected() { return "a ';'-separated list of " + ContentTraits<T>::Expected(); }

 private:
  template <typename F>
  static bool Each(std::string_view text, std::vector<T>& out, F&& parse) {
    std::vector<T> items;
    for (std::string_view item : content_text::Split(text, kSeparator)) {
      if (!parse(item, items.emplace_back())) return false;
    }
    out = std::move(items);
    return true;
  }
};

/// Whether a resolver is registered for `type`; if so `out` is what it found (null: nothing).
bool ResolveRegistered(std::string_view text, std::type_index type, const ResolveContext& context,
                       void*& out);
const ContentTemplate* ResolveTemplate(std::string_view text, const ResolveContext& context);

/// A reference by name, resolved after the load: through the resolver registered for the pointee type,
/// else by name for definitions, "@folder/file" for templates, and path from the template root for
/// objects, transforms and components (the first of that type on the object). An empty text is null,
/// meaning "none".
template <typename T>
struct PointerTraits {
  static constexpr bool kDeferred = true;
  using Plain = std::remove_const_t<T>;

  static T* Resolve(std::string_view text, const ResolveContext& context, bool& ok) {
    ok = true;
    if (text.empty()) return nullptr;
    T* found = Find(text, context);
    ok = found != nullptr;
    return found;
  }
  static std::string Expected() { return "a reference"; }

 private:
  static T* Find(std::string_view text, const ResolveContext& context) {
    if (void* registered; ResolveRegistered(text, typeid(Plain), context, registered)) {
      return static_cast<T*>(registered);
    }
    if constexpr (std::is_base_of_v<Definition, Plain>) {
      Definition* d = context.definition ? context.definition(text) : nullptr;
      return dynamic_cast<T*>(d);  // the field may want one kind of definition only
    } else if constexpr (std::is_same_v<Plain, ContentTemplate>) {
      return ResolveTemplate(text, context);
    } else if constexpr (std::is_same_v<Plain, GameObject> || std::is_same_v<Plain, Transform> ||
                         std::is_base_of_v<Component, Plain>) {
      GameObject* object = context.object ? context.object(text) : nullptr;
      if (!object) return nullptr;
      if constexpr (std::is_same_v<Plain, GameObject>) return object;
      if constexpr (std::is_same_v<Plain, Transform>) return &object->transform();
      if constexpr (std::is_base_of_v<Component, Plain>) return object->GetComponent<Plain>();
    } else {
      return nullptr;
    }
  }
};

template <typename T>
struct ContentTraits<T*> : PointerTraits<T> {
  static bool Resolve(std::string_view text, T*& out, const ResolveContext& context) {
    bool ok;
    out = PointerTraits<T>::Resolve(text, context, ok);
    return ok;
  }
};

template <typename T>
struct ContentTraits<Ref<T>> : PointerTraits<T> {
  static bool Resolve(std::string_view text, Ref<T>& out, const ResolveContext& context) {
    bool ok;
    out = Ref<T>(PointerTraits<T>::Resolve(text, context, ok));
    return ok;
  }
};

/// "UIBank.ArrowLeft": a zero-argument method of the nearest such component.
std::function<void()> ResolveMethod(std::string_view text, const ResolveContext& context);
/// The same for an event that carries a value of type `argument` (void for none): the method may take
/// no argument or one of exactly that type. The call returns false once the component is gone.
std::function<bool(const std::any*)> ResolveMethod(std::string_view text, const ResolveContext& context,
                                                   std::type_index argument);

template <>
struct ContentTraits<std::function<void()>> {
  static constexpr bool kDeferred = true;
  static bool Resolve(std::string_view text, std::function<void()>& out, const ResolveContext& context) {
    if (text.empty()) return out = nullptr, true;
    out = ResolveMethod(text, context);
    return out != nullptr;
  }
  static std::string Expected() { return "Component.Method"; }
};

}  // namespace ambrel
