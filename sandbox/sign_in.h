// The sandbox's sign-in, as a trusted game server does it: a connection counts only once its login
// message was accepted, and a connection that says Ready before that is closed by the network server.
// Guests sign in with the guest marker and their device id; a returning player signs in with the
// token it was given last time. Tokens and device ids never reach the log.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/scene/scene.h"
#include "game/net/game_messages.h"

namespace ambrel {

struct NetworkConnection;

/// The error texts the sandbox answers a refused sign-in with.
inline constexpr std::string_view kOutdatedVersionText = "Outdated version";
inline constexpr std::string_view kInvalidSignInText = "Your sign-in has expired. Please sign in again.";
inline constexpr std::string_view kBadGuestText = "This device cannot sign in as a guest.";
inline constexpr std::string_view kRestrictedText = "This server is open to testers only.";

class SandboxSignIn {
 public:
  /// A sign-in token's length: long enough that guessing one is hopeless.
  static constexpr int kTokenLength = 40;

  explicit SandboxSignIn(Scene& scene) : scene_(scene) {}

  /// Makes each account's token: random text by default. A test that compares the wire bytes of a
  /// sign-in sets a fixed one.
  std::function<std::string()> makeToken;

  /// Takes over the scene's server's authentication. The guest marker and the version must be the
  /// clients'; an empty version accepts any.
  void Serve(std::string guestMarker, std::string version);

  /// The account a token signs in as, or empty.
  std::string AccountOf(std::string_view token) const;
  /// The account a connection signed in as, or empty.
  std::string AccountOf(const NetworkConnection& connection) const;
  size_t tokenCount() const { return tokens_.size(); }
  /// Says whether a token from an outside sign-in service is good, and for which account (empty: not
  /// good). Such a token signs in as that account; the sandbox then issues a token of its own.
  std::function<std::string(const std::string& token)> outsideAccount;
  /// Makes a token invalid, as when the account is signed out elsewhere.
  void Revoke(std::string_view token);

  /// Deletes the account: every token it holds stops working, and a link to it is dropped.
  void DeleteAccount(const std::string& account);
  /// Links the guest `account` to the outside identity `outside`: signing in with that identity later
  /// plays the same account. False when the identity already plays an account of its own.
  bool Link(const std::string& account, const std::string& outside);
  bool IsGuestAccount(std::string_view account) const { return account.rfind(kGuestPrefix, 0) == 0; }

  /// A restricted server lets only administrators in; the others are refused with kRestrictedText.
  bool restricted = false;
  /// The accounts that play as administrators (administrator level 1).
  std::set<std::string, std::less<>> admins;
  bool everyoneAdmin = false;
  bool IsAdmin(std::string_view account) const { return everyoneAdmin || admins.count(account) > 0; }

  static constexpr std::string_view kGuestPrefix = "guest-";

 private:
  void OnLogin(NetworkConnection& connection, const LoginMsg& message);
  void Refuse(NetworkConnection& connection, std::string_view text);
  std::string IssueToken(const std::string& account);

  Scene& scene_;
  std::string guestMarker_;
  std::string version_;
  /// Sign-in token -> account.
  std::map<std::string, std::string, std::less<>> tokens_;
  std::map<uint32_t, std::string> accounts_;
  /// Outside identity -> the guest account linked to it.
  std::map<std::string, std::string, std::less<>> links_;
};

}  // namespace ambrel
