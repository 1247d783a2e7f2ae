// The session as the shipped world template sets it up: the manager and authenticator on one object,
// the palettes filled from their images at start-up, and the server's texts shown in their windows.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/net/session/character_creation.h"
#include "game/net/session/network_authenticator_mmo.h"
#include "game/net/session/network_manager_mmo.h"
#include "game/net/session/network_name.h"
#include "game/world/game_content.h"
#include "tests/support/realm.h"

namespace ambrel {
namespace {

// Checks what a session sets up and shows: the links between manager, authenticator and windows,
// the palettes, the texts of server errors, the character panel and names that arrive with a
// spawn. The first test uses the real content directory and depends on its order: load, prepare
// the scene, build the view, then run a frame before the palettes are read. The next two need no
// content: one calls PaletteColor directly, the other builds its panel by hand. The last runs a
// server and one client through Realm.
TEST(SessionContent, TheWorldHoldsTheSessionItsPalettesAndItsWindows) {
  GameContent content(AMBREL_SOURCE_DIR "/content");
  std::string error;
  ASSERT_TRUE(content.Load(error)) << error;
  Scene scene;
  PrepareWorldScene(scene, content);
  ASSERT_TRUE(BuildWorldView(scene, content, error)) << error;
  NetworkManagerMMO* manager = scene.Get<Session>().manager.get();
  NetworkAuthenticatorMMO* auth = scene.Get<Session>().authenticator.get();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(auth, nullptr);
  EXPECT_EQ(auth->manager.get(), manager);
  EXPECT_EQ(manager->authenticator.get(), auth);
  // Later lines dereference all three, so a missing one must stop the test here.
  ASSERT_TRUE(manager->uiPopup && manager->uiPopupText && manager->uiOutdatedVersion);
  EXPECT_FALSE(manager->uiPopup->activeSelf());

  scene.Frame(0.01f);  // the manager's first frame fills the palettes once
  const Palettes& palettes = scene.Get<Palettes>();
  ASSERT_EQ(palettes.paletteColor1.size(), 8u);
  EXPECT_EQ(palettes.paletteColor1[0], (Color32{0xB0, 0x3A, 0x2E, 0xFF}));
  EXPECT_EQ(palettes.paletteColor2.size(), 8u);
  EXPECT_EQ(palettes.paletteColorSkin.size(), 6u);

  // The popup must show the markup as plain characters, which is why richText is expected to be
  // off.
  manager->OnClientError(ErrorMsg{"<color=#ff0000>The server is full</color>", false});
  EXPECT_TRUE(manager->uiPopup->activeInHierarchy());
  EXPECT_EQ(manager->uiPopupText->text, "<color=#ff0000>The server is full</color>");
  EXPECT_FALSE(manager->uiPopupText->richText);
  EXPECT_FALSE(manager->uiOutdatedVersion->activeSelf());
  // Both errors carry the same flag, so it is the text that picks the other window.
  manager->OnClientError(ErrorMsg{"Outdated version", false});
  EXPECT_TRUE(manager->uiOutdatedVersion->activeInHierarchy());
}

TEST(SessionContent, PaletteChannelsAreClampedAndRoundedToBytes) {
  EXPECT_EQ(PaletteColor(Color{-0.5f, 1.5f, 0.5f, 1.f}), (Color32{0, 255, 128, 255}));
  EXPECT_EQ(PaletteColor(Color{0.2f, 0.001f, 0.999f, 0.f}), (Color32{51, 0, 255, 0}));
}

TEST(SessionContent, TheCharacterPanelShowsOnlyInTheLobbyAndFollowsTheNameRule) {
  Scene scene;
  NetworkManagerMMO& manager = scene.CreateObject("Network").AddComponent<NetworkManagerMMO>();
  GameObject& panel = scene.CreateObject("CharacterCreation");
  panel.AddComponent<RectTransform>();
  auto& ui = panel.AddComponent<UICharacterCreation>();
  // The panel is the object that ui itself sits on, so hiding it also deactivates ui's own object.
  ui.panel = &panel;
  ui.nameInput = &panel.AddComponent<InputField>();
  GameObject& create = scene.CreateObject("Create");
  create.AddComponent<RectTransform>();
  ui.createButton = &create.AddComponent<Button>();
  ui.invalidNameNotice = &scene.CreateObject("Invalid");

  manager.state = NetworkState::Lobby;
  // The refused name comes first, so the second round also shows the button coming back and the
  // notice going away.
  for (const auto& [name, allowed] : {std::pair{"bad name", false}, std::pair{"Good_1", true}}) {
    ui.nameInput->SetText(name);
    scene.Frame(0.01f);
    EXPECT_TRUE(panel.activeSelf()) << name;
    EXPECT_EQ(ui.createButton->interactable, allowed) << name;
    EXPECT_EQ(ui.invalidNameNotice->activeSelf(), !allowed) << name;
  }
  // Out of the lobby (as the client always is) the panel hides and forgets the name.
  manager.state = NetworkState::World;
  ui.Update();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(ui.nameInput->text(), "");
}

TEST(SessionContent, ANetworkNameNamesTheClientsCopyFromTheSpawn) {
  testing::Realm realm;
  constexpr uint32_t kNamed = 41;
  realm.AddTemplate(kNamed, "Named", [](Scene& scene) -> GameObject& {
    return *scene.Construct([&] {
      // Differs from the name expected below, so the check can't pass on the template's own name.
      GameObject& o = scene.CreateObject("Unnamed");
      o.AddComponent<NetworkIdentity>();
      o.AddComponent<NetworkName>();
      return &o;
    });
  });
  testing::Client& ann = realm.Join("Ann");
  NetworkIdentity& chest =
      realm.SpawnOnServer(kNamed, {10, 11}, nullptr, [](GameObject& o) { o.SetName("Chest of Ann"); });
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(chest.netId()) != nullptr; }));
  EXPECT_EQ(ann.Find(chest.netId())->gameObject().name(), "Chest of Ann");
  EXPECT_FALSE(chest.GetComponent<NetworkName>()->HasChanges());
}

}  // namespace
}  // namespace ambrel
