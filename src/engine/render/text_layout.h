// Turns a string into positioned glyph quads: line breaks, wrapping, alignment and the rich-text tags
// of rich_text.h (a <sprite name="x"> is a picture from the atlas, sized to the text). A tag that is
// not one of these, or any tag with rich text off, shows as typed. Shapes only when the text or a
// setting changed; never draws (DrawText does).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace ambrel {

class Batcher;
class Font;
class SpriteAtlas;

enum class TextAlign : uint8_t { kLeft, kCenter, kRight };
BOOST_DESCRIBE_ENUM(TextAlign, kLeft, kCenter, kRight)

struct TextSettings {
  int size = 16;        // pixels
  float wrapWidth = 0;  // pixels; 0 never wraps
  TextAlign align = TextAlign::kLeft;
  bool richText = true;
  uint8_t style = 0;      // FontStyle flags
  Color32 color;          // before any <color> tag
  float lineSpacing = 1;  // multiple of the line height
  friend bool operator==(const TextSettings&, const TextSettings&) = default;
};
// The style flags are left to code: content sets bold and italic through rich text.
BOOST_DESCRIBE_STRUCT(TextSettings, (), (size, wrapWidth, align, richText, color, lineSpacing))

struct GlyphQuad {
  const Sprite* sprite;  // a glyph or, for <sprite>, the atlas picture
  Vec2 topLeft;          // pixels from the layout's top-left corner, y growing downwards
  Vec2 size;             // pixels
  Color32 color;
  bool emoji = false;  // a picture keeps its own colours
};

class TextLayout {
 public:
  /// Shapes `text` unless text, settings, font and atlas are those of the last call. Returns whether it
  /// shaped.
  bool Set(Font& font, std::string_view text, const TextSettings& settings,
           const SpriteAtlas* atlas = nullptr);

  const std::vector<GlyphQuad>& quads() const { return quads_; }
  /// Width of the widest line (or the wrap width when wrapping) and the height of all lines, in pixels.
  Vec2 size() const { return size_; }
  int lineCount() const { return lineCount_; }
  /// How many times this layout has shaped; for checking the cache.
  int shapeCount() const { return shapeCount_; }

 private:
  void Shape(Font& font, const SpriteAtlas* atlas);

  std::string text_;
  TextSettings settings_;
  const Font* font_ = nullptr;
  const SpriteAtlas* atlas_ = nullptr;
  bool shaped_ = false;
  std::vector<GlyphQuad> quads_;
  Vec2 size_{0, 0};
  int lineCount_ = 0;
  int shapeCount_ = 0;
};

/// Draws a shaped layout. `transform` takes layout pixels (y down) to the batcher's space; `tint`
/// multiplies the glyph colours (emoji get only its alpha); `material` is every glyph quad's material
/// floats; a `gradient` multiplies each glyph's four corners by its own. Uploads new glyphs first.
void DrawText(Batcher& batcher, Font& font, const TextLayout& layout, const glm::mat3& transform,
              Color tint = {}, Vec4 material = {}, const VertexGradient* gradient = nullptr);

}  // namespace ambrel
