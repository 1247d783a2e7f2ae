#include "game/common/name_key.h"

#include <string>

#include <utf8.h>

namespace ambrel {

int32_t GetStableHashCode(std::string_view utf8) {
  // ASCII is one code unit per byte: the common case needs no conversion.
  bool ascii = true;
  for (char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) {
    uint32_t h = 23;
    for (char c : utf8) h = h * 31 + static_cast<uint32_t>(c);
    return static_cast<int32_t>(h);
  }
  std::string valid;
  utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(valid), 0xFFFD);
  std::u16string units;
  units.reserve(valid.size());
  utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
  return GetStableHashCode(std::u16string_view(units));
}

}  // namespace ambrel
