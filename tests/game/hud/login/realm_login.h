// A realm client's login screen: the screen over the client's own session components, connecting with
// the realm's transport, so that a story signs in, loses its server and reconnects over real messages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene.h"
#include "game/hud/login/ui_login.h"
#include "game/net/session/network_authenticator_mmo.h"
#include "game/net/session/network_manager_mmo.h"
#include "tests/support/realm.h"

namespace ambrel::testing {

/// The login screen's view of a realm client's session: connects with the realm's transport.
class RealmLoginSession : public LoginSession {
 public:
  RealmLoginSession(Realm& realm, Client& client) : realm_(realm), client_(client) {}
  std::vector<ServerInfo>& serverList() override { return manager().serverList; }
  std::string& loginAccount() override { return auth().loginAccount; }
  std::string& loginTokenId() override { return auth().loginTokenId; }
  std::string StoredToken() const override { return auth().StoredToken(); }
  void ForgetStoredToken() override { auth().ForgetToken(); }
  std::string guestMarker() const override { return auth().guestMarker; }
  std::string appVersion() const override { return auth().version; }
  NetworkState state() const override { return manager().state; }
  bool clientActive() const override { return manager().client().active(); }
  bool serverActive() const override { return false; }
  bool isConnecting() const override { return manager().IsConnecting(); }
  void SetAddress(std::string address) override { address_ = std::move(address); }
  void SetPort(uint16_t port) override { port_ = port; }
  void StartClient() override {
    ++starts;
    manager().StartClient(realm_.NewClientTransport(), address_, port_);
  }
  void StopClient() override { manager().StopClient(); }
  int starts = 0;

 private:
  NetworkManagerMMO& manager() const { return *client_.manager(); }
  NetworkAuthenticatorMMO& auth() const { return *client_.authenticator(); }
  Realm& realm_;
  Client& client_;
  std::string address_;
  uint16_t port_ = 0;
};

/// Two entries that reach the realm's one server by two names, as the sandbox lists itself.
inline std::vector<ServerInfo> TwoServers(Realm& realm) {
  const std::string port = std::to_string(realm.net().port());
  return {ServerInfo{.name = "Alpha", .ip = "127.0.0.1", .port = port},
          ServerInfo{.name = "Beta", .ip = "localhost", .port = port}};
}

/// Gives the client a login screen of a phone build (which keeps the token) over the realm.
inline UILogin& AddLoginScreen(Realm& realm, Client& c, BuildKind kind = BuildKind::kAndroid) {
  Scene& s = c.scene();
  s.Set(std::make_unique<Platform>(kind, c.configDir()));
  s.Set(std::make_unique<Audio>(Audio::Device::kNone));
  s.Set<LoginSession>(std::make_unique<RealmLoginSession>(realm, c));
  return s.CreateObject("Login").AddComponent<UILogin>();
}

}  // namespace ambrel::testing
