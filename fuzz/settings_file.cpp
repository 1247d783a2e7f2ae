// Feeds arbitrary bytes to the settings store as its file: it must set them aside or read them, never
// crash, and whatever it read must survive a write and a second read unchanged.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/platform/settings_store.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "ambrel-fuzz-XXXXXX").string();
    return std::filesystem::path(::mkdtemp(pattern.data()));
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);
  std::atexit([] { std::filesystem::remove_all(Folder()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = Folder() / ambrel::kSettingsFileName;
  std::filesystem::remove_all(file);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  ambrel::SettingsStore store(file);
  const bool had = store.HasKey("k");
  const int32_t number = store.GetInt("k", 7);
  const std::string text = store.GetString("k", "seven");
  store.SetInt("written", 1);

  ambrel::SettingsStore again(file);
  if (again.HasKey("k") != had || again.GetInt("k", 7) != number || again.GetString("k", "seven") != text) {
    std::abort();
  }
  return 0;
}
