// The local sign-in server: stands in for the Google, Apple and identity services on loopback. It
// issues tokens of random bytes and checks each one it is shown: a Google ID token it issued, an Apple
// credential whose nonce is the SHA-256 of the raw nonce given with it, a user it made. Also serves
// the server-list documents. Safe to call from the HTTPS thread; never logs a token.
#pragma once

#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "sandbox/https_endpoint.h"

namespace ambrel {

/// The identity service's code for a credential it does not accept.
inline constexpr int kInvalidCredentialCode = 17;

class SignInStandIn {
 public:
  /// `serverList` is the document served at both server-list paths.
  explicit SignInStandIn(std::string serverList) : serverList_(std::move(serverList)) {}

  HttpAnswer Handle(const HttpRequestView& request);

  /// Accounts the stand-in refuses to sign in, as a real service refuses a blocked one.
  void Refuse(std::string account);
  /// Whether `token` is one the identity service issued, or a Google ID token issued here.
  bool Knows(const std::string& token) const { return !AccountOf(token).empty(); }
  /// The account such a token was issued to, or empty.
  std::string AccountOf(const std::string& token) const;

 private:
  struct AppleGrant {
    std::string account;
    std::string nonce;
    std::string code;
  };
  HttpAnswer GoogleAuthorize(const std::string& body);
  HttpAnswer AppleAuthorize(const std::string& body);
  HttpAnswer IdentityGoogle(const std::string& body);
  HttpAnswer IdentityApple(const std::string& body);
  HttpAnswer IdentityToken(const std::string& body);
  std::string UserFor(const std::string& account);

  mutable std::mutex mutex_;
  std::string serverList_;
  std::set<std::string> refused_;
  std::unordered_map<std::string, std::string> googleTokens_;    // ID token -> account
  std::unordered_map<std::string, AppleGrant> appleTokens_;      // identity token -> grant
  std::unordered_map<std::string, std::string> users_;           // account -> user id
  std::unordered_map<std::string, std::string> userIds_;         // user id -> account
  std::unordered_map<std::string, std::string> identityTokens_;  // token -> account
};

/// One entry of a served server list.
struct ListedServer {
  std::string name;
  std::string ip;
  uint16_t port = 0;
  int restriction = 0;
  int type = 0;
  /// "YYYY-MM-DD HH:MM:SS" UTC, or empty for none.
  std::string dateOpen{};
};

/// The server-list document the sandbox serves: one entry for its game server, for every version.
std::string SandboxServerList(const std::string& name, const std::string& ip, uint16_t port);
/// The same with every entry given.
std::string SandboxServerList(const std::vector<ListedServer>& servers);

}  // namespace ambrel
