// A tooltip: a few words about a widget, shown after the mouse rests on it (or a finger holds it) and
// kept whole on the canvas near the pointer. The popup is a template made by the scene's Prefabs; its
// "Text" child takes the words. Never changes the widget it explains and never takes the pointer.
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/content/document.h"
#include "engine/scene/component.h"

namespace ambrel {

class Tooltip : public Component {
 public:
  std::string text;
  /// The popup's template (a panel with a "Text" child).
  const ContentTemplate* popup = nullptr;

  /// The popup while shown, or null.
  GameObject* shown() const { return shown_.get(); }

  void Update() override;
  void OnDisable() override { Hide(); }

  /// Seconds the mouse rests, or a finger presses, before the tooltip shows.
  static constexpr float kHoverSeconds = 0.5f;
  static constexpr float kLongPressSeconds = 0.6f;

 private:
  bool Wanted();
  void Show();
  void Place();
  void Hide();

  float waited_ = 0;
  Ref<GameObject> shown_;
};
BOOST_DESCRIBE_STRUCT(Tooltip, (), (text, popup))

}  // namespace ambrel
