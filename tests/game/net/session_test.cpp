// The session as a player lives it: signing in before the world, what the server's messages do to
// the connection and the sign-in token, where the token is kept (and never written), the login
// message's fields, the character-name rule, and owner-only state that other clients never receive.
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/secret_store.h"
#include "engine/platform/settings_store.h"
#include "game/common/crypto.h"
#include "game/common/hooks.h"
#include "game/net/session/network_authenticator_mmo.h"
#include "game/net/session/network_manager_mmo.h"
#include "game/player/player.h"
#include "sandbox/sign_in.h"
#include "tests/support/realm.h"

namespace ambrel {
namespace {

using testing::Client;
using testing::Realm;
using testing::RealmOptions;

// Reads in binary, so what gets searched is the file's bytes as they stand. A file that cannot be
// opened gives an empty string and no error, so a caller that expects something to be absent must
// also look for something it knows is there.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

RealmOptions SignInRealm() {
  RealmOptions options;
  options.signIn = true;
  return options;
}

/// A player object of the realm's own: identity, player, owner-only state.
constexpr uint32_t kTestPlayerTemplate = 40;

// An absent entry reads as an empty string, so a forgotten token can be compared with "" directly.
// The client's scene must hold a secret store.
std::string StoredToken(Client& c) {
  return c.scene().Find<SecretStore>()->Get(kSignInTokenKey).value_or("");
}

TEST(Session, AGuestSignsInBeforeItIsReadyAndKeepsTheServersToken) {
  Realm realm(SignInRealm());
  Client& ann = realm.Join("Ann");
  ASSERT_NE(ann.player(), nullptr);
  NetworkAuthenticatorMMO& auth = *ann.authenticator();
  const std::string token = StoredToken(ann);
  EXPECT_FALSE(token.empty());
  EXPECT_EQ(auth.loginTokenId, token);
  EXPECT_FALSE(realm.server().Get<SandboxSignIn>().AccountOf(token).empty());
  realm.Step();
  EXPECT_EQ(ann.manager()->state, NetworkState::World);
}

TEST(Session, AConnectionThatSaysReadyWithoutSigningInIsRefused) {
  Realm realm(SignInRealm());
  Client& eve = realm.AddClient("Eve");
  // Connecting through the network layer goes round realm.Connect, the call the other tests sign
  // in with. The refusal is then checked on both ends: no live connection or player here, and none
  // left in the server's list.
  eve.net().Connect(realm.memory().MakeClient(), "127.0.0.1", realm.net().port());  // says Ready at once
  realm.Run(1);
  EXPECT_FALSE(eve.net().active());
  EXPECT_EQ(eve.player(), nullptr);
  EXPECT_TRUE(realm.net().connections().empty());
}

TEST(Session, TheTokenLivesOrIsForgottenAsTheServerSays) {
  struct Row {
    const char* event;
    std::function<void(Realm&, Client&)> happen;
    bool tokenKept;
    bool stillConnected;
    NetworkState state;
  };
  // Builds a row's action. The returned lambda outlives this call, so text and disconnect are
  // captured by copy; references would dangle by the time the row runs.
  auto sendError = [](std::string text, bool disconnect) {
    return [=](Realm& realm, Client& c) {
      realm.net().Send(*realm.ConnectionOf(c), kErrorMsg, ErrorMsg{text, disconnect});
    };
  };
  const Row rows[] = {
      {"plain disconnect", [](Realm&, Client& c) { c.manager()->OnClientDisconnect(); }, true, false,
       NetworkState::Offline},
      {"an error that ends the connection", sendError("You were banned.", true), false, false,
       NetworkState::Offline},
      {"an error that keeps it", sendError("Not now.", false), true, true, NetworkState::World},
      {"clear token",
       [](Realm& realm, Client& c) { realm.net().Send(*realm.ConnectionOf(c), kClearTokenMsg, {}); }, false,
       false, NetworkState::Offline},
  };
  for (const Row& row : rows) {
    Realm realm(SignInRealm());
    Client& ann = realm.Join("Ann");
    realm.Step();
    const std::string token = StoredToken(ann);
    ASSERT_FALSE(token.empty()) << row.event;
    row.happen(realm, ann);
    realm.Run(0.5);
    EXPECT_EQ(ann.net().connected(), row.stillConnected) << row.event;
    EXPECT_EQ(ann.manager()->state, row.state) << row.event;
    EXPECT_EQ(StoredToken(ann), row.tokenKept ? token : "") << row.event;
    EXPECT_EQ(ann.authenticator()->loginTokenId, row.tokenKept ? token : "") << row.event;
    // Only the plain disconnect goes on from here: it keeps the token and has lost the connection.
    // The error that keeps the connection leaves nothing to reconnect, and the other two rows have
    // no token left.
    if (!row.tokenKept || row.stillConnected) continue;
    // A kept token signs the same account in again, not as a new guest.
    realm.Connect(ann);
    ASSERT_TRUE(realm.RunUntil([&] { return ann.player() != nullptr; })) << row.event;
    EXPECT_EQ(StoredToken(ann), token) << row.event;
    // The account is looked up once by the new connection and once by the old token. Equal answers
    // mean the same account, where a new guest would have another.
    EXPECT_EQ(realm.server().Get<SandboxSignIn>().AccountOf(*realm.ConnectionOf(ann)),
              realm.server().Get<SandboxSignIn>().AccountOf(token));
  }
}

TEST(Session, ErrorTextsShowAsPlainTextAndTheOutdatedVersionHasItsPanel) {
  Realm realm(SignInRealm());
  Client& ann = realm.Join("Ann");
  NetworkManagerMMO& manager = *ann.manager();
  Scene& scene = ann.scene();
  GameObject& popup = scene.CreateObject("Popup");
  GameObject& outdated = scene.CreateObject("Outdated");
  manager.uiPopup = &popup;
  manager.uiPopupText = &popup.AddComponent<Text>();
  manager.uiOutdatedVersion = &outdated;
  popup.SetActive(false);
  outdated.SetActive(false);

  realm.net().Send(*realm.ConnectionOf(ann), kErrorMsg, ErrorMsg{"<b>Full</b>", false});
  realm.Run(0.2);
  EXPECT_TRUE(popup.activeSelf());
  EXPECT_EQ(manager.uiPopupText->text, "<b>Full</b>");
  EXPECT_FALSE(manager.uiPopupText->richText);
  EXPECT_FALSE(outdated.activeSelf());

  // The text itself selects the panel, while the flag beside it ends the connection and forgets
  // the token, as in the ban row above.
  realm.net().Send(*realm.ConnectionOf(ann), kErrorMsg, ErrorMsg{"Outdated version", true});
  realm.Run(0.2);
  EXPECT_TRUE(outdated.activeSelf());
  EXPECT_FALSE(ann.net().connected());
  EXPECT_EQ(StoredToken(ann), "");
}

TEST(Session, AnOutdatedClientIsToldSoAndMustSignInAgain) {
  Realm realm(SignInRealm());
  Client& old = realm.AddClient("Old");
  old.authenticator()->version = "0.0.1";
  realm.Connect(old);
  realm.Run(1);
  EXPECT_FALSE(old.net().active());
  EXPECT_EQ(old.player(), nullptr);
  EXPECT_EQ(old.manager()->state, NetworkState::Offline);
}

TEST(Session, TheCharacterCreatedMessageCountsOnlyAfterSigningIn) {
  Realm realm(SignInRealm());
  Client& ann = realm.Join("Ann");
  GameObject& panel = ann.scene().CreateObject("CharacterCreation");
  // Nothing switches this panel off beforehand, unlike the popup above, so finding it inactive
  // shows that the message closed it. Join has already signed Ann in by then.
  ann.manager()->uiCharacterCreation = &panel;
  realm.net().Send(*realm.ConnectionOf(ann), kCharacterCreateFinishMsg, {});
  realm.Run(0.2);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(ann.net().connected());
}

TEST(Session, NeitherTheTokenNorTheDeviceIdReachTheLogOrTheSettingsFile) {
  auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(4096);
  spdlog::default_logger()->sinks().push_back(sink);
  // The default logger is shared by the whole process, so the level is kept here and put back
  // afterwards, and the sink is taken out again. Later tests would otherwise run at trace.
  const auto level = spdlog::get_level();
  spdlog::set_level(spdlog::level::trace);
  // Declared outside the block because the realm is destroyed at its end. The sink is still
  // attached at that moment, so what is logged during the teardown is searched as well.
  std::string token, deviceId, settings, secrets;
  mode_t mode = 0;
  {
    Realm realm(SignInRealm());
    Client& ann = realm.Join("Ann");
    realm.Leave(ann);
    realm.Connect(ann);
    realm.RunUntil([&] { return ann.player() != nullptr; });
    ann.scene().Find<SettingsStore>()->SetString("Volume", "loud");  // the settings file exists
    token = StoredToken(ann);
    deviceId = GuestDeviceId(*ann.scene().Find<SecretStore>());
    settings = ReadFile(ann.configDir() / kSettingsFileName);
    secrets = ReadFile(ann.configDir() / kSecretsFileName);
    struct stat info {};
    stat((ann.configDir() / kSecretsFileName).c_str(), &info);
    // The mask drops the file type bits: a regular file's 0100600 becomes 0600, read and write for
    // the owner alone.
    mode = info.st_mode & 0777;
  }
  spdlog::set_level(level);
  // The local pointer keeps the sink alive after the logger lets go of it, so its lines can still
  // be read below.
  std::erase(spdlog::default_logger()->sinks(), sink);

  // An empty token would be found at position 0 of every line, and an empty log would pass the
  // loop without testing anything, so both are ruled out first.
  ASSERT_FALSE(token.empty());
  ASSERT_EQ(deviceId.size(), 32u);
  const auto lines = sink->last_formatted();
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find(token), std::string::npos) << line;
    EXPECT_EQ(line.find(deviceId), std::string::npos) << line;
  }
  // Finding the value written above proves that the settings file was really read; the two
  // absences that follow would also hold for an empty string.
  EXPECT_NE(settings.find("loud"), std::string::npos);
  EXPECT_EQ(settings.find(token), std::string::npos);
  EXPECT_EQ(settings.find(deviceId), std::string::npos);
  // They are in the private secrets file instead.
  EXPECT_NE(secrets.find(token), std::string::npos);
  EXPECT_EQ(mode, 0600u);
}

