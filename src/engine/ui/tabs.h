// A tabbed window: one button per page, one page shown at a time. The pairs come from code, or from
// the children of `tabBar` and `pages` in order. Never lays out the tabs.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/selectable.h"

namespace ambrel {

class Tabs : public Component {
 public:
  Ref<GameObject> tabBar;
  Ref<GameObject> pages;
  UIEvent<int> onTabChanged;

  void AddTab(Button& tab, GameObject& page);
  int selected() const { return selected_; }
  /// Shows page i and hides the others; an index out of range is ignored.
  void Select(int index);
  int count() const { return static_cast<int>(pairs_.size()); }

  void Start() override;

 private:
  struct Pair {
    Ref<Button> tab;
    Ref<GameObject> page;
  };
  void Show();
  std::vector<Pair> pairs_;
  int selected_ = 0;
};
BOOST_DESCRIBE_STRUCT(Tabs, (), (tabBar, pages, onTabChanged))

}  // namespace ambrel
