// The outside sign-in services the login screen talks to, as the few operations it needs of each: a
// web sign-in flow, the phone's own Google sign-in, Apple's sign-in and the identity service that
// turns either into a user of its own with a token. Each answers later, on the main thread. Nothing
// here shows a text or logs a token.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ambrel {

/// How an asynchronous operation ended.
enum class TaskEnd { kCompleted, kCanceled, kFaulted };

struct GoogleUser {
  std::string email;
  std::string idToken;
};

/// The web flow: the player signs in in a browser page.
class WebSignIn {
 public:
  virtual ~WebSignIn() = default;
  /// Answers once: success, an error text, and the user when there is one (none: failed or closed).
  virtual void SignIn(
      std::function<void(bool success, std::string error, std::optional<GoogleUser>)> done) = 0;
  /// Forgets the cached sign-in, so the next one asks the player again.
  virtual void SignOut() = 0;
};

/// The phone's own Google sign-in.
class NativeGoogleSignIn {
 public:
  struct Configuration {
    bool requestEmail = true;
    bool requestIdToken = true;
    std::string webClientId;
    bool useGameSignIn = false;
  };
  struct Result {
    TaskEnd end = TaskEnd::kFaulted;
    /// The failure came from the service below (e.g. no Google services on the phone).
    bool innerError = false;
    std::string error;
    GoogleUser user;
  };
  virtual ~NativeGoogleSignIn() = default;
  /// False when the service refused.
  virtual bool SignOut() = 0;
  virtual bool Disconnect() = 0;
  /// Drops the current instance and sets the configuration of the next.
  virtual void Reset(const Configuration& configuration) = 0;
  virtual void SignIn(std::function<void(Result)> done) = 0;
};

/// Apple's sign-in (iPhone).
class AppleSignIn {
 public:
  struct Credential {
    std::vector<uint8_t> identityToken;
    std::vector<uint8_t> authorizationCode;
  };
  virtual ~AppleSignIn() = default;
  virtual bool IsSupported() const = 0;
  /// Asks for full name and e-mail with `nonce` (the SHA-256 of a raw nonce). Answers with a credential
  /// or an error text, from `Update`.
  virtual void Login(std::string nonce,
                     std::function<void(std::optional<Credential>, std::string error)> done) = 0;
  /// Delivers the answers that arrived; called once a frame.
  virtual void Update() = 0;
};

/// The identity service: its own users and tokens, from a Google ID token or an Apple credential.
class IdentityService {
 public:
  struct Check {
    bool completed = false;
    /// "Available" is the only good status.
    std::string status;
    std::string error;
  };
  struct SignInResult {
    TaskEnd end = TaskEnd::kFaulted;
    /// The service's own error code; 0 when the failure was not the service's.
    int errorCode = 0;
    std::string error;
    std::string userId;
  };
  struct TokenResult {
    TaskEnd end = TaskEnd::kFaulted;
    std::string token;
    std::string error;
  };
  static constexpr const char* kAvailable = "Available";

  virtual ~IdentityService() = default;
  virtual void CheckDependencies(std::function<void(Check)> done) = 0;
  virtual void SignInWithGoogle(std::string idToken, std::function<void(SignInResult)> done) = 0;
  virtual void SignInWithApple(std::string identityToken, std::string rawNonce, std::string authorizationCode,
                               std::function<void(SignInResult)> done) = 0;
  /// The signed-in user's token, refreshed first when asked.
  virtual void GetToken(std::string userId, bool forceRefresh, std::function<void(TokenResult)> done) = 0;
};

/// Scene service: the services this build has; a missing one is null.
struct SignInServices {
  std::unique_ptr<WebSignIn> web;
  std::unique_ptr<NativeGoogleSignIn> native;
  std::unique_ptr<AppleSignIn> apple;
  std::unique_ptr<IdentityService> identity;
};

}  // namespace ambrel
