/*
 * Takes the player from start-up to a running client: it fetches the server list, keeps the chosen
 * server, gets a token through one of the sign-in paths and connects. Some paths start the client
 * themselves; the others leave a token in the session, and Update connects on a later frame once
 * there is a list, no client is running and authInProgress is off. That flag is therefore the
 * brake the asynchronous steps share. Sign-in callbacks carry the attempt number they began with,
 * and CancelSignIn raises it so that late answers are dropped.
 */
#include "game/hud/login/ui_login.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <span>

#include "engine/content/prefabs.h"
#include "engine/content/registry.h"
#include "engine/input/actions.h"
#include "engine/platform/installed_packages.h"
#include "engine/platform/settings_store.h"
#include "engine/render/image.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "game/common/crypto.h"
#include "game/common/name_key.h"
#include "game/hud/account/account_session.h"
#include "game/hud/common/localized_text.h"
#include "game/hud/login/startup_settings.h"
#include "game/hud/notices/notices.h"
#include "game/net/login/https_client.h"
#include "game/net/login/push_messaging.h"
#include "game/player/key_binds.h"
#include "game/player/player.h"

namespace ambrel {

namespace {

// Seconds before the first auto-clicker scan, and between two.
constexpr double kScanSeconds = 60;
// A raw Apple nonce is this long.
constexpr int kAppleNonceLength = 32;
// The desktop build shows phone-sized layouts this much smaller.
constexpr float kDesktopCanvasScale = 1.4f;

// An unset reference is skipped, so a scene may leave out panels and buttons it does not have.
void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

/// The last path segment of an address, for the log.
std::string LastSegment(const std::string& uri) {
  // "lists/main.json" gives "main.json"; a text that ends in a slash gives an empty name.
  const size_t slash = uri.rfind('/');
  return slash == std::string::npos ? uri : uri.substr(slash + 1);
}

}  // namespace

// Reads the pieces after the first '?' from left to right, so a later match replaces an earlier
// one. "page?platform=crazygames&x=1" gives platformWeb "crazygames" and platform 4. The number
// depends on the value alone, under whatever key it stands, while platformWeb needs the key
// "platform".
PagePlatform ParsePagePlatform(std::string_view pageUrl) {
  PagePlatform result;
  const size_t query = pageUrl.find('?');
  if (query == std::string_view::npos) return result;
  std::string_view rest = pageUrl.substr(query + 1);
  while (!rest.empty()) {
    const size_t amp = rest.find('&');
    std::string_view piece = rest.substr(0, amp);
    // The last piece has no '&' behind it, and emptying the rest is what ends the loop. Without
    // this case npos + 1 would wrap to 0 and the same piece would be read again without end.
    rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    const size_t eq = piece.find('=');
    // Exactly a key and a value.
    if (eq == std::string_view::npos || piece.find('=', eq + 1) != std::string_view::npos) continue;
    const std::string_view key = piece.substr(0, eq), value = piece.substr(eq + 1);
    if (key == "platform") result.platformWeb = std::string(value);
    if (value == "crazygames") result.platform = 4;
    if (value == "gamedistribution") result.platform = 5;
  }
  return result;
}

// Searches the tree under each scene root and gives the first login found, or null when the scene
// has none, so callers test the result.
UILogin* UILogin::Find(Scene& scene) {
  for (GameObject* root : scene.roots())
    if (auto* login = root->GetComponentInChildren<UILogin>(true)) return login;
  return nullptr;
}

// A scene without a Platform service counts as a desktop build.
BuildKind UILogin::build() const {
  const Platform* p = const_cast<Scene&>(scene()).Find<Platform>();
  return p ? p->kind() : BuildKind::kDesktop;
}

// On these builds Update may connect by itself. The remaining kind, kOther, connects only when a
// sign-in button starts the client.
bool UILogin::ConnectingBuild() const {
  const BuildKind b = build();
  return b == BuildKind::kDesktop || b == BuildKind::kIPhone || b == BuildKind::kAndroid ||
         b == BuildKind::kWeb;
}

const LoginAddresses& UILogin::addresses() const { return const_cast<Scene&>(scene()).Get<LoginAddresses>(); }

// The scene must hold a LoginSession before Start or a button handler runs, because the found
// pointer is dereferenced without a test.
LoginSession& UILogin::session() const { return *const_cast<Scene&>(scene()).Find<LoginSession>(); }

void UILogin::SetText(const Ref<Text>& text, std::string value) {
  if (!text) return;
  // What servers and sign-in services say is shown as it stands, never read as markup.
  text->richText = false;
  text->text = std::move(value);
}

void UILogin::Awake() {
  // Known from creation on, so a press before the first frame already takes the right path.
  if (SettingsStore* settings = scene().Find<SettingsStore>()) {
    signInGoogleAndroidFailed = settings->GetInt("AndroidAuthFailed", 0) == 1;
    autoClickerList = settings->GetList(kAutoClickerListKey, autoClickerList);
  }
  // Only the web build has a page address to read; the others pass on the platform number the
  // component was created with.
  if (build() == BuildKind::kWeb) {
    PagePlatform page = ParsePagePlatform(addresses().pageUrl);
    platformWeb = page.platformWeb;
    platform = page.platform;
  }
  scene().Get<Players>().pagePlatform = platform;
  CheckIdentityService();
}

void UILogin::Start() {
  Scene& s = scene();
  const BuildKind kind = build();
  // This multiplies whatever the scaler holds, so it must run once per scaler: a reference width
  // of 1000 becomes 1400, and a second run would make it 1960.
  if (kind == BuildKind::kDesktop) {
    if (auto* scaler = gameObject().GetComponentInChildren<CanvasScaler>(true)) {
      scaler->referenceResolution = scaler->referenceResolution * kDesktopCanvasScale;
    }
  }
  Show(fetchingServer, true);
  Show(mainCanvas, false);
  SetText(statusText, "");
  SetText(textLogin, "");

  if (SettingsStore* settings = s.Find<SettingsStore>()) {
    ApplyStartupSettings(s, *settings);
    // Read after ApplyStartupSettings, which is what fills GameSwitches from the store.
    hasRateApp = s.Get<GameSwitches>().hasRateApp;
    signInGoogleAndroidFailed = settings->GetInt("AndroidAuthFailed", 0) == 1;
    // Only the address is stored, not the port. While serverSelectedPort is empty, SelectedServer
    // takes the first entry with this address.
    if (settings->HasKey("CorvaneLastServer")) serverSelected = settings->GetString("CorvaneLastServer", "");
  }
  // Loaded for every build and cleared below where it must not be used. A token that remains here
  // lets Update connect as soon as the list arrives, without a button press.
  session().loginTokenId() = session().StoredToken();
  KeyBinds(s);  // every binding into the input actions
  // Only the phones keep a stored token: the desktop and web builds always sign in again.
  if (kind == BuildKind::kDesktop || kind == BuildKind::kWeb) session().loginTokenId().clear();
  if (kind == BuildKind::kOther) {
    session().loginTokenId().clear();
    Show(serverPanel, true);
  }
  // If this request fails, OnListFetched goes on to the fallback address.
  if (kind != BuildKind::kWeb) GetRequest(addresses().primaryHost + kPrimaryListPath);
  isActiveCache = false;
  InvokeRepeating([this] { CheckAutoclicker(); }, kScanSeconds, kScanSeconds);
  if (PushMessaging* push = s.Find<PushMessaging>()) {
    // The registration token is the service's business: taken, never shown or logged.
    push->Subscribe(
        [](const std::string&) {},
        [](const std::string& sender) { spdlog::info("Received a new message from: {}", sender); });
  }
  ShowServerRows();
}

void UILogin::GetRequest(const std::string& uri) {
  HttpsClient* https = scene().Find<HttpsClient>();
  if (!https) {
    spdlog::warn("no HTTPS client: the server list cannot be fetched");
    return;
  }
  // Stays set until OnListFetched runs. The callback tests its reference first, because the answer
  // may come after this component is gone.
  listFetching_ = true;
  Ref<UILogin> self(this);
  https->Get(uri, [self, uri](HttpsResult result) {
    if (self) self->OnListFetched(uri, result);
  });
}

// Handles the answers of both list requests and tells them apart by the address. A failed primary
// request starts the fallback one; when that fails too, the error is shown and the fetching
// indicator goes away.
void UILogin::OnListFetched(const std::string& uri, const HttpsResult& result) {
  listFetching_ = false;
  if (result.failed) {
    if (uri == addresses().primaryHost + kPrimaryListPath) {
      GetRequest(addresses().fallbackHost + kFallbackListPath);
      return;
    }
    spdlog::warn("{}: Error: {}", LastSegment(uri), result.error);
    SetText(errorText, "Error: " + result.error);
    Show(fetchingServer, false);
    Show(mainCanvas, false);
    return;
  }
  // Parsed into a local value, and every outcome other than kOk returns before the session's list
  // is touched. Those returns also leave the fetching indicator as it is.
  ServerListParse parsed = ParseServerList(result.body, std::chrono::system_clock::now());
  switch (parsed.outcome) {
    case ServerListOutcome::kUndecodable:
      spdlog::warn("Problem receipt {}", gameObject().name());
      return;
    case ServerListOutcome::kNotAnObject:
    case ServerListOutcome::kNoServers:
      return;
    case ServerListOutcome::kBroken:
      // The list in use stays as it was: a half-read list is never shown or connected to.
      spdlog::warn("the server list is broken ({}); the previous list is kept", parsed.error);
      return;
    case ServerListOutcome::kOk:
      break;
  }
  std::vector<ServerInfo>& list = session().serverList();
  list = std::move(parsed.servers);
  // Scans now instead of waiting for the 60-second timer, so autoClickerInstalled is up to date
  // before Update can use the new list to connect.
  CheckAutoclicker();
  if (build() != BuildKind::kWeb) FilterByVersion(list, session().appVersion());
  spdlog::info("Size = {}", list.size());
  ShowServerRows();
  // The version filter may have removed every entry. The rows are rebuilt before this return so
  // that old ones do not stay on screen, and front() below needs at least one entry.
  if (list.empty()) return;
  // A stored server that is no longer listed gives way to the first entry. After this line
  // SelectedServer finds an entry, which is why the next line can use it without a test.
  if (!SelectedServer()) SelectServer(list.front());
  serverName = SelectedServer()->name;
  scene().Get<Players>().serverName = serverName;
  spdlog::info("serverSelected = {}", serverSelected);
  // The phones keep the indicator; this desktop shows the list itself, so it goes once the list is here.
  const BuildKind kind = build();
  if (kind != BuildKind::kIPhone && kind != BuildKind::kAndroid) Show(fetchingServer, false);
}

// Runs the login once per frame in a fixed order: notice a lost client, set the panels, connect if
// everything is ready, then remember whether a client is active. A loss is a client that was
// active at the end of the last frame and is not active now.
void UILogin::Update() {
  LoginSession& net = session();
  const bool active = net.clientActive();
  if (!active && isActiveCache) {
    // Once until the world is reached again: while offline the frame rule fails an attempt each frame.
    if (!disconnectLogged_) spdlog::info("Disconnected {}", NetworkStateName(net.state()));
    disconnectLogged_ = true;
    SetText(textLogin, "Disconnected");
  }
  // Taken before panelSignIn is set further down, so the buttons follow that panel one frame
  // later.
  const bool signInShown = Shown(panelSignIn);
  Show(buttonGoogleSignIn, !signInShown);
  Show(buttonSignIniOS, !signInShown);

  // The login panel hides only with an active client in the lobby or the world. A client that is
  // still connecting or in the handshake keeps it visible.
  const bool inGame = (net.state() == NetworkState::Lobby || net.state() == NetworkState::World) && active;
  if (inGame) {
    disconnectLogged_ = false;
    Show(panel, false);
    lastAttemptLogged_.clear();
  } else {
    Show(panel, true);
    Show(panelSignIn, ConnectingBuild() && (authInProgress || !net.loginTokenId().empty()));
    // Connecting needs a token and a list, with neither a client nor a server running.
    // authInProgress holds it back while a token is still being exchanged. The token stays in the
    // session after a failed attempt, so the same test passes again and the connection is retried.
    if (!net.loginTokenId().empty() && !net.clientActive() && !net.serverActive() && !authInProgress &&
        !net.serverList().empty() && ConnectingBuild()) {
      if (autoClickerInstalled) {
        SetText(errorText, "You can't play with auto clicker installed");
        SetText(textFetching, "");
      } else if (const ServerInfo* entry = SelectedServer()) {
        Connect(*entry);
      }
    }
    if (!net.isConnecting() && net.state() == NetworkState::Handshake) SetText(textLogin, "Loading...");
    // A page opened with "platform=poki" in its query offers no Google button.
    Show(buttonSignInGoogle, platformWeb != "poki");
    Show(buttonSignIniOS, build() == BuildKind::kIPhone && !signInShown);
    Show(buttonSignInGuest, build() != BuildKind::kAndroid);
  }
  // Stored after the connect step, so a client that became active in this frame and is gone by the
  // next one counts as a loss.
  isActiveCache = net.clientActive();
  if (SignInServices* services = scene().Find<SignInServices>(); services && services->apple)
    services->apple->Update();
  // The rows show which server is chosen.
  if (serverRows) {
    // While no port is chosen, each row with the selected address is marked; once a port is known,
    // both must match.
    for (UIServerRow* row : serverRows->GetComponentsInChildren<UIServerRow>(true))
      Show(row->selectedMark,
           row->ip == serverSelected && (serverSelectedPort.empty() || row->port == serverSelectedPort));
  }
}

void UILogin::NewAttempt() {
  // A sign-in the player starts is a new story for the log: its first loss and attempt are told again.
  lastAttemptLogged_.clear();
  disconnectLogged_ = false;
}

// Compares with the last line only, so two servers tried in turn are logged each time. NewAttempt,
// CancelSignIn and reaching the lobby or the world clear the memory.
void UILogin::LogAttempt(const std::string& line) {
  if (line == lastAttemptLogged_) return;
  lastAttemptLogged_ = line;
  spdlog::info("{}", line);
}

void UILogin::Connect(const ServerInfo& entry) {
  // Stores serverSelected rather than entry.ip; Update passes the selected entry, for which the
  // two are equal. It is written before the port is checked, so the choice is kept even when no
  // connection follows.
  if (SettingsStore* settings = scene().Find<SettingsStore>())
    settings->SetString("CorvaneLastServer", serverSelected);
  serverName = entry.name;
  scene().Get<Players>().serverName = serverName;
  if (!ApplyServer(entry, build() == BuildKind::kWeb)) return;
  // Once per target: a server that keeps refusing is retried each frame, but logged once.
  LogAttempt("Connect to server " + entry.ip + "\nConnection");
  SetText(textLogin, "Connection...");
  session().StartClient();
}

// Gives the session the address and port of the next connection. The port is checked first, so a
// bad one leaves the session's earlier target unchanged and the caller must not start the client.
bool UILogin::ApplyServer(const ServerInfo& entry, bool webHost) {
  const std::optional<uint16_t> port = ParsePort(entry.port);
  if (!port) {
    // Never cut to 16 bits or read as 0: that would connect somewhere the list never named.
    if (lastAttemptLogged_ != "bad port " + entry.ip) {
      lastAttemptLogged_ = "bad port " + entry.ip;
      spdlog::warn("server {} has the port '{}', which is not a number within 1..65535", entry.ip,
                   entry.port);
    }
    SetText(errorText, "Error: the server " + entry.name + " has no valid port");
    return false;
  }
  LoginSession& net = session();
  // On the web the host is the same for every entry, and the entry contributes only its port.
  net.SetAddress(webHost ? addresses().webGameHost : entry.ip);
  net.SetPort(*port);
  return true;
}

// Applies the entry's own address, even on the web build; there SignInWeb runs later and sets the
// web host before the client starts. False means no selected entry or no valid port.
bool UILogin::InitIPs() {
  const ServerInfo* entry = SelectedServer();
  return entry && ApplyServer(*entry, false);
}

// Also used by the other builds after a Google sign-in, where the entry's own address applies.
// When there is no server or its port is bad, authInProgress stays set, so Update does not connect
// until another path clears it.
bool UILogin::SignInWeb() {
  authInProgress = true;
  const ServerInfo* entry = SelectedServer();
  if (!entry || !ApplyServer(*entry, build() == BuildKind::kWeb)) return false;
  session().StartClient();
  authInProgress = false;
  return true;
}

// An address that is not in the list leaves the selection as it was.
void UILogin::SelectServer(const std::string& ip) {
  if (const ServerInfo* entry = FindServer(session().serverList(), ip)) SelectServer(*entry);
}

// Address, port and name change together, here and in Players, so that SelectedServer and the
// displayed name agree.
void UILogin::SelectServer(const ServerInfo& entry) {
  serverSelected = entry.ip;
  serverSelectedPort = entry.port;
  serverName = entry.name;
  scene().Get<Players>().serverName = serverName;
}

void UILogin::ChooseServer(const ServerInfo& entry) {
  // Compared before SelectServer overwrites the old choice; afterwards the two would always be
  // equal.
  const bool changed = entry.ip != serverSelected || entry.port != serverSelectedPort;
  SelectServer(entry);
  // An attempt at the server chosen before stops, so the next frame tries this one instead of
  // waiting for the old one to answer or time out.
  LoginSession& net = session();
  const bool inGame = net.state() == NetworkState::Lobby || net.state() == NetworkState::World;
  // A client already in the lobby or the world is left running, and only the selection changes.
  // For one that is stopped, isActiveCache is cleared first so that Update does not report the
  // stop as a lost connection.
  if (changed && net.clientActive() && !inGame) {
    isActiveCache = false;
    net.StopClient();
  }
}

// The pointer leads into the session's list and is good only until that list is replaced, so
// callers use it at once. Null means that nothing listed matches the selection.
const ServerInfo* UILogin::SelectedServer() const {
  const std::vector<ServerInfo>& list = session().serverList();
  for (const ServerInfo& entry : list) {
    if (entry.ip == serverSelected && (serverSelectedPort.empty() || entry.port == serverSelectedPort))
      return &entry;
  }
  return nullptr;
}

// The package list is read on the first call and then reused. While it is empty, as after a failed
// read, each call tries again. Builds other than Android answer false without reading anything.
bool UILogin::IsAppInstalled(const std::string& bundleID) {
  if (build() != BuildKind::kAndroid) return false;
  if (listPackages.empty()) {
    if (InstalledPackages* packages = scene().Find<InstalledPackages>()) {
      std::string error;
      if (!packages->Read(listPackages, error)) SetText(errorText, "Error, " + bundleID + " " + error);
    }
  }
  return std::find(listPackages.begin(), listPackages.end(), bundleID) != listPackages.end();
}

// Stops at the first match. Nothing in this code resets autoClickerInstalled, so the refusal lasts
// as long as the component does.
void UILogin::CheckAutoclicker() {
  for (const std::string& bundleID : autoClickerList) {
    if (!IsAppInstalled(bundleID)) continue;
    autoClickerInstalled = true;
    spdlog::warn("an auto-clicker is installed: this run plays no more");
    // The token stays stored; the frame rule refuses to connect from now on.
    if (session().clientActive()) CutOffClient(scene());
    return;
  }
}

// Some names appear more than once. The scan only asks whether a name is installed, so repeats do
// not change its result.
std::vector<std::string> DefaultAutoClickerList() {
  return {"net.tapkit.autoclick", "net.tapkit.autoclick",  "io.swiftclick.tapper", "org.repeatouch.app",
          "com.clickloop.pro",    "com.clickloop.lite",    "io.fingerbot.auto",    "net.autotapper.free",
          "net.tapkit.autoclick", "org.tapmacro.recorder", "io.swiftclick.tapper", "com.rapidtap.clicker",
          "com.gesturerun.auto",  "org.easytap.assist",    "io.multitap.pointer",  "net.pointloop.clicker",
          "com.autofinger.touch", "org.tapscript.runner"};
}

void UILogin::ShowServerRows() {
  if (!serverRows || !serverRowPrefab) return;
  const std::vector<ServerInfo>& list = session().serverList();
  std::vector<std::string> ips;
  // The line breaks keep the fields apart: without them address "a1" with port "2" would look the
  // same as "a" with port "12". The rows are rebuilt only when this text or the order of the
  // entries changes.
  for (const ServerInfo& s : list) ips.push_back(s.ip + "\n" + s.port + "\n" + s.name);
  if (ips == rowIps_) return;
  rowIps_ = ips;
  for (Transform* child : serverRows->transform().children()) scene().Destroy(child->gameObject());
  Prefabs* prefabs = scene().Find<Prefabs>();
  if (!prefabs) return;
  for (const ServerInfo& s : list) {
    GameObject& made = prefabs->Instantiate(*serverRowPrefab, &serverRows->transform());
    UIServerRow* row = made.GetComponent<UIServerRow>();
    if (!row) continue;
    // Both parts are kept because servers may share an address; Choose and the mark set in Update
    // match on the pair.
    row->ip = s.ip;
    row->port = s.port;
    if (row->label) {
      row->label->richText = false;  // a server's name is shown as it stands
      row->label->text = s.name;
    }
  }
}

void UILogin::GetPublicity(const std::string& link) {
  HttpsClient* https = scene().Find<HttpsClient>();
  if (!https) {
    spdlog::warn("no HTTPS client: the advert cannot be fetched");
    return;
  }
  Ref<UILogin> self(this);
  https->Get(link, kMaxPublicityBytes, [self, link](HttpsResult result) {
    if (self) self->OnPublicityFetched(link, result);
  });
}

// Each failure is logged and ends here, leaving the advert panel as it was. The picture is handed
// over only after the download, the decoding, the size check and the search for the panel have all
// succeeded.
void UILogin::OnPublicityFetched(const std::string& link, const HttpsResult& result) {
  // The query part of an address may carry anything: the log names the file only.
  const std::string name = LastSegment(link.substr(0, link.find_first_of("?#")));
  if (result.failed) {
    spdlog::warn("advert {}: {}", name, result.error);
    return;
  }
  std::string error;
  std::optional<Image> picture = DecodeImage(
      std::span(reinterpret_cast<const uint8_t*>(result.body.data()), result.body.size()), name, error);
  // A file within the byte limit can still unpack into a very large picture, so the sides are
  // checked separately. Dropping the picture sends it down the same failure path as one that could
  // not be decoded.
  if (picture && (picture->width > kMaxPublicitySide || picture->height > kMaxPublicitySide)) {
    error = fmt::format("the image {} is {}x{}, above {} a side", name, picture->width, picture->height,
                        kMaxPublicitySide);
    picture.reset();
  }
  if (!picture) {
    spdlog::warn("advert {}: {}", name, error);
    return;
  }
  UIPub* pub = UIPub::Find(scene());
  if (!pub || !pub->m_Image) {
    spdlog::warn("advert {}: there is no advert panel to show it", name);
    return;
  }
  pub->m_Image->SetPicture(std::move(*picture));
  // The picture is set in either case, but without a local player the panel is not shown from
  // here.
  if (scene().Get<Players>().localPlayerExist()) pub->Show();
}

void UILogin::Navigate(const std::string& url) {
  if (Platform* p = scene().Find<Platform>(); !p || !p->OpenLink(url)) spdlog::warn("cannot open {}", url);
}

// ---- Sign-in paths ----

void UILogin::OnLogInGoogle() {
  NewAttempt();
  const BuildKind kind = build();
  // Web sign-in serves these builds, Android only until it has failed once. After this block just
  // two cases remain: kOther, which connects directly, and Android with the failure flag set.
  if ((kind == BuildKind::kAndroid && !signInGoogleAndroidFailed) || kind == BuildKind::kWeb ||
      kind == BuildKind::kDesktop || kind == BuildKind::kIPhone) {
    // The result is not needed here, because SignInWeb checks the selected entry again once the
    // account is known.
    InitIPs();
    SetText(statusText, "Calling SignIn");
    SignIn();
    SetText(textLogin, "Signin...");
    return;
  }
  if (kind != BuildKind::kAndroid) {
    session().StartClient();  // builds with no sign-in of their own connect with what they hold
    return;
  }
  // Android after a failed web sign-in: the phone's own Google sign-in.
  SignInServices* services = scene().Find<SignInServices>();
  SetText(statusText, "Calling SignIn");
  spdlog::info("Signout");
  if (!services || !services->native) {
    SetText(textLogin, "Google login error, you need google service to be able to play");
    return;
  }
  if (identityReady && !services->native->SignOut()) spdlog::warn("Failed google signout");
  SetText(textLogin, "Signin...");
  if (identityReady && !services->native->Disconnect()) spdlog::warn("Failed google Disconnect");
  NativeGoogleSignIn::Configuration configuration;
  configuration.webClientId = addresses().webClientId;
  services->native->Reset(configuration);
  // While the identity service is not ready, a press only repeats the check. The sign-in does not
  // resume when the check succeeds, so the player has to press again.
  if (!identityReady) {
    CheckIdentityService();
    return;
  }
  Ref<UILogin> self(this);
  // The attempt number is copied at the press. CancelSignIn raises attempt_, so the answer to a
  // cancelled sign-in no longer matches and is ignored.
  services->native->SignIn([self, attempt = attempt_](NativeGoogleSignIn::Result r) {
    if (self && self->Current(attempt)) self->OnAuthenticationFinished(r);
  });
}

void UILogin::SignIn() {
  SetText(statusText, "Calling SignIn");
  SignOut();
  spdlog::info("Signout");
  SetText(textLogin, "Signin...");
  spdlog::info("SIgnin");
  // Set before the delay below, so that Update does not connect with an older token while the
  // sign-in page is on its way.
  authInProgress = true;
  Show(panelSignIn, true);
  // A moment for the sign-out to settle before the page opens.
  Ref<UILogin> self(this);
  Invoke(
      [self, attempt = attempt_] {
        if (!self || !self->Current(attempt)) return;
        // Looked up again after the delay instead of carrying a pointer across it. A missing web
        // service is reported through OnSignIn, so it is handled exactly like a failed sign-in.
        SignInServices* services = self->scene().Find<SignInServices>();
        if (!services || !services->web) {
          self->OnSignIn(false, "no web sign-in on this build", std::nullopt);
          return;
        }
        services->web->SignIn([self, attempt](bool ok, std::string error, std::optional<GoogleUser> user) {
          if (self && self->Current(attempt)) self->OnSignIn(ok, error, user);
        });
      },
      0.1);
}

void UILogin::SignOut() {
  if (SignInServices* services = scene().Find<SignInServices>(); services && services->web)
    services->web->SignOut();
}

// The presence of a user decides the outcome; success and error are not consulted. With a user,
// the account and token are set before SignInWeb starts the client.
void UILogin::OnSignIn(bool success, const std::string& error, const std::optional<GoogleUser>& user) {
  authInProgress = true;
  SetText(textLogin, "Google authentification...");
  if (user) {
    session().loginAccount() = user->email;
    session().loginTokenId() = user->idToken;
    SignInWeb();
    return;
  }
  authInProgress = false;
  // Remembered here and in the store, so the next Google press on Android uses the phone's own
  // sign-in, in this run or a later one.
  signInGoogleAndroidFailed = true;
  if (SettingsStore* settings = scene().Find<SettingsStore>()) settings->SetInt("AndroidAuthFailed", 1);
}

void UILogin::OnAuthenticationFinished(const NativeGoogleSignIn::Result& result) {
  if (result.end == TaskEnd::kFaulted) {
    SetText(textLogin, result.innerError ? "Google login error, you need google service to be able to play"
                                         : "Got Unexpected Exception?!?" + result.error);
    return;
  }
  if (result.end == TaskEnd::kCanceled) {
    SetText(textLogin, "Canceled...");
    return;
  }
  SetText(textLogin, "Authentication");
  // Set before the Google token reaches the session, so that Update does not connect with it while
  // the identity service is still working on it.
  authInProgress = true;
  SignInIdentityGoogle(result.user.idToken);
  session().loginAccount() = result.user.email;
  session().loginTokenId() = result.user.idToken;
}

// Exchanges the Google token for an identity user, whose id goes on to RequestIdentityToken. When
// the sign-in does not complete, lowering authInProgress hands the connection to Update.
void UILogin::SignInIdentityGoogle(const std::string& googleIdToken) {
  SignInServices* services = scene().Find<SignInServices>();
  if (!services || !services->identity) return;
  Ref<UILogin> self(this);
  services->identity->SignInWithGoogle(
      googleIdToken, [self, attempt = attempt_](IdentityService::SignInResult r) {
        if (!self || !self->Current(attempt)) return;
        if (r.end != TaskEnd::kCompleted) {
          // The Google ID token stays in the session, so the frame rule connects with it.
          if (r.end == TaskEnd::kFaulted && r.errorCode != 0)
            self->SetText(self->textLogin, "\nError while connecting");
          spdlog::info("the identity sign-in was {}",
                       r.end == TaskEnd::kCanceled ? "cancelled" : "not completed");
          self->authInProgress = false;
          return;
        }
        spdlog::info("identity sign-in completed for user {}", r.userId);
        self->RequestIdentityToken(r.userId, false);
      });
}

// The last step shared by the Google and Apple paths: the identity token replaces whatever token
// the session held. The Google path starts the client here, while the Apple path only lowers
// authInProgress and lets Update connect.
void UILogin::RequestIdentityToken(const std::string& userId, bool apple) {
  SignInServices* services = scene().Find<SignInServices>();
  if (!services || !services->identity) return;
  Ref<UILogin> self(this);
  services->identity->GetToken(
      userId, true, [self, apple, attempt = attempt_](IdentityService::TokenResult r) {
        if (!self || !self->Current(attempt)) return;
        // A failed or cancelled token keeps authInProgress: nothing connects until the player tries again.
        if (r.end == TaskEnd::kCanceled) return self->SetText(self->textLogin, "TokenAsync was canceled.");
        if (r.end == TaskEnd::kFaulted)
          return self->SetText(self->textLogin, "TokenAsync encountered an error: " + r.error);
        LoginSession& net = self->session();
        net.loginTokenId() = r.token;
        if (apple) {
          // No email address reaches this step on the Apple path, so the account is a hash of the
          // token written in decimal.
          net.loginAccount() = std::to_string(GetStableHashCode(r.token));
          self->SetText(self->textLogin, "Connecting with Apple");
          self->authInProgress = false;  // the frame rule connects
          return;
        }
        self->SetText(self->textLogin, "Google authentification...");
        net.StartClient();
        self->authInProgress = false;
      });
}

void UILogin::OnLogIOS() {
  NewAttempt();
  authInProgress = true;
  const BuildKind kind = build();
  // The desktop and kOther builds connect at once with whatever token they hold; the rest go
  // through the Apple service.
  if (kind != BuildKind::kAndroid && kind != BuildKind::kIPhone && kind != BuildKind::kWeb) {
    session().StartClient();
    return;
  }
  SignInServices* services = scene().Find<SignInServices>();
  SetText(textLogin, "Connecting...");
  // Both services are needed: one gives the credential and the other turns it into a user. From
  // here on a failure leaves authInProgress set, so nothing connects until the player cancels or
  // takes another path.
  if (!services || !services->apple || !services->identity) {
    SetText(statusText, "Apple login error");
    return;
  }
  // Apple receives only the SHA-256 of this nonce, and the identity service gets the raw text
  // later. That lets the service tie Apple's token to this request, so both must come from the
  // same value.
  appleRawNonce_ = GenerateRandomString(kAppleNonceLength);
  Ref<UILogin> self(this);
  services->apple->Login(
      GenerateSHA256NonceFromRawNonce(appleRawNonce_),
      [self, attempt = attempt_](std::optional<AppleSignIn::Credential> credential, std::string error) {
        if (!self || !self->Current(attempt)) return;
        if (!credential) {
          spdlog::info("Apple sign-in failed: {}", error);
          self->SetText(self->statusText, "Apple login error");
          return;
        }
        spdlog::info("Perform login apple auth");
        SignInServices* s = self->scene().Find<SignInServices>();
        if (!s || !s->identity) return;
        // Copies the credential's bytes one for one into a string, without decoding them.
        auto text = [](const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); };
        s->identity->SignInWithApple(
            text(credential->identityToken), self->appleRawNonce_, text(credential->authorizationCode),
            [self, attempt](IdentityService::SignInResult r) {
              if (!self || !self->Current(attempt)) return;
              if (r.end != TaskEnd::kCompleted) {
                spdlog::info("the Apple identity sign-in was {}",
                             r.end == TaskEnd::kCanceled ? "cancelled" : "not completed");
                return;  // no user: authInProgress stays set
              }
              spdlog::info("Apple identity sign-in completed for user {}", r.userId);
              self->RequestIdentityToken(r.userId, true);
            });
      });
}

