/*
 * Answers the HTTPS side of the sandbox: the server list, and a local run of the Google and Apple
 * sign-in. An authorize request gives a provider token, an identity request trades that for a user
 * id, and a last request trades the user id for an identity token. The game's sign-in then passes
 * a token to AccountOf to learn the account. Each step finds its input in a map the step before it
 * filled, so the order matters, and everything is held in memory.
 */
#include "sandbox/sign_in_standin.h"

#include <nlohmann/json.hpp>

#include "game/common/crypto.h"

namespace ambrel {

namespace {

using nlohmann::json;

// Tokens are as long as a real service's, and as unguessable.
constexpr int kTokenLength = 48;

// The "code" field appears only when it is not 0, so plain errors carry just their text.
HttpAnswer Error(int status, const std::string& text, int code = 0) {
  json body{{"error", text}};
  if (code) body["code"] = code;
  return {status, body.dump()};
}

HttpAnswer Ok(const json& body) { return {200, body.dump()}; }

// Never throws on bad input: with exceptions turned off, malformed text yields a discarded value,
// which like an array or a number becomes an empty object. Callers then find their fields empty
// and answer with an error status.
json Parse(const std::string& body) {
  json j = json::parse(body, nullptr, false);
  return j.is_object() ? j : json::object();
}

// A missing field and one that is not a string both read as empty, so {"account": 5} is treated
// like {}.
std::string Field(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Paths are compared whole, so a query string after a known path gets a 404. GET requests are
// answered before the lock because they touch none of the token maps.
HttpAnswer SignInStandIn::Handle(const HttpRequestView& request) {
  const std::string& path = request.target;
  if (request.method == "GET") {
    if (path == "/extra/corvaneServerList1.json" || path == "/extra/corvaneServerList2.json")
      return {200, serverList_};
    if (path == "/signin/identity/status") return Ok({{"status", "Available"}});
    return Error(404, "not found");
  }
  if (request.method != "POST") return Error(405, "method not allowed");
  // Held for the whole request. The private handlers rely on it and take no lock themselves,
  // unlike Refuse and AccountOf, which are called from outside and lock on their own.
  std::lock_guard lock(mutex_);
  if (path == "/signin/google/authorize") return GoogleAuthorize(request.body);
  if (path == "/signin/apple/authorize") return AppleAuthorize(request.body);
  if (path == "/signin/identity/google") return IdentityGoogle(request.body);
  if (path == "/signin/identity/apple") return IdentityApple(request.body);
  if (path == "/signin/identity/token") return IdentityToken(request.body);
  return Error(404, "not found");
}

// Consulted when a provider token is asked for; tokens handed out earlier are not withdrawn.
void SignInStandIn::Refuse(std::string account) {
  std::lock_guard lock(mutex_);
  refused_.insert(std::move(account));
}

// Knows identity tokens and Google tokens. An Apple token gives an empty text here, as it must
// first be exchanged for an identity token.
std::string SignInStandIn::AccountOf(const std::string& token) const {
  std::lock_guard lock(mutex_);
  if (auto it = identityTokens_.find(token); it != identityTokens_.end()) return it->second;
  if (auto it = googleTokens_.find(token); it != googleTokens_.end()) return it->second;
  return "";
}

HttpAnswer SignInStandIn::GoogleAuthorize(const std::string& body) {
  const std::string account = Field(Parse(body), "account");
  if (account.find('@') == std::string::npos) return Error(400, "an e-mail address is needed");
  if (refused_.count(account)) return Error(403, "this account may not sign in");
  std::string token = "g." + GenerateRandomString(kTokenLength);
  googleTokens_[token] = account;
  return Ok({{"email", account}, {"idToken", token}});
}

HttpAnswer SignInStandIn::AppleAuthorize(const std::string& body) {
  const json j = Parse(body);
  const std::string account = Field(j, "account"), nonce = Field(j, "nonce");
  if (account.empty() || nonce.empty()) return Error(400, "an account and a nonce are needed");
  if (refused_.count(account)) return Error(403, "this account may not sign in");
  std::string token = "a." + GenerateRandomString(kTokenLength);
  // The nonce is stored as the client sent it, which has to be the hashed form: IdentityApple
  // hashes the raw nonce it receives and compares the two.
  AppleGrant grant{account, nonce, GenerateRandomString(kTokenLength)};
  appleTokens_[token] = grant;
  return Ok({{"identityToken", token}, {"authorizationCode", grant.code}});
}

HttpAnswer SignInStandIn::IdentityGoogle(const std::string& body) {
  auto it = googleTokens_.find(Field(Parse(body), "idToken"));
  if (it == googleTokens_.end())
    return Error(401, "the Google ID token is not valid", kInvalidCredentialCode);
  return Ok({{"userId", UserFor(it->second)}});
}

HttpAnswer SignInStandIn::IdentityApple(const std::string& body) {
  const json j = Parse(body);
  auto it = appleTokens_.find(Field(j, "identityToken"));
  // The end test comes first because the other two read the entry. An unknown token, a wrong code
  // and a wrong nonce all get the same answer.
  if (it == appleTokens_.end() || it->second.code != Field(j, "authorizationCode") ||
      it->second.nonce != GenerateSHA256NonceFromRawNonce(Field(j, "rawNonce"))) {
    return Error(401, "the Apple credential is not valid", kInvalidCredentialCode);
  }
  return Ok({{"userId", UserFor(it->second.account)}});
}

// Works only for a user id that UserFor has made. Each call adds another token, and the earlier
// ones stay valid.
HttpAnswer SignInStandIn::IdentityToken(const std::string& body) {
  auto user = userIds_.find(Field(Parse(body), "userId"));
  if (user == userIds_.end()) return Error(401, "no such user");
  std::string token = "i." + GenerateRandomString(kTokenLength);
  identityTokens_[token] = user->second;
  return Ok({{"token", token}});
}

// Gives an account the same user id every time, whichever provider it came through. try_emplace
// inserts an empty id for a new account, which is filled in at once and entered in userIds_, the
// reverse map that IdentityToken reads.
std::string SignInStandIn::UserFor(const std::string& account) {
  auto [it, made] = users_.try_emplace(account);
  if (made) {
    it->second = "u" + GenerateRandomString(20);
    userIds_[it->second] = account;
  }
  return it->second;
}

std::string SandboxServerList(const std::string& name, const std::string& ip, uint16_t port) {
  return SandboxServerList(std::vector<ListedServer>{{.name = name, .ip = ip, .port = port}});
}

std::string SandboxServerList(const std::vector<ListedServer>& servers) {
  json entries = json::array();
  for (const ListedServer& s : servers) {
    // Numbers are written as JSON strings, so port 7777 becomes "7777". The opening date is left
    // out when empty, and an empty list still gives a "server" array.
    json entry{{"name", s.name},
               {"ip", s.ip},
               {"port", std::to_string(s.port)},
               {"restriction", std::to_string(s.restriction)},
               {"type", std::to_string(s.type)},
               {"version", "0"}};
    if (!s.dateOpen.empty()) entry["dateOpen"] = s.dateOpen;
    entries.push_back(entry);
  }
  return json{{"server", entries}}.dump();
}

}  // namespace ambrel
