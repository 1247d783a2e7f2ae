/*
 * Edits one line of text and shows it through a label. Typed, pasted and assigned text all pass
 * through Insert, which filters it by code point and keeps text_ valid UTF-8. The caret is a byte
 * offset that must stay on a code point boundary, as the key handling steps and erases from it.
 * Selection starts and ends the edit, while LateUpdate copies the result to the label.
 */
#include "engine/ui/input_field.h"

#include <utf8.h>

#include "engine/scene/scene.h"
#include "engine/ui/clipboard.h"

namespace ambrel {

namespace {

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;
constexpr char kPasswordMark = '*';

size_t CodePoints(std::string_view s) { return utf8::distance(s.begin(), s.end()); }

}  // namespace

// Typed markup must appear as plain characters, not be read as tags.
void InputField::Start() {
  if (textComponent) textComponent->richText = false;
}

// Assigned text obeys the same limits as typing: with a limit of 3, "abcd" becomes "abc". The
// caret ends after the text, and listeners hear only of a real difference.
void InputField::SetText(std::string_view text) {
  std::string before = text_;
  text_.clear();
  caret_ = 0;
  Insert(text);
  if (text_ != before) Changed();
}

bool InputField::Accepts(char32_t cp, size_t at) const {
  if (cp < kFirstPrintable || cp == kDelete) return false;  // one line: no newlines, no controls
  if (characterLimit > 0 && CodePoints(text_) >= static_cast<size_t>(characterLimit)) return false;
  if (contentType != ContentType::Integer) return true;
  // Nothing may go before a leading minus: in "-5" with the caret at 0, a digit is refused.
  if (cp >= '0' && cp <= '9') return !(at == 0 && text_.starts_with('-'));
  return cp == '-' && at == 0 && !text_.starts_with('-');
}

bool InputField::Insert(std::string_view utf8) {
  // Bytes that are not UTF-8 (from a server or a paste) are dropped, never stored.
  std::string clean;
  // Bad bytes become the delete character, which Accepts then refuses.
  utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(clean), kDelete);
  bool changed = false;
  for (auto it = clean.begin(); it != clean.end();) {
    auto from = it;
    char32_t cp = utf8::next(it, clean.end());
    // A refused character is skipped and the rest goes on: "1-2" pasted into an empty Integer
    // field gives "12".
    if (!Accepts(cp, caret_)) continue;
    text_.insert(caret_, std::string(from, it));
    caret_ += static_cast<size_t>(it - from);
    changed = true;
  }
  return changed;
}

void InputField::Changed() { onValueChanged.Emit(text_); }

void InputField::OnTextInput(std::string_view utf8) {
  composition_.clear();
  if (IsInteractable() && Insert(utf8)) Changed();
}

// Kept apart from text_, so an unfinished composition neither counts towards the limit nor raises
// onValueChanged.
void InputField::OnTextComposition(const TextComposition& composition) {
  std::string clean;
  utf8::replace_invalid(composition.text.begin(), composition.text.end(), std::back_inserter(clean), kDelete);
  composition_ = clean;
}

void InputField::OnSelect() {
  focused_ = true;
  scene().Get<Input>().SetTextFocus(this);
}

void InputField::OnTextFocusLost() {
  // Something else took the text focus: this edit is over.
  if (!focused_) return;
  EventSystem& events = scene().Get<EventSystem>();
  if (events.selected() == this) return events.Select(nullptr);
  OnDeselect();
}

void InputField::OnKey(UIKey key) {
  if (!IsInteractable()) return;
  auto begin = text_.begin();
  auto at = begin + static_cast<std::ptrdiff_t>(caret_);
  switch (key) {
    case UIKey::Backspace: {
      if (caret_ == 0) return;
      // Steps back over a whole code point, so a two-byte letter moves the caret by 2 and is
      // erased entirely.
      utf8::prior(at, begin);
      size_t from = static_cast<size_t>(at - begin);
      text_.erase(from, caret_ - from);
      caret_ = from;
      return Changed();
    }
    case UIKey::Delete: {
      if (caret_ == text_.size()) return;
      auto next = at;
      utf8::next(next, text_.end());
      text_.erase(caret_, static_cast<size_t>(next - at));
      return Changed();
    }
    case UIKey::Left:
      if (caret_ > 0) utf8::prior(at, begin);
      caret_ = static_cast<size_t>(at - begin);
      return;
    case UIKey::Right:
      if (caret_ < text_.size()) utf8::next(at, text_.end());
      caret_ = static_cast<size_t>(at - begin);
      return;
    case UIKey::Home:
      caret_ = 0;
      return;
    case UIKey::End:
      caret_ = text_.size();
      return;
    case UIKey::Paste:
      if (Insert(scene().Get<Clipboard>().GetText())) Changed();
      return;
    case UIKey::Submit:
      // Emitted while the field is still selected, so onSubmit comes before onEndEdit.
      onSubmit.Emit(text_);
      scene().Get<EventSystem>().Select(nullptr);  // ends the edit
      return;
    case UIKey::Cancel:
      scene().Get<EventSystem>().Select(nullptr);
      return;
    case UIKey::Tab:
      return;
  }
}

void InputField::OnDeselect() {
  // Cleared first, so that a focus-lost call arriving during the release below returns at once and
  // the edit ends only once.
  focused_ = false;
  composition_.clear();
  // Gives the focus up only if this field still holds it; another receiver may have taken it
  // already.
  if (Input& input = scene().Get<Input>(); input.HasTextFocus(this)) input.SetTextFocus(nullptr, nullptr);
  onEndEdit.Emit(text_);
}

std::string InputField::DisplayText() const {
  std::string before = text_.substr(0, caret_), after = text_.substr(caret_);
  if (contentType == ContentType::Password) {
    // One mark per code point, not per byte; splitting at the caret first keeps the composition in
    // its place.
    before.assign(CodePoints(before), kPasswordMark);
    after.assign(CodePoints(after), kPasswordMark);
  }
  return before + composition_ + after;
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  if (textComponent) textComponent->text = DisplayText();
  if (placeholder) placeholder->SetActive(text_.empty() && composition_.empty());
}

}  // namespace ambrel
