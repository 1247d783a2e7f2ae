// The secret store as the client falls back to it where no secret service runs: a private file that
// keeps values across starts, tightens a file others could read, and sets a broken one aside.
#include "engine/platform/secret_store.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/engine/platform/temp_dir.h"

namespace ambrel {
namespace {

using testing::TempDir;

// Keeps only the permission bits. `info` starts zeroed, so a file that is missing reads as mode 0
// and fails the comparison with 0600.
mode_t ModeOf(const std::filesystem::path& file) {
  struct stat info {};
  ::stat(file.c_str(), &info);
  return info.st_mode & 0777;
}

TEST(SecretStore, WithoutASessionBusTheFileKeepsValuesPrivatelyAcrossStarts) {
  TempDir dir;
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // The value is copied because unsetenv may invalidate the pointer from getenv; afterwards `bus`
  // only tells whether there was a value to restore.
  const std::string savedBus = bus ? bus : "";
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  {
    // Without a bus address the file store is chosen. The block destroys it before the file is
    // read again, so the later values can only come from disk.
    auto store = OpenSecretStore(dir.path());
    EXPECT_EQ(store->kind(), "file");
    EXPECT_TRUE(store->Set("SignInToken", "t-1"));
    EXPECT_TRUE(store->Set("Other", "x"));
    store->Delete("Other");
  }
  if (bus) ::setenv("DBUS_SESSION_BUS_ADDRESS", savedBus.c_str(), 1);
  const auto file = dir / kSecretsFileName;
  EXPECT_EQ(ModeOf(file), 0600u);
  auto again = MakeFileSecretStore(file);
  EXPECT_EQ(again->Get("SignInToken"), "t-1");
  EXPECT_EQ(again->Get("Other"), std::nullopt);
}

TEST(SecretStore, ALooseFileIsTightenedAndABrokenOneSetAside) {
  TempDir dir;
  const auto file = dir / kSecretsFileName;
  testing::WriteFile(file, R"({"SignInToken": "t-2"})");
  ::chmod(file.c_str(), 0644);
  // Opening the store is enough to tighten the mode from 0644 to 0600, and the value already in
  // the file is still read.
  EXPECT_EQ(MakeFileSecretStore(file)->Get("SignInToken"), "t-2");
  EXPECT_EQ(ModeOf(file), 0600u);

  testing::WriteFile(file, "{not json");
  auto store = MakeFileSecretStore(file);
  EXPECT_EQ(store->Get("SignInToken"), std::nullopt);
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt"));
}

TEST(SecretStore, TheGuestDeviceIdIsMadeOnceFromRandomBytes) {
  TempDir dir;
  auto store = MakeFileSecretStore(dir / kSecretsFileName);
  const std::string id = GuestDeviceId(*store);
  ASSERT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  // A second store on the same file returns the same id, so the first call must have saved it; a
  // store in another folder gets its own.
  EXPECT_EQ(GuestDeviceId(*MakeFileSecretStore(dir / kSecretsFileName)), id);
  TempDir other;
  EXPECT_NE(GuestDeviceId(*MakeFileSecretStore(other / kSecretsFileName)), id);
}

}  // namespace
}  // namespace ambrel