void UILogin::ButtonGuest() {
  NewAttempt();
  LoginSession& net = session();
  // The stored token is dropped before the guest marker takes its place. The marker serves as both
  // token and account, and because it is not cleared after a failed attempt, Update can retry a
  // guest's connection too.
  net.ForgetStoredToken();
  net.loginTokenId() = net.guestMarker();
  net.loginAccount() = net.guestMarker();
  SetText(textLogin, "Connection...");
  // No entry, or one with no valid port: the guest goes no further than the selection.
  if (!InitIPs()) return;
  if (build() == BuildKind::kWeb) {
    SignInWeb();
  } else {
    net.StartClient();
  }
  // Lowers a flag that an earlier, unfinished sign-in may have left set; otherwise Update would
  // not reconnect the guest.
  authInProgress = false;
}

void UILogin::CancelSignIn() {
  LoginSession& net = session();
  // Read before the lines below clear these values, after which it would be false.
  const bool wasTrying = authInProgress || net.clientActive() || !net.loginTokenId().empty();
  // Callbacks still on their way now carry an old number and do nothing. Clearing the token
  // matters as well, since Update would otherwise connect again on the next frame.
  ++attempt_;
  authInProgress = false;
  net.loginTokenId().clear();
  if (net.clientActive()) net.StopClient();
  // A cancel is no lost connection: the next frame neither logs nor shows "Disconnected".
  isActiveCache = false;
  lastAttemptLogged_.clear();
  SetText(textLogin, "");
  SetText(statusText, "");
  if (wasTrying) spdlog::info("sign-in cancelled");
}

