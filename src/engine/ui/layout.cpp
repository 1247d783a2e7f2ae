/*
 * Measures and places the children of a layout box. Apply fits the box to its content if asked,
 * collects the children with their preferred sizes, and packs these and the settings into a key of
 * numbers; only a key that differs from the stored one leads to Place. Column and Row share
 * LinearLayout, which works in (along, across) pairs and turns them into x and y at the end, while
 * Grid uses fixed cells. Both hand each result to PlaceChild, which drives the child's
 * RectTransform.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ambrel {

namespace {
// A grid never has more columns than this, whatever the width and cell size say.
constexpr int kMaxGridColumns = 1024;

// Turns NaN and infinity into 0. A NaN in a layout key would never equal itself, so the layout
// would run again on every Apply.
float Finite(float v) { return std::isfinite(v) ? v : 0.f; }
}  // namespace

// Later sources override earlier ones: sizeDelta, then an active group or else an active Text,
// then the LayoutElement, axis by axis. A Text of 80x20 with preferredWidth 120 and
// preferredHeight -1 gives 120x20. A group measures its own children through this function, so
// nested layouts are sized from the inside out.
Vec2 PreferredSizeOf(RectTransform& rect) {
  GameObject& o = rect.gameObject();
  Vec2 size = rect.sizeDelta;
  if (auto* group = o.GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled()) {
    size = group->PreferredSize();
  } else if (auto* text = o.GetComponent<Text>(); text && text->isActiveAndEnabled()) {
    size = text->preferredSize();
  }
  if (auto* e = o.GetComponent<LayoutElement>(); e && e->enabled()) {
    if (e->preferredWidth >= 0) size.x = e->preferredWidth;
    if (e->preferredHeight >= 0) size.y = e->preferredHeight;
  }
  return {std::max(0.f, Finite(size.x)), std::max(0.f, Finite(size.y))};
}

std::vector<LayoutGroup::Child> LayoutGroup::Children() const {
  std::vector<Child> out;
  for (Transform* t : transform().children()) {
    GameObject& o = t->gameObject();
    if (!o.activeInHierarchy() || o.destroyed()) continue;
    auto* rect = o.GetComponent<RectTransform>();
    if (!rect) continue;
    if (auto* e = o.GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) {
      // Drops a placement made before the flag was set, so the box follows its own anchors again.
      rect->Release();
      continue;
    }
    out.push_back({rect, PreferredSizeOf(*rect)});
  }
  return out;
}

void LayoutGroup::Apply() {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  if (fitWidth || fitHeight) {
    // Fitting comes before the key reads rect(), so the key and the placement already see the new
    // size.
    Vec2 fit = PreferredSize();
    if (fitWidth && self->anchorMin.x == self->anchorMax.x) self->sizeDelta.x = fit.x;
    if (fitHeight && self->anchorMin.y == self->anchorMax.y) self->sizeDelta.y = fit.y;
  }
  std::vector<Child> children = Children();
  // Everything the placement reads; the same key means the same result, so nothing to do.
  std::vector<double> key{self->rect().w,
                          self->rect().h,
                          padding.left,
                          padding.right,
                          padding.top,
                          padding.bottom,
                          static_cast<double>(childAlignment)};
  AddSettings(key);
  for (const Child& c : children) {
    // The creation index stands for the child itself, so swapping two children of equal size still
    // changes the key.
    key.insert(key.end(), {static_cast<double>(c.rect->creationIndex()), c.preferred.x, c.preferred.y});
  }
  if (key == key_) return;
  key_ = std::move(key);
  ++runs_;
  Place(children);
}

void LayoutGroup::PlaceChild(RectTransform& child, float left, float down, Vec2 size) const {
  child.Drive({left, down}, size);
}

LinearLayout::LinearLayout(bool vertical) : vertical_(vertical) {}

// A setting that Place reads has to be in the key, or changing it alone would not cause a run.
// vertical_ can stay out because it is fixed at construction.
void LinearLayout::AddSettings(std::vector<double>& key) const {
  key.insert(key.end(), {spacing, double(childControlWidth), double(childControlHeight),
                         double(childForceExpandWidth), double(childForceExpandHeight)});
}

Vec2 LinearLayout::PreferredSize() {
  std::vector<Child> children = Children();
  float along = 0, across = 0;
  for (const Child& c : children) {
    along += vertical_ ? c.preferred.y : c.preferred.x;
    across = std::max(across, vertical_ ? c.preferred.x : c.preferred.y);
  }
  // The check matters: size() - 1 on an empty list would wrap round to a huge count. A column of
  // 100x20 and 80x30 with spacing 5 is 100 across and 20 + 30 + 5 = 55 along, before padding.
  if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
  Vec2 size = vertical_ ? Vec2{across, along} : Vec2{along, across};
  return size + Vec2{padding.left + padding.right, padding.top + padding.bottom};
}

void LinearLayout::Place(const std::vector<Child>& children) {
  if (children.empty()) return;
  const Rect& r = GetComponent<RectTransform>()->rect();
  Vec2 inner{r.w - padding.left - padding.right, r.h - padding.top - padding.bottom};
  bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
  bool controlAcross = vertical_ ? childControlWidth : childControlHeight;
  bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  bool expandAcross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
  auto axis = [&](Vec2 v, bool alongAxis) { return vertical_ == alongAxis ? v.y : v.x; };

  std::vector<Vec2> sizes;  // (along, across) per child
  float total = spacing * static_cast<float>(children.size() - 1);
  for (const Child& c : children) {
    Vec2 own = c.rect->rect().size();
    float along = controlAlong ? axis(c.preferred, true) : axis(own, true);
    float across =
        controlAcross ? (expandAcross ? axis(inner, false) : axis(c.preferred, false)) : axis(own, false);
    sizes.push_back({along, across});
    total += along;
  }
  // Children of 50 and 30 with spacing 10 in an inner length of 150 leave 60 over; expanding adds
  // 30 to each, giving 80 and 60. When extra is negative nothing shrinks, and the children run
  // past the far edge.
  float extra = axis(inner, true) - total;
  if (controlAlong && expandAlong && extra > 0) {
    for (Vec2& s : sizes) s.x += extra / static_cast<float>(sizes.size());
    extra = 0;
  }
  float alignAlong = vertical_ ? VerticalFraction(childAlignment) : HorizontalFraction(childAlignment);
  float alignAcross = vertical_ ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);
  float cursor = std::max(0.f, extra) * alignAlong;
  for (size_t i = 0; i < children.size(); ++i) {
    Vec2 s = sizes[i];
    // Not clamped, unlike the cursor: a child 120 across in an inner 100, at a fraction of 0.5,
    // starts at -10 and sticks out equally on both sides.
    float offset = (axis(inner, false) - s.y) * alignAcross;
    if (vertical_) {
      // Sizes are stored as (along, across), so a column swaps them back to (width, height).
      PlaceChild(*children[i].rect, padding.left + offset, padding.top + cursor, {s.y, s.x});
    } else {
      PlaceChild(*children[i].rect, padding.left + cursor, padding.top + offset, {s.x, s.y});
    }
    cursor += s.x + spacing;
  }
}

void Grid::AddSettings(std::vector<double>& key) const {
  key.insert(key.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, double(columns)});
}

// The last cell needs no gap after it, so one spacing is added to the width first: with cells of
// 40 and spacing 10, a width of 200 gives 210 / 50, so 4 columns. The result is at least 1, which
// Place relies on when it divides by it.
int Grid::ColumnsFor(float innerWidth, size_t count) const {
  if (columns > 0) return std::min(columns, kMaxGridColumns);
  float step = cellSize.x + spacing.x;
  int fit = step > 0 ? static_cast<int>(std::floor((innerWidth + spacing.x) / step)) : 1;
  return std::clamp(fit, 1, kMaxGridColumns);
}

// With columns at 0 this asks for a single row of all children, as no width is consulted here.
// Rows round up: 7 children in 3 columns need 3 rows.
Vec2 Grid::PreferredSize() {
  size_t n = Children().size();
  int cols = columns > 0 ? std::min(columns, kMaxGridColumns) : static_cast<int>(std::max<size_t>(n, 1));
  int used = static_cast<int>(std::min<size_t>(n, static_cast<size_t>(cols)));
  int rows = n == 0 ? 0 : static_cast<int>((n + cols - 1) / cols);
  float w = used * cellSize.x + std::max(0, used - 1) * spacing.x;
  float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void Grid::Place(const std::vector<Child>& children) {
  const Rect& r = GetComponent<RectTransform>()->rect();
  Vec2 inner{r.w - padding.left - padding.right, r.h - padding.top - padding.bottom};
  int cols = ColumnsFor(inner.x, children.size());
  int used = static_cast<int>(std::min<size_t>(children.size(), static_cast<size_t>(cols)));
  int rows = children.empty() ? 0 : static_cast<int>((children.size() + cols - 1) / cols);
  Vec2 block{used * cellSize.x + std::max(0, used - 1) * spacing.x,
             rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
  // The block of cells is aligned as a whole, so a short last row starts at the same left edge as
  // the others. A block larger than the box starts at the padding.
  float x0 = padding.left + std::max(0.f, inner.x - block.x) * HorizontalFraction(childAlignment);
  float y0 = padding.top + std::max(0.f, inner.y - block.y) * VerticalFraction(childAlignment);
  for (size_t i = 0; i < children.size(); ++i) {
    int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    PlaceChild(*children[i].rect, x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y),
               cellSize);
  }
}

}  // namespace ambrel
