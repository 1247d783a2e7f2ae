#include "engine/content/paths.h"

namespace ambrel {

std::optional<std::string> ContentPaths::FileOfReference(std::string_view reference) {
  if (reference.size() < 2 || reference.front() != '@') return std::nullopt;
  std::string file(reference.substr(1));
  if (!IsInside(file)) return std::nullopt;
  return file + ".xml";
}

bool ContentPaths::IsInside(std::string_view relative) {
  if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string_view::npos)
    return false;
  std::filesystem::path path{std::string(relative)};
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace ambrel
