// Turns the sign-in that the login screen left (an ID token, the guest marker or the token the server
// returned last time) into the login message, and keeps the token the server answers with in the
// secret store. It never logs or shows a token or the password hash, and never stores either in the
// settings file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <boost/describe.hpp>

#include "engine/scene/ref.h"
#include "game/net/game_messages.h"
#include "replication/net/network_manager.h"

namespace ambrel {

class NetworkManagerMMO;
class SecretStore;

/// Settings keys of the two values the game server must agree on, and their defaults.
inline constexpr std::string_view kPasswordSaltKey = "PasswordSalt";
inline constexpr std::string_view kDefaultPasswordSalt = "Qv7mZr2pLk9sWx4e";
inline constexpr std::string_view kGuestMarkerKey = "GuestMarker";
/// The ID token that signs in as a guest on this device.
inline constexpr std::string_view kDefaultGuestMarker = "TrdjbFer";

/// The application's version text, sent with every sign-in.
inline constexpr std::string_view kAppVersion = "0.1.0";

class NetworkAuthenticatorMMO : public NetworkAuthenticator {
 public:
  /// Longest allowed account name (server-side check).
  static constexpr int kAccountMaxLength = 16;

  Ref<NetworkManagerMMO> manager;
  /// Account name of the last sign-in: an e-mail address, a number text or the guest marker.
  std::string loginAccount;
  /// Password text; no sign-in path fills it, so it stays empty.
  std::string loginPassword;
  /// ID token of the last sign-in, the guest marker, or the sign-in token the server returned.
  std::string loginTokenId;
  /// Prefix of the password hash's salt; read from the settings, it must match the game server's.
  std::string passwordSalt{kDefaultPasswordSalt};
  /// The ID token that means "sign in as a guest"; read from the settings.
  std::string guestMarker{kDefaultGuestMarker};
  int32_t accountMaxLength = kAccountMaxLength;
  /// The version text sent in the login message.
  std::string version{kAppVersion};

  void Awake() override;
  void OnServerAuthenticate(NetworkConnection& connection) override {}
  void OnStartClient() override;
  void OnClientAuthenticate() override;

  void OnClientLoginSuccess(const LoginSuccessMsg& message);

  /// The login message for the current sign-in (what OnClientAuthenticate sends).
  LoginMsg BuildLoginMessage();
  bool isGuest() const { return loginTokenId == guestMarker; }

  /// The stored sign-in token, or empty.
  std::string StoredToken() const;
  /// Keeps `token` as the sign-in token, in the secret store and in `loginTokenId`.
  void StoreToken(const std::string& token);
  /// Forgets the sign-in token in both places: the next start needs a sign-in.
  void ForgetToken();

  // Server-side checks.
  bool IsAllowedAccountName(std::string_view name) const;

 private:
  SecretStore* secrets() const;
};
BOOST_DESCRIBE_STRUCT(NetworkAuthenticatorMMO, (NetworkAuthenticator), (manager))

/// Whether `name` is 1..maxLength characters, each an ASCII letter, digit or underscore.
bool IsWordName(std::string_view name, int maxLength);

}  // namespace ambrel
