/*
 * Sends the login message when the client authenticates and accepts the connection once the
 * server's success message arrives. Awake publishes the component in the scene's Session and reads
 * the salt and guest marker, so it has to run before a message is built. The sign-in token lives
 * in loginTokenId and in the secret store, and storing or forgetting it changes both. Without a
 * secret store it lasts only in memory.
 */
#include "game/net/session/network_authenticator_mmo.h"

#include <spdlog/spdlog.h>

#include "engine/platform/secret_store.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
#include "game/common/crypto.h"
#include "game/net/session/network_manager_mmo.h"
#include "replication/net/network_client.h"

namespace ambrel {

bool IsWordName(std::string_view name, int maxLength) {
  // A negative limit counts as 0 and allows no name, instead of turning into a huge unsigned size.
  if (name.empty() || name.size() > static_cast<size_t>(std::max(maxLength, 0))) return false;
  for (char c : name) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!word) return false;
  }
  return true;
}

void NetworkAuthenticatorMMO::Awake() {
  if (!manager) manager = GetComponent<NetworkManagerMMO>();
  scene().Get<Session>().authenticator = this;
  if (const SettingsStore* settings = scene().Find<SettingsStore>()) {
    passwordSalt = settings->GetString(kPasswordSaltKey, passwordSalt);
    guestMarker = settings->GetString(kGuestMarkerKey, guestMarker);
  }
}

void NetworkAuthenticatorMMO::OnStartClient() {
  scene().Get<NetworkClient>().RegisterHandler(
      kLoginSuccessMsg, [this](LoginSuccessMsg&& m) { OnClientLoginSuccess(m); }, true);
  scene().Get<Session>().authenticator = this;
}

LoginMsg NetworkAuthenticatorMMO::BuildLoginMessage() {
  LoginMsg message;
  message.idToken = loginTokenId;
  message.version = version;
  if (isGuest()) {
    std::string deviceId;
    // Without a secret store the id stays empty, and so do both account and password.
    if (SecretStore* store = secrets()) deviceId = GuestDeviceId(*store);
    message.account = deviceId;
    message.password = deviceId;
  } else {
    message.account = loginAccount;
    // The account name is part of the salt, so the same password gives different hashes for two
    // accounts.
    message.password = PBKDF2Hash(loginPassword, passwordSalt + loginAccount);
  }
  return message;
}

void NetworkAuthenticatorMMO::OnClientAuthenticate() {
  scene().Get<NetworkClient>().Send(kLoginMsg, BuildLoginMessage());
  spdlog::info("login message was sent");
  if (manager) manager->state = NetworkState::Handshake;
}

void NetworkAuthenticatorMMO::OnClientLoginSuccess(const LoginSuccessMsg& message) {
  // Kept before accepting, so that whatever ClientAccept sets off already finds the new token.
  StoreToken(message.token);
  ClientAccept();
}

SecretStore* NetworkAuthenticatorMMO::secrets() const { return scene().Find<SecretStore>(); }

std::string NetworkAuthenticatorMMO::StoredToken() const {
  SecretStore* store = secrets();
  if (!store) return {};
  return store->Get(kSignInTokenKey).value_or("");
}

void NetworkAuthenticatorMMO::StoreToken(const std::string& token) {
  loginTokenId = token;
  if (SecretStore* store = secrets()) store->Set(kSignInTokenKey, token);
}

void NetworkAuthenticatorMMO::ForgetToken() {
  loginTokenId.clear();
  if (SecretStore* store = secrets()) store->Delete(kSignInTokenKey);
}

bool NetworkAuthenticatorMMO::IsAllowedAccountName(std::string_view name) const {
  return IsWordName(name, accountMaxLength);
}

}  // namespace ambrel
