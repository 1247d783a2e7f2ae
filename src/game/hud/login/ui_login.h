// The login screen: on its first frame it applies the stored settings, restores the sign-in token,
// fetches the server list and preselects the last server; every frame it shows the right panels and,
// whenever a token is held and nothing is connecting, connects to the chosen server. Its buttons run
// the sign-in paths (Google on the web or natively, Apple, guest) through the scene's SignInServices.
// It never opens a socket (LoginSession does), never logs or shows a token, and shows what servers and
// sign-in services send as plain text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "engine/content/document.h"
#include "engine/platform/platform.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/net/login/login_session.h"
#include "game/net/login/sign_in_services.h"

namespace ambrel {

class HttpsClient;
struct HttpsResult;
class SettingsStore;

/// Scene service: where the login screen finds its server lists and its fixed hosts (deployment
/// settings), and the web build's page address. Set before the screen is made.
struct LoginAddresses {
  /// The game's web host and the second host tried once after a failure ("https://host[:port]").
  std::string primaryHost = "https://127.0.0.1:7780";
  std::string fallbackHost = "https://127.0.0.1:7780";
  /// The web build connects here, at the chosen entry's port.
  std::string webGameHost = "127.0.0.1";
  /// The OAuth web client id of the native Google sign-in.
  std::string webClientId = "ambrel-local";
  std::string pageUrl;
};

inline constexpr const char* kPrimaryListPath = "/extra/corvaneServerList1.json";
inline constexpr const char* kFallbackListPath = "/extra/corvaneServerList2.json";
/// The advert picture's limits: its download in bytes, and its sides in pixels.
inline constexpr size_t kMaxPublicityBytes = size_t{4} << 20;
inline constexpr int kMaxPublicitySide = 4096;

/// The settings key of the auto-clicker package names, and the list that stands when it is not set
/// (18 names, with repeats).
inline constexpr std::string_view kAutoClickerListKey = "AutoClickerList";
std::vector<std::string> DefaultAutoClickerList();

/// The web build's host page parameters: "platform" gives platformWeb; "crazygames" is platform 4 and
/// "gamedistribution" platform 5; anything else leaves platform at -1.
struct PagePlatform {
  std::string platformWeb;
  int platform = -1;
};
PagePlatform ParsePagePlatform(std::string_view pageUrl);

class UILogin : public Component {
 public:
  // Scene references.
  Ref<GameObject> panel;
  Ref<GameObject> panelSignIn;
  Ref<GameObject> serverPanel;
  Ref<GameObject> fetchingServer;
  Ref<GameObject> mainCanvas;
  Ref<Text> textLogin;
  Ref<Text> errorText;
  Ref<Text> textFetching;
  Ref<Text> statusText;
  Ref<GameObject> buttonGoogleSignIn;
  Ref<GameObject> buttonSignInGoogle;
  Ref<GameObject> buttonSignIniOS;
  Ref<GameObject> buttonSignInGuest;
  /// The rows of the server list go here, one per entry, made from `serverRowPrefab`.
  Ref<GameObject> serverRows;
  const ContentTemplate* serverRowPrefab = nullptr;

  /// Package names of auto-clicker apps, scanned for in order (repeats are harmless): read from the
  /// settings when the screen is made.
  std::vector<std::string> autoClickerList = DefaultAutoClickerList();
  /// The installed packages, read once from the platform's package list; empty until then.
  std::vector<std::string> listPackages;

  // State.
  bool authInProgress = false;
  bool isActiveCache = false;
  /// A lost connection was logged; cleared once the world is reached again.
  bool disconnectLogged_ = false;
  bool autoClickerInstalled = false;
  bool signInGoogleAndroidFailed = false;
  bool identityReady = false;
  /// The chosen server: its address, and its port (empty: the first entry at that address).
  std::string serverSelected;
  std::string serverSelectedPort;
  std::string serverName;
  bool hasRateApp = false;
  int platform = -1;
  std::string platformWeb;
  /// The web sign-in's access-token answer; "no" until one arrives.
  std::string idToken = "no";

  /// The scene's login screen, or null.
  static UILogin* Find(Scene& scene);

  void Awake() override;
  void Start() override;
  void Update() override;

