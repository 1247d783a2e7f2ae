// A dropdown: shows the chosen option and, when pressed, a list of all options over the window; a
// press on an option chooses it, a press anywhere else closes the list. The list is built from the
// options when it opens and removed when it closes.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace ambrel {

class Dropdown : public Selectable, public PointerClickHandler {
 public:
  Ref<Text> captionText;
  float itemHeight = 24;
  float textSize = 14;
  Signal<int> onValueChanged;

  const std::vector<std::string>& options() const { return options_; }
  void SetOptions(std::vector<std::string> options);
  int value() const { return value_; }
  /// Chooses an option; an index out of range is ignored.
  void SetValue(int index);
  bool isOpen() const { return bool(list_); }
  void Open();
  void Close();

  void Start() override { ShowCaption(); }
  void OnDisable() override { Close(); }
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void ShowCaption();
  GameObject& MakeItem(GameObject& list, int index);
  std::vector<std::string> options_;
  int value_ = 0;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

}  // namespace ambrel
