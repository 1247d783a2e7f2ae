/*
 * Keeps one instance per window reference and a separate stack of the windows now shown. Open
 * makes or reactivates an instance, and the frame's own OnEnable, BringToFront and OnDisable
 * report back through Shown, Raised and Hidden, which maintain the stack. A window placed by other
 * content is therefore in the stack without being in the instance map.
 */
#include "engine/ui/windows.h"

#include <algorithm>

#include "engine/content/error.h"
#include "engine/content/prefabs.h"
#include "engine/scene/scene.h"
#include "engine/ui/window_frame.h"

namespace ambrel {

void Windows::SetRoot(GameObject* root) { root_ = root; }

WindowFrame* Windows::Find(std::string_view reference) const {
  auto it = instances_.find(reference);
  if (it == instances_.end() || !it->second || it->second->destroyed()) return nullptr;
  return it->second.get();
}

WindowFrame& Windows::Open(std::string_view reference) {
  if (WindowFrame* frame = Find(reference)) {
    if (frame->gameObject().activeSelf()) {
      frame->BringToFront();
    } else {
      frame->gameObject().SetActive(true);  // shown again: its OnEnable brings it to front
    }
    return *frame;
  }
  Prefabs* prefabs = scene_.Find<Prefabs>();
  if (!prefabs)
    throw ContentError(std::string(reference), 0, std::string(reference), "no templates in this scene:");
  // A null parent is passed when no root has been set.
  GameObject& made = prefabs->Instantiate(reference, root_ ? &root_->transform() : nullptr);
  auto* frame = made.GetComponent<WindowFrame>();
  if (!frame) {
    scene_.Destroy(made);
    throw ContentError(std::string(reference), 0, std::string(reference), "is not a <Window>:");
  }
  // Recorded only after the frame check, so a failed Open leaves no entry; a later Open overwrites
  // the entry of a destroyed instance.
  instances_[std::string(reference)] = frame;
  return *frame;
}

void Windows::Close(std::string_view reference) {
  if (IsOpen(reference)) Find(reference)->Close();
}

bool Windows::Toggle(std::string_view reference) {
  if (IsOpen(reference)) {
    Close(reference);
    // Asked again because a frame set to DoNothing is still open after Close.
    return IsOpen(reference);
  }
  Open(reference);
  return true;
}

bool Windows::IsOpen(std::string_view reference) const {
  WindowFrame* frame = Find(reference);
  return frame && frame->isActiveAndEnabled();
}

void Windows::Prune() const {
  std::erase_if(stack_, [](const Ref<WindowFrame>& f) { return !f || !f->isActiveAndEnabled(); });
}

WindowFrame* Windows::Topmost() const {
  Prune();
  return stack_.empty() ? nullptr : stack_.back().get();
}

bool Windows::CloseTopmost() {
  WindowFrame* top = Topmost();
  if (!top) return false;
  top->Close();
  return true;
}

bool Windows::modalOpen() const {
  Prune();
  // Looks through the whole stack, as a plain window may be raised over a modal one. Prune has
  // removed the null entries, so f can be dereferenced.
  return std::any_of(stack_.begin(), stack_.end(), [](const Ref<WindowFrame>& f) { return f->modal; });
}

void Windows::Shown(WindowFrame& frame) { Raised(frame); }

void Windows::Raised(WindowFrame& frame) {
  // Erasing first keeps one entry per window: with A, B, C shown, raising A gives B, C, A.
  // OnEnable reports twice, through Shown and BringToFront, and this makes the repeat harmless.
  std::erase_if(stack_, [&](const Ref<WindowFrame>& f) { return !f || f.get() == &frame; });
  stack_.push_back(&frame);
}

void Windows::Hidden(WindowFrame& frame) {
  std::erase_if(stack_, [&](const Ref<WindowFrame>& f) { return !f || f.get() == &frame; });
}

}  // namespace ambrel