void UILogin::Quit() {
  if (NetworkManagerMMO* manager = scene().Get<Session>().manager.get()) manager->Quit();
}

// Called at creation and again by a Google press that finds the service not ready. Its callback
// tests no attempt number, because readiness belongs to the component and not to one sign-in.
void UILogin::CheckIdentityService() {
  SignInServices* services = scene().Find<SignInServices>();
  if (!services || !services->identity) {
    spdlog::info("no identity service on this build");
    return;
  }
  Ref<UILogin> self(this);
  services->identity->CheckDependencies([self](IdentityService::Check check) {
    if (!self) return;
    if (!check.completed) {
      self->SetText(self->textLogin, "Dependency check was not completed. Error : " + check.error);
      return;
    }
    if (check.status != IdentityService::kAvailable) {
      self->SetText(self->textLogin, "Could not resolve all identity service dependencies: " + check.status);
      return;
    }
    self->identityReady = true;
  });
}

void UILogin::OnGetAccessToken(bool success, const std::string& error, const std::string& token) {
  // A failure keeps the earlier value. The token goes into this component and not into the
  // session, so it does not make Update connect.
  if (success) idToken = token;
}

void UILogin::OnCancel() { spdlog::info("Social authorization cancelled by user."); }

// Searches the current list by address and port instead of holding a pointer to an entry, because
// the list may have been replaced since the row was made. A row whose server is gone does nothing.
void UIServerRow::Choose() {
  if (UILogin* login = UILogin::Find(scene())) {
    for (const ServerInfo& entry : login->ServerList()) {
      if (entry.ip == ip && entry.port == port) return login->ChooseServer(entry);
    }
  }
}

void RegisterLoginContent(ContentRegistry& registry) {
  registry.RegisterComponent<UILogin>("UILogin");
  registry.RegisterComponent<UIServerRow>("UIServerRow");
  RegisterLocalizedText(registry);
}

}  // namespace ambrel
