// The character-creation panel and the lobby's preview characters. The client never enters the lobby
// state, so the panel stays hidden; while it is shown the create button follows the name rule.
#pragma once

#include <cstdint>

#include <boost/describe.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/events.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"

namespace ambrel {

class UICharacterCreation : public Component {
 public:
  Ref<GameObject> panel;
  Ref<InputField> nameInput;
  Ref<Button> createButton;
  /// Shown while the field holds a name that is not allowed.
  Ref<GameObject> invalidNameNotice;

  /// Every frame: hidden unless already shown and in the lobby state; the button follows the name.
  void Update() override;
  /// The server creates characters; the button itself does nothing.
  void Create() {}
  void Cancel() { Hide(); }
  void Hide();
};
BOOST_DESCRIBE_STRUCT(UICharacterCreation, (Component),
                      (panel, nameInput, createButton, invalidNameNotice, Create, Cancel))

/// A character shown in the lobby; clicking it picks it.
class SelectableCharacter : public Component, public PointerClickHandler {
 public:
  int32_t index = -1;
  void OnPointerClick(const PointerEventData& event) override;
};
BOOST_DESCRIBE_STRUCT(SelectableCharacter, (Component), (index))

}  // namespace ambrel
