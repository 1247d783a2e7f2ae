// The client's side of the login screen's session: the address, port and transport it connects with,
// and the connection's state as the game names it. It connects only when asked (the login screen's
// frame rule decides when), and says in one log line when a connection opens or ends.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/net/login/login_session.h"
#include "replication/transport/transport.h"

namespace ambrel {

class Scene;

class ClientLoginSession : public LoginSession {
 public:
  ClientLoginSession(Scene& scene, std::function<std::unique_ptr<ClientTransport>()> makeTransport,
                     std::string transportName);

  NetworkState state() const override;
  bool clientActive() const override;
  bool serverActive() const override;
  bool isConnecting() const override;
  void SetAddress(std::string address) override { address_ = std::move(address); }
  void SetPort(uint16_t port) override { port_ = port; }
  void StartClient() override;

  const std::string& address() const { return address_; }
  uint16_t port() const { return port_; }

 private:
  Scene& scene_;
  std::function<std::unique_ptr<ClientTransport>()> makeTransport_;
  std::string transportName_;
  std::string address_ = "127.0.0.1";
  uint16_t port_ = 0;
  bool noTransportLogged_ = false;
};

}  // namespace ambrel
