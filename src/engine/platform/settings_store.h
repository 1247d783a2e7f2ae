// The player's locally stored settings: text keys holding 32-bit integers or texts, kept in one file.
// Every change reaches the disk at once. It never throws on a bad file and never hands out a value
// without the caller's default standing behind it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ambrel {

/// The settings file's name inside the config folder.
inline constexpr std::string_view kSettingsFileName = "settings.json";

class SettingsStore {
 public:
  /// Reads `file` if it exists. A file that cannot be read or parsed is moved to `<file>.corrupt`
  /// (replacing an older one), one line is logged and the store starts empty.
  explicit SettingsStore(std::filesystem::path file);

  /// A missing key, or one that holds a text, reads as `fallback`.
  int32_t GetInt(std::string_view key, int32_t fallback) const;
  /// A missing key, or one that holds an integer, reads as `fallback`.
  std::string GetString(std::string_view key, std::string_view fallback) const;
  bool HasKey(std::string_view key) const;
  /// A list kept as one text of names separated by commas, each trimmed of spaces, empty ones
  /// skipped. A missing key, or one that holds an integer, reads as `fallback`; an empty text is an
  /// empty list.
  std::vector<std::string> GetList(std::string_view key, const std::vector<std::string>& fallback) const;

  void SetInt(std::string_view key, int32_t value);
  void SetString(std::string_view key, std::string_view value);
  /// Names holding no comma, kept so that GetList reads them back.
  void SetList(std::string_view key, const std::vector<std::string>& names);
  void DeleteKey(std::string_view key);

  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int32_t, std::string>;

  void Set(std::string_view key, Value value);
  void Load();
  void SetAside(std::string_view reason);
  void Save() const;

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace ambrel
