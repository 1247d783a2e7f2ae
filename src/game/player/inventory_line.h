// Lines of the heads-up display that read the local player's state until the item windows and the toast
// widget take their place: the inventory's first slots with the keys that use them, the target, and the
// latest toast for as long as a toast shows. They only read state and write their own text.
#pragma once

#include <string>

#include <boost/describe.hpp>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace ambrel {

class Player;

class InventoryLine : public Component {
 public:
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(InventoryLine, (Component), ())

/// On a band (an image) holding the toast's text: shows the latest toast with its colour.
class ToastLine : public Component {
 public:
  /// Seconds a toast shows; a new one starts the time again.
  static constexpr double kShowSeconds = 5;
  /// The opacity of the band behind a toast.
  static constexpr uint8_t kBandAlpha = 200;

  void Start() override;
  void Update() override;

 private:
  std::string text_;
  Color32 color_;
  double shownAt_ = -1;
};
BOOST_DESCRIBE_STRUCT(ToastLine, (Component), ())

/// "1 Small Health Potion x5  2 Wooden Sword  ...  Target: Player 2 (80%)".
std::string InventoryText(const Player& player);

}  // namespace ambrel
