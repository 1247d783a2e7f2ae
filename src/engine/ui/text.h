// Text widgets and the shaper behind them. Text reshapes only when its string, size, rich-text flag or
// width changed, so a window may set its labels every frame. The shaper is a scene service: the
// renderer's font replaces the stand-in here, which measures every code point alike. Never draws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"

namespace ambrel {

struct ShapedGlyph {
  char32_t codePoint = 0;
  /// Lower-left of the glyph's box, relative to the upper-left of the text block (y up, so lines go
  /// negative).
  Vec2 position{0, 0};
  Vec2 size{0, 0};
  Color32 color;
  bool bold = false;
  bool italic = false;
};

struct ShapedText {
  std::vector<ShapedGlyph> glyphs;
  Vec2 size{0, 0};  // the block's extent
  int lines = 0;
};

struct TextStyle {
  float size = 14;
  Color32 color;
  bool richText = true;
  /// Lines break before this width (canvas units); 0 or less never breaks.
  float wrapWidth = 0;
};

/// Lays out a string into glyph boxes. With rich text on, <color=#rrggbb[aa]>, <b>, <i> and
/// <size=n> (and their closing tags) style the text; with it off, or for a tag it does not know,
/// the tag shows as typed.
class TextShaper {
 public:
  virtual ~TextShaper() = default;
  virtual ShapedText Shape(std::string_view utf8, const TextStyle& style) const;
  /// The stand-in's measures, as fractions of the size.
  static constexpr float kAdvance = 0.5f;
  static constexpr float kLineHeight = 1.25f;
};

class Text : public Graphic {
 public:
  Text() { SetRaycastTarget(false); }

  const std::string& text() const { return text_; }
  void SetText(std::string_view s);
  float fontSize() const { return size_; }
  void SetFontSize(float size);
  bool richText() const { return rich_; }
  void SetRichText(bool on) { rich_ = on; }
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment a) { alignment_ = a; }
  /// Whether lines break at the rect's width.
  bool wrap() const { return wrap_; }
  void SetWrap(bool on) { wrap_ = on; }

  /// The shaped text for the current string and rect; reshapes first if something changed.
  const ShapedText& shaped();
  /// The block's size: what a layout gives a label.
  Vec2 preferredSize();
  /// How many times the text was shaped: only changes reshape.
  int shapeCount() const { return shapes_; }

  void Emit(UIDrawList& list, const UINode& node) override;

 private:
  std::string text_;
  float size_ = 14;
  bool rich_ = true;
  bool wrap_ = false;
  Alignment alignment_ = Alignment::UpperLeft;
  ShapedText shaped_;
  TextStyle shapedStyle_;
  std::string shapedText_;
  bool shapedOnce_ = false;
  int shapes_ = 0;
};

}  // namespace ambrel
