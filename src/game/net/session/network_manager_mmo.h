// The spine of the client's connection: the connection state, the server list, the palettes and the
// start-up work of the game scene, and the client handlers of the server's error, clear-token and
// character-created messages. Server-side senders sit beside them for the stand-in server. It never
// logs or shows the sign-in token; it forgets it where the server says so.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/signal.h"
#include "engine/time/routine.h"
#include "engine/ui/text.h"
#include "game/net/game_messages.h"
#include "replication/net/network_manager.h"

namespace ambrel {

class NetworkAuthenticatorMMO;
class NetworkManagerMMO;

/// The connection state. The client sets only Offline, Handshake and World.
enum class NetworkState : uint8_t { Offline = 0, Handshake = 1, Lobby = 2, World = 3 };

/// One game server, as the server list document gives it.
struct ServerInfo {
  std::string name{};
  /// Address to connect to; also the key by which a server is chosen.
  std::string ip{};
  /// The port as text, parsed when connecting.
  std::string port{};
  /// Above 0: listed only to administrators.
  int32_t restriction = 0;
  /// The application version the server accepts; "0" for any.
  std::string versionApp{};
  /// The server group, one tab of the in-game server list.
  int32_t type = 0;
  /// Opening time, seconds since the Unix epoch (UTC); before it the server cannot be chosen.
  int64_t dateOpen = 0;
};

/// The three colour palettes, filled once at start-up from the palette objects' children.
struct Palettes {
  std::vector<Color32> paletteColor1;
  std::vector<Color32> paletteColor2;
  std::vector<Color32> paletteColorSkin;
};

/// The scene's session components, set as they wake: what other code reaches instead of statics.
struct Session {
  Ref<NetworkManagerMMO> manager;
  Ref<NetworkAuthenticatorMMO> authenticator;
};

/// Settings keys of the session.
inline constexpr std::string_view kSignInTokenKey = "SignInToken";

class NetworkManagerMMO : public NetworkManager {
 public:
  /// Seconds between two sweeps of the effect pool, and before the first.
  static constexpr double kCleanPoolSeconds = 60;
  /// Longest allowed character name.
  static constexpr int kCharacterNameMaxLength = 16;

  NetworkState state = NetworkState::Offline;
  std::vector<ServerInfo> serverList{ServerInfo{.name = "Local", .ip = "localhost"}};

  // Scene objects, set on the scene's object.
  /// The message pop-up: shown with its text set (as plain text) for a server's error.
  Ref<GameObject> uiPopup;
  Ref<Text> uiPopupText;
  /// Shown when the server reports an outdated client.
  Ref<GameObject> uiOutdatedVersion;
  /// The character-creation panel, hidden when the server says the character is made.
  Ref<GameObject> uiCharacterCreation;
  /// Each child carries one palette colour on its UI graphic.
  Ref<GameObject> paletteColor1Gob;
  Ref<GameObject> paletteColor2Gob;
  Ref<GameObject> paletteColorSkinGob;
  /// Visual effect templates, by template name.
  std::string effectSlow;
  std::string effectShield;
  std::string effectPower;

  /// Seconds after combat before a logout is allowed.
  float combatLogoutDelay = 5;
  int32_t characterNameMaxLength = kCharacterNameMaxLength;
  /// Index of the character picked in the lobby preview.
  int32_t selection = -1;
  /// Characters per account (server setting).
  int32_t characterLimit = 4;
  /// Server save periods, in seconds.
  float saveInterval = 60;
  float saveItemInterval = 240;

  /// Heard by the effect pool: release the effects that waited too long.
  Signal<> cleanAnimationPool;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnServerAddPlayer(NetworkConnection& connection) override;
  void OnClientConnect() override;
  void OnClientDisconnect() override;
  void OnStartClient() override;
  void OnApplicationQuit() override;

  void OnClientError(const ErrorMsg& message);
  void OnClearToken(const ClearTokenMsg& message);
  void OnCharacterCreateFinish(const CharacterCreateFinishMsg& message);
  void CleanAnimationPool();

  /// At most `characterNameMaxLength` characters, each a letter, digit or underscore, and not empty.
  bool IsAllowedCharacterName(std::string_view name) const;
  /// While the client is active but not yet ready.
  bool IsConnecting() const;
  /// Ends the application (for a quit button).
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  /// The registered start position nearest to `from`, or `from` itself when none is registered.
  Vec2 GetNearestStartPosition(Vec2 from) const;

  // Server side.
  void ServerSendError(NetworkConnection& connection, const std::string& error, bool disconnect);
  void ServerSendClearToken(NetworkConnection& connection);

 private:
  /// Ends the connection and forgets the sign-in token: the player must sign in again.
  void ForgetTokenAndStop();
  Routine CleanPoolForever();

  bool quitRequested_ = false;
};
BOOST_DESCRIBE_STRUCT(NetworkManagerMMO, (NetworkManager),
                      (uiPopup, uiPopupText, uiOutdatedVersion, uiCharacterCreation, paletteColor1Gob,
                       paletteColor2Gob, paletteColorSkinGob, effectSlow, effectShield, effectPower,
                       combatLogoutDelay, characterNameMaxLength, characterLimit, saveInterval,
                       saveItemInterval))

/// 8-bit RGBA of a colour whose channels are clamped to 0..1, times 255, rounded half to even.
Color32 PaletteColor(Color colour);

/// The scene's start positions that GetNearestStartPosition chooses from.
struct StartPositions {
  std::vector<Vec2> positions;
};

}  // namespace ambrel
