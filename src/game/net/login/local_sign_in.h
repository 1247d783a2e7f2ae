// Sign-in services for a machine that cannot reach the real ones: each asks the local sign-in server
// (the sandbox) over HTTPS, which issues and checks tokens the way the real services would. The page or
// dialog where a player would agree is stood in for by `LocalSignInPlayer`: the account they sign in
// with, and whether they close the dialog instead.
#pragma once

#include <memory>
#include <string>

#include "game/net/login/sign_in_services.h"

namespace ambrel {

class HttpsClient;

/// The paths below the local sign-in server's address.
inline constexpr const char* kLocalGoogleAuthorize = "/signin/google/authorize";
inline constexpr const char* kLocalAppleAuthorize = "/signin/apple/authorize";
inline constexpr const char* kLocalIdentityStatus = "/signin/identity/status";
inline constexpr const char* kLocalIdentityGoogle = "/signin/identity/google";
inline constexpr const char* kLocalIdentityApple = "/signin/identity/apple";
inline constexpr const char* kLocalIdentityToken = "/signin/identity/token";

/// What the player does in the sign-in dialog.
struct LocalSignInPlayer {
  std::string account = "player@ambrel.local";
  bool closesDialog = false;
};

/// The four services over `https` at `baseUrl` ("https://127.0.0.1:7780"). Both must outlive them.
SignInServices MakeLocalSignInServices(HttpsClient& https, std::string baseUrl,
                                       std::shared_ptr<const LocalSignInPlayer> player);

}  // namespace ambrel
