// What the login screen drives and reads of the session: the server list, the sign-in it leaves (an
// account and a token), the address and ports to connect to, and the connection's state. The session's
// network manager and authenticator stand behind it; the login screen never opens a socket itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/net/login/server_list.h"
#include "game/net/session/network_manager_mmo.h"

namespace ambrel {

std::string_view NetworkStateName(NetworkState state);

/// Scene service, set by whoever owns the connection.
class LoginSession {
 public:
  virtual ~LoginSession() = default;

  /// The network manager's list of servers.
  virtual std::vector<ServerInfo>& serverList() = 0;
  /// The authenticator's account and token; an empty token means the player must sign in first.
  virtual std::string& loginAccount() = 0;
  virtual std::string& loginTokenId() = 0;
  /// The token the server gave last time, from the secret store (empty when none), and forgetting it.
  virtual std::string StoredToken() const = 0;
  virtual void ForgetStoredToken() = 0;
  /// What a guest signs in with in place of a token, and the version server lists are filtered by.
  virtual std::string guestMarker() const = 0;
  virtual std::string appVersion() const = 0;

  virtual NetworkState state() const = 0;
  virtual bool clientActive() const = 0;
  virtual bool serverActive() const = 0;
  /// Started and not yet connected.
  virtual bool isConnecting() const = 0;
  virtual void SetAddress(std::string address) = 0;
  /// The port of every transport the session carries.
  virtual void SetPort(uint16_t port) = 0;
  virtual void StartClient() = 0;
  /// Ends the connection or the attempt under way; the disconnected handling runs.
  virtual void StopClient() = 0;
};

}  // namespace ambrel
