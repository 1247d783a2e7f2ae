/*
 * Checks content paths and brings them to one spelling by text alone, without touching the disk.
 */
#include "engine/content/paths.h"

namespace ambrel {

std::optional<std::string> ContentPaths::FileOfReference(std::string_view reference) {
  // A lone "@" names nothing.
  if (reference.size() < 2 || reference.front() != '@') return std::nullopt;
  std::optional<std::string> file = Normal(reference.substr(1));
  if (!file) return std::nullopt;
  return *file + ".xml";
}

std::optional<std::string> ContentPaths::Normal(std::string_view relative) {
  if (!IsInside(relative)) return std::nullopt;
  std::string normal = std::filesystem::path(std::string(relative)).lexically_normal().generic_string();
  // A trailing slash, as in "a/" or "a/.", names a folder.
  if (normal.empty() || normal == "." || normal.back() == '/') return std::nullopt;
  return normal;
}

bool ContentPaths::IsInside(std::string_view relative) {
  if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string_view::npos)
    return false;
  std::filesystem::path path{std::string(relative)};
  for (const auto& part : path) {
    // Refused before normalizing, so even "a/../b.xml", which would stay inside, doesn't pass.
    if (part == "..") return false;
  }
  return true;
}

}  // namespace ambrel
