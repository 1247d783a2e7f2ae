/*
 * Trims whitespace and reads hex colours without allocating or throwing.
 */
#include "engine/core/text.h"

#include <charconv>

namespace ambrel {

namespace {
constexpr std::string_view kSpace = " \t\n\r\f\v";
constexpr size_t kHexDigitsRgb = 6;
constexpr size_t kHexDigitsRgba = 8;
}  // namespace

// The result is a view into the caller's text, or an empty view when there is nothing but
// whitespace.
std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Expects the digits without '#': "ff8000" gives 255, 128, 0 and the default alpha 255.
std::optional<Color32> ParseHexColor(std::string_view hex) {
  if (hex.size() != kHexDigitsRgb && hex.size() != kHexDigitsRgba) return std::nullopt;
  uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    const char* pair = hex.data() + 2 * i;
    auto [end, error] = std::from_chars(pair, pair + 2, bytes[i], 16);
    // Both characters must be used; "1g" stops after one digit and is refused.
    if (error != std::errc() || end != pair + 2) return std::nullopt;
  }
  return Color32{bytes[0], bytes[1], bytes[2], bytes[3]};
}

}  // namespace ambrel
