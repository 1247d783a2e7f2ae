#include "game/player/soft_popup.h"

#include "engine/scene/scene.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"

namespace ambrel {

namespace {
void OnTargetSoftPopup(Player& player, uint8_t r, uint8_t g, uint8_t b, std::string text) {
  ShowSoftPopup(player, Color32{r, g, b, 255}, text);
}
}  // namespace

namespace {
void Emit(Player& player, SoftPopup popup) {
  SoftPopups& popups = player.scene().Get<SoftPopups>();
  if (popups.history.size() >= SoftPopups::kKept) popups.history.erase(popups.history.begin());
  popups.history.push_back(std::move(popup));
  popups.shown.Emit(popups.history.back());
}
}  // namespace

void ShowSoftPopup(Player& player, Color32 color, const std::string& text) {
  Emit(player, {color, text, false});
}

void ShowSoftPopupMini(Player& player, Color32 color, const std::string& text) {
  Emit(player, {color, text, true});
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
