/*
 * Holds the asker's callback until the dialog is answered, then runs it at most once, after the
 * window has been told to close. In the amount dialog the slider, the field and code all set the
 * amount through SetAmount, which clamps it and brings both widgets into line.
 */
#include "engine/ui/dialogs.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/ui/window_frame.h"

namespace ambrel {

namespace {

// Does nothing for a dialog that has no WindowFrame at or above it.
void CloseWindowOf(Component& c) {
  if (auto* frame = c.gameObject().GetComponentInParent<WindowFrame>()) frame->Close();
}

}  // namespace

void ConfirmDialog::Ask(std::string question, std::function<void()> yes) {
  if (message) message->text = std::move(question);
  yes_ = std::move(yes);
}

void ConfirmDialog::Confirm() {
  // Taken out first, so a second Confirm from a listener finds no callback, and the callback may
  // itself call Ask again.
  auto yes = std::move(yes_);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  yes_ = nullptr;
  onConfirm.Emit();
  Finish();
  if (yes) yes();
}

void ConfirmDialog::Cancel() {
  yes_ = nullptr;
  onCancel.Emit();
  Finish();
}

void ConfirmDialog::Finish() { CloseWindowOf(*this); }

void AmountDialog::Awake() {
  if (slider) {
    slider->wholeNumbers = true;
    slider->onValueChanged.Connect(this, [this](float v) { SetAmount(static_cast<int>(std::lround(v))); });
  }
  if (field) {
    field->contentType = ContentType::Integer;
    field->onValueChanged.Connect(this, [this](const std::string& t) { Typed(t); });
    // Leaving the field puts back what the amount is (a cleared field shows the amount again).
    field->onEndEdit.Connect(this, [this](const std::string&) { field->SetText(std::to_string(amount_)); });
  }
  // Clamps the initial amount and shows it on both widgets.
  SetAmount(amount_);
}

void AmountDialog::Ask(std::string question, int min, int max, int start, std::function<void(int)> done) {
  if (message) message->text = std::move(question);
  minAmount = std::min(min, max);
  maxAmount = std::max(min, max);
  done_ = std::move(done);
  amount_ = minAmount - 1;  // so that the start shows even when it equals the old amount
  SetAmount(start);
}

void AmountDialog::SetAmount(int value) {
  // The bounds are public and may be set backwards, but std::clamp needs lo <= hi.
  const int lo = std::min(minAmount, maxAmount), hi = std::max(minAmount, maxAmount);
  value = std::clamp(value, lo, hi);
  if (slider) {
    slider->minValue = static_cast<float>(lo);
    slider->maxValue = static_cast<float>(hi);
  }
  const bool changed = value != amount_;
  // Stored before the widgets are told, so a listener that returns here with the same value finds
  // nothing changed.
  amount_ = value;
  if (slider) slider->SetValue(static_cast<float>(value));
  const std::string shown = std::to_string(value);
  // A focused field keeps its text, such as an empty one, while the amount stays the same.
  if (field && field->text() != shown && (changed || !field->focused())) field->SetText(shown);
}

void AmountDialog::Typed(const std::string& text) {
  int value = 0;
  // With bounds 1 to 20, "99999999999" overflows and gives 20, while "", "-" and "12a" return
  // without a change.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A field being cleared or holding only a sign waits for more; a number past the bounds is clamped.
  if (error == std::errc::result_out_of_range)
    value = text.starts_with('-') ? minAmount : maxAmount;
  else if (error != std::errc{} || end != text.data() + text.size())
    return;
  SetAmount(value);
  // SetAmount leaves a focused field alone when the amount stays the same: at 20 of at most 20,
  // typing "205" clamps to 20 again, and the text is corrected here.
  if (field && field->text() != std::to_string(amount_)) field->SetText(std::to_string(amount_));
}

void AmountDialog::Confirm() {
  auto done = std::move(done_);
  done_ = nullptr;
  // Copied before the event, so a listener that changes the amount does not alter what the
  // callback gets.
  const int chosen = amount_;
  onConfirm.Emit(chosen);
  Finish();
  if (done) done(chosen);
}

void AmountDialog::Cancel() {
  done_ = nullptr;
  onCancel.Emit();
  Finish();
}

void AmountDialog::Finish() { CloseWindowOf(*this); }

}  // namespace ambrel
