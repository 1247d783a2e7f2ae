// A one-line text field: typed text and IME composition from the event system, a caret that moves
// and deletes by whole code points, a character limit, integer and password content, paste from the
// Clipboard service, and submit and end-edit signals. It shows its text through a Text child with
// rich text off, so tags show as typed. Never reads the keyboard itself.
#pragma once

#include <string>

#include "engine/input/input.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace ambrel {

enum class ContentType { Standard, Integer, Password };
BOOST_DESCRIBE_ENUM(ContentType, Standard, Integer, Password)

class InputField : public Selectable, public TextReceiver, public UIKeyReceiver {
 public:
  Ref<Text> textComponent;
  /// Shown while the field is empty ("Enter name...").
  Ref<GameObject> placeholder;
  /// Code points at most; 0 for no limit.
  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;

  UIEvent<const std::string&> onValueChanged;
  /// When the field loses focus, and after a submit.
  UIEvent<const std::string&> onEndEdit;
  UIEvent<const std::string&> onSubmit;

  const std::string& text() const { return text_; }
  /// Replaces the text (filtered like typing) and puts the caret at its end.
  void SetText(std::string_view text);
  /// The caret as a byte offset into text(), always on a code point boundary.
  size_t caret() const { return caret_; }
  const std::string& composition() const { return composition_; }
  bool focused() const { return focused_; }
  /// What the field shows: stars for a password, the composition at the caret.
  std::string DisplayText() const;

  void OnTextInput(std::string_view utf8) override;
  void OnTextComposition(const TextComposition& composition) override;
  void OnTextFocusLost() override;
  void OnKey(UIKey key) override;
  /// Selected, the field takes the text focus; deselected, it gives it back and ends the edit.
  void OnSelect() override;
  void OnDeselect() override;
  void Start() override;
  void LateUpdate() override;

 private:
  bool Insert(std::string_view utf8);
  bool Accepts(char32_t cp, size_t at) const;
  void Changed();

  std::string text_;
  std::string composition_;
  size_t caret_ = 0;
  bool focused_ = false;
};
BOOST_DESCRIBE_STRUCT(InputField, (Selectable),
                      (textComponent, placeholder, characterLimit, contentType, onValueChanged, onEndEdit,
                       onSubmit))

}  // namespace ambrel