TEST(Session, TheLoginMessageOfAGuestAndOfAnAccount) {
  Realm realm(SignInRealm());
  Client& ann = realm.AddClient("Ann");
  NetworkAuthenticatorMMO& auth = *ann.authenticator();
  // Ann never connects here; the message is built straight from the authenticator. The marker in
  // loginTokenId selects the guest form, in which the device id serves as both account and
  // password. Another token, as below, selects the account form.
  auth.loginTokenId = auth.guestMarker;
  const LoginMsg guest = auth.BuildLoginMessage();
  EXPECT_EQ(guest.idToken, "TrdjbFer");
  EXPECT_EQ(guest.account.size(), 32u);
  EXPECT_EQ(guest.password, guest.account);
  EXPECT_EQ(guest.version, kAppVersion);
  // Made once: the next sign-in on this device sends the same id.
  EXPECT_EQ(auth.BuildLoginMessage().account, guest.account);

  auth.loginTokenId = "id-token";
  auth.loginAccount = "ann_01";
  const LoginMsg account = auth.BuildLoginMessage();
  EXPECT_EQ(account.account, "ann_01");
  EXPECT_EQ(account.password, "F7671FEED2E8009A41F9F2C441E38BE22F353A25");  // the empty password's hash
  EXPECT_EQ(account.idToken, "id-token");
}

