// Texts that players chose (names, guild names) go into rich-text labels beside our own tags; escaped
// here, a name can never open a tag of its own. Pure text work.
#pragma once

#include <string>
#include <string_view>

namespace ambrel {

/// The text with every '<' shown as '‹' (U+2039), so no part of it reads as a tag.
std::string EscapeRichText(std::string_view text);

}  // namespace ambrel
