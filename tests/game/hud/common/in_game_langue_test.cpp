// World texts in the player's language: the shipped battle royal board's caption follows the language
// as it changes, the last entry of a language wins and a language without one leaves the text alone.
#include <gtest/gtest.h>

#include "engine/content/instantiate.h"
#include "engine/scene/scene.h"
#include "game/hud/common/localized_text.h"
#include "tests/game/shipped_content.h"

namespace ambrel {
namespace {

TEST(InGameLangue, TheBoardsCaptionFollowsTheLanguage) {
  Scene scene;
  GameContent& content = testing::ShippedContent();
  GameObject& board = Instantiate(scene, content.documents, content.registry,
                                  *content.documents.FindReference("@templates/network/world/next_br"));
  Transform* caption = board.transform().Find("Caption");
  ASSERT_NE(caption, nullptr);
  auto* text = caption->gameObject().GetComponent<TextRenderer>();
  ASSERT_NE(text, nullptr);
  scene.Frame(1 / 60.f);
  EXPECT_EQ(text->text, "Next battle royal");
  scene.Get<InterfaceLanguage>().language = Language::Portuguese;
  scene.Frame(1 / 60.f);
  EXPECT_EQ(text->text, "Próxima batalha real");
  scene.Get<InterfaceLanguage>().language = Language::Spanish;
  scene.Frame(1 / 60.f);
  EXPECT_EQ(text->text, "Próxima batalla real");
}

TEST(InGameLangue, TheLastEntryWinsAndNoEntryKeepsTheText) {
  Scene scene;
  scene.Get<InterfaceLanguage>().language = Language::Spanish;
  GameObject& sign = scene.CreateObject("Sign");
  auto& text = sign.AddComponent<TextRenderer>();
  text.text = "Well";
  auto& langue = sign.AddComponent<InGameLangue>();
  langue.langueConf = {
      {Language::English, "Well"}, {Language::Spanish, "Pozo"}, {Language::Spanish, "Pozo viejo"}};
  scene.Frame(1 / 60.f);
  EXPECT_EQ(text.text, "Pozo viejo");
  scene.Get<InterfaceLanguage>().language = Language::Portuguese;
  scene.Frame(1 / 60.f);
  EXPECT_EQ(text.text, "Pozo viejo");
  // Shown again, it sets its text once more.
  text.text = "?";
  scene.Get<InterfaceLanguage>().language = Language::English;
  sign.SetActive(false);
  sign.SetActive(true);
  EXPECT_EQ(text.text, "Well");
}

}  // namespace
}  // namespace ambrel
