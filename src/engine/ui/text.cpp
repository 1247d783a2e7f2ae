#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include <utf8.h>

#include "engine/render/rich_text.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"

namespace ambrel {

namespace {

constexpr float kDefaultSize = 14;

// What the stand-in draws for a <sprite> picture: one box as wide as it is high.
constexpr char32_t kPictureBox = 0xFFFC;

}  // namespace

ShapedText TextShaper::Shape(std::string_view utf8, const TextStyle& style) const {
  ShapedText out;
  std::string valid = utf8::replace_invalid(std::string(utf8));
  RichTextReader tags({style.size, false, false, style.color});
  std::string picture;
  float x = 0, lineTop = 0, lineHeight = style.size * kLineHeight, width = 0;
  auto newLine = [&] {
    width = std::max(width, x);
    lineTop -= lineHeight;
    x = 0;
    ++out.lines;
  };
  out.lines = 1;
  for (auto it = valid.begin(); it != valid.end();) {
    char32_t cp = utf8::next(it, valid.end());
    if (cp == '<' && style.richText) {
      const size_t start = static_cast<size_t>(it - valid.begin()) - 1;
      if (size_t used = tags.Read(std::string_view(valid).substr(start), picture)) {
        it = valid.begin() + static_cast<std::ptrdiff_t>(start + used);
        if (picture.empty()) continue;
        cp = kPictureBox;
      }
    }
    if (cp == '\n') {
      newLine();
      continue;
    }
    const RichStyle s = tags.Current();
    const float advance = s.size * (cp == kPictureBox ? 1 : kAdvance);
    if (style.wrapWidth > 0 && x > 0 && x + advance > style.wrapWidth) newLine();
    out.glyphs.push_back(
        {cp, nullptr, {x, lineTop - s.size * kLineHeight}, {advance, s.size}, s.color, s.bold, s.italic});
    x += advance;
  }
  width = std::max(width, x);
  out.size = {width, out.lines * lineHeight};
  return out;
}

const ShapedText& Text::shaped() {
  float size =
      std::isfinite(fontSize) && fontSize > 0 ? std::min(fontSize, RichTextReader::kMaxSize) : kDefaultSize;
  const Canvas* canvas = CanvasOf(gameObject());
  const float pixelScale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
  if (std::isfinite(minPixels) && minPixels > 0) size = std::max(size, minPixels / pixelScale);
  TextStyle style{
      size, {}, richText, wrap ? rectTransform().rect().w : 0, pixelScale, HorizontalFraction(alignment)};
  bool same = shapedOnce_ && shapedText_ == text && shapedStyle_.size == style.size &&
              shapedStyle_.richText == style.richText && shapedStyle_.wrapWidth == style.wrapWidth &&
              shapedStyle_.pixelScale == style.pixelScale && shapedStyle_.alignX == style.alignX;
  if (same) return shaped_;
  const TextShaper& shaper = scene().Get<TextShaper>();
  shaped_ = shaper.Shape(text, style);
  shapedText_ = text;
  shapedStyle_ = style;
  shapedOnce_ = true;
  ++shapes_;
  return shaped_;
}

Vec2 Text::preferredSize() { return shaped().size; }

void Text::Emit(UIDrawList& list, const UINode& node) {
  const ShapedText& s = shaped();
  const Rect& r = node.rect->rect();
  // The block sits inside the rect by the alignment; a block larger than the rect overflows it.
  float x = r.x + (r.w - s.size.x) * HorizontalFraction(alignment);
  float top = r.top() - (r.h - s.size.y) * VerticalFraction(alignment);
  Rect block{x, top - s.size.y, s.size.x, s.size.y};
  KeepInSafeArea(block);
  list.items.push_back({UITextRun{&s, block, DrawColor(node), outline}, node.clip});
}

void Text::KeepInSafeArea(Rect& block) {
  const Canvas* canvas = CanvasOf(gameObject());
  if (!canvas || canvas->scaleFactor() <= 0) return;
  const Rect safe = scene().Get<Screen>().safeArea();
  const float s = canvas->scaleFactor();
  const Rect area{safe.x / s, safe.y / s, safe.w / s, safe.h / s};
  // A block wider or taller than the area starts at its left or top edge, where reading begins.
  block.x = block.w >= area.w ? area.x : std::clamp(block.x, area.x, area.right() - block.w);
  block.y = block.h >= area.h ? area.top() - block.h : std::clamp(block.y, area.y, area.top() - block.h);
}

}  // namespace ambrel
