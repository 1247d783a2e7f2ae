#include "engine/ui/font_shaper.h"

#include <cmath>

#include "engine/render/font.h"
#include "engine/render/text_layout.h"

namespace ambrel {

ShapedText FontTextShaper::Shape(std::string_view utf8, const TextStyle& style) const {
  // Glyphs are drawn at the size they are shown, in whole pixels; the layout comes back in canvas units.
  const float pixels = std::isfinite(style.pixelScale) && style.pixelScale > 0 ? style.pixelScale : 1;
  TextSettings settings;
  settings.size =
      std::clamp(static_cast<int>(std::lround(style.size * pixels)), Font::kMinSize, Font::kMaxSize);
  settings.wrapWidth = style.wrapWidth > 0 ? style.wrapWidth * pixels : 0;
  settings.align = style.alignX >= 0.75f   ? TextAlign::kRight
                   : style.alignX >= 0.25f ? TextAlign::kCenter
                                           : TextAlign::kLeft;
  settings.richText = style.richText;
  settings.color = style.color;
  TextLayout layout;
  layout.Set(font_, utf8, settings, atlas_);

  ShapedText out;
  out.size = layout.size() / pixels;
  out.lines = layout.lineCount();
  for (const GlyphQuad& q : layout.quads()) {
    // The layout measures down from the top; the UI measures up, from the same top edge.
    out.glyphs.push_back({0, q.sprite, Vec2{q.topLeft.x, -(q.topLeft.y + q.size.y)} / pixels, q.size / pixels,
                          q.emoji ? Color32{255, 255, 255, q.color.a} : q.color});
  }
  return out;
}

}  // namespace ambrel
