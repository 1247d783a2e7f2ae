// The two questions every feature asks: a confirm dialog (yes or no) and an amount dialog (how many,
// by a slider and a field that agree, never outside the bounds given). Each is the controller of a
// modal window file; the asker passes the question and what to do with the answer. They close their
// window when answered and never act on the answer themselves.
#pragma once

#include <boost/describe.hpp>
#include <functional>
#include <string>

#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace ambrel {

class ConfirmDialog : public Component {
 public:
  Ref<Text> message;
  UIEvent<> onConfirm;
  UIEvent<> onCancel;

  /// Shows the question; `yes` runs once if it is confirmed, and is forgotten otherwise.
  void Ask(std::string question, std::function<void()> yes);
  void Confirm();
  void Cancel();

 private:
  void Finish();
  std::function<void()> yes_;
};
BOOST_DESCRIBE_STRUCT(ConfirmDialog, (), (message, onConfirm, onCancel, Confirm, Cancel))

class AmountDialog : public Component {
 public:
  Ref<Text> message;
  Ref<Slider> slider;
  Ref<InputField> field;
  int minAmount = 1;
  int maxAmount = 1;
  UIEvent<int> onConfirm;
  UIEvent<> onCancel;

  /// Shows the question with the amount at `start`, all three kept within [min, max] (a range given
  /// backwards is turned round); `done` runs once with the amount if it is confirmed.
  void Ask(std::string question, int min, int max, int start, std::function<void(int)> done);
  int amount() const { return amount_; }
  /// Sets the amount, clamped, and shows it on the slider and in the field.
  void SetAmount(int amount);
  void Confirm();
  void Cancel();

  /// Listens to its slider and field from the start, before the first frame has run.
  void Awake() override;

 private:
  void Typed(const std::string& text);
  void Finish();
  int amount_ = 1;
  std::function<void(int)> done_;
};
BOOST_DESCRIBE_STRUCT(AmountDialog, (),
                      (message, slider, field, minAmount, maxAmount, onConfirm, onCancel, Confirm, Cancel))

}  // namespace ambrel
