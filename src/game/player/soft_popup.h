// The short coloured messages (toasts) the local player is shown: a refusal, a notice. The player emits
// them, locally or on the server's word, and the toast widget listens. No drawing here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/signal.h"
#include "replication/net/remote_call.h"

namespace ambrel {

class Player;

/// The colour of refusals and errors.
inline constexpr Color32 kRefusalColor{214, 68, 43, 255};

struct SoftPopup {
  /// Which widget shows it: the toast, or the small one for quiet notices.
  enum class Size : uint8_t { Big, Mini };
  Color32 color;
  std::string text;
  Size size = Size::Big;
};

/// Scene service: the toasts of this scene's local player, the latest few kept, newest last.
struct SoftPopups {
  static constexpr size_t kKept = 16;
  Signal<const SoftPopup&> shown;
  std::vector<SoftPopup> history;
};

/// Shows a toast on this side.
void ShowSoftPopup(Player& player, Color32 color, const std::string& text,
                   SoftPopup::Size size = SoftPopup::Size::Big);
/// Where a server is active, sends the toast to the player's owner; elsewhere shows it here.
void ShowRefusal(Player& player, const std::string& text);

/// Registers the client body of the toast's owner call.
void RegisterSoftPopupCalls(CallRegistry& calls);

}  // namespace ambrel
