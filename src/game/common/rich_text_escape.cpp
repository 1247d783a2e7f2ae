/*
 * Copies byte by byte, which works for UTF-8 because '<' never occurs inside a multi-byte
 * character.
 */
#include "game/common/rich_text_escape.h"

namespace ambrel {

std::string EscapeRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<') {
      out += "\u2039";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace ambrel
