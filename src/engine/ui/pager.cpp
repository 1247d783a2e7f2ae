/*
 * Keeps a page index inside the range given by item count and page size. SetCount and both buttons
 * go through SetPage, which clamps and signals only a real change; LateUpdate copies the state to
 * the widgets.
 */
#include "engine/ui/pager.h"

#include <algorithm>

#include <fmt/format.h>

namespace ambrel {

int Pager::pageCount() const { return std::max(1, (count_ + Size() - 1) / Size()); }

// With 23 items at 10 a page, page 2 starts at 20 and shows 3.
int Pager::shownCount() const { return std::clamp(count_ - first(), 0, Size()); }

void Pager::SetCount(int items) {
  // Stored first, because SetPage clamps against it.
  count_ = std::max(0, items);
  SetPage(page_);
}

void Pager::SetPage(int page) {
  page = std::clamp(page, 0, pageCount() - 1);
  if (page == page_) return;
  page_ = page;
  onPageChanged.Emit(page_);
}

void Pager::Awake() {
  if (previous) previous->onClick.Connect(this, [this] { Previous(); });
  if (next) next->onClick.Connect(this, [this] { Next(); });
  LateUpdate();
}

void Pager::LateUpdate() {
  if (label) label->text = fmt::format("page {}/{}", page_ + 1, pageCount());
  if (previous) previous->interactable = page_ > 0;
  if (next) next->interactable = page_ + 1 < pageCount();
}

}  // namespace ambrel