int startHooks = 0, clientHooks = 0;
void CountStart(NetworkManagerMMO&) { ++startHooks; }
void CountClientStart(NetworkManagerMMO&) { ++clientHooks; }

TEST(Session, AddOnHooksRunAtTheFirstFrameAndEachTimeTheClientStarts) {
  // The part of the name before the underscore says which event runs the hook. The counters are
  // zeroed after registering and before the realm exists, so only this realm is counted.
  HookRegistry::Instance().Register("Start_Count", &CountStart);
  HookRegistry::Instance().Register("OnStartClient_Count", &CountClientStart);
  startHooks = clientHooks = 0;
  Realm realm(SignInRealm());
  Client& ann = realm.AddClient("Ann");
  EXPECT_EQ(startHooks, 0);
  realm.Step();
  EXPECT_EQ(startHooks, 1);
  EXPECT_EQ(clientHooks, 0);
  realm.Connect(ann);
  EXPECT_EQ(clientHooks, 1);
  realm.RunUntil([&] { return ann.player() != nullptr; });
  realm.Leave(ann);
  realm.Connect(ann);
  realm.Run(0.2);
  EXPECT_EQ(clientHooks, 2);
  EXPECT_EQ(startHooks, 1);
}

// The rule the cases draw: 1 to 16 characters, each an ASCII letter, a digit or an underscore.
// Lengths 16 and 17 fix the limit from both sides. The trailing newline has its own case because
// some pattern matchers let an end anchor match in front of it.
TEST(Session, CharacterNames) {
  Realm realm(SignInRealm());
  NetworkManagerMMO& manager = *realm.AddClient("Ann").manager();
  const struct {
    const char* name;
    bool allowed;
  } cases[] = {
      {"Ann", true},
      {"a_1", true},
      {"Abcdefghijklmnop", true},    // 16
      {"Abcdefghijklmnopq", false},  // 17
      {"", false},
      {"An n", false},
      {"An-n", false},
      {"Ann\n", false},
      {"Änn", false},
  };
  for (const auto& c : cases) EXPECT_EQ(manager.IsAllowedCharacterName(c.name), c.allowed) << c.name;
}

