/*
 * Shapes strings into positioned glyph boxes and hands them to the draw list. Shape walks the code
 * points once, with a stack of styles that tags push and pop, while a pen position tracks the
 * line. Text caches the result with the inputs that made it, and both preferredSize and Emit go
 * through that cache, so measuring and drawing agree.
 */
#include "engine/ui/text.h"

#include <charconv>
#include <cmath>

#include <utf8.h>

#include "engine/core/text.h"
#include "engine/scene/scene.h"

namespace ambrel {

namespace {

// Sizes a rich-text tag may ask for; outside them a line would vanish or swamp the window.
constexpr float kMinTagSize = 1;
constexpr float kMaxTagSize = 200;
constexpr float kDefaultSize = 14;

struct Style {
  Color32 color;
  bool bold = false;
  bool italic = false;
  float size = 14;
};

// Applies the tag (the text between < and >) to the style stack; false when it is not a tag we know,
// so that it shows as typed.
bool ApplyTag(std::string_view tag, std::vector<Style>& stack) {
  Style top = stack.back();
  if (tag == "/b" || tag == "/i" || tag == "/color" || tag == "/size") {
    // Closing tags pop the latest style whatever opened it. The base style is never popped, so
    // stack.back() stays valid even after a stray closing tag.
    if (stack.size() > 1) stack.pop_back();
    return true;
  }
  if (tag == "b")
    top.bold = true;
  else if (tag == "i")
    top.italic = true;
  else if (tag.starts_with("color=#")) {
    auto c = ParseHexColor(tag.substr(7));
    if (!c) return false;
    top.color = *c;
  } else if (tag.starts_with("size=")) {
    float v = 0;
    auto s = tag.substr(5);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must parse, so "12px" is refused. The range test is written negated because a
    // parsed NaN fails both comparisons and is refused too.
    if (ec != std::errc() || p != s.data() + s.size() || !(v >= kMinTagSize && v <= kMaxTagSize))
      return false;
    top.size = v;
  } else {
    return false;
  }
  stack.push_back(top);
  return true;
}

}  // namespace

ShapedText TextShaper::Shape(std::string_view utf8, const TextStyle& style) const {
  ShapedText out;
  std::string valid = utf8::replace_invalid(std::string(utf8));
  std::vector<Style> stack{{style.color, false, false, style.size}};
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
      // The iterator already stands past the '<', so this is the tag's first character. Without a
      // '>' or a known tag, the '<' falls through and is drawn as a glyph.
      size_t start = static_cast<size_t>(it - valid.begin());
      size_t close = valid.find('>', start);
      if (close != std::string::npos &&
          ApplyTag(std::string_view(valid).substr(start, close - start), stack)) {
        it = valid.begin() + static_cast<std::ptrdiff_t>(close + 1);
        continue;
      }
    }
    if (cp == '\n') {
      newLine();
      continue;
    }
    const Style& s = stack.back();
    float advance = s.size * kAdvance;
    // At size 14 each advance is 7, so a width of 20 holds two glyphs and the third (21) breaks.
    // The x > 0 test lets a glyph wider than the limit stand alone on its line instead of leaving
    // an empty one first.
    if (style.wrapWidth > 0 && x > 0 && x + advance > style.wrapWidth) newLine();
    out.glyphs.push_back(
        {cp, nullptr, {x, lineTop - s.size * kLineHeight}, {advance, s.size}, s.color, s.bold, s.italic});
    x += advance;
  }
  width = std::max(width, x);
  // Lines count from 1, so an empty string still measures one line: 17.5 high at size 14.
  out.size = {width, out.lines * lineHeight};
  return out;
}

const ShapedText& Text::shaped() {
  float size = std::isfinite(fontSize) && fontSize > 0 ? std::min(fontSize, kMaxTagSize) : kDefaultSize;
  TextStyle style{size, {}, richText, wrap ? rectTransform().rect().w : 0};
  bool same = shapedOnce_ && shapedText_ == text && shapedStyle_.size == style.size &&
              shapedStyle_.richText == style.richText && shapedStyle_.wrapWidth == style.wrapWidth;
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
  // Measured down from the top edge, as y points up: with the top at 50, a height of 50, a block
  // of 20 and a fraction of 0.5, the block's top is 35.
  float top = r.top() - (r.h - s.size.y) * VerticalFraction(alignment);
  Rect block{x, top - s.size.y, s.size.x, s.size.y};
  // The run points at this widget's cached shape, so the widget must outlive the list's use.
  list.items.push_back({UITextRun{&s, block, DrawColor(node)}, node.clip});
}

}  // namespace ambrel
