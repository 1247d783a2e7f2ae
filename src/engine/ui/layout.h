// Layouts: Column, Row and Grid place their active children inside their own rect. A layout runs
// only when its inputs (its size, its settings, its children and their preferred sizes) changed, and
// counts its runs so a test can see that an unchanged window does no layout work. Never draws.
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/traits.h"

#include "engine/scene/component.h"
#include "engine/ui/geometry.h"

namespace ambrel {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

/// In content: one number for every side, or "left,right,top,bottom".
template <>
struct ContentTraits<Padding> {
  static bool Parse(std::string_view text, Padding& out) {
    float all;
    if (ContentTraits<float>::Parse(text, all)) return out = {all, all, all, all}, true;
    float v[4];
    if (!content_text::ParseFloats(text, v, 4)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
  static std::string Expected() { return "a number or left,right,top,bottom"; }
};

/// Overrides the size a layout gives its object; a negative value keeps the object's own.
class LayoutElement : public Component {
 public:
  float preferredWidth = -1;
  float preferredHeight = -1;
  /// Left out of its parent's layout (an overlay, a badge).
  bool ignoreLayout = false;
};
BOOST_DESCRIBE_STRUCT(LayoutElement, (), (preferredWidth, preferredHeight, ignoreLayout))

class LayoutGroup : public Component {
 public:
  Padding padding;
  Alignment childAlignment = Alignment::UpperLeft;
  /// Grows or shrinks this box to what its children need (a scroll view's content), on an axis where
  /// its two anchors are one point; elsewhere the anchors decide.
  bool fitWidth = false;
  bool fitHeight = false;

  /// Lays the children out if anything they depend on changed since the last run.
  void Apply();
  /// The size that fits every child, with padding.
  virtual Vec2 PreferredSize() = 0;
  int layoutCount() const { return runs_; }

 protected:
  struct Child {
    RectTransform* rect;
    Vec2 preferred;
  };
  std::vector<Child> Children() const;
  virtual void Place(const std::vector<Child>& children) = 0;
  virtual void AddSettings(std::vector<double>& key) const = 0;
  /// Puts a child at `left` from this rect's left edge and `down` below its top, with this size.
  void PlaceChild(RectTransform& child, float left, float down, Vec2 size) const;

 private:
  std::vector<double> key_;
  int runs_ = 0;
};
BOOST_DESCRIBE_STRUCT(LayoutGroup, (), (padding, childAlignment, fitWidth, fitHeight))

/// The size a layout wants for an object: its LayoutElement, its own layout, its label, or its size.
Vec2 PreferredSizeOf(RectTransform& rect);

/// Children one after another along one axis: a Column goes down, a Row goes right.
class LinearLayout : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  Vec2 PreferredSize() override;

 protected:
  explicit LinearLayout(bool vertical);
  void Place(const std::vector<Child>& children) override;
  void AddSettings(std::vector<double>& key) const override;

 private:
  bool vertical_;
};
BOOST_DESCRIBE_STRUCT(LinearLayout, (LayoutGroup),
                      (spacing, childControlWidth, childControlHeight, childForceExpandWidth,
                       childForceExpandHeight))

class Column : public LinearLayout {
 public:
  Column() : LinearLayout(true) { childForceExpandWidth = true; }
};
BOOST_DESCRIBE_STRUCT(Column, (LinearLayout), ())

class Row : public LinearLayout {
 public:
  Row() : LinearLayout(false) { childForceExpandHeight = true; }
};
BOOST_DESCRIBE_STRUCT(Row, (LinearLayout), ())

/// Children in cells of one size, row by row from the upper left.
class Grid : public LayoutGroup {
 public:
  Vec2 cellSize{40, 40};
  Vec2 spacing{0, 0};
  /// Cells in a row; 0 fits as many as the width allows.
  int columns = 0;

  Vec2 PreferredSize() override;

 protected:
  void Place(const std::vector<Child>& children) override;
  void AddSettings(std::vector<double>& key) const override;

 private:
  int ColumnsFor(float innerWidth, size_t count) const;
};
BOOST_DESCRIBE_STRUCT(Grid, (LayoutGroup), (cellSize, spacing, columns))

}  // namespace ambrel
