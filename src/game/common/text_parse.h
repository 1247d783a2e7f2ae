// Parsing numbers typed by players or read from settings. Never throws and never reads the locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ambrel {

/// The text as a 32-bit whole number (optional sign, decimal digits, white space around it), else errVal.
int32_t ToInt(std::optional<std::string_view> value, int32_t errVal);

}  // namespace ambrel
