// Where the client keeps what must not lie in the settings file: the sign-in token and the guest
// device id. The system's secret service when one answers, otherwise a file only the user can read.
// Nothing here logs a secret's value, and no value ever reaches the settings store.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ambrel {

/// The fallback file's name inside the config folder.
inline constexpr std::string_view kSecretsFileName = "secrets.json";

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  /// The stored value, or nothing when the key is missing or the store cannot be read.
  virtual std::optional<std::string> Get(std::string_view key) const = 0;
  /// False when the value could not be stored (logged without the value).
  virtual bool Set(std::string_view key, std::string_view value) = 0;
  virtual void Delete(std::string_view key) = 0;
  /// "system" or "file", for the log.
  virtual std::string_view kind() const = 0;
};

/// A store in one JSON file created with mode 0600 (and tightened to it when found looser). A file
/// that cannot be parsed is set aside with one log line and the store starts empty.
std::unique_ptr<SecretStore> MakeFileSecretStore(std::filesystem::path file);

/// The system's secret service when a session bus is there and the service answers, otherwise the
/// file store in `configDir`.
std::unique_ptr<SecretStore> OpenSecretStore(const std::filesystem::path& configDir);

/// The guest device id kept under "DeviceID": 16 random bytes as 32 hex digits, made once and then
/// read back on every start. Empty only when neither the random source nor the store work.
std::string GuestDeviceId(SecretStore& store);

}  // namespace ambrel
