/*
 * Checks build kind names, the device id kept in the config folder, and the opening of web links.
 * Each test works in its own temporary folders, so ids never carry over between tests. Links go to
 * FakeOpener, a shell script standing in for the system's opener, which writes down the arguments
 * it was given. Since the script runs as a separate process, the test waits for its records before
 * comparing them.
 */
#include "engine/platform/platform.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/platform/temp_dir.h"

namespace ambrel {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Case is ignored, but the whole text must match: a prefix such as "desk" or a trailing space
// gives no kind.
TEST(Platform, ParsesBuildKinds) {
  struct Case {
    std::string_view text;
    std::optional<BuildKind> kind;
  };
  const Case cases[] = {
      {"desktop", BuildKind::kDesktop}, {"Android", BuildKind::kAndroid}, {"IPHONE", BuildKind::kIPhone},
      {"web", BuildKind::kWeb},         {"other", BuildKind::kOther},     {"", std::nullopt},
      {"desk", std::nullopt},           {"desktop ", std::nullopt},       {"windows", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseBuildKind(c.text), c.kind);
    if (c.kind) {
      // Each kind's printed name must parse back to the same kind, so the two functions have to be
      // changed together.
      EXPECT_EQ(ParseBuildKind(BuildKindName(*c.kind)), c.kind);
    }
  }
}

TEST(Platform, DeviceIdIsMadeOncePerConfigFolder) {
  TempDir home;
  TempDir other;
  // Each Platform here is a temporary that is gone by the next line, so a repeated id must come
  // from the folder. The second one uses another build kind to show that the kind plays no part in
  // the id.
  const std::string first = Platform(BuildKind::kDesktop, home.path()).deviceId();
  const std::string again = Platform(BuildKind::kWeb, home.path()).deviceId();
  const std::string elsewhere = Platform(BuildKind::kDesktop, other.path()).deviceId();

  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, elsewhere);

  // A damaged id file is replaced by a fresh id, which then stays.
  WriteFile(home / kDeviceIdFileName, "0000");
  const std::string remade = Platform(BuildKind::kDesktop, home.path()).deviceId();
  EXPECT_EQ(remade.size(), 32u);
  EXPECT_EQ(Platform(BuildKind::kDesktop, home.path()).deviceId(), remade);
}

// An opener that records its arguments, NUL-separated after their count, one file per run.
class FakeOpener {
 public:
  // The script names its record after its process id, so runs do not overwrite each other. It
  // writes to a .part file and renames it when done, so a reader never takes a half-written record
  // for a finished one.
  FakeOpener() {
    std::filesystem::create_directories(dir_ / "calls");
    WriteFile(script(),
              "#!/bin/sh\n"
              "f=\"" +
                  (dir_ / "calls").string() +
                  "/call.$$\"\n"
                  "{ printf '%s' \"$#\"; for a; do printf '\\0%s' \"$a\"; done; } > \"$f.part\" && mv "
                  "\"$f.part\" \"$f\"\n");
    ::chmod(script().c_str(), 0755);
  }
  std::string script() const { return (dir_ / "opener.sh").string(); }

  /// Each finished run's arguments (count first); waits until `expected` runs have finished.
  std::vector<std::vector<std::string>> Calls(size_t expected) const {
    const auto calls = dir_ / "calls";
    // The deadline turns a run that never finishes into a failed comparison instead of a test that
    // hangs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Finished(calls) < expected && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<std::vector<std::string>> result;
    for (const auto& entry : std::filesystem::directory_iterator(calls)) {
      if (entry.path().extension() == ".part") continue;
      std::vector<std::string> fields;
      std::string text = ReadFile(entry.path());
      for (size_t start = 0;;) {
        size_t end = text.find('\0', start);
        fields.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
      }
      result.push_back(fields);
    }
    // Folders are listed in no fixed order, so the runs are sorted here and the test sorts its
    // expected list the same way.
    std::sort(result.begin(), result.end());
    return result;
  }

 private:
  static size_t Finished(const std::filesystem::path& calls) {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(calls))
      n += entry.path().extension() != ".part";
    return n;
  }
  // Holds both the script and its records, so the opener object must outlive every link the test
  // opens.
  TempDir dir_;
};

TEST(Platform, OpensOnlyWebAddressesEachAsOneArgument) {
  TempDir config;
  FakeOpener opener;
  Platform platform(BuildKind::kDesktop, config.path(), opener.script());

  // Covers other schemes, a leading space, an address with nothing after the slashes, a space or
  // line break inside, empty text, and near misses of the scheme and its slashes.
  const char* refused[] = {
      "file:///etc/passwd", "javascript:alert(1)", " https://x", "https://",  "ftp://example.org",
      "https://a b",        "https://x\n",         "",           "httpx://y", "https:/x",
  };
  for (const char* url : refused) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(platform.OpenLink(url));
  }

  // A shell would split or expand these quotes, semicolons and backticks, so an unchanged argument
  // shows that the address did not pass through one.
  const std::string quoted = "https://example.org/a?q='x\"y;$(id)`id`&b=1";
  EXPECT_TRUE(platform.OpenLink(quoted));
  EXPECT_TRUE(platform.OpenLink("HTTP://example.org"));

  // Only the accepted links ran, and each reached the opener as exactly one argument, unchanged.
  std::vector<std::vector<std::string>> expected{{"1", "HTTP://example.org"}, {"1", quoted}};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(opener.Calls(expected.size()), expected);
}

TEST(Platform, OpenerThatCannotStartIsReported) {
  TempDir config;
  // The folder exists but the program in it does not, so the failure to start has to come back
  // through OpenLink's result.
  Platform platform(BuildKind::kDesktop, config.path(), (config / "no-such-opener").string());
  EXPECT_FALSE(platform.OpenLink("https://example.org"));
}

}  // namespace
}  // namespace ambrel
