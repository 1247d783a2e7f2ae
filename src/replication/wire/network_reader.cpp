/*
 * Decodes variable-length integers, strings, arrays and counts from a received segment, checking
 * each announced length against the bytes left before using it. Reads go through Has, which
 * records the first failure; after that they yield defaults, so a decoder can make several reads
 * and test ok() once before using the values. Null strings and arrays also come back as nullopt,
 * and only ok() tells them from a failure.
 */
#include "replication/wire/network_reader.h"

#include <utf8cpp/utf8.h>

#include <fmt/format.h>

#include "replication/wire/network_writer.h"

namespace ambrel {
namespace {

// First bytes of the var-uint forms: up to kOneByteMax the value itself, up to kTwoByteLast the
// two-byte form, kThreeByteMarker the three-byte form, beyond it 3 to 8 little-endian bytes.
constexpr uint8_t kOneByteMax = 240;
constexpr uint8_t kTwoByteFirst = 241;
constexpr uint8_t kTwoByteLast = 248;
constexpr uint8_t kThreeByteMarker = 249;
constexpr uint64_t kTwoByteBase = 240;
// The forms meet without overlap: bytes 248, 255 give 240 + 256 * 7 + 255 = 2287, so the
// three-byte form starts at 2288.
constexpr uint64_t kThreeByteBase = 2288;

}  // namespace

bool NetworkReader::Has(size_t count) {
  if (!ok()) return false;
  // Comparing with the bytes left, rather than adding count to position_, keeps a huge count from
  // wrapping around.
  if (count <= remaining()) return true;
  Fail(fmt::format("read of {} bytes at {} runs past the end of {} bytes", count, position_, bytes_.size()));
  return false;
}

// An empty error text means ok(), so the message must not be empty.
void NetworkReader::Fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
}

uint64_t NetworkReader::ReadVarUInt() {
  const uint8_t a0 = ReadByte();
  if (!ok() || a0 <= kOneByteMax) return ok() ? a0 : 0;
  if (a0 <= kTwoByteLast) {
    const uint8_t a1 = ReadByte();
    return ok() ? kTwoByteBase + 256 * uint64_t(a0 - kTwoByteFirst) + a1 : 0;
  }
  if (a0 == kThreeByteMarker) {
    const uint8_t a1 = ReadByte();
    const uint8_t a2 = ReadByte();
    return ok() ? kThreeByteBase + 256 * uint64_t(a1) + a2 : 0;
  }
  const int n = a0 - kThreeByteMarker + 2;  // 250 announces 3 bytes, 255 announces 8
  auto tail = ReadBytes(n);
  // A failed read leaves tail empty, so this must come before the indexing below.
  if (!ok()) return 0;
  uint64_t value = 0;
  for (int i = 0; i < n; ++i) value |= uint64_t(tail[i]) << (8 * i);
  return value;
}

std::optional<std::string> NetworkReader::ReadString() {
  const uint16_t length = ReadFixed<uint16_t>();
  if (!ok() || length == 0) return std::nullopt;
  // The prefix is the byte length plus one: 0 is null, 1 the empty string, 6 five bytes of text.
  if (length > kMaxStringBytes + 1) {
    Fail(fmt::format("string of {} bytes is over the limit of {} bytes", length - 1, kMaxStringBytes));
    return std::nullopt;
  }
  auto raw = ReadBytes(length - 1);
  if (!ok()) return std::nullopt;
  if (utf8::find_invalid(raw.begin(), raw.end()) != raw.end()) {
    // The read has already moved past the text, so its size is subtracted to report where it
    // began.
    Fail(fmt::format("string at {} is not valid UTF-8", position_ - raw.size()));
    return std::nullopt;
  }
  return std::string(raw.begin(), raw.end());
}

std::optional<std::vector<uint8_t>> NetworkReader::ReadByteArray() {
  const auto count = ReadArrayCount();
  if (!count) return std::nullopt;
  auto raw = ReadBytes(*count);
  if (!ok()) return std::nullopt;
  return std::vector<uint8_t>(raw.begin(), raw.end());
}

std::optional<uint64_t> NetworkReader::ReadArrayCount() {
  const uint64_t prefix = ReadVarUInt();
  if (!ok() || prefix == 0) return std::nullopt;
  if (prefix - 1 > kMaxArrayElements) {
    Fail(fmt::format("array of {} elements is over the limit of {}", prefix - 1, kMaxArrayElements));
    return std::nullopt;
  }
  return CheckCount(prefix - 1, "array") ? std::optional<uint64_t>(prefix - 1) : std::nullopt;
}

uint32_t NetworkReader::ReadItemCount() {
  const auto count = ReadFixed<uint32_t>();
  return ok() && CheckCount(count, "list") ? count : 0;
}

bool NetworkReader::CheckCount(uint64_t count, std::string_view what) {
  // Every element, item or change takes at least a byte, so no honest count exceeds the bytes left.
  if (count <= remaining()) return true;
  Fail(fmt::format("{} of {} elements is longer than the {} bytes left", what, count, remaining()));
  return false;
}

void NetworkReader::Seek(size_t position) {
  if (!ok()) return;
  if (position > bytes_.size()) {
    Fail(fmt::format("position {} is past the end of {} bytes", position, bytes_.size()));
    return;
  }
  position_ = position;
}

NetworkReader NetworkReader::From(size_t position) const {
  // Clamping keeps subspan within its bounds; the check below then marks the reader failed, as it
  // does when this one has already failed.
  NetworkReader rest(bytes_.subspan(std::min(position, bytes_.size())));
  if (!ok() || position > bytes_.size()) rest.Fail("segment starts past the end");
  return rest;
}

}  // namespace ambrel
