/*
 * Keeps button and page pairs in step with one selected index: a click runs Select, which updates
 * the pages and buttons through Show before telling listeners.
 */
#include "engine/ui/tabs.h"

namespace ambrel {

void Tabs::Start() {
  if (pairs_.empty() && tabBar && pages) {
    const auto& tabs = tabBar->transform().children();
    const auto& bodies = pages->transform().children();
    for (size_t i = 0; i < tabs.size() && i < bodies.size(); ++i) {
      if (auto* b = tabs[i]->gameObject().GetComponent<Button>()) AddTab(*b, bodies[i]->gameObject());
    }
  }
  Show();
}

void Tabs::AddTab(Button& tab, GameObject& page) {
  int index = count();
  pairs_.push_back({&tab, &page});
  // Capturing the index is enough because pairs are only ever appended, so a tab's position never
  // changes.
  tab.onClick.Connect(this, [this, index] { Select(index); });
  Show();
}

void Tabs::Select(int index) {
  if (index == selected_ || index < 0 || index >= count()) return;
  selected_ = index;
  Show();
  onTabChanged.Emit(index);
}

void Tabs::Show() {
  for (int i = 0; i < count(); ++i) {
    if (pairs_[i].page) pairs_[i].page->SetActive(i == selected_);
    // The open tab cannot be pressed again.
    if (pairs_[i].tab) pairs_[i].tab->interactable = i != selected_;
  }
}

}  // namespace ambrel
