/*
 * Checks that settings survive in a JSON file and that a file the store cannot use is moved aside
 * rather than blocking it. Tests write through one SettingsStore and read through a second one on
 * the same path, which shows that each change reaches the disk without a separate save call.
 * Damaged files are planted before the store is opened, and folder listings show whether anything
 * was left beside the settings file.
 */
#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/temp_dir.h"

namespace ambrel {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Lists subfolders as well as files, sorted because the system gives them in no fixed order.
std::vector<std::string> FolderNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SettingsStore, ChangesSurviveReopening) {
  TempDir dir;
  // The "nested" folder does not exist yet, so the store has to create it before its first write
  // can land.
  const auto file = dir / "nested" / kSettingsFileName;
  {
    SettingsStore store(file);
    EXPECT_EQ(store.GetInt("FpsValue", 60), 60);
    store.SetInt("FpsValue", 30);
    store.SetInt("Low", std::numeric_limits<int32_t>::min());
    store.SetInt("High", std::numeric_limits<int32_t>::max());
    store.SetString("applicationVersion", "1.2 \"beta\" ñ");
    store.SetString("SignInToken", "abc");
    store.DeleteKey("SignInToken");
    // Deleting a key that was never set must leave the other settings as they are.
    store.DeleteKey("NeverSet");
  }
  SettingsStore reopened(file);
  EXPECT_EQ(reopened.GetInt("FpsValue", 60), 30);
  EXPECT_EQ(reopened.GetInt("Low", 0), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(reopened.GetInt("High", 0), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(reopened.GetString("applicationVersion", ""), "1.2 \"beta\" ñ");
  EXPECT_FALSE(reopened.HasKey("SignInToken"));
  EXPECT_EQ(reopened.GetString("SignInToken", "none"), "none");
  // A key read as the other type gives the caller's default, never a converted value.
  EXPECT_EQ(reopened.GetInt("applicationVersion", -1), -1);
  EXPECT_EQ(reopened.GetString("FpsValue", "x"), "x");
  EXPECT_TRUE(reopened.HasKey("FpsValue"));
}

TEST(SettingsStore, AListIsOneTextOfCommaSeparatedNames) {
  TempDir dir;
  const auto file = dir / kSettingsFileName;
  const std::vector<std::string> fallback{"x.default"};
  // Names are trimmed and empty ones dropped, while order and duplicates stay: " a.one , ,b.two,"
  // gives two names. A stored empty text is an empty list, not a reason to use the fallback.
  const struct {
    const char* stored;
    std::vector<std::string> read;
  } cases[] = {
      {"a.one,b.two", {"a.one", "b.two"}},
      {" a.one , ,b.two,", {"a.one", "b.two"}},
      {"a.one,a.one", {"a.one", "a.one"}},
      {"", {}},
  };
  SettingsStore store(file);
  EXPECT_EQ(store.GetList("Watched", fallback), fallback);
  store.SetInt("Watched", 3);
  EXPECT_EQ(store.GetList("Watched", fallback), fallback) << "an integer is no list";
  for (const auto& c : cases) {
    store.SetString("Watched", c.stored);
    EXPECT_EQ(store.GetList("Watched", fallback), c.read) << c.stored;
  }
  store.SetList("Watched", {"c.three", "d.four"});
  EXPECT_EQ(SettingsStore(file).GetList("Watched", fallback),
            (std::vector<std::string>{"c.three", "d.four"}));
}

TEST(SettingsStore, DamagedFileIsSetAsideAndDefaultsAreRead) {
  struct Case {
    const char* what;
    const char* text;
  };
  // One bad value condemns the whole file, even if it is valid JSON: settings are text or 32-bit
  // integers, and 4294967296 is 2 to the power 32, beyond that range.
  const Case cases[] = {
      {"not JSON", "{\"FpsValue\": 30"},
      {"empty", ""},
      {"not an object", "[30]"},
      {"a fraction", "{\"FpsValue\": 30.5}"},
      {"beyond 32 bits", "{\"FpsValue\": 4294967296}"},
      {"a nested object", "{\"FpsValue\": {\"a\": 1}}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto file = dir / kSettingsFileName;
    const auto aside = dir / "settings.json.corrupt";
    // An older copy is already in the way, so setting the new one aside has to replace it.
    WriteFile(aside, "an older damaged copy");
    WriteFile(file, c.text);

    SettingsStore store(file);
    EXPECT_EQ(store.GetInt("FpsValue", 60), 60);
    EXPECT_FALSE(store.HasKey("FpsValue"));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(ReadFile(aside), c.text);  // the newest damaged copy is the one kept

    store.SetInt("Zoom", 0);
    // The default differs from the stored 0, so a lost write would show up as 1.
    EXPECT_EQ(SettingsStore(file).GetInt("Zoom", 1), 0);
  }
}

TEST(SettingsStore, UnreadableFileIsSetAside) {
  TempDir dir;
  const auto file = dir / kSettingsFileName;
  // A folder in place of the file cannot be read as text. It is moved aside whole, contents
  // included, which frees the path for the next write.
  std::filesystem::create_directories(file / "inside");

  SettingsStore store(file);
  EXPECT_EQ(store.GetString("Language", "en"), "en");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "settings.json.corrupt" / "inside"));
  store.SetInt("Language", 2);
  EXPECT_EQ(SettingsStore(file).GetInt("Language", 0), 2);
}

TEST(SettingsStore, WritesLeaveOnlyWholeFiles) {
  TempDir dir;
  const auto file = dir / kSettingsFileName;
  SettingsStore store(file);
  // Twenty changes mean repeated writes of the same file; the listing afterwards would reveal any
  // temporary file left over.
  for (int32_t i = 0; i < 20; ++i) store.SetInt("mute_" + std::to_string(i), i);
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"settings.json"});

  // A write that cannot land keeps the change in memory and leaves no temporary file behind.
  std::filesystem::remove(file);
  // A folder that is not empty cannot be replaced by renaming a file onto it, so this write has to
  // fail at its last step.
  std::filesystem::create_directories(file / "blocker");
  store.SetInt("Sound", 0);
  EXPECT_EQ(store.GetInt("Sound", 1), 0);
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"settings.json"});
  // The failed write must also leave what stood at the path untouched.
  EXPECT_TRUE(std::filesystem::is_directory(file / "blocker"));
}

}  // namespace
}  // namespace ambrel
