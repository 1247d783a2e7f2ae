/*
 * Takes a toast from its cause to the scene's history and signal. On a server a refusal travels as
 * TargetSoftPopup, whose client body ends in the same ShowSoftPopup that a client calls directly.
 */
#include "game/player/soft_popup.h"

#include "engine/scene/scene.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"

namespace ambrel {

namespace {
void OnTargetSoftPopup(Player& player, uint8_t r, uint8_t g, uint8_t b, std::string text) {
  // The call carries no alpha or size, so a sent toast is opaque and Big.
  ShowSoftPopup(player, Color32{r, g, b, 255}, text);
}
}  // namespace

void ShowSoftPopup(Player& player, Color32 color, const std::string& text, SoftPopup::Size size) {
  SoftPopups& popups = player.scene().Get<SoftPopups>();
  // With 16 kept, a seventeenth toast first drops the oldest.
  if (popups.history.size() >= SoftPopups::kKept) popups.history.erase(popups.history.begin());
  popups.history.push_back({color, text, size});
  // Listeners get a reference into the history, good only until the history next changes.
  popups.shown.Emit(popups.history.back());
}

void ShowRefusal(Player& player, const std::string& text) {
  if (player.isServer()) {
    player.Send(TargetSoftPopup, kRefusalColor.r, kRefusalColor.g, kRefusalColor.b, text);
  } else {
    ShowSoftPopup(player, kRefusalColor, text);
  }
}

void RegisterSoftPopupCalls(CallRegistry& calls) { calls.Handle(TargetSoftPopup, &OnTargetSoftPopup); }

}  // namespace ambrel
