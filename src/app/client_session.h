// The login screen's view of the session: the scene's network manager and authenticator, and the
// transport the client connects with. It connects only when the login screen asks.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/net/login/login_session.h"
#include "replication/transport/transport.h"

namespace ambrel {

class Scene;
class NetworkManagerMMO;
class NetworkAuthenticatorMMO;

class ClientLoginSession : public LoginSession {
 public:
  ClientLoginSession(Scene& scene, std::function<std::unique_ptr<ClientTransport>()> makeTransport,
                     std::string transportName);

  std::vector<ServerInfo>& serverList() override;
  std::string& loginAccount() override;
  std::string& loginTokenId() override;
  std::string StoredToken() const override;
  void ForgetStoredToken() override;
  std::string guestMarker() const override;
  std::string appVersion() const override;
  NetworkState state() const override;
  bool clientActive() const override;
  bool serverActive() const override;
  bool isConnecting() const override;
  void SetAddress(std::string address) override { address_ = std::move(address); }
  void SetPort(uint16_t port) override { port_ = port; }
  void StartClient() override;
  void StopClient() override;

 private:
  NetworkManagerMMO& manager() const;
  NetworkAuthenticatorMMO& auth() const;

  Scene& scene_;
  std::function<std::unique_ptr<ClientTransport>()> makeTransport_;
  std::string transportName_;
  std::string address_ = "127.0.0.1";
  uint16_t port_ = 0;
  bool noTransportLogged_ = false;
};

}  // namespace ambrel
