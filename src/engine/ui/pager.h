// A pager for a list of any length: previous and next buttons and a "page 2/5" label. The list's
// owner says how many items there are; the pager says which ones the current page shows. Never
// holds the list and never lays out its rows.
#pragma once

#include <boost/describe.hpp>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace ambrel {

class Pager : public Component {
 public:
  Ref<Button> previous;
  Ref<Button> next;
  Ref<Text> label;
  /// Items on one page; below 1 counts as 1.
  int pageSize = 10;
  /// The new page (from 0).
  UIEvent<int> onPageChanged;

  /// The list's length; the page moves back when the list shrank under it.
  void SetCount(int items);
  /// Moves to a page, clamped to the pages there are.
  void SetPage(int page);
  int page() const { return page_; }
  /// At least 1: an empty list shows one empty page.
  int pageCount() const;
  /// The index of the first item on the page, and how many items it shows.
  int first() const { return page_ * Size(); }
  int shownCount() const;

  void Previous() { SetPage(page_ - 1); }
  void Next() { SetPage(page_ + 1); }

  void Awake() override;
  void LateUpdate() override;

 private:
  int Size() const { return pageSize < 1 ? 1 : pageSize; }
  int count_ = 0;
  int page_ = 0;
};
BOOST_DESCRIBE_STRUCT(Pager, (), (previous, next, label, pageSize, onPageChanged, Previous, Next))

}  // namespace ambrel
