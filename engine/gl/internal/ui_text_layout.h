// Text layout: UTF-8 to positioned glyphs inside a rect, with word wrap and
// alignment. Pure (font metrics in, positions out) so tests need no GL.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/application.h"
#include "engine/gl/font.h"

namespace eng::gl {

struct LaidGlyph {
  char32_t cp = 0;
  float x = 0, y = 0;  // pen on the baseline, rect-local units, y up
};

struct TextLine {
  int first = 0, count = 0;  // glyph range in TextLayout::glyphs
  float x = 0;               // left edge after alignment
  float baseline = 0;
  float width = 0;  // without trailing spaces
};

struct TextLayout {
  std::vector<LaidGlyph> glyphs;  // spaces are not kept
  std::vector<TextLine> lines;
  float fontSize = 0;  // the size laid out (best fit may pick less than the style's)
  float lineHeight = 0;
  float blockHeight = 0;
  bool elided = false;     // a line was cut to the rect and ends in an ellipsis
  std::u32string scratch;  // decoded text, kept for its capacity
  void clear() {
    glyphs.clear();
    lines.clear();
    fontSize = lineHeight = blockHeight = 0;
    elided = false;
  }
};

struct TextStyle {
  float fontSize = 40;
  float hAlign = 0.5f;  // 0 left, 0.5 centre, 1 right
  float vAlign = 0.5f;  // 0 bottom, 0.5 middle, 1 top
  bool wrap = true;     // break between words at the rect width
  // Best fit when above 0: the largest whole size from fontSize down to this
  // one at which every line fits the rect's width and the block its height;
  // at the least size a line still too wide is cut to the width and ends in
  // an ellipsis.
  float minFontSize = 0;
  float inset = 0;  // room best fit keeps free on every side (an outline)
};

// Decodes UTF-8; bad bytes become U+FFFD. Appends to `out`.
void DecodeUtf8(std::string_view text, std::u32string& out);

// Width of one line of text at `fontSize` (kerning included, no wrapping).
float MeasureLine(const FontMetrics& font, std::u32string_view text, float fontSize);

// The UI renderer calls this for every Text it draws; reuses `out`'s storage.
// Lines break at '\n' and, when wrapping, before a word that would cross the
// rect's width (a single word wider than the rect keeps its own line, unless
// best fit cuts it).
void LayoutText(const FontMetrics& font, std::string_view utf8, const Rect& rect,
                const TextStyle& style, TextLayout& out);

}  // namespace eng::gl
