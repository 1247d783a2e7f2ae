/*
 * Both lines build their text anew each frame but assign it only when it differs from what is
 * shown. The toast line gets its content by a signal connected in Start, which stores text, colour
 * and time; Update then compares that time with the clock.
 */
#include "game/player/inventory_line.h"

#include <fmt/format.h>

#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/player/player.h"
#include "game/player/soft_popup.h"

namespace ambrel {

namespace {
// The digit keys reach this many slots.
constexpr size_t kKeyedSlots = 10;
}  // namespace

std::string InventoryText(const Player& player) {
  std::string text;
  for (size_t i = 0; i < player.inventory.size() && i < kKeyedSlots; ++i) {
    const ItemSlot& slot = player.inventory[i];
    // An empty slot is left out, but the others keep their numbers, so each number still names its
    // key.
    if (slot.amount <= 0) continue;
    const ScriptableItem* data = slot.item.FindData();
    // The conditional yields a temporary string, which the const reference keeps alive until the
    // loop body ends.
    const std::string& name = data ? data->itemName : std::string("?");
    // The tenth slot sits on key 0: index 9 gives (9 + 1) % 10 = 0, while index 0 gives 1.
    text += fmt::format("{}{} {}", text.empty() ? "" : "  ", (i + 1) % kKeyedSlots, name);
    if (slot.amount > 1) text += fmt::format(" x{}", slot.amount);
  }
  if (const Entity* target = player.target())
    text += fmt::format("{}Target: {} ({}%)", text.empty() ? "" : "   ", target->gameObject().name(),
                        static_cast<int>(target->healthPct));
  return text;
}

void InventoryLine::Update() {
  Text* line = GetComponent<Text>();
  if (!line) return;
  const Player* player = scene().Get<Players>().localPlayer.get();
  std::string text = player ? InventoryText(*player) : std::string();
  if (line->text != text) line->text = std::move(text);
}

void ToastLine::Start() {
  scene().Get<SoftPopups>().shown.Connect(this, [this](const SoftPopup& popup) {
    text_ = popup.text;
    color_ = popup.color;
    shownAt_ = scene().time().time;
  });
}

void ToastLine::Update() {
  Text* line = gameObject().GetComponentInChildren<Text>();
  if (!line) return;
  // A negative shownAt_ means that no toast has come yet.
  const bool showing = shownAt_ >= 0 && scene().time().time - shownAt_ < kShowSeconds;
  std::string text = showing ? text_ : std::string();
  if (line->text != text) line->text = std::move(text);
  if (showing) line->color = color_;
  // The band behind the text shows only with it.
  if (auto* band = GetComponent<UIImage>()) band->color.a = showing ? kBandAlpha : 0;
}

}  // namespace ambrel
