// Replaces a small file's contents so that a reader sees either the old file or the new one whole.
// Never leaves a partial file under the final name; never throws.
#pragma once

#include <filesystem>
#include <string_view>

namespace ambrel {

/// Writes `contents` to a temporary file beside `file`, flushes it to disk and renames it over `file`,
/// creating the parent folder when needed. On failure the temporary file is removed, `file` is left
/// as it was, and false is returned.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);

}  // namespace ambrel
