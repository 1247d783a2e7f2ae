/*
 * Turns the published JSON into ServerInfo entries and answers questions about the resulting list.
 * ParseServerList checks the outer shape, then hands each element to ReadEntry, which takes its
 * texts through ReadText and its date through ParseOpenDate; the first failure empties the result.
 * No state is kept between calls, and the current time comes in as an argument.
 */
#include "game/net/login/server_list.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "game/common/text_parse.h"

namespace ambrel {

namespace {

using nlohmann::json;

// An entry without an opening date counts as opened this long before the fetch.
constexpr auto kAlreadyOpen = std::chrono::hours(24);

/// Reads a text value. A missing key gives nullopt when `required` is false; a value of another
/// type is always an error.
bool ReadText(const json& entry, const char* key, bool required, std::optional<std::string>& out,
              std::string& error) {
  auto it = entry.find(key);
  // A missing optional key leaves `out` empty and `error` untouched, which ReadEntry takes as a
  // cue for its default.
  if (it == entry.end()) {
    if (required) error = std::string("an entry has no \"") + key + "\"";
    return !required;
  }
  if (!it->is_string()) {
    error = std::string("\"") + key + "\" is not a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// On failure `info` may be partly filled, as when only the date is bad, so the caller must drop
// it.
bool ReadEntry(const json& entry, SystemTime now, ServerInfo& info, std::string& error) {
  if (!entry.is_object()) {
    error = "an entry is not an object";
    return false;
  }
  std::optional<std::string> name, ip, port, restriction, type, version, date;
  if (!ReadText(entry, "name", true, name, error) || !ReadText(entry, "ip", true, ip, error) ||
      !ReadText(entry, "port", true, port, error) ||
      !ReadText(entry, "restriction", true, restriction, error) ||
      !ReadText(entry, "type", false, type, error) || !ReadText(entry, "version", false, version, error) ||
      !ReadText(entry, "dateOpen", false, date, error)) {
    return false;
  }
  info.name = *name;
  info.ip = *ip;
  info.port = *port;
  info.restriction = ToInt(*restriction, 0);
  info.type = type ? ToInt(*type, 0) : 0;
  // "0" is the value FilterByVersion falls back to, so an entry without a version counts as meant
  // for every version.
  info.versionApp = version ? *version : "0";
  if (!date) {
    info.dateOpen =
        std::chrono::duration_cast<std::chrono::seconds>((now - kAlreadyOpen).time_since_epoch()).count();
    return true;
  }
  auto opened = ParseOpenDate(*date);
  if (!opened) {
    error = "\"dateOpen\" is not YYYY-MM-DD HH:MM:SS";
    return false;
  }
  info.dateOpen = *opened;
  return true;
}

}  // namespace

std::optional<int64_t> ParseOpenDate(std::string_view text) {
  // Fixed positions: "2024-03-01 18:30:00".
  constexpr std::string_view kShape = "0000-00-00 00:00:00";
  if (text.size() != kShape.size()) return std::nullopt;
  // A '0' in the shape accepts any digit and other characters must match exactly: "2024/03/01
  // 18:30:00" fails at index 4.
  for (size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  // The shape check has left only digits in these ranges, so the conversion result needs no test.
  auto field = [&](size_t at, size_t length) {
    int value = 0;
    std::from_chars(text.data() + at, text.data() + at + length, value);
    return value;
  };
  using namespace std::chrono;
  const year_month_day day{year{field(0, 4)}, month{unsigned(field(5, 2))},
                           std::chrono::day{unsigned(field(8, 2))}};
  const int hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
  // ok() refuses days the calendar lacks, such as 2023-02-29.
  if (!day.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  // sys_days counts from the Unix epoch with no time zone applied: "1970-01-02 00:00:01" gives
  // 86401.
  return duration_cast<seconds>(
             (sys_days{day} + hours{hour} + minutes{minute} + seconds{second}).time_since_epoch())
      .count();
}

ServerListParse ParseServerList(std::string_view body, SystemTime now) {
  ServerListParse result;
  // With exceptions off, malformed text comes back as a discarded value instead of a throw.
  json document = json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) {
    result.outcome = ServerListOutcome::kUndecodable;
    result.error = "not JSON";
    return result;
  }
  if (!document.is_object()) {
    result.outcome = ServerListOutcome::kNotAnObject;
    result.error = "not a JSON object";
    return result;
  }
  auto servers = document.find("server");
  if (servers == document.end()) {
    result.outcome = ServerListOutcome::kNoServers;
    result.error = "no \"server\" key";
    return result;
  }
  if (!servers->is_array()) {
    result.outcome = ServerListOutcome::kBroken;
    result.error = "\"server\" is not an array";
    return result;
  }
  // An empty array skips the loop and still ends as kOk, with no servers.
  for (const json& entry : *servers) {
    ServerInfo info;
    if (!ReadEntry(entry, now, info, result.error)) {
      result.outcome = ServerListOutcome::kBroken;
      // The size is the zero-based index of the broken entry, so it must be read before the list
      // is cleared.
      result.error = "entry " + std::to_string(result.servers.size()) + ": " + result.error;
      result.servers.clear();
      return result;
    }
    result.servers.push_back(std::move(info));
  }
  result.outcome = ServerListOutcome::kOk;
  return result;
}

std::optional<uint16_t> ParsePort(std::string_view text) {
  // Five characters are enough for 65535. Leading zeros count towards them: "00080" gives 80,
  // "000080" is refused.
  if (text.empty() || text.size() > 5) return std::nullopt;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first non-digit without an error, so the end test is what refuses
  // "7777x".
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < 1 || value > 65535) return std::nullopt;
  return static_cast<uint16_t>(value);
}

void FilterByVersion(std::vector<ServerInfo>& servers, std::string_view appVersion) {
  const bool exact = std::any_of(servers.begin(), servers.end(),
                                 [&](const ServerInfo& s) { return s.versionApp == appVersion; });
  // One exact match drops the "0" entries too: from "0", "1.2" and "1.3", version "1.2" keeps only
  // the second, while "1.4" keeps only the first.
  const std::string_view keep = exact ? appVersion : std::string_view("0");
  std::erase_if(servers, [&](const ServerInfo& s) { return s.versionApp != keep; });
}

// The first match wins among duplicates. The pointer refers into `servers` and must not be used
// after that vector is filtered or replaced.
const ServerInfo* FindServer(const std::vector<ServerInfo>& servers, std::string_view ip) {
  for (const ServerInfo& s : servers)
    if (s.ip == ip) return &s;
  return nullptr;
}

}  // namespace ambrel
