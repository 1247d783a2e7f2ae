// The server-list document as the web host publishes it: what is kept, what is refused, and how the
// version filter and the port rule decide what can be connected to.
#include <gtest/gtest.h>

#include "game/net/login/server_list.h"

namespace ambrel {
namespace {

using namespace std::chrono;
// The parser takes the time as an argument, so a fixed noon makes the default opening date exact.
const SystemTime kNow = sys_days{year{2026} / 3 / 1} + hours{12};

// `extra` is spliced in just before the closing brace, so it must begin with its own comma. Port
// and restriction are JSON strings, not numbers.
std::string Entry(const std::string& ip, const std::string& extra = "") {
  return R"({"name":"S )" + ip + R"(","ip":")" + ip + R"(","port":"7777","restriction":"2")" + extra + "}";
}
std::string Document(const std::vector<std::string>& entries) {
  std::string body = R"({"server":[)";
  for (size_t i = 0; i < entries.size(); ++i) body += (i ? "," : "") + entries[i];
  return body + "]}";
}

TEST(ServerList, ReadsEntriesWithTheirDefaultsAndOneDateFormat) {
  ServerListParse parsed = ParseServerList(
      Document({Entry("1.1.1.1"),
                Entry("2.2.2.2", R"(,"type":"3","version":"1.0","dateOpen":"2026-02-28 18:30:05")"),
                Entry("3.3.3.3", R"(,"restriction":"x","ignored":"y")")}),
      kNow);
  ASSERT_EQ(parsed.outcome, ServerListOutcome::kOk) << parsed.error;
  ASSERT_EQ(parsed.servers.size(), 3u);
  const ServerInfo& plain = parsed.servers[0];
  EXPECT_EQ(plain.name, "S 1.1.1.1");
  EXPECT_EQ(plain.port, "7777");
  EXPECT_EQ(plain.restriction, 2);
  EXPECT_EQ(plain.type, 0);
  EXPECT_EQ(plain.versionApp, "0");
  // With no dateOpen, an entry opens 24 hours before the time passed in: here noon on 28 February
  // 2026, as Unix seconds.
  EXPECT_EQ(plain.dateOpen,
            duration_cast<seconds>((kNow - hours(24)).time_since_epoch()).count());  // already open
  EXPECT_EQ(parsed.servers[1].type, 3);
  EXPECT_EQ(parsed.servers[1].versionApp, "1.0");
  // The text is read as UTC, with no zone offset applied.
  EXPECT_EQ(parsed.servers[1].dateOpen,
            duration_cast<seconds>(
                (sys_days{year{2026} / 2 / 28} + hours{18} + minutes{30} + seconds{5}).time_since_epoch())
                .count());
  // A later duplicate key wins in JSON; "x" is not a number and reads as 0.
  EXPECT_EQ(parsed.servers[2].restriction, 0);
}

TEST(ServerList, ABrokenDocumentGivesNoEntriesAtAll) {
  // From the third entry-based case on, only one value is off: a version given as a number, a date
  // in another format, then 30 February, which has the right format but is no real day.
  const struct {
    std::string body;
    ServerListOutcome outcome;
  } cases[] = {
      {"not json {", ServerListOutcome::kUndecodable},
      {R"(["server"])", ServerListOutcome::kNotAnObject},
      {R"({"servers":[]})", ServerListOutcome::kNoServers},
      {R"({"server":{}})", ServerListOutcome::kBroken},
      // The first entry is whole; the second breaks the read, and nothing of it is kept.
      {Document({Entry("1.1.1.1"), R"({"name":"B","ip":"2.2.2.2","restriction":"0"})"}),
       ServerListOutcome::kBroken},
      {Document({Entry("1.1.1.1"), R"({"name":"B","ip":"2.2.2.2","port":7777,"restriction":"0"})"}),
       ServerListOutcome::kBroken},
      {Document({Entry("1.1.1.1", R"(,"version":1)")}), ServerListOutcome::kBroken},
      {Document({Entry("1.1.1.1", R"(,"dateOpen":"01/03/2026 12:00:00")")}), ServerListOutcome::kBroken},
      {Document({Entry("1.1.1.1", R"(,"dateOpen":"2026-02-30 12:00:00")")}), ServerListOutcome::kBroken},
  };
  for (const auto& c : cases) {
    ServerListParse parsed = ParseServerList(c.body, kNow);
    EXPECT_EQ(parsed.outcome, c.outcome) << c.body;
    // One bad entry empties the whole list, so a caller never sees the entries read before it.
    EXPECT_TRUE(parsed.servers.empty()) << c.body;
  }
}

TEST(ServerList, KeepsTheExactVersionElseTheEntriesForEveryVersion) {
  // Each entry's ip is its index in the input, so the kept ips show both which entries survived
  // and that their order held.
  auto servers = [](std::vector<std::string> versions) {
    std::vector<ServerInfo> list;
    for (size_t i = 0; i < versions.size(); ++i)
      list.push_back(
          ServerInfo{.name = "S", .ip = std::to_string(i), .port = "1", .versionApp = versions[i]});
    return list;
  };
  // With "1.0" wanted, one exact match is enough to drop the "0" entries, so the first case keeps
  // 1 and 3 but not 0. Without a match the "0" entries stay, and "1.0.1" does not count as "1.0".
  const struct {
    std::vector<std::string> versions;
    std::vector<std::string> keptIps;
  } cases[] = {
      {{"0", "1.0", "0.9", "1.0"}, {"1", "3"}},
      {{"0", "0.9", "0"}, {"0", "2"}},
      {{"0.9", "1.0.1"}, {}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    std::vector<ServerInfo> list = servers(c.versions);
    FilterByVersion(list, "1.0");
    std::vector<std::string> kept;
    for (const ServerInfo& s : list) kept.push_back(s.ip);
    EXPECT_EQ(kept, c.keptIps);
  }
}

TEST(ServerList, APortIsDigitsWithinOneTo65535) {
  // 70000 must be refused rather than cut to 16 bits, which would give 4464. "0000080" is refused
  // too, although its digits are worth 80.
  const struct {
    const char* text;
    std::optional<uint16_t> port;
  } cases[] = {{"7777", 7777},           {"1", 1},
               {"65535", 65535},         {"70000", std::nullopt},
               {"0", std::nullopt},      {"", std::nullopt},
               {"12a", std::nullopt},    {"+80", std::nullopt},
               {"-1", std::nullopt},     {" 80", std::nullopt},
               {"0000080", std::nullopt}};
  // Comparing optionals keeps a refusal apart from every number: an empty result does not equal
  // port 0.
  for (const auto& c : cases) EXPECT_EQ(ParsePort(c.text), c.port) << c.text;
}

}  // namespace
}  // namespace ambrel
