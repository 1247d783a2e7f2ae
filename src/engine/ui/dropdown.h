// A dropdown: shows the chosen option and, when pressed, a list of all options over the window; a
// press on an option chooses it, a press anywhere else closes the list. The list is built from the
// options when it opens and removed when it closes; it never outlives the dropdown.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace ambrel {

class Dropdown : public Selectable, public PointerClickHandler {
 public:
  Ref<Text> captionText;
  std::vector<std::string> options;
  /// The option content starts with; code changes it with SetValue.
  int value = 0;
  float itemHeight = 24;
  float textSize = 14;
  UIEvent<int> onValueChanged;

  /// Chooses an option; an index out of range is ignored.
  void SetValue(int index);
  bool isOpen() const { return bool(list_); }
  void Open();
  void Close();

  void LateUpdate() override;
  void OnDisable() override { Close(); }
  void OnPointerClick(const PointerEventData& e) override;

 private:
  GameObject& MakeItem(GameObject& list, int index);
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};
BOOST_DESCRIBE_STRUCT(Dropdown, (Selectable),
                      (captionText, options, value, itemHeight, textSize, onValueChanged))

}  // namespace ambrel
