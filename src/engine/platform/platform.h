// What the client knows about the machine it runs on: the kind of build, the user's config folder,
// a device id and opening links in the browser. A scene service; it never runs a shell and never
// opens anything but a web address.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ambrel {

/// The kind of build the client behaves as. Chosen on the command line so tests reach every branch.
enum class BuildKind { kDesktop, kAndroid, kIPhone, kWeb, kOther };

/// "desktop", "android", "iphone", "web" or "other", any letter case; nothing else.
std::optional<BuildKind> ParseBuildKind(std::string_view text);
std::string_view BuildKindName(BuildKind kind);

/// The folder that holds the settings and the device id: `option` when it is not empty, else
/// `$XDG_CONFIG_HOME/ambrel`, else `~/.config/ambrel`.
std::filesystem::path ResolveConfigDir(std::string_view option);

/// The program that opens links on a desktop.
inline constexpr std::string_view kDefaultLinkOpener = "xdg-open";
/// The device id's file inside the config folder.
inline constexpr std::string_view kDeviceIdFileName = "device_id";

class Platform {
 public:
  /// Reads the device id from `configDir`, or makes and stores one when there is none yet.
  /// `linkOpener` is run for links; tests point it at a program of their own.
  Platform(BuildKind kind, std::filesystem::path configDir,
           std::string linkOpener = std::string(kDefaultLinkOpener));

  BuildKind kind() const { return kind_; }
  const std::filesystem::path& configDir() const { return configDir_; }
  /// 32 lower-case hex digits, made once per config folder from random bytes.
  const std::string& deviceId() const { return deviceId_; }

  /// Starts the link opener with `url` as its one argument, without waiting for it to finish.
  /// Only http:// and https:// addresses with no spaces or control characters are opened; anything
  /// else, or an opener that cannot be started, returns false.
  bool OpenLink(std::string_view url) const;

 private:
  BuildKind kind_;
  std::filesystem::path configDir_;
  std::string linkOpener_;
  std::string deviceId_;
};

/// Starts the program with these arguments, detached, never through a shell; false when it could not start.
bool RunDetached(const std::vector<std::string>& argv);

/// Whether `url` is a web address that OpenLink will hand on.
bool IsOpenableLink(std::string_view url);

}  // namespace ambrel