  /// One fetch of the server list from `uri`; the primary address falls back once.
  void GetRequest(const std::string& uri);
  /// Downloads the picture at `link` into the advert panel, shown at once when a local player
  /// exists. A failed download, an answer over kMaxPublicityBytes and one that is not a picture are
  /// logged and leave the panel as it was.
  void GetPublicity(const std::string& link);
  /// Opens a web address in the browser.
  void Navigate(const std::string& url);
  /// Chooses the first entry at that address (a choice by address alone).
  void SelectServer(const std::string& ip);
  /// Chooses exactly that entry, address and port (the in-game server list).
  void SelectServer(const ServerInfo& entry);
  /// A row's click: chooses the entry and stops an attempt at another server under way, so the next
  /// frame connects to this one.
  void ChooseServer(const ServerInfo& entry);
  /// The chosen entry of the list, or null.
  const ServerInfo* SelectedServer() const;
  /// The session's list of servers.
  const std::vector<ServerInfo>& ServerList() const { return session().serverList(); }

  /// Whether the package is installed. Only the Android build has a package list; it is read once.
  bool IsAppInstalled(const std::string& bundleID);
  /// Looks for an installed auto-clicker; the first found cuts the client off for the rest of the run.
  void CheckAutoclicker();

  // Sign-in buttons.
  void OnLogInGoogle();
  void OnLogIOS();
  void ButtonGuest();
  /// The desktop-store button: it does nothing.
  void OnLogInStore() {}
  /// The signing-in panel's cancel: drops the sign-in or the connection under way and the token
  /// held for it, so the frame rule stops retrying and the sign-in buttons come back. The stored
  /// token stays.
  void CancelSignIn();
  /// The quit button: ends the application.
  void Quit();

  // Inner steps of the sign-in paths.
  void SignIn();
  void OnSignIn(bool success, const std::string& error, const std::optional<GoogleUser>& user);
  /// Selects the server and starts the client; false when the selection found no entry.
  bool SignInWeb();
  /// Selects the server without starting the client; false when no entry matches.
  bool InitIPs();
  void SignOut();
  void OnAuthenticationFinished(const NativeGoogleSignIn::Result& result);
  void CheckIdentityService();
  void OnGetAccessToken(bool success, const std::string& error, const std::string& token);
  void OnCancel();

 private:
  BuildKind build() const;
  const LoginAddresses& addresses() const;
  bool ConnectingBuild() const;
  LoginSession& session() const;
  void OnListFetched(const std::string& uri, const HttpsResult& result);
  void OnPublicityFetched(const std::string& link, const HttpsResult& result);
  void Connect(const ServerInfo& entry);
  bool ApplyServer(const ServerInfo& entry, bool webHost);
  void ShowServerRows();
  void SetText(const Ref<Text>& text, std::string value);
  void SignInIdentityGoogle(const std::string& googleIdToken);
  void RequestIdentityToken(const std::string& userId, bool apple);
  void LogAttempt(const std::string& line);
  void NewAttempt();
  /// Whether an answer that started at `attempt` still belongs to the sign-in under way.
  bool Current(uint32_t attempt) const { return attempt == attempt_; }

  /// Counts cancels: an answer of a sign-in service that arrives after its sign-in was cancelled
  /// carries an older number and is dropped.
  uint32_t attempt_ = 0;
  bool listFetching_ = false;
  /// The last attempt logged, so a server that keeps refusing costs one line, not one a frame.
  std::string lastAttemptLogged_;
  std::string appleRawNonce_;
  std::vector<std::string> rowIps_;
};
BOOST_DESCRIBE_STRUCT(UILogin, (),
                      (panel, panelSignIn, serverPanel, fetchingServer, mainCanvas, textLogin, errorText,
                       textFetching, statusText, buttonGoogleSignIn, buttonSignInGoogle, buttonSignIniOS,
                       buttonSignInGuest, serverRows, serverRowPrefab, OnLogInGoogle, OnLogIOS, ButtonGuest,
                       OnLogInStore, CancelSignIn, Quit))

/// A row of the server list: its name, and a click that chooses it.
class UIServerRow : public Component {
 public:
  Ref<Text> label;
  Ref<GameObject> selectedMark;
  std::string ip;
  std::string port;
  void Choose();
};
BOOST_DESCRIBE_STRUCT(UIServerRow, (), (label, selectedMark, Choose))

class ContentRegistry;
/// <UILogin>, <UIServerRow> and <LocalizedText>.
void RegisterLoginContent(ContentRegistry& registry);

}  // namespace ambrel
