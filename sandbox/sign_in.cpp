/*
 * Decides which account each connection plays. Serve hooks the login message and the disconnect
 * into the scene's server; OnLogin then turns a guest's device id, a token issued here or an
 * outside token into an account, and answers with a token for next time. Tokens and links outlast
 * a connection, while the account of a connection is forgotten when it closes.
 */
#include "sandbox/sign_in.h"

#include <spdlog/spdlog.h>

#include "game/common/crypto.h"
#include "replication/net/network_server.h"

namespace ambrel {
namespace {

/// A guest's device id: 16 bytes as hex.
constexpr size_t kDeviceIdLength = 32;

// Accepts lowercase hex digits only. The id becomes part of the account name, so a second spelling
// of the same bytes would be a second account.
bool IsDeviceId(std::string_view text) {
  if (text.size() != kDeviceIdLength) return false;
  return text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

void SandboxSignIn::Serve(std::string guestMarker, std::string version) {
  guestMarker_ = std::move(guestMarker);
  version_ = std::move(version);
  NetworkServer& server = scene_.Get<NetworkServer>();
  // Nobody is let in when the connection opens: the login message decides.
  server.onConnect = [](NetworkConnection&) {};
  server.RegisterHandler(
      kLoginMsg, [this](NetworkConnection& c, LoginMsg&& m) { OnLogin(c, m); }, true);
  // The handler already installed is kept and called after the account is erased, so by then
  // AccountOf gives it an empty text for this connection.
  auto previous = server.onDisconnect;
  server.onDisconnect = [this, previous](NetworkConnection& c) {
    accounts_.erase(c.id);
    if (previous) previous(c);
  };
}

void SandboxSignIn::OnLogin(NetworkConnection& connection, const LoginMsg& message) {
  if (connection.authenticated) {
    spdlog::warn("connection {} signed in twice; closing it", connection.id);
    scene_.Get<NetworkServer>().Disconnect(connection.id);
    return;
  }
  if (!version_.empty() && message.version != version_) return Refuse(connection, kOutdatedVersionText);
  std::string account;
  if (message.idToken == guestMarker_) {
    // A guest sends the device id twice, as account and as password, and the two must be equal.
    if (!IsDeviceId(message.account) || message.password != message.account)
      return Refuse(connection, kBadGuestText);
    account = std::string(kGuestPrefix) + message.account;
  } else {
    // Tokens issued here are tried first; the outside service is asked only about unknown ones. If
    // neither knows the token, the account stays empty and the login is refused.
    auto it = tokens_.find(message.idToken);
    if (it != tokens_.end()) {
      account = it->second;
    } else if (outsideAccount) {
      account = outsideAccount(message.idToken);
    }
    if (account.empty()) return Refuse(connection, kInvalidSignInText);
    // Resolved before the restricted check, so the administrator test applies to the linked
    // account and not to the outside identity.
    if (auto link = links_.find(account); link != links_.end()) account = link->second;
  }
  // Refused at the door, not only left out of the list: a restricted server is for testers.
  if (restricted && !IsAdmin(account)) return Refuse(connection, kRestrictedText);
  NetworkServer& server = scene_.Get<NetworkServer>();
  // Recorded before Accept, so whatever acceptance sets off can already look the account up.
  accounts_[connection.id] = account;
  server.Send(connection, kLoginSuccessMsg, LoginSuccessMsg{IssueToken(account)});
  server.Accept(connection);
  spdlog::info("connection {} signed in", connection.id);
}

void SandboxSignIn::Refuse(NetworkConnection& connection, std::string_view text) {
  spdlog::info("connection {} refused: {}", connection.id, text);
  NetworkServer& server = scene_.Get<NetworkServer>();
  server.Send(connection, kErrorMsg, ErrorMsg{std::string(text), true});
  // Closes only after sending, so that the client gets to read the reason.
  server.DisconnectAfterSend(connection);
}

std::string SandboxSignIn::IssueToken(const std::string& account) {
  // One token per account, kept until revoked: a reconnect after a lost answer still signs in.
  for (const auto& [token, owner] : tokens_) {
    if (owner == account) return token;
  }
  // A custom makeToken must give each account a different text: a repeated one would move the
  // token to the newer account.
  std::string token = makeToken ? makeToken() : GenerateRandomString(kTokenLength);
  tokens_[token] = account;
  return token;
}

std::string SandboxSignIn::AccountOf(std::string_view token) const {
  auto it = tokens_.find(token);
  return it == tokens_.end() ? std::string() : it->second;
}

std::string SandboxSignIn::AccountOf(const NetworkConnection& connection) const {
  auto it = accounts_.find(connection.id);
  return it == accounts_.end() ? std::string() : it->second;
}

// Connections that are signed in keep their entry until they close. An outside identity that was
// linked here signs in as itself afterwards.
void SandboxSignIn::DeleteAccount(const std::string& account) {
  std::erase_if(tokens_, [&](const auto& entry) { return entry.second == account; });
  std::erase_if(links_, [&](const auto& entry) { return entry.second == account; });
}

// Fails for an identity that is already linked, even to this same account. Several identities may
// share one account.
bool SandboxSignIn::Link(const std::string& account, const std::string& outside) {
  if (outside.empty() || links_.count(outside)) return false;
  // An identity that has played an account of its own keeps it.
  for (const auto& [token, owner] : tokens_) {
    if (owner == outside) return false;
  }
  links_[outside] = account;
  return true;
}

// Ends this one token; the account and its links stay, and its next login gets a new token. An
// unknown token is ignored.
void SandboxSignIn::Revoke(std::string_view token) {
  if (auto it = tokens_.find(token); it != tokens_.end()) tokens_.erase(it);
}

}  // namespace ambrel
