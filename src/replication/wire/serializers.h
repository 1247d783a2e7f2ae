// The wire form of every value, chosen by its declared type: Write(writer, value) and Read(reader, value)
// overloads, with Read<T>(reader) on top. int and long travel as var-int, uint and ulong as var-uint,
// bool, byte, short, ushort, float, double and vectors at fixed width; an enumeration as its backing
// type; a plain record as its fields in order. A type with a form of its own adds a non-template
// Write/Read pair in namespace ambrel, which wins over the generic record form. Never hand-write the
// form of a plain record.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include <boost/pfr.hpp>

#include "engine/core/math.h"
#include "replication/wire/network_reader.h"
#include "replication/wire/network_writer.h"
#include "replication/wire/object_ref.h"

namespace ambrel {

template <typename T>
concept WireVarInt = std::same_as<T, int32_t> || std::same_as<T, int64_t>;
template <typename T>
concept WireVarUInt = std::same_as<T, uint32_t> || std::same_as<T, uint64_t>;
template <typename T>
concept WireFixed = std::same_as<T, bool> || std::same_as<T, uint8_t> || std::same_as<T, int8_t> ||
                    std::same_as<T, int16_t> || std::same_as<T, uint16_t> || std::same_as<T, float> ||
                    std::same_as<T, double>;
template <typename T>
concept WirePrimitive = WireVarInt<T> || WireVarUInt<T> || WireFixed<T>;
/// A plain record: an aggregate whose wire form is its fields in order, with nothing in between.
template <typename T>
concept WireRecord = std::is_class_v<T> && std::is_aggregate_v<T>;

// Primitives. A template on the exact type, so that no pointer or wider integer slips in by conversion.
template <WirePrimitive T>
void Write(NetworkWriter& writer, T value) {
  if constexpr (std::same_as<T, bool>) {
    writer.WriteByte(value ? 1 : 0);
  } else if constexpr (WireVarInt<T>) {
    writer.WriteVarInt(value);
  } else if constexpr (WireVarUInt<T>) {
    writer.WriteVarUInt(value);
  } else {
    writer.WriteFixed(value);
  }
}

template <WirePrimitive T>
void Read(NetworkReader& reader, T& value) {
  if constexpr (std::same_as<T, bool>) {
    value = reader.ReadByte() != 0;  // any non-zero byte is true
  } else if constexpr (WireVarInt<T>) {
    value = static_cast<T>(reader.ReadVarInt());  // a 32-bit field keeps the low 32 bits
  } else if constexpr (WireVarUInt<T>) {
    value = static_cast<T>(reader.ReadVarUInt());
  } else {
    value = reader.ReadFixed<T>();
  }
}

template <typename E>
  requires std::is_enum_v<E>
void Write(NetworkWriter& writer, E value) {
  Write(writer, static_cast<std::underlying_type_t<E>>(value));
}

template <typename E>
  requires std::is_enum_v<E>
void Read(NetworkReader& reader, E& value) {
  std::underlying_type_t<E> raw{};
  Read(reader, raw);
  value = static_cast<E>(raw);  // no range check: the server's numbering wins
}

inline void Write(NetworkWriter& writer, Vec2 value) {
  writer.WriteFixed(value.x);
  writer.WriteFixed(value.y);
}

inline void Read(NetworkReader& reader, Vec2& value) {
  value.x = reader.ReadFixed<float>();
  value.y = reader.ReadFixed<float>();
}

// A plain std::string is never null: it writes "" as the empty string and reads null as "".
// std::optional<std::string> keeps null apart.
inline void Write(NetworkWriter& writer, const std::string& text) { writer.WriteString(text); }
inline void Read(NetworkReader& reader, std::string& text) { text = reader.ReadString().value_or(""); }
inline void Write(NetworkWriter& writer, const std::optional<std::string>& text) {
  writer.WriteString(text ? std::optional<std::string_view>(*text) : std::nullopt);
}
inline void Read(NetworkReader& reader, std::optional<std::string>& text) { text = reader.ReadString(); }

// An entity reference is the 4-byte net id; a component reference adds its index when the id is not 0.
inline void Write(NetworkWriter& writer, ObjectRef ref) { writer.WriteFixed(ref.netId); }
inline void Read(NetworkReader& reader, ObjectRef& ref) { ref.netId = reader.ReadFixed<uint32_t>(); }
inline void Write(NetworkWriter& writer, ComponentRef ref) {
  writer.WriteFixed(ref.netId);
  if (ref.netId != 0) writer.WriteByte(ref.index);
}
inline void Read(NetworkReader& reader, ComponentRef& ref) {
  ref.netId = reader.ReadFixed<uint32_t>();
  ref.index = ref.netId != 0 ? reader.ReadByte() : 0;
}

// Arrays: count + 1, then the elements. A plain vector is never null; std::optional keeps null apart.
template <typename T>
void Write(NetworkWriter& writer, const std::vector<T>& items) {
  if (!writer.WriteArrayCount(items.size())) return;
  if constexpr (std::same_as<T, uint8_t>) {
    writer.WriteBytes(items);
  } else {
    for (const T& item : items) Write(writer, item);
  }
}

namespace wire_detail {
template <typename T>
void ReadItems(NetworkReader& reader, uint64_t count, std::vector<T>& items) {
  if constexpr (std::same_as<T, uint8_t>) {
    auto raw = reader.ReadBytes(count);
    items.assign(raw.begin(), raw.end());
  } else {
    // Every element takes at least a byte, so the bytes left bound what is worth reserving.
    items.reserve(std::min<uint64_t>(count, reader.remaining()));
    for (uint64_t i = 0; i < count && reader.ok(); ++i) {
      T item{};
      Read(reader, item);
      if (reader.ok()) items.push_back(std::move(item));
    }
  }
}
}  // namespace wire_detail

template <typename T>
void Read(NetworkReader& reader, std::vector<T>& items) {
  items.clear();
  if (const auto count = reader.ReadArrayCount()) wire_detail::ReadItems(reader, *count, items);
}

template <typename T>
void Write(NetworkWriter& writer, const std::optional<std::vector<T>>& items) {
  if (items) {
    Write(writer, *items);
  } else {
    writer.WriteArrayCount(std::nullopt);
  }
}

template <typename T>
void Read(NetworkReader& reader, std::optional<std::vector<T>>& items) {
  items.reset();
  const auto count = reader.ReadArrayCount();
  if (!count) return;
  items.emplace();
  wire_detail::ReadItems(reader, *count, *items);
}

template <WireRecord T>
void Write(NetworkWriter& writer, const T& record) {
  boost::pfr::for_each_field(record, [&writer](const auto& field) { Write(writer, field); });
}

template <WireRecord T>
void Read(NetworkReader& reader, T& record) {
  boost::pfr::for_each_field(record, [&reader](auto& field) { Read(reader, field); });
}

/// Reads one value of type T in its wire form; T{} after a failure.
template <typename T>
T Read(NetworkReader& reader) {
  T value{};
  Read(reader, value);
  return value;
}

/// Writes values back to back, as a remote call writes its arguments.
template <typename... Args>
void WriteAll(NetworkWriter& writer, const Args&... values) {
  (Write(writer, values), ...);
}

/// Reads values back to back, in order (a braced list is evaluated left to right).
template <typename... Args>
std::tuple<Args...> ReadAll(NetworkReader& reader) {
  return std::tuple<Args...>{Read<Args>(reader)...};
}

}  // namespace ambrel
