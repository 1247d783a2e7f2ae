/*
 * Implements the four sign-in services by sending JSON requests to one base address and turning
 * the answers into each service's own result type. A shared player record supplies the account and
 * decides whether a dialog is closed, in which case no request is sent. Web, native and identity
 * callbacks run either inside the call or when the HTTPS answer is delivered. The Apple service
 * queues its results instead, and they wait for Update.
 */
#include "game/net/login/local_sign_in.h"

#include <deque>

#include <nlohmann/json.hpp>

#include "game/net/login/https_client.h"

namespace ambrel {

namespace {

using nlohmann::json;

/// The answer's JSON object; empty when the body is not one.
json Body(const HttpsResult& r) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object, so
  // callers can look up keys without checking first.
  json j = json::parse(r.body, nullptr, false);
  return j.is_object() ? j : json::object();
}

// A missing key and a value of another type both give an empty string, so a number under the key
// is not converted.
std::string Text(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

/// The error the server gave, else the connection's.
std::string ErrorOf(const HttpsResult& r) {
  // A failed request can still have a body: a 403 with an `error` text reports that text, while a
  // lost connection falls back to the transport's message.
  std::string text = Text(Body(r), "error");
  return text.empty() ? r.error : text;
}

// What the services share. The HTTPS client is held by reference and must outlive them; the player
// record is read anew at each call, so a change to it affects the next sign-in.
class Base {
 public:
  Base(HttpsClient& https, std::string baseUrl, std::shared_ptr<const LocalSignInPlayer> player)
      : https_(https), base_(std::move(baseUrl)), player_(std::move(player)) {}

 protected:
  void Post(const char* path, const json& body, HttpsClient::Callback done) {
    https_.Post(base_ + path, body.dump(), std::move(done));
  }
  HttpsClient& https_;
  std::string base_;
  std::shared_ptr<const LocalSignInPlayer> player_;
};

class LocalWebSignIn : public WebSignIn, Base {
 public:
  using Base::Base;
  void SignIn(std::function<void(bool, std::string, std::optional<GoogleUser>)> done) override {
    // Here `done` runs before SignIn returns, so a caller must be ready for an answer during the
    // call.
    if (player_->closesDialog) {
      done(false, "The user closed the sign-in page", std::nullopt);
      return;
    }
    Post(kLocalGoogleAuthorize, {{"account", player_->account}}, [done](HttpsResult r) {
      json body = Body(r);
      if (r.failed) return done(false, ErrorOf(r), std::nullopt);
      done(true, "", GoogleUser{Text(body, "email"), Text(body, "idToken")});
    });
  }
  void SignOut() override {}
};

class LocalNativeGoogle : public NativeGoogleSignIn, Base {
 public:
  using Base::Base;
  bool SignOut() override { return true; }
  bool Disconnect() override { return true; }
  // Has to run with an ID token requested before SignIn can succeed; the setting then holds until
  // the next Reset.
  void Reset(const Configuration& configuration) override { configured_ = configuration.requestIdToken; }
  void SignIn(std::function<void(Result)> done) override {
    if (player_->closesDialog) return done(Result{TaskEnd::kCanceled, false, "", {}});
    if (!configured_) return done(Result{TaskEnd::kFaulted, false, "no ID token was requested", {}});
    Post(kLocalGoogleAuthorize, {{"account", player_->account}}, [done](HttpsResult r) {
      json body = Body(r);
      // The flag separates a server's refusal from no answer: a 403 leaves a nonzero status and
      // gives true, a failed connection leaves 0 and gives false.
      if (r.failed) return done(Result{TaskEnd::kFaulted, r.status != 0, ErrorOf(r), {}});
      done(Result{TaskEnd::kCompleted, false, "", GoogleUser{Text(body, "email"), Text(body, "idToken")}});
    });
  }

 private:
  bool configured_ = false;
};

// Both closed dialogs and server answers go through the queue, so `done` is never called from
// inside Login, and without calls to Update it is not called at all.
class LocalApple : public AppleSignIn, Base {
 public:
  using Base::Base;
  bool IsSupported() const override { return true; }
  void Login(std::string nonce, std::function<void(std::optional<Credential>, std::string)> done) override {
    if (player_->closesDialog) {
      pending_.push_back([done] { done(std::nullopt, "The user canceled the authorization"); });
      return;
    }
    // The answer handler reaches the queue through `this`, so the service has to exist until the
    // answer has been delivered.
    Post(kLocalAppleAuthorize, {{"account", player_->account}, {"nonce", nonce}},
         [this, done](HttpsResult r) {
           json body = Body(r);
           if (r.failed) {
             pending_.push_back([done, e = ErrorOf(r)] { done(std::nullopt, e); });
             return;
           }
           auto bytes = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
           Credential c{bytes(Text(body, "identityToken")), bytes(Text(body, "authorizationCode"))};
           pending_.push_back([done, c] { done(c, ""); });
         });
  }
  void Update() override {
    while (!pending_.empty()) {
      auto next = std::move(pending_.front());
      // Removed before it is called, so a callback may start another Login. If that one is
      // cancelled at once, its result joins the queue and runs in this same loop.
      pending_.pop_front();
      next();
    }
  }

 private:
  std::deque<std::function<void()>> pending_;
};

class LocalIdentity : public IdentityService, Base {
 public:
  using Base::Base;
  void CheckDependencies(std::function<void(Check)> done) override {
    https_.Get(base_ + kLocalIdentityStatus, [done](HttpsResult r) {
      if (r.failed) return done(Check{false, "", ErrorOf(r)});
      done(Check{true, Text(Body(r), "status"), ""});
    });
  }
  void SignInWithGoogle(std::string idToken, std::function<void(SignInResult)> done) override {
    if (player_->closesDialog) return done(SignInResult{TaskEnd::kCanceled, 0, "", ""});
    Post(kLocalIdentityGoogle, {{"idToken", idToken}}, SignInAnswer(std::move(done)));
  }
  void SignInWithApple(std::string identityToken, std::string rawNonce, std::string authorizationCode,
                       std::function<void(SignInResult)> done) override {
    Post(kLocalIdentityApple,
         {{"identityToken", identityToken}, {"rawNonce", rawNonce}, {"authorizationCode", authorizationCode}},
         SignInAnswer(std::move(done)));
  }
  void GetToken(std::string userId, bool forceRefresh, std::function<void(TokenResult)> done) override {
    Post(kLocalIdentityToken, {{"userId", userId}, {"refresh", forceRefresh}}, [done](HttpsResult r) {
      if (r.failed) return done(TokenResult{TaskEnd::kFaulted, "", ErrorOf(r)});
      done(TokenResult{TaskEnd::kCompleted, Text(Body(r), "token"), ""});
    });
  }

 private:
  // Shared by the Google and Apple sign-ins, so both report failures alike.
  static HttpsClient::Callback SignInAnswer(std::function<void(SignInResult)> done) {
    return [done](HttpsResult r) {
      json body = Body(r);
      if (r.failed) {
        auto code = body.find("code");
        // A missing or non-integer code becomes 0, the value a success also carries; callers have
        // to tell the two apart by the task end, not by the code.
        const int c = code != body.end() && code->is_number_integer() ? code->get<int>() : 0;
        return done(SignInResult{TaskEnd::kFaulted, c, ErrorOf(r), ""});
      }
      done(SignInResult{TaskEnd::kCompleted, 0, "", Text(body, "userId")});
    };
  }
};

}  // namespace

// The four services get the same player record, so closing the dialog there affects each sign-in
// that checks it.
SignInServices MakeLocalSignInServices(HttpsClient& https, std::string baseUrl,
                                       std::shared_ptr<const LocalSignInPlayer> player) {
  SignInServices s;
  s.web = std::make_unique<LocalWebSignIn>(https, baseUrl, player);
  s.native = std::make_unique<LocalNativeGoogle>(https, baseUrl, player);
  s.apple = std::make_unique<LocalApple>(https, baseUrl, player);
  s.identity = std::make_unique<LocalIdentity>(https, baseUrl, player);
  return s;
}

}  // namespace ambrel
