// Shapes UI text with the real font: the glyph atlas, kerning, wrapping and the rich-text subset
// of the text layout. Set it as the scene's TextShaper once the font is open. Never draws.
#pragma once

#include "engine/ui/text.h"

namespace ambrel {

class Font;
class SpriteAtlas;

class FontTextShaper : public TextShaper {
 public:
  /// `atlas` supplies <sprite> pictures; may be null.
  explicit FontTextShaper(Font& font, const SpriteAtlas* atlas = nullptr) : font_(font), atlas_(atlas) {}
  ShapedText Shape(std::string_view utf8, const TextStyle& style) const override;

 private:
  Font& font_;
  const SpriteAtlas* atlas_;
};

}  // namespace ambrel
