/*
 * Keeps settings in a map of 32-bit integers and texts that mirrors one JSON file. The constructor
 * loads the file, getters read only the map, and a call that alters the map writes the whole file
 * again. Load accepts a file entirely or not at all: one it cannot use is moved aside and the map
 * stays empty. A failed write is logged and the map keeps the change, so memory can be ahead of
 * the disk.
 */
#include "engine/platform/settings_store.h"

#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "engine/platform/atomic_file.h"

namespace ambrel {
namespace {

using Json = nlohmann::json;

/// What a damaged file is renamed to; only the newest damaged copy is kept.
std::filesystem::path CorruptPath(const std::filesystem::path& file) { return file.string() + ".corrupt"; }

// The parser stores non-negative integers as unsigned, so that case is tested first, in its own
// type. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check.
// 3000000000 exceeds 2147483647 and is refused, as is 5.0, which is a floating-point number.
std::optional<int32_t> AsInt32(const Json& value) {
  if (!value.is_number_integer()) return std::nullopt;
  if (value.is_number_unsigned()) {
    auto u = value.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(u);
  }
  auto i = value.get<int64_t>();
  if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(i);
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

int32_t SettingsStore::GetInt(std::string_view key, int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* value = std::get_if<int32_t>(&it->second);
  return value ? *value : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const auto* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(fallback);
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::vector<std::string> SettingsStore::GetList(std::string_view key,
                                                const std::vector<std::string>& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* text = std::get_if<std::string>(&it->second);
  if (!text) return fallback;
  std::vector<std::string> names;
  std::string_view rest = *text;
  // Cuts one name off the front each round. "a, ,b c," gives "a", then a lone space that trims to
  // nothing and is skipped, then "b c" with its inner space kept; the closing comma leaves an
  // empty rest and ends the loop.
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    // Without a comma, find returns npos and substr takes the whole rest as the last name.
    std::string_view name = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (!name.empty()) names.emplace_back(name);
  }
  return names;
}

void SettingsStore::SetList(std::string_view key, const std::vector<std::string>& names) {
  std::string text;
  // The comma goes in only once there is text before it. {"a", "", "b"} becomes "a,,b", and
  // GetList drops the empty name on reading.
  for (const std::string& name : names) text += (text.empty() ? "" : ",") + name;
  SetString(key, text);
}

void SettingsStore::SetInt(std::string_view key, int32_t value) { Set(key, value); }

void SettingsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void SettingsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // An unknown key changes nothing, so the file is not written.
  if (it == values_.end()) return;
  values_.erase(it);
  Save();
}

void SettingsStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  // Variants are equal only when type and value both match: replacing the integer 1 with the text
  // "1" counts as a change and is saved.
  if (it != values_.end() && it->second == value) return;
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  Save();
}

void SettingsStore::Load() {
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;
  if (!std::filesystem::is_regular_file(file_, error)) return SetAside("is not a regular file");

  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  // This catches a file that could not be opened. An empty one gets past it and is rejected below,
  // because empty text is no JSON.
  if (!in || in.bad()) return SetAside("cannot be read");

  Json root = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) return SetAside("is not a JSON object");

  // Entries gather in a local map that replaces values_ only after the last one has passed, so one
  // bad value cannot leave half of the settings loaded.
  std::map<std::string, Value, std::less<>> values;
  for (const auto& [key, value] : root.items()) {
    if (value.is_string()) {
      values.emplace(key, value.get<std::string>());
    } else if (auto number = AsInt32(value)) {
      values.emplace(key, *number);
    } else {
      return SetAside("holds a value that is neither a 32-bit integer nor a text under \"" + key + "\"");
    }
  }
  values_ = std::move(values);
}

void SettingsStore::SetAside(std::string_view reason) {
  values_.clear();
  std::filesystem::path aside = CorruptPath(file_);
  std::error_code error;
  // The old copy may be a folder, since anything that is not a regular file is set aside too, and
  // rename cannot put a file over a folder.
  std::filesystem::remove_all(aside, error);
  // This overwrites whatever remove_all left in `error`, so the log line below tells of the move
  // alone.
  std::filesystem::rename(file_, aside, error);
  spdlog::warn("settings file {} {}; moved to {} and using defaults", file_.string(), reason,
               error ? std::string("(could not be moved: ") + error.message() + ")" : aside.string());
}

void SettingsStore::Save() const {
  Json root = Json::object();
  for (const auto& [key, value] : values_) {
    // An integer becomes a JSON number and a text a JSON string, which is how Load tells them
    // apart again.
    std::visit([&](const auto& v) { root[key] = v; }, value);
  }
  // Texts from a server may hold bytes that are not UTF-8; keep the file valid JSON whatever they hold.
  std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace);
  if (!WriteFileAtomically(file_, text + "\n")) {
    spdlog::warn("settings file {} could not be written; the change holds until the program ends",
                 file_.string());
  }
}

}  // namespace ambrel