TEST(Session, OwnerOnlyStateNeverReachesAnotherClientsBytes) {
  Realm realm(SignInRealm());
  Client& ann = realm.AddClient("Ann");
  Client& bob = realm.AddClient("Bob");
  std::string annBytes, bobBytes;
  // The taps must be in place before Connect, since the spawn messages sent during the join
  // already carry the state in question.
  ann.net().onReceivedBatch = [&](std::span<const uint8_t> b) { annBytes.append(b.begin(), b.end()); };
  bob.net().onReceivedBatch = [&](std::span<const uint8_t> b) { bobBytes.append(b.begin(), b.end()); };
  realm.AddTemplate(kTestPlayerTemplate, "Player", [](Scene& scene) -> GameObject& {
    return *scene.Construct([&] {
      GameObject& o = scene.CreateObject("Player");
      o.AddComponent<NetworkIdentity>();
      o.AddComponent<Player>();
      o.AddComponent<PlayerSyncToOwner>();
      return &o;
    });
  });
  // Players of the realm's own kind: identity, player, owner-only state.
  realm.net().onReady = [&](NetworkConnection& c) {
    GameObject& o =
        realm.server().Get<SpawnTemplates>().Find(kTestPlayerTemplate)->operator()(realm.server());
    Player& p = *o.GetComponent<Player>();
    // Set before AddPlayer, so these values travel with the spawn, while the ones changed further
    // down travel as updates; both paths are covered. The connection id keeps Ann's texts distinct
    // from Bob's.
    p.SetCoins(987654321);
    p.owned().partyInviteFromName = std::string("secret-of-") + std::to_string(c.id);
    p.nameShow = std::string("public-") + std::to_string(c.id);
    realm.net().AddPlayer(c, o, kTestPlayerTemplate);
  };
  realm.Connect(ann);
  realm.Connect(bob);
  // Bob must see Ann before his bytes mean anything: a client that was never sent her would lack
  // the secrets for the wrong reason.
  ASSERT_TRUE(realm.RunUntil([&] { return ann.player() && bob.player() && bob.ViewOf(ann); }));
  Player& annOnServer = *realm.ServerPlayerOf(ann)->GetComponent<Player>();
  annOnServer.owned().partyTradeFromName = std::string("later-secret");
  annOnServer.SetPotionHealth(7);
  realm.Run(0.5);

  const std::string annSecret = *annOnServer.owned().partyInviteFromName;
  const std::string annPublic = annOnServer.nameShow;
  EXPECT_NE(annBytes.find(annSecret), std::string::npos);
  EXPECT_NE(annBytes.find("later-secret"), std::string::npos);
  // Her public name in Bob's bytes shows that her state reached him in searchable form, which
  // gives weight to the two absences below.
  EXPECT_NE(bobBytes.find(annPublic), std::string::npos);
  EXPECT_EQ(bobBytes.find(annSecret), std::string::npos);
  EXPECT_EQ(bobBytes.find("later-secret"), std::string::npos);

  Player& annAtAnn = *ann.player()->GetComponent<Player>();
  Player& annAtBob = *bob.ViewOf(ann)->GetComponent<Player>();
  EXPECT_EQ(annAtAnn.coins(), 987654321);
  EXPECT_EQ(annAtAnn.potionHealth(), 7);
  // Bob's copy keeps 0 coins, 0 potion health and a bank size of 10, while the public name is
  // filled in.
  EXPECT_EQ(annAtBob.coins(), 0);
  EXPECT_EQ(annAtBob.potionHealth(), 0);
  EXPECT_EQ(annAtBob.inventoryBankSize(), 10);
  EXPECT_EQ(annAtBob.nameShow.get(), annPublic);
}

}  // namespace
}  // namespace ambrel
