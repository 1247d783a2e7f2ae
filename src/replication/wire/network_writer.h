// The byte writer behind every outgoing message, remote call and state update, and the pool that lends
// writers out. Fixed widths go out little-endian, integers in the compact var forms. It never throws on
// bad values: a text or array it cannot encode sets a sticky error that the sender must check.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ambrel {

/// Longest UTF-8 form of one string, in bytes; its length prefix then reads kMaxStringBytes + 1.
inline constexpr size_t kMaxStringBytes = 32768;
/// Most elements one array may carry, in both directions.
inline constexpr uint64_t kMaxArrayElements = 16777216;

class NetworkWriter {
 public:
  void WriteByte(uint8_t b) { *Grow(1) = b; }
  void WriteBytes(std::span<const uint8_t> bytes) {
    if (!bytes.empty()) std::memcpy(Grow(bytes.size()), bytes.data(), bytes.size());
  }

  /// Any integer or float of fixed width, least significant byte first.
  template <typename T>
    requires std::is_arithmetic_v<T>
  void WriteFixed(T value) {
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(raw, raw + sizeof(T));
    std::memcpy(Grow(sizeof(T)), raw, sizeof(T));
  }

  /// The shortest var-uint form of `value`.
  void WriteVarUInt(uint64_t value);
  /// Zig-zag mapped, then written as a var-uint, so small magnitudes of either sign take one byte.
  void WriteVarInt(int64_t value) {
    WriteVarUInt((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
  }
  /// Length + 1 as 2 bytes, then the UTF-8 bytes; no text at all is the null string (length 0).
  void WriteString(std::optional<std::string_view> text);
  /// Count + 1 as a var-uint, then the raw bytes; no bytes at all is the null array (0).
  void WriteByteArray(std::optional<std::span<const uint8_t>> bytes);
  /// The prefix of an array of `count` elements (nullopt: the null array). False, with the sticky
  /// error set, when the count is over kMaxArrayElements; the caller then writes no elements.
  bool WriteArrayCount(std::optional<uint64_t> count);

  size_t position() const { return size_; }
  /// Overwrites one byte already written (the check byte of a component's state).
  void PatchByte(size_t at, uint8_t value) {
    if (at >= size_) throw std::out_of_range("NetworkWriter::PatchByte past the bytes written");
    buffer_[at] = value;
  }
  std::span<const uint8_t> bytes() const { return {buffer_.data(), size_}; }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  /// Keeps the first error only: it names the value that made the bytes unusable.
  void Fail(std::string message);

  /// Empties the buffer and forgets the error, keeping the capacity.
  void Reset() {
    size_ = 0;
    error_.clear();
  }

 private:
  /// Room for `n` more bytes, counted as written; returns where they go. Doubling keeps appends cheap.
  uint8_t* Grow(size_t n) {
    if (size_ + n > buffer_.size()) MakeRoom(n);
    uint8_t* at = buffer_.data() + size_;
    size_ += n;
    return at;
  }

  /// Out of line, so that the common append is a compare and a copy.
  void MakeRoom(size_t n);

  std::vector<uint8_t> buffer_;  // all of it is room; the first size_ bytes are written
  size_t size_ = 0;
  std::string error_;
};

/// Lends writers to each outgoing message or call so that their buffers are reused. Owned by whoever
/// sends (a connection or the scene's network service); it must outlive every lease it hands out.
class WriterPool {
 public:
  /// A borrowed writer, reset when taken and given back to the pool when the lease ends.
  class Lease {
   public:
    Lease(Lease&& other) noexcept : pool_(other.pool_), writer_(std::move(other.writer_)) {}
    Lease& operator=(Lease&&) = delete;
    Lease(const Lease&) = delete;
    ~Lease() {
      if (writer_) pool_->GiveBack(std::move(writer_));
    }
    NetworkWriter& operator*() const { return *writer_; }
    NetworkWriter* operator->() const { return writer_.get(); }

   private:
    friend class WriterPool;
    Lease(WriterPool* pool, std::unique_ptr<NetworkWriter> writer)
        : pool_(pool), writer_(std::move(writer)) {}
    WriterPool* pool_;
    std::unique_ptr<NetworkWriter> writer_;
  };

  Lease Take();
  /// Writers waiting in the pool.
  size_t idle() const { return idle_.size(); }

 private:
  void GiveBack(std::unique_ptr<NetworkWriter> writer) { idle_.push_back(std::move(writer)); }
  std::vector<std::unique_ptr<NetworkWriter>> idle_;
};

}  // namespace ambrel
