/*
 * Rebuilds the local player's health and mana text each frame and hands it to the Text component
 * only when it differs.
 */
#include "game/player/vitals_line.h"

#include <fmt/format.h>

#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/player/player.h"

namespace ambrel {

std::string VitalsText(const Entity& entity) {
  return fmt::format("Health {}/{}  Mana {}/{}", entity.health(), entity.healthMax(), entity.mana(),
                     entity.manaMax());
}

void VitalsLine::Update() {
  Text* line = GetComponent<Text>();
  if (!line) return;
  const Player* player = scene().Get<Players>().localPlayer.get();
  // Without a local player the text is empty, which blanks the line.
  std::string text = player ? VitalsText(*player) : std::string();
  if (line->text != text) line->text = std::move(text);
}

}  // namespace ambrel
