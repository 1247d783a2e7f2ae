#include "engine/ui/font_shaper.h"

#include <cmath>

#include "engine/render/font.h"
#include "engine/render/text_layout.h"

namespace ambrel {

ShapedText FontTextShaper::Shape(std::string_view utf8, const TextStyle& style) const {
  TextSettings settings;
  // The font draws whole pixel sizes; one canvas unit is one pixel at UI scale 1.
  settings.size = std::clamp(static_cast<int>(std::lround(style.size)), Font::kMinSize, Font::kMaxSize);
  settings.wrapWidth = style.wrapWidth > 0 ? style.wrapWidth : 0;
  settings.richText = style.richText;
  settings.color = style.color;
  TextLayout layout;
  layout.Set(font_, utf8, settings, atlas_);

  ShapedText out;
  out.size = layout.size();
  out.lines = layout.lineCount();
  for (const GlyphQuad& q : layout.quads()) {
    // The layout measures down from the top; the UI measures up, from the same top edge.
    out.glyphs.push_back({0,
                          q.sprite,
                          {q.topLeft.x, -(q.topLeft.y + q.size.y)},
                          q.size,
                          q.emoji ? Color32{255, 255, 255, q.color.a} : q.color});
  }
  return out;
}

}  // namespace ambrel
