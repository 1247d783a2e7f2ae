// Where content lives and how a content reference ("@windows/items/item_cell") names a file.
// Never reaches outside the root: a reference that climbs out of it is refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ambrel {

struct ContentPaths {
  /// The folder holding definitions/, windows/, templates/... (the app passes <repo>/content).
  std::filesystem::path root;

  /// "@windows/items/item_cell" -> "windows/items/item_cell.xml"; nullopt when not a file reference.
  static std::optional<std::string> FileOfReference(std::string_view reference);
  /// Whether `relative` stays inside the root (no absolute path, no "..").
  static bool IsInside(std::string_view relative);
  /// The one spelling of a path inside the root ("a/./b.xml" -> "a/b.xml"), so that a cycle cannot
  /// hide behind another spelling; nullopt when it is not inside.
  static std::optional<std::string> Normal(std::string_view relative);
  std::filesystem::path Full(std::string_view relative) const { return root / std::string(relative); }
};

}  // namespace ambrel
