// The HUD's windows read cleanly at UI scale 1 and 2 in each of the three languages: every shown label
// is whole inside its box with the real font, and no window leaves the screen.
#include <gtest/gtest.h>

#include "engine/render/font.h"
#include "engine/ui/font_shaper.h"
#include "engine/ui/window_frame.h"
#include "game/hud/common/localized_text.h"
#include "game/player/player.h"
#include "replication/net/network_identity.h"
#include "tests/game/hud/hud_stage.h"
#include "tests/support/bare_player.h"

namespace ambrel::testing {
namespace {

// Measures the Text components found under the root against their own rectangles, so a failure
// names the window, scale and language through context. The half unit of slack absorbs rounding: a
// box 100 wide accepts a label up to 100.5.
void ExpectWholeLabels(HudStage& ui, const std::string& context) {
  ui.events().RefreshCanvases();
  for (Text* t : ui.root->GetComponentsInChildren<Text>()) {
    if (t->text.empty()) continue;
    const Rect box = t->GetComponent<RectTransform>()->rect();
    const Vec2 size = t->shaped().size;
    EXPECT_LE(size.x, box.w + 0.5f) << context << " '" << t->text << "' is wider than its box";
    EXPECT_LE(size.y, box.h + 0.5f) << context << " '" << t->text << "' is taller than its box";
  }
}

// Two scales, three languages and five windows make thirty passes. Each scale and language pair
// gets its own settings folder and stage, so nothing stored by one pair reaches the next.
TEST(HudLayout, EveryLabelFitsAtScaleOneAndTwoInEachLanguage) {
  std::string error;
  auto font = Font::OpenDefault(error);
  // Stops the test here, since the loop below dereferences the font.
  ASSERT_TRUE(font) << error;
  for (float scale : {1.f, 2.f}) {
    for (Language language : {Language::English, Language::Spanish, Language::Portuguese}) {
      SettingsFolder dir;
      HudStage ui(dir.file(), BuildKind::kDesktop, scale);
      // Installed before any prefab is instantiated, so sizes come from real glyphs. The font is
      // declared outside the loops and outlives each stage.
      ui.scene.Set<TextShaper>(std::make_unique<FontTextShaper>(*font));
      ui.scene.Get<InterfaceLanguage>().language = language;
      ui.scene.Find<Prefabs>()->Instantiate("@windows/hud/status", &ui.root->transform());
      // The PvP controls, their confirmation open; any picture stands in for the state shields.
      static const Sprite shield{};
      // The resolver hands out the sprite's address, which stays valid after this iteration
      // because the sprite is static.
      ui.registry.SetResolver<const Sprite>([](std::string_view, const ResolveContext&) { return &shield; });
      ui.scene.Find<Prefabs>()->Instantiate("@windows/hud/pvp", &ui.root->transform());
      for (const char* panel : {"Pvp/Confirm", "Pvp/ArenaCall", "Pvp/Column/Queue", "Pvp/BattleRoyal"})
        ui.Find(panel)->SetActive(true);
      ui.scene.Find<Prefabs>()->Instantiate("@windows/hud/first_run", &ui.root->transform());
      Player& ann = MakeBarePlayer(ui.scene, "Ann");
      // Ten digits of gold and a negative, fractional position give long strings to whichever
      // labels show them.
      ann.SetGold(1234567890);
      ann.transform().SetLocalPosition({-1234.5f, 987.2f, 0});
      ui.scene.Get<Players>().localPlayer = &ann;
      for (const char* window :
           {"@windows/options/options", "@windows/options/sound", "@windows/options/keys",
            "@windows/options/layout", "@windows/options/settings"}) {
        WindowFrame& frame = ui.windows().Open(window);
        ui.Frame();
        ui.Frame();
        const std::string context = std::string(window) + " x" + std::to_string(int(scale)) + " language " +
                                    std::to_string(int(language));
        ExpectWholeLabels(ui, context);
        const Rect box = frame.GetComponent<RectTransform>()->rect();
        // The rectangle is in canvas units, so scaling gives screen pixels: at scale 2 a window
        // may be at most 640 by 360 units.
        EXPECT_LE(box.h * scale, 720) << context;
        EXPECT_LE(box.w * scale, 1280) << context;
        // Closed before the next one opens, so the options windows are measured one at a time.
        frame.Close();
      }
    }
  }
}

}  // namespace
}  // namespace ambrel::testing
