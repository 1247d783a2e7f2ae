/*
 * Parses attribute texts into numbers, vectors and colours for the ContentTraits specialisations.
 * The composite parsers split the text and hand each piece to the scalar ones, which trim it and
 * require every remaining character to be used. Each parser returns false on bad input and writes
 * `out` only after the whole text has passed, so a failed parse leaves the caller's value as it
 * was.
 */
#include "engine/content/traits.h"

#include <charconv>
#include <cmath>

namespace ambrel::content_text {
namespace {

constexpr uint64_t kByteMax = 255;

// from_chars stops at the first character it cannot use, so "12px" would read as 12 without this
// check.
bool WholeText(std::string_view text, const char* end) { return end == text.data() + text.size(); }

}  // namespace

// Empty items are kept: "a,,b" gives three and "a," gives two, so a stray separator changes the
// count callers check. The views point into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> items;
  if (text.empty()) return items;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    items.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return items;
    start = at + 1;
  }
}

bool ParseSigned(std::string_view text, int64_t min, int64_t max, int64_t& out) {
  text = Trim(text);
  int64_t value;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The error test comes first because `value` is left unset when nothing could be read, as with
  // an empty text.
  if (error != std::errc() || !WholeText(text, end) || value < min || value > max) return false;
  out = value;
  return true;
}

bool ParseUnsigned(std::string_view text, uint64_t max, uint64_t& out) {
  text = Trim(text);
  uint64_t value;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars takes no minus sign for unsigned types, so "-1" is refused and does not wrap round.
  if (error != std::errc() || !WholeText(text, end) || value > max) return false;
  out = value;
  return true;
}

bool ParseDouble(std::string_view text, double& out) {
  text = Trim(text);
  double value;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan", hence the finite test.
  if (error != std::errc() || !WholeText(text, end) || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// `out` must have room for `count` consecutive floats, and `count` may be at most 4, the size of
// the local buffer.
bool ParseFloats(std::string_view text, float* out, int count) {
  std::vector<std::string_view> parts = Split(text, ',');
  if (static_cast<int>(parts.size()) != count) return false;
  float values[4];
  for (int i = 0; i < count; ++i) {
    double v;
    // A finite double can still be too large for a float, such as 1e39, so the range is checked
    // before the cast.
    if (!ParseDouble(parts[i], v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    values[i] = static_cast<float>(v);
  }
  std::copy(values, values + count, out);
  return true;
}

bool ParseColor32(std::string_view text, Color32& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '#') {
    std::optional<Color32> color = ParseHexColor(text.substr(1));
    if (color) out = *color;
    return color.has_value();
  }
  std::vector<std::string_view> parts = Split(text, ',');
  if (parts.size() != 3 && parts.size() != 4) return false;
  // Alpha starts at 255, so "255,128,0" is opaque.
  uint64_t bytes[4] = {0, 0, 0, kByteMax};
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!ParseUnsigned(parts[i], kByteMax, bytes[i])) return false;
  }
  out = {static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]), static_cast<uint8_t>(bytes[2]),
         static_cast<uint8_t>(bytes[3])};
  return true;
}

// Spaces separate the colours, so a colour written as "255, 0, 0" falls apart into three pieces;
// repeated spaces are harmless because blank pieces are dropped.
bool ParseVertexGradient(std::string_view text, VertexGradient& out) {
  std::vector<std::string_view> colours;
  for (std::string_view part : Split(Trim(text), ' ')) {
    if (!Trim(part).empty()) colours.push_back(part);
  }
  if (colours.size() != 4) return false;
  VertexGradient read;
  // This order is the order of the colours in the text.
  Color32* corners[] = {&read.topLeft, &read.topRight, &read.bottomLeft, &read.bottomRight};
  for (size_t i = 0; i < 4; ++i) {
    if (!ParseColor32(colours[i], *corners[i])) return false;
  }
  out = read;
  return true;
}

}  // namespace ambrel::content_text
