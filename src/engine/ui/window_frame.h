// A window's root (the <Window> element): its title and how it closes. The window itself is content
// (a data file); its controller is a component of the game. Never lays out or draws.
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace ambrel {

enum class WindowClose { DoNothing, DeactivateWindow, DestroyWindow };
BOOST_DESCRIBE_ENUM(WindowClose, DoNothing, DeactivateWindow, DestroyWindow)

class WindowFrame : public Component {
 public:
  std::string title;
  WindowClose onCloseDo = WindowClose::DeactivateWindow;
  /// Before the window goes (a controller saves its state).
  UIEvent<> onClose;

  /// Tells the listeners, then hides or destroys the window as `onCloseDo` says.
  void Close();
};
BOOST_DESCRIBE_STRUCT(WindowFrame, (), (title, onCloseDo, onClose, Close))

}  // namespace ambrel
