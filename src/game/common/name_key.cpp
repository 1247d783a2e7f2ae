#include "game/common/name_key.h"

#include <iterator>
#include <string>

#include <utf8.h>

namespace ambrel {

namespace {
constexpr uint32_t kSeed = 23;
constexpr uint32_t kFactor = 31;
constexpr uint32_t kFirstSupplementary = 0x10000;
constexpr uint32_t kHighSurrogate = 0xD800;
constexpr uint32_t kLowSurrogate = 0xDC00;
constexpr uint32_t kSurrogateBits = 10;
constexpr uint32_t kSurrogateMask = 0x3FF;

/// The key of valid UTF-8, taken one UTF-16 code unit at a time without building the UTF-16 text.
int32_t KeyOfValid(std::string_view utf8) {
  uint32_t h = kSeed;
  auto it = utf8.begin();
  while (it != utf8.end()) {
    uint32_t codePoint = utf8::unchecked::next(it);
    if (codePoint < kFirstSupplementary) {
      h = h * kFactor + codePoint;
      continue;
    }
    codePoint -= kFirstSupplementary;
    h = h * kFactor + (kHighSurrogate + (codePoint >> kSurrogateBits));
    h = h * kFactor + (kLowSurrogate + (codePoint & kSurrogateMask));
  }
  return static_cast<int32_t>(h);
}
}  // namespace

int32_t GetStableHashCode(std::string_view utf8) {
  if (utf8::is_valid(utf8.begin(), utf8.end())) return KeyOfValid(utf8);
  // Each invalid sequence counts as U+FFFD, as a UTF-16 conversion would make it.
  std::string repaired;
  utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(repaired), 0xFFFD);
  return KeyOfValid(repaired);
}

}  // namespace ambrel
