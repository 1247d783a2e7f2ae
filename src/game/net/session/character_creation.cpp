/*
 * Checks the creation panel each frame against the session's connection state and the manager's
 * name rule, and lets a click on a preview character write its index into the manager's selection.
 */
#include "game/net/session/character_creation.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/net/session/network_manager_mmo.h"

namespace ambrel {

void UICharacterCreation::Update() {
  NetworkManagerMMO* manager = scene().Get<Session>().manager.get();
  if (!panel || !manager) return;
  if (!panel->activeSelf() || manager->state != NetworkState::Lobby) {
    Hide();
    return;
  }
  const std::string name = nameInput ? nameInput->text() : std::string();
  const bool allowed = manager->IsAllowedCharacterName(name);
  if (createButton) createButton->interactable = allowed;
  // An empty name is not allowed either, yet it raises no notice: it only disables the button.
  if (invalidNameNotice) invalidNameNotice->SetActive(!name.empty() && !allowed);
}

void UICharacterCreation::Hide() {
  // Hiding always clears the field.
  if (nameInput && !nameInput->text().empty()) nameInput->SetText("");
  if (panel && panel->activeSelf()) panel->SetActive(false);
}

void SelectableCharacter::OnPointerClick(const PointerEventData&) {
  if (NetworkManagerMMO* manager = scene().Get<Session>().manager.get()) manager->selection = index;
}

}  // namespace ambrel
