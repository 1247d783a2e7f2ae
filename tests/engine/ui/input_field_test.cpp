// Typing into a field through the event system: code points, limits, content types, paste and IME.
#include <gtest/gtest.h>

#include "engine/ui/clipboard.h"
#include "engine/ui/input_field.h"
#include "tests/engine/ui/ui_stage.h"

namespace ambrel {
namespace {

// The stage's scene owns the field, so the reference is good only while `ui` lives. Fields made
// here share one size and start at the same place, so a test with two must move one apart.
InputField& MakeField(UIStage& ui, const std::string& name) {
  InputField& field = ui.MakePanel(name, nullptr, {200, 30}).AddComponent<InputField>();
  field.textComponent = &ui.Make("Text", &field.gameObject()).AddComponent<Text>();
  field.placeholder = &ui.Make("Placeholder", &field.gameObject());
  return field;
}

TEST(InputField, TypesAccentedLettersAndBackspaceRemovesOneCodePoint) {
  UIStage ui;
  InputField& name = MakeField(ui, "Name");
  std::vector<std::string> ended;
  name.onEndEdit.Connect(ui.root, [&](const std::string& s) { ended.push_back(s); });
  EXPECT_FALSE(ui.events().keyboardShown());

  ui.Click("Name");
  EXPECT_TRUE(ui.events().textFocus());
  EXPECT_TRUE(ui.events().keyboardShown());
  ui.Type("ñá");
  EXPECT_EQ(name.text(), "ñá");
  ui.PressKey(KeyCode::Backspace);
  EXPECT_EQ(name.text(), "ñ");
  EXPECT_EQ(name.caret(), 2u);  // after the two bytes of ñ

  // The composition shows at the caret until the IME commits it; tags show as typed.
  ui.Compose("o");
  ui.Frame();
  EXPECT_EQ(name.textComponent->text, "ño");
  // Typed text takes the place of the pending composition: the "o" was never part of the field's
  // text, so it is gone from the label below.
  ui.Type("<b>");
  ui.Frame();
  EXPECT_EQ(name.textComponent->text, "ñ<b>");
  // ñ and the three characters of the tag; a label with rich text on would swallow the tag and
  // leave one glyph.
  EXPECT_EQ(name.textComponent->shaped().glyphs.size(), 4u);
  EXPECT_FALSE(name.placeholder->activeSelf());

  // Enter submits and ends the edit; keys no longer reach the field.
  ui.PressKey(KeyCode::Return);
  EXPECT_EQ(ended, (std::vector<std::string>{"ñ<b>"}));
  EXPECT_FALSE(ui.events().keyboardShown());
  EXPECT_FALSE(ui.events().FeedKey(UIKey::Backspace));
  EXPECT_EQ(name.text(), "ñ<b>");
}

TEST(InputField, FiltersWhatIsTypedOrPastedByItsContentTypeAndLimit) {
  struct Case {
    ContentType type;
    // Counted in code points, not bytes; 0 means no limit.
    int limit;
    std::string typed, pasted, text, shown;
  };
  using T = ContentType;
  // Typing comes first, then the paste at its end. For Integer, "-1a2-" leaves -12, since a minus
  // counts only in front, and "3.5" adds 35. Password drops the invalid byte and shows one star
  // per code point, three for the four bytes of "pé1".
  for (const Case& c : {
           Case{T::Standard, 0, "Ann", " Lee\nX", "Ann LeeX", "Ann LeeX"},
           Case{T::Standard, 4, "ÁÉÍÓÚ", "", "ÁÉÍÓ", "ÁÉÍÓ"},
           Case{T::Integer, 0, "-1a2-", "3.5", "-1235", "-1235"},
           Case{T::Password, 0, "pé",
                "\xff"
                "1",
                "pé1", "***"},
       }) {
    UIStage ui;
    InputField& field = MakeField(ui, "Field");
    field.contentType = c.type;
    field.characterLimit = c.limit;
    ui.scene.Get<Clipboard>().SetText(c.pasted);
    ui.Click("Field");
    ui.Type(c.typed);
    ui.PressKey(KeyCode::V, true);
    EXPECT_EQ(field.text(), c.text) << c.typed;
    EXPECT_EQ(field.DisplayText(), c.shown) << c.typed;
  }
}

TEST(InputField, TabMovesTheFocusToTheNextField) {
  UIStage ui;
  InputField& user = MakeField(ui, "User");
  // Up by 40, more than the height of 30, so that Password, made later, does not cover User and
  // take its click.
  user.GetComponent<RectTransform>()->anchoredPosition = {0, 40};
  InputField& password = MakeField(ui, "Password");
  ui.Click("User");
  ui.PressKey(KeyCode::Tab);
  ui.Type("x");
  EXPECT_EQ(ui.events().selected(), &password);
  EXPECT_EQ(password.text(), "x");
  EXPECT_EQ(user.text(), "");
}

}  // namespace
}  // namespace ambrel
