// The login screen as shipped, over a session that records what it is asked to do, with the sandbox's
// HTTPS endpoint and local sign-in server on loopback behind it.
#pragma once

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings_store.h"
#include "game/hud/layout/screen_layout.h"
#include "game/hud/login/ui_login.h"
#include "game/net/login/https_client.h"
#include "game/net/login/local_sign_in.h"
#include "game/net/session/network_authenticator_mmo.h"
#include "sandbox/https_endpoint.h"
#include "sandbox/sign_in_standin.h"
#include "tests/engine/ui/kit_stage.h"

namespace ambrel::testing {

/// A session that connects nowhere: it records the address, port and starts, and the test says
/// whether the connection opened, reached the world or was lost.
class RecordingSession : public LoginSession {
 public:
  std::vector<ServerInfo> servers;
  std::string account;
  std::string token;
  /// What the secret store holds.
  std::string stored;
  bool active = false;
  bool connected = false;
  bool inWorld = false;
  std::string address;
  uint16_t port = 0;
  int starts = 0;
  int stops = 0;

  std::vector<ServerInfo>& serverList() override { return servers; }
  std::string& loginAccount() override { return account; }
  std::string& loginTokenId() override { return token; }
  std::string StoredToken() const override { return stored; }
  void ForgetStoredToken() override { stored.clear(); }
  std::string guestMarker() const override { return std::string(kDefaultGuestMarker); }
  std::string appVersion() const override { return "1.0"; }
  NetworkState state() const override {
    if (!connected) return NetworkState::Offline;
    return inWorld ? NetworkState::World : NetworkState::Handshake;
  }
  bool clientActive() const override { return active; }
  bool serverActive() const override { return false; }
  bool isConnecting() const override { return active && !connected; }
  void SetAddress(std::string a) override { address = std::move(a); }
  void SetPort(uint16_t p) override { port = p; }
  void StartClient() override {
    ++starts;
    active = true;
  }
  void StopClient() override {
    ++stops;
    Lose();
  }
  void Lose() { active = connected = inWorld = false; }
};

inline std::string ShippedFile(const std::string& file) {
  std::ifstream in(std::string(AMBREL_SOURCE_DIR) + "/content/" + file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// A server-list document of entries {name, ip, port}, for every version.
inline std::string ListOf(std::initializer_list<std::array<const char*, 3>> entries) {
  std::string body = R"({"server":[)";
  bool first = true;
  for (const auto& e : entries) {
    body += std::string(first ? "" : ",") + R"({"name":")" + e[0] + R"(","ip":")" + e[1] + R"(","port":")" +
            e[2] + R"(","restriction":"0"})";
    first = false;
  }
  return body + "]}";
}

/// The sandbox's certificate, made once for the test program.
inline const CertificateFiles& TestCertificate() {
  static const CertificateFiles files = [] {
    CertificateFiles f;
    std::string error;
    const auto folder = std::filesystem::temp_directory_path() / ("ambrel-tls-" + std::to_string(::getpid()));
    if (!EnsureCertificate(folder, f, error)) throw std::runtime_error(error);
    return f;
  }();
  return files;
}

/// What an HTTPS endpoint on loopback serves: a server list the test may change, files below
/// "/files/" (any other name there is a 404), and the sign-in server.
struct LocalWeb {
  std::mutex mutex;
  std::string list = ListOf({{"Alpha", "10.0.0.1", "7001"}, {"Beta", "10.0.0.2", "7002"}});
  std::map<std::string, std::string> files;
  SignInStandIn standIn{""};
  HttpsEndpoint endpoint{
      "127.0.0.1", 0, TestCertificate(), [this](const HttpRequestView& r) {
        {
          std::lock_guard lock(mutex);
          if (r.target.rfind("/extra/", 0) == 0) return HttpAnswer{200, list};
          if (r.target.rfind("/files/", 0) == 0) {
            auto file = files.find(r.target.substr(7, r.target.find('?') - 7));
            return file == files.end() ? HttpAnswer{404, "not found"} : HttpAnswer{200, file->second};
          }
        }
        return standIn.Handle(r);
      }};
  std::string url() const { return "https://127.0.0.1:" + std::to_string(endpoint.port()); }
  void Put(const std::string& name, std::string body) {
    std::lock_guard lock(mutex);
    files[name] = std::move(body);
  }
  void Serve(std::string document) {
    std::lock_guard lock(mutex);
    list = std::move(document);
  }
};

/// Nothing listens on port 1 of loopback: a connection there is refused at once.
inline constexpr const char* kNowhere = "https://127.0.0.1:1";

struct LoginStage : KitStage {
  std::filesystem::path folder;
  LocalWeb& web;
  RecordingSession* session = nullptr;
  std::shared_ptr<LocalSignInPlayer> player = std::make_shared<LocalSignInPlayer>();
  UILogin* login = nullptr;
  std::ostringstream log;

  static void Register(ContentRegistry& r) {
    RegisterLoginContent(r);
    RegisterScreenLayout(r);  // the version label
  }

  LoginStage(LocalWeb& web, BuildKind kind)
      : KitStage({{"windows/login/login.xml", ShippedFile("windows/login/login.xml")},
                  {"windows/login/server_row.xml", ShippedFile("windows/login/server_row.xml")}},
                 1, {1280, 720}, &Register),
        web(web) {
    static int made = 0;
    folder = std::filesystem::temp_directory_path() /
             ("ambrel-login-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    std::filesystem::create_directories(folder);
    scene.Set(std::make_unique<SettingsStore>(folder / "settings.json"));
    scene.Set(std::make_unique<Platform>(kind, folder));
    scene.Set(std::make_unique<Audio>(Audio::Device::kNone));
    session = &static_cast<RecordingSession&>(scene.Set<LoginSession>(std::make_unique<RecordingSession>()));
    HttpsClient& https =
        scene.Set(std::make_unique<HttpsClient>(scene, HttpsOptions{TestCertificate().certificate}));
    scene.Set(std::make_unique<SignInServices>(MakeLocalSignInServices(https, web.url(), player)));
    LoginAddresses& addresses = scene.Get<LoginAddresses>();
    addresses.primaryHost = addresses.fallbackHost = web.url();
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(log);
    previousLogger_ = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("login", sink));
  }
  ~LoginStage() {
    spdlog::set_default_logger(previousLogger_);
    std::filesystem::remove_all(folder);
  }

  SettingsStore& settings() { return *scene.Find<SettingsStore>(); }
  GameObject* Find(const std::string& path) { return scene.FindObject("Canvas/" + path); }

  /// Makes the screen; its first frame runs with the next Frame.
  UILogin& Open() {
    GameObject& made = scene.Find<Prefabs>()->Instantiate("@windows/login/login", &root->transform());
    login = made.GetComponent<UILogin>();
    return *login;
  }

  /// Frames until `done` holds, for at most 5 s of real time (answers come over real sockets).
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  bool ListArrives(size_t count = 2) {
    return RunUntil([&] { return session->servers.size() == count; });
  }
  std::string TextOf(const Ref<Text>& t) const { return t ? t->text : "<none>"; }
  size_t LogCount(const std::string& line) const {
    const std::string all = log.str();
    size_t n = 0;
    for (size_t at = all.find(line); at != std::string::npos; at = all.find(line, at + 1)) ++n;
    return n;
  }

 private:
  std::shared_ptr<spdlog::logger> previousLogger_;
};

}  // namespace ambrel::testing
