#include "engine/ui/window_frame.h"

#include "engine/scene/scene.h"

namespace ambrel {

void WindowFrame::Close() {
  onClose.Emit();
  switch (onCloseDo) {
    case WindowClose::DoNothing:
      return;
    case WindowClose::DeactivateWindow:
      return gameObject().SetActive(false);
    case WindowClose::DestroyWindow:
      return scene().Destroy(gameObject());
  }
}

}  // namespace ambrel
