// The list of game servers as the web host publishes it: reading the document, keeping the entries
// of this application's version, and choosing the server to connect to. Pure rules: nothing here
// fetches, connects or touches a widget.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/net/session/network_manager_mmo.h"

namespace ambrel {

using SystemTime = std::chrono::system_clock::time_point;

/// How a document was read. Only kOk carries a list that may replace the one in use.
enum class ServerListOutcome { kOk, kUndecodable, kNotAnObject, kNoServers, kBroken };

struct ServerListParse {
  ServerListOutcome outcome = ServerListOutcome::kUndecodable;
  std::vector<ServerInfo> servers;
  /// What was wrong, for the log (never shown as markup).
  std::string error;
};

/// The one format of "dateOpen": "YYYY-MM-DD HH:MM:SS" in UTC, whatever the machine's language; seconds
/// since the Unix epoch.
std::optional<int64_t> ParseOpenDate(std::string_view text);

/// Reads the document. An entry without "dateOpen" opened a day before `now`. Any entry that is
/// broken (a missing key, a value that is not a string, a date in another format) makes the whole
/// read kBroken, so the caller keeps the list it had.
ServerListParse ParseServerList(std::string_view body, SystemTime now);

/// A port to connect to: decimal digits only, within 1..65535.
std::optional<uint16_t> ParsePort(std::string_view text);

/// Keeps the entries of exactly `appVersion` when there is one; otherwise those meant for every version.
void FilterByVersion(std::vector<ServerInfo>& servers, std::string_view appVersion);

/// The entry whose ip is `ip`, or null.
const ServerInfo* FindServer(const std::vector<ServerInfo>& servers, std::string_view ip);

}  // namespace ambrel
