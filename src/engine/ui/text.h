// Text widgets and the shaper behind them. Text reshapes only when its string, size, rich-text flag,
// width or pixel scale changed, so a window may set its labels every frame. A block is kept inside
// the screen's safe area where it fits. The shaper is a scene service: the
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
  /// The glyph's picture; null draws a plain box (the stand-in shaper has no font).
  const Sprite* sprite = nullptr;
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
  /// Pixels per canvas unit where the text is shown: a real font draws its glyphs at that size, in
  /// whole pixels, so they stay sharp at any window size and UI scale.
  float pixelScale = 1;
  /// Where each line sits across a wrapped block: 0 left, 0.5 centre, 1 right.
  float alignX = 0;
};

/// Lays out a string into glyph boxes. With rich text on, the tags of render/rich_text.h style the
/// text (the stand-in draws a picture as one square box); with it off, or for a tag it does not
/// know, the tag shows as typed.
class TextShaper {
 public:
  virtual ~TextShaper() = default;
  virtual ShapedText Shape(std::string_view utf8, const TextStyle& style) const;
  /// The stand-in's measures, as fractions of the size.
  static constexpr float kAdvance = 0.5f;
  static constexpr float kLineHeight = 1.25f;
};

/// A label. Its fields may be set every frame: it compares them with what it shaped last and
/// reshapes only when the text, size, rich-text flag or wrapping width differ.
class Text : public Graphic {
 public:
  std::string text;
  /// In canvas units; a size that is not positive shows at the default.
  float fontSize = 14;
  bool richText = true;
  Alignment alignment = Alignment::UpperLeft;
  /// Whether lines break at the rect's width.
  bool wrap = false;
  /// Drawn one pixel or more around every glyph when not transparent, so that text over the world
  /// reads on any ground.
  Color32 outline{0, 0, 0, 0};
  /// The smallest height the text is drawn at, in pixels, however small the window (0: no floor).
  float minPixels = 0;

  Text() { raycastTarget = false; }

  /// The shaped text for the current string and rect; reshapes first if something changed.
  const ShapedText& shaped();
  /// The block's size: what a layout gives a label.
  Vec2 preferredSize();
  /// How many times the text was shaped: only changes reshape.
  int shapeCount() const { return shapes_; }

  void Emit(UIDrawList& list, const UINode& node) override;

 private:
  void KeepInSafeArea(Rect& block);

  ShapedText shaped_;
  TextStyle shapedStyle_;
  std::string shapedText_;
  bool shapedOnce_ = false;
  int shapes_ = 0;
};
BOOST_DESCRIBE_STRUCT(Text, (Graphic), (text, fontSize, richText, alignment, wrap, outline, minPixels))

}  // namespace ambrel
