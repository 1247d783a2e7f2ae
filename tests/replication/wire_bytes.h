// Helpers for the wire tests: bytes from hex text and back, and encoding one value on its own.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "replication/wire/serializers.h"

namespace ambrel::testing {

inline std::vector<uint8_t> Hex(const std::string& text) {
  std::vector<uint8_t> bytes;
  std::istringstream in(text);
  std::string pair;
  while (in >> pair) bytes.push_back(static_cast<uint8_t>(std::stoul(pair, nullptr, 16)));
  return bytes;
}

inline std::string ToHex(std::span<const uint8_t> bytes) {
  std::string text;
  for (uint8_t b : bytes) text += fmt::format("{}{:02X}", text.empty() ? "" : " ", b);
  return text;
}

template <typename T>
std::string Encoded(const T& value) {
  NetworkWriter writer;
  Write(writer, value);
  return ToHex(writer.bytes());
}

}  // namespace ambrel::testing
