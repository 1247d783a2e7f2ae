// The scene's windows: opens a window file once and shows that one instance again, closes, toggles,
// brings to front, closes the topmost on Escape, and says whether any window is open (the world's
// input waits while one is). Windows not opened here (a window in the HUD's own file) count as soon as
// they are shown. Never lays a window out; a window is its content file and its controller.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.h"

namespace ambrel {

class GameObject;
class Scene;
class WindowFrame;

class Windows : public Tracked {
 public:
  explicit Windows(Scene& scene) : scene_(scene) {}

  /// Where opened windows go: the UI root of the top canvas.
  void SetRoot(GameObject* root);

  /// Shows the one instance of the window file ("@windows/bag"), made on first use by the scene's
  /// Prefabs, in front of the others. Throws ContentError for a file that is missing, broken or
  /// whose root is not a <Window>.
  WindowFrame& Open(std::string_view reference);
  /// Closes it as its frame says; nothing when it is not open.
  void Close(std::string_view reference);
  /// Opens it when closed, closes it when open; true when it is open afterwards.
  bool Toggle(std::string_view reference);
  bool IsOpen(std::string_view reference) const;
  /// The instance of the file, open or closed; null before the first Open or after it was destroyed.
  WindowFrame* Find(std::string_view reference) const;

  /// The shown window brought to front last, or null.
  WindowFrame* Topmost() const;
  /// Closes the topmost window; false when none is open (Escape then means something else).
  bool CloseTopmost();
  bool anyOpen() const { return Topmost() != nullptr; }
  /// Whether a modal window is shown: what lies under it takes no pointer.
  bool modalOpen() const;

  // Told by each frame as it is shown, raised and hidden.
  void Shown(WindowFrame& frame);
  void Raised(WindowFrame& frame);
  void Hidden(WindowFrame& frame);

 private:
  void Prune() const;

  Scene& scene_;
  Ref<GameObject> root_;
  std::map<std::string, Ref<WindowFrame>, std::less<>> instances_;
  /// The shown windows, the last raised last.
  mutable std::vector<Ref<WindowFrame>> stack_;
};

}  // namespace ambrel
