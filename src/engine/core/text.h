// The small text readers that content, maps, markup and typed numbers share, so that each exists once.
// Never allocates and never reads the locale.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace ambrel {

/// The text without the ASCII white space (space, tab, line feed, carriage return, form feed,
/// vertical tab) at either end.
std::string_view Trim(std::string_view text);

/// Six or eight hex digits, "rrggbb" or "rrggbbaa", with no '#' and no white space; alpha is 255
/// when absent. Nothing for anything else.
std::optional<Color32> ParseHexColor(std::string_view hex);

}  // namespace ambrel
