#include "game/common/text_parse.h"

#include <charconv>

#include "engine/core/text.h"

namespace ambrel {

int32_t ToInt(std::optional<std::string_view> value, int32_t errVal) {
  if (!value) return errVal;
  std::string_view text = Trim(*value);
  // from_chars takes a minus sign but not a plus sign.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int32_t result = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return errVal;
  return result;
}

}  // namespace ambrel
