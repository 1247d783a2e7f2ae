// A window's root (the <Window> element): its title, how it closes, whether it is modal; and the
// title bar that shows the title and drags the window. The window itself is content (a data file);
// its controller is a component of the game. Never lays out and never draws by itself.
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/events.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace ambrel {

enum class WindowClose { DoNothing, DeactivateWindow, DestroyWindow };
BOOST_DESCRIBE_ENUM(WindowClose, DoNothing, DeactivateWindow, DestroyWindow)

class WindowFrame : public Component {
 public:
  std::string title;
  WindowClose onCloseDo = WindowClose::DeactivateWindow;
  /// While shown, a veil under it takes every press meant for what lies below.
  bool modal = false;
  /// Before the window goes (a controller saves its state).
  UIEvent<> onClose;

  /// Tells the listeners, then hides or destroys the window as `onCloseDo` says.
  void Close();
  /// Draws it over its siblings and makes it the one Escape closes first.
  void BringToFront();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlaceVeil();
  Ref<GameObject> veil_;
};
BOOST_DESCRIBE_STRUCT(WindowFrame, (), (title, onCloseDo, modal, onClose, Close))

/// The bar along a window's top: shows the window's title in `label` and moves the window while
/// dragged, never so far that the bar leaves its canvas.
class WindowTitleBar : public Component, public DragHandler {
 public:
  Ref<Text> label;

  /// Closes the window the bar belongs to (its close button).
  void CloseWindow();

  void Start() override;
  void LateUpdate() override;
  void OnDrag(const PointerEventData& e) override;

 private:
  WindowFrame* Frame() const;
};
BOOST_DESCRIBE_STRUCT(WindowTitleBar, (), (label, CloseWindow))

}  // namespace ambrel
