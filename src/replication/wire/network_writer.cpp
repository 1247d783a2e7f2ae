/*
 * Encodes integers, text and array prefixes as bytes appended to the writer's buffer, and lends
 * out pooled writers. Text and counts are checked before their first byte is appended, so a
 * refused value leaves the buffer as it was and reports through Fail. An error does not stop later
 * writes, which still append. A pooled writer keeps its old bytes and error until Take resets it.
 */
#include "replication/wire/network_writer.h"

#include <utf8cpp/utf8.h>

#include <fmt/format.h>

namespace ambrel {
namespace {

// Var-uint thresholds: one byte up to kOneByteMax, two bytes to kTwoByteMax, three to kThreeByteMax.
constexpr uint64_t kOneByteMax = 240;
constexpr uint64_t kTwoByteMax = 2287;
constexpr uint64_t kThreeByteMax = 67823;
constexpr uint8_t kTwoByteFirst = 241;
constexpr uint8_t kThreeByteMarker = 249;

}  // namespace

void NetworkWriter::WriteVarUInt(uint64_t value) {
  if (value <= kOneByteMax) {
    WriteByte(static_cast<uint8_t>(value));
    return;
  }
  if (value <= kTwoByteMax) {
    // Subtracting 240 makes the smallest rest 1: 241 goes out as 241, 1 and 2287 as 248, 255, one
    // short of the three-byte marker.
    const uint64_t rest = value - (kOneByteMax);
    WriteByte(static_cast<uint8_t>((rest >> 8) + kTwoByteFirst));
    WriteByte(static_cast<uint8_t>(rest & 0xFF));
    return;
  }
  if (value <= kThreeByteMax) {
    const uint64_t rest = value - (kTwoByteMax + 1);
    WriteByte(kThreeByteMarker);
    WriteByte(static_cast<uint8_t>(rest >> 8));  // this form alone keeps its tail big-endian
    WriteByte(static_cast<uint8_t>(rest & 0xFF));
    return;
  }
  // The marker 250 + (n - 3) announces n little-endian bytes, n the fewest from 3 to 8 that hold the value.
  int n = 3;
  while (n < 8 && (value >> (8 * n)) != 0) ++n;
  WriteByte(static_cast<uint8_t>(kThreeByteMarker + n - 2));
  for (int i = 0; i < n; ++i) WriteByte(static_cast<uint8_t>(value >> (8 * i)));
}

void NetworkWriter::WriteString(std::optional<std::string_view> text) {
  if (!text) {
    WriteFixed<uint16_t>(0);
    return;
  }
  if (text->size() > kMaxStringBytes) {
    Fail(fmt::format("string of {} bytes is over the limit of {} bytes", text->size(), kMaxStringBytes));
    return;
  }
  if (utf8::find_invalid(text->begin(), text->end()) != text->end()) {
    Fail("string is not valid UTF-8");
    return;
  }
  // At the size limit the prefix is 32769, which still fits in 16 bits.
  WriteFixed<uint16_t>(static_cast<uint16_t>(text->size() + 1));
  WriteBytes({reinterpret_cast<const uint8_t*>(text->data()), text->size()});
}

void NetworkWriter::WriteByteArray(std::optional<std::span<const uint8_t>> bytes) {
  if (!WriteArrayCount(bytes ? std::optional<uint64_t>(bytes->size()) : std::nullopt)) return;
  if (bytes) WriteBytes(*bytes);
}

bool NetworkWriter::WriteArrayCount(std::optional<uint64_t> count) {
  if (!count) {
    WriteByte(0);
    return true;
  }
  if (*count > kMaxArrayElements) {
    Fail(fmt::format("array of {} elements is over the limit of {}", *count, kMaxArrayElements));
    return false;
  }
  // The limit check comes first, so the + 1 cannot wrap; an empty array goes out as 1.
  WriteVarUInt(*count + 1);
  return true;
}

// Doubling alone is not enough for an empty buffer or a large append: with 60 of 64 bytes used,
// 100 more need 160, not 128. Growth can move the storage, which invalidates spans taken earlier
// from bytes().
void NetworkWriter::MakeRoom(size_t n) { buffer_.resize(std::max(buffer_.size() * 2, size_ + n)); }

void NetworkWriter::Fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
}

WriterPool::Lease WriterPool::Take() {
  std::unique_ptr<NetworkWriter> writer;
  if (idle_.empty()) {
    writer = std::make_unique<NetworkWriter>();
  } else {
    writer = std::move(idle_.back());
    idle_.pop_back();
  }
  writer->Reset();
  return Lease(this, std::move(writer));
}

}  // namespace ambrel
