/*
 * Finds the config folder, keeps a lasting device id in it, and starts other programs without a
 * shell. `Platform` reads or creates the id once, when constructed. `OpenLink` and `RunDetached`
 * both end in `SpawnDetached`, which passes the arguments as separate strings and waits only until
 * the program has started or failed to.
 */
#include "engine/platform/platform.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <random>
#include <vector>

#include <openssl/rand.h>
#include <spdlog/spdlog.h>

#include "engine/platform/atomic_file.h"

namespace ambrel {
namespace {

/// A device id is 128 random bits, written as hex.
constexpr size_t kDeviceIdBytes = 16;
constexpr std::string_view kHexDigits = "0123456789abcdef";

struct KindName {
  BuildKind kind;
  std::string_view name;
};
// `ParseBuildKind` and `BuildKindName` both read this table, so a new kind needs a row here. Names
// must be lower case, because only the typed text is folded before comparing.
constexpr std::array<KindName, 5> kKindNames{{{BuildKind::kDesktop, "desktop"},
                                              {BuildKind::kAndroid, "android"},
                                              {BuildKind::kIPhone, "iphone"},
                                              {BuildKind::kWeb, "web"},
                                              {BuildKind::kOther, "other"}}};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

// Upper-case hex digits are refused too, since `MakeDeviceId` writes only lower case.
bool IsDeviceId(std::string_view text) {
  if (text.size() != kDeviceIdBytes * 2) return false;
  return text.find_first_not_of(kHexDigits) == std::string_view::npos;
}

std::string MakeDeviceId() {
  std::array<unsigned char, kDeviceIdBytes> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    // Still random, never a constant: the system's own source stands in.
    spdlog::warn("the random generator failed; making the device id from the system's random source");
    std::random_device device;
    for (auto& b : bytes) b = static_cast<unsigned char>(device());
  }
  std::string id;
  for (unsigned char b : bytes) {
    // The high half of the byte comes first: 0xA7 becomes "a7", so 16 bytes give 32 digits.
    id += kHexDigits[b >> 4];
    id += kHexDigits[b & 0xF];
  }
  return id;
}

std::string LoadOrMakeDeviceId(const std::filesystem::path& configDir) {
  std::filesystem::path file = configDir / kDeviceIdFileName;
  std::string stored;
  if (std::ifstream in(file); in) std::getline(in, stored);
  // A missing, empty or damaged file fails this check and is replaced with a new id. `getline` has
  // already dropped the newline that is written after the id.
  if (IsDeviceId(stored)) return stored;

  std::string id = MakeDeviceId();
  if (!WriteFileAtomically(file, id + "\n")) {
    spdlog::warn("device id file {} could not be written; the id holds until the program ends",
                 file.string());
  }
  return id;
}

std::filesystem::path HomeDir() {
  // An empty HOME counts as unset; the user database is asked next, and the current folder is the
  // last resort.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}

/// Runs `argv` detached: a middle child starts the opener and exits at once, so the opener is never
/// left as our zombie. A close-on-exec pipe reports whether the exec itself worked.
bool SpawnDetached(const std::vector<char*>& argv) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  pid_t middle = ::fork();
  if (middle < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (middle == 0) {
    ::close(report[0]);
    pid_t opener = ::fork();
    // `_exit` skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be flushed twice.
    if (opener != 0) ::_exit(opener < 0 ? 1 : 0);
    ::setsid();
    ::execvp(argv[0], argv.data());
    // Reached only when `execvp` failed, as a successful one never returns.
    int error = errno;
    (void)!::write(report[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(report[1]);
  int status = 0;
  // The middle child exits as soon as it has forked, so this wait is short however long the opener
  // runs. A signal may interrupt the call, which is then repeated.
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got;
  // Blocks until every write end is closed. A successful exec closes the opener's copy, so the
  // read gives 0 bytes; a failed one delivers the error number first. The parent's own copy had to
  // be closed above, or the end would never come.
  while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  // Both checks are needed: if the second fork fails, the pipe also ends with 0 bytes, and only
  // the middle child's exit code 1 tells.
  bool middleOk = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return middleOk && got == 0;
}

}  // namespace

bool RunDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  // `execvp` takes pointers to mutable characters, so the arguments are copied; `copies` must live
  // until the spawn returns.
  std::vector<std::string> copies = argv;
  std::vector<char*> args;
  for (std::string& a : copies) args.push_back(a.data());
  args.push_back(nullptr);
  return SpawnDetached(args);
}

std::optional<BuildKind> ParseBuildKind(std::string_view text) {
  for (const auto& [kind, name] : kKindNames) {
    // Comparing the sizes turns the prefix test into a full match: "Web" is accepted, "website" is
    // not.
    if (text.size() == name.size() && StartsWithNoCase(text, name)) return kind;
  }
  return std::nullopt;
}

std::string_view BuildKindName(BuildKind kind) {
  for (const auto& entry : kKindNames) {
    if (entry.kind == kind) return entry.name;
  }
  return "other";
}

std::filesystem::path ResolveConfigDir(std::string_view option) {
  if (!option.empty()) return std::filesystem::path(option);
  // The XDG rule: a relative value is to be ignored.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    return std::filesystem::path(xdg) / "ambrel";
  }
  return HomeDir() / ".config" / "ambrel";
}

bool IsOpenableLink(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty()) return false;
  // Spaces and control characters never belong in an address; they only serve to confuse a handler.
  for (unsigned char c : url) {
    // Bytes above 0x7F pass, so an address with unescaped UTF-8 letters is accepted.
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

// Members are initialised in the order the class declares them, so `configDir_` must stay ahead of
// `deviceId_`, which reads it.
Platform::Platform(BuildKind kind, std::filesystem::path configDir, std::string linkOpener)
    : kind_(kind),
      configDir_(std::move(configDir)),
      linkOpener_(std::move(linkOpener)),
      deviceId_(LoadOrMakeDeviceId(configDir_)) {}

bool Platform::OpenLink(std::string_view url) const {
  if (!IsOpenableLink(url)) {
    spdlog::warn("refused to open a link that is not an http or https address");
    return false;
  }
  std::string program = linkOpener_;
  std::string argument(url);
  std::vector<char*> argv{program.data(), argument.data(), nullptr};
  if (!SpawnDetached(argv)) {
    spdlog::warn("could not start {} to open a link", linkOpener_);
    return false;
  }
  return true;
}

}  // namespace ambrel
