/*
 * Keeps text secrets under text keys, either in the desktop's secret service or in one JSON file.
 * OpenSecretStore chooses between them once, by a bus check and then a trial read. The file store
 * loads everything when it is constructed, answers reads from a map in memory and writes the whole
 * map out again after a change. The service store keeps no state and makes a blocking libsecret
 * call for each read, write or delete. GuestDeviceId works with either through the common
 * interface.
 */
#include "engine/platform/secret_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include <libsecret/secret.h>
#include <openssl/rand.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

namespace ambrel {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Must stay a string literal: OpenSecretStore passes its data() to a C function that needs the
// closing NUL.
constexpr std::string_view kDeviceIdKey = "DeviceID";
constexpr size_t kDeviceIdBytes = 16;
/// Owner read and write, nobody else anything.
constexpr mode_t kPrivateMode = S_IRUSR | S_IWUSR;

/// Writes the whole text to a new private file beside `file` and renames it over `file`.
bool WritePrivateFile(const fs::path& file, const std::string& text) {
  std::error_code error;
  // A failure here is not checked on its own, since a missing folder makes the open below fail.
  fs::create_directories(file.parent_path(), error);
  const fs::path temporary = file.string() + ".tmp";
  ::unlink(temporary.c_str());
  // O_EXCL refuses an existing name, which is why a leftover temporary file is unlinked first. The
  // mode is given at creation, so the text is at no moment in a file open to others.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateMode);
  if (fd < 0) return false;
  size_t written = 0;
  // write may take fewer bytes than asked, so each round goes on from where the last one stopped.
  // An early exit leaves `written` short, which counts as a failure below.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // The flush comes before the rename, so that after a crash the real name does not lead to
  // contents that never reached the disk.
  const bool ok = written == text.size() && ::fsync(fd) == 0;
  ::close(fd);
  // Within one folder rename replaces the target in one step: a reader sees the old file or the
  // new one, and a failure leaves the old one as it was.
  if (!ok || ::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

class FileSecretStore final : public SecretStore {
 public:
  explicit FileSecretStore(fs::path file) : file_(std::move(file)) { Load(); }

  std::optional<std::string> Get(std::string_view key) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }

  bool Set(std::string_view key, std::string_view value) override {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return true;
    values_[std::string(key)] = std::string(value);
    // The map already holds the new value, so even when this returns false Get hands it out until
    // the program ends.
    return Save(key);
  }

  void Delete(std::string_view key) override {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Save(key);
  }

  std::string_view kind() const override { return "file"; }

 private:
  void Load() {
    struct stat info {};
    // No file is the normal first start: the map stays empty and nothing is logged.
    if (::stat(file_.c_str(), &info) != 0) return;
    // Someone else may have read it already; at least nobody else reads it from now on.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
      spdlog::warn("secrets file {} was readable by others; making it private", file_.string());
      ::chmod(file_.c_str(), kPrivateMode);
    }
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // With exceptions off a syntax error gives a discarded value, which is no object either. Empty
    // text, broken JSON and a bare array thus all take the branch below.
    Json root = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (!root.is_object()) {
      spdlog::warn("secrets file {} cannot be read; starting without stored secrets", file_.string());
      std::error_code error;
      // Moving the file away keeps the next Save from overwriting it. An older .corrupt copy is
      // replaced.
      fs::rename(file_, file_.string() + ".corrupt", error);
      return;
    }
    for (const auto& [key, value] : root.items()) {
      // Other types are passed over: {"a": 1, "b": "x"} loads only b, and the next Save writes
      // only b.
      if (value.is_string()) values_.emplace(key, value.get<std::string>());
    }
  }

  bool Save(std::string_view key) const {
    Json root = Json::object();
    for (const auto& [k, v] : values_) root[k] = v;
    // The replace handler puts U+FFFD in place of bytes that are not UTF-8; the default handler
    // would throw.
    if (WritePrivateFile(file_, root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n")) return true;
    spdlog::warn("secrets file {} could not be written; \"{}\" holds until the program ends", file_.string(),
                 key);
    return false;
  }

  fs::path file_;
  // The transparent comparison lets find take a string_view without building a string.
  std::map<std::string, std::string, std::less<>> values_;
};

const SecretSchema* Schema() {
  // Static, so the pointer stays valid for every libsecret call. The entry with the null name ends
  // the attribute list.
  static const SecretSchema schema = {
      "ambrel.client.Secret",
      SECRET_SCHEMA_NONE,
      {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return &schema;
}

/// The desktop's secret service, through libsecret; each key is one item of the schema above.
class SystemSecretStore final : public SecretStore {
 public:
  std::optional<std::string> Get(std::string_view key) const override {
    GError* error = nullptr;
    // libsecret wants C strings and a string_view need not end in a NUL, hence the copy. The
    // nullptr after the name and value pair ends the variable arguments.
    const std::string k(key);
    gchar* value = secret_password_lookup_sync(Schema(), nullptr, &error, "key", k.c_str(), nullptr);
    if (error) {
      spdlog::warn("the secret service could not read \"{}\": {}", key, error->message);
      g_error_free(error);
      return std::nullopt;
    }
    // Null without an error means that no item matches the key.
    if (!value) return std::nullopt;
    std::string out(value);
    // The returned text is ours to release, and this call wipes it before freeing, so the copy has
    // to be made first.
    secret_password_free(value);
    return out;
  }

  bool Set(std::string_view key, std::string_view value) override {
    GError* error = nullptr;
    const std::string k(key), v(value), label = "Ambrel " + k;
    secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), v.c_str(), nullptr, &error,
                               "key", k.c_str(), nullptr);
    if (!error) return true;
    spdlog::warn("the secret service could not store \"{}\": {}", key, error->message);
    g_error_free(error);
    return false;
  }

  void Delete(std::string_view key) override {
    GError* error = nullptr;
    const std::string k(key);
    // Finding nothing to remove sets no error, so deleting an unknown key is silent.
    secret_password_clear_sync(Schema(), nullptr, &error, "key", k.c_str(), nullptr);
    if (!error) return;
    spdlog::warn("the secret service could not delete \"{}\": {}", key, error->message);
    g_error_free(error);
  }

  std::string_view kind() const override { return "system"; }
};

/// Whether a secret service answers on the session bus. Without a bus address nothing is tried, so
/// no bus gets started on a machine that has none.
bool SystemServiceAnswers() {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) return false;
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
  if (error) {
    g_error_free(error);
    return false;
  }
  if (service) g_object_unref(service);
  return service != nullptr;
}

}  // namespace

std::unique_ptr<SecretStore> MakeFileSecretStore(std::filesystem::path file) {
  return std::make_unique<FileSecretStore>(std::move(file));
}

std::unique_ptr<SecretStore> OpenSecretStore(const std::filesystem::path& configDir) {
  if (SystemServiceAnswers()) {
    auto store = std::make_unique<SystemSecretStore>();
    // A probe read: a locked or broken service falls back to the file.
    GError* error = nullptr;
    // Only the error decides. On a first start no id is stored, which gives null without an error
    // and still selects the service.
    gchar* value =
        secret_password_lookup_sync(Schema(), nullptr, &error, "key", kDeviceIdKey.data(), nullptr);
    if (value) secret_password_free(value);
    if (!error) return store;
    g_error_free(error);
  }
  return MakeFileSecretStore(configDir / kSecretsFileName);
}

std::string GuestDeviceId(SecretStore& store) {
  if (auto stored = store.Get(kDeviceIdKey); stored && !stored->empty()) return *stored;
  std::array<unsigned char, kDeviceIdBytes> bytes{};
  // The array starts as zeros, so going on after a failure could give several devices the same id.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    spdlog::error("the random generator failed; no guest device id was made");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (unsigned char b : bytes) {
    // High half first: 0xA7 gives 10 and then 7, written as "a7".
    id += kHex[b >> 4];
    id += kHex[b & 0xF];
  }
  // The id is returned even if it could not be stored; a later start that finds none makes
  // another.
  store.Set(kDeviceIdKey, id);
  return id;
}

}  // namespace ambrel
