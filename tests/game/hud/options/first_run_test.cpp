// A new player's first run: the terms, then the language with its welcome, and what is new, each
// answered through the real hit test; a later run with the same settings asks none of them again.
#include <gtest/gtest.h>

#include "game/hud/common/localized_text.h"
#include "game/net/session/network_authenticator_mmo.h"
#include "game/player/player.h"
#include "replication/net/network_identity.h"
#include "tests/game/hud/hud_stage.h"
#include "tests/support/bare_player.h"

namespace ambrel::testing {
namespace {

struct FirstRun : HudStage {
  explicit FirstRun(const std::filesystem::path& file) : HudStage(file) {
    scene.Find<Prefabs>()->Instantiate("@windows/hud/first_run", &root->transform());
    Frame();
  }
  void Arrive(uint32_t id) {
    Player& p = MakeBarePlayer(scene, "Ann");
    p.id = id;
    scene.Get<Players>().localPlayer = &p;
    Frame();
  }
};

TEST(FirstRun, TermsThenLanguageThenWhatIsNewAndNeverAgain) {
  SettingsFolder dir;
  {
    FirstRun ui(dir.file());
    EXPECT_TRUE(ui.ShownAt("FirstRun/Terms"));
    EXPECT_FALSE(ui.ShownAt("FirstRun/Changelog"));  // nothing before the player is in the world
    ui.Arrive(7);
    EXPECT_TRUE(ui.ShownAt("FirstRun/Changelog"));
    EXPECT_FALSE(ui.ShownAt("FirstRun/Language"));  // the terms come first
    ui.Click("FirstRun/Terms/Accept");
    EXPECT_FALSE(ui.ShownAt("FirstRun/Terms"));
    EXPECT_EQ(ui.settings().GetInt("TermsAndConditions", 0), 1);
    ui.Frame();
    ASSERT_TRUE(ui.ShownAt("FirstRun/Language"));
    ui.Click("FirstRun/Language/Choices/Espanol");
    EXPECT_EQ(ui.scene.Get<InterfaceLanguage>().language, Language::Spanish);
    EXPECT_EQ(ui.settings().GetInt("Language", 0), 1);
    EXPECT_EQ(ui.settings().GetInt("7_PopupNew", 0), 1);
    ASSERT_TRUE(ui.ShownAt("FirstRun/Language/Welcome"));
    ui.Click("FirstRun/Language/Welcome/Ok");
    EXPECT_FALSE(ui.ShownAt("FirstRun/Language"));
    ui.Click("FirstRun/Changelog/Close");
    EXPECT_FALSE(ui.ShownAt("FirstRun/Changelog"));
    EXPECT_EQ(ui.settings().GetString("applicationVersion", ""), kAppVersion);
  }
  // The same settings folder, the same character: no question is asked again.
  FirstRun again(dir.file());
  again.Arrive(7);
  again.Frame();
  EXPECT_FALSE(again.ShownAt("FirstRun/Terms"));
  EXPECT_FALSE(again.ShownAt("FirstRun/Language"));
  EXPECT_FALSE(again.ShownAt("FirstRun/Changelog"));
  // Another character on this device chooses its language once too.
  FirstRun other(dir.file());
  other.Arrive(8);
  other.Frame();
  EXPECT_TRUE(other.ShownAt("FirstRun/Language"));
}

}  // namespace
}  // namespace ambrel::testing
