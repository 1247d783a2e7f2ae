// A content folder made of the given files in a fresh temporary directory, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "engine/content/paths.h"

namespace ambrel {

class TempContent {
 public:
  explicit TempContent(const std::map<std::string, std::string>& files) {
    std::random_device random;
    paths.root = std::filesystem::temp_directory_path() / ("content-test-" + std::to_string(random()));
    for (const auto& [name, text] : files) {
      std::filesystem::path path = paths.root / name;
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path, std::ios::binary) << text;
    }
  }
  ~TempContent() { std::filesystem::remove_all(paths.root); }

  ContentPaths paths;
};

}  // namespace ambrel
