// The byte reader over one received segment: the matching reads of the writer's encodings. It never
// reads past the end: the first failure is kept as a sticky error, and every later read returns a
// default without moving. Callers test ok() once after a whole message or record.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ambrel {

class NetworkReader {
 public:
  explicit NetworkReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint8_t ReadByte() {
    if (!Has(1)) return 0;
    return bytes_[position_++];
  }

  /// `count` raw bytes viewed in place (empty after a failure).
  std::span<const uint8_t> ReadBytes(size_t count) {
    if (!Has(count)) return {};
    auto view = bytes_.subspan(position_, count);
    position_ += count;
    return view;
  }

  /// Any integer or float of fixed width, least significant byte first.
  template <typename T>
    requires std::is_arithmetic_v<T>
  T ReadFixed() {
    if (!Has(sizeof(T))) return T{};
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, bytes_.data() + position_, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(raw, raw + sizeof(T));
    position_ += sizeof(T);
    T value;
    std::memcpy(&value, raw, sizeof(T));
    return value;
  }

  uint64_t ReadVarUInt();
  int64_t ReadVarInt() {
    const uint64_t u = ReadVarUInt();
    return static_cast<int64_t>((u >> 1) ^ (0 - (u & 1)));  // undoes the zig-zag
  }
  /// nullopt for the null string (and after a failure).
  std::optional<std::string> ReadString();
  /// nullopt for the null array (and after a failure).
  std::optional<std::vector<uint8_t>> ReadByteArray();
  /// The element count of an array: nullopt for the null array, or after a failure such as a count
  /// over kMaxArrayElements (checked before anything is allocated).
  std::optional<uint64_t> ReadArrayCount();
  /// The 4-byte item or change count of a replicated list or dictionary; 0 after a failure, such as a
  /// count above the bytes left (checked before anything is allocated).
  uint32_t ReadItemCount();

  size_t position() const { return position_; }
  size_t size() const { return bytes_.size(); }
  size_t remaining() const { return bytes_.size() - position_; }
  /// Moves the read position; a position past the end fails the reader.
  void Seek(size_t position);
  /// A fresh reader over the bytes from `position` to the end, with its own error, so that one
  /// component's bad data cannot spoil the frame around it.
  NetworkReader From(size_t position) const;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  /// Keeps the first error only.
  void Fail(std::string message);

 private:
  bool Has(size_t count);
  bool CheckCount(uint64_t count, std::string_view what);

  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
  std::string error_;
};

}  // namespace ambrel
