// What the login screen drives and reads of the session: the server list, the sign-in it leaves (an
// account and a token), the address and ports to connect to, and the connection's state. The session's
// network manager and authenticator stand behind it; the login screen never opens a socket itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/net/login/server_list.h"

namespace ambrel {

/// The connection as the game sees it; the client never enters Lobby.
enum class NetworkState : uint8_t { Offline = 0, Handshake = 1, Lobby = 2, World = 3 };
std::string_view NetworkStateName(NetworkState state);

/// The marker a guest signs in with in place of a token.
inline constexpr std::string_view kGuestMarker = "TrdjbFer";
/// The version of this application, as server lists and the server compare it.
inline constexpr std::string_view kApplicationVersion = "1.0";

/// Scene service, set by whoever owns the connection.
class LoginSession {
 public:
  virtual ~LoginSession() = default;

  std::vector<ServerInfo> serverList;
  std::string loginAccount;
  /// The token the next connection signs in with; empty means the player must sign in first.
  std::string loginTokenId;

  virtual NetworkState state() const = 0;
  virtual bool clientActive() const = 0;
  virtual bool serverActive() const = 0;
  /// Started and not yet connected.
  virtual bool isConnecting() const = 0;
  virtual void SetAddress(std::string address) = 0;
  /// The port of every transport the session carries.
  virtual void SetPort(uint16_t port) = 0;
  virtual void StartClient() = 0;
};

}  // namespace ambrel
