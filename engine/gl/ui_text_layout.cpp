// Line breaking and alignment of UI text.
#include "engine/gl/ui_text_layout.h"

namespace eng::gl {

namespace {

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000;
}

}  // namespace

void DecodeUtf8(std::string_view s, std::u32string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  size_t n = s.size(), i = 0;
  while (i < n) {
    unsigned char c = p[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > n) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and out-of-range values are not text.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
}

float MeasureLine(const FontMetrics& font, std::u32string_view text, float fontSize) {
  float w = 0;
  char32_t prev = 0;
  for (char32_t c : text) {
    if (prev) w += font.kerning(prev, c);
    w += font.advance(c);
    prev = c;
  }
  return w * fontSize;
}

void LayoutText(const FontMetrics& font, std::string_view utf8, const Rect& rect,
                const TextStyle& style, TextLayout& out) {
  out.clear();
  std::u32string& cps = out.scratch;
  cps.clear();
  DecodeUtf8(utf8, cps);
  for (char32_t& c : cps)
    if (c == U'\t') c = U' ';
  const float fs = style.fontSize;
  if (!(fs > 0)) return;
  const bool wrap = style.wrap && rect.width > 0;
  const float maxW = rect.width;

  // Pass 1: break into lines of code points, placing glyphs at x from 0.
  size_t i = 0;
  const size_t n = cps.size();
  while (true) {
    TextLine line;
    line.first = int(out.glyphs.size());
    float pen = 0, inkEnd = 0;
    char32_t prev = 0;
    // Break candidate: glyph count and ink end before the last run of spaces.
    size_t breakAt = std::string::npos;
    int breakGlyphs = 0;
    float breakInk = 0;
    while (i < n && cps[i] != U'\n') {
      char32_t c = cps[i];
      if (c == U'\r') {
        ++i;
        continue;
      }
      float step = (prev ? font.kerning(prev, c) : 0.f) * fs + font.advance(c) * fs;
      if (IsSpace(c)) {
        if (!IsSpace(prev) && prev != 0) {
          breakAt = i;
          breakGlyphs = int(out.glyphs.size()) - line.first;
          breakInk = inkEnd;
        }
        pen += step;
      } else {
        if (wrap && pen + step > maxW && breakAt != std::string::npos) {
          // Start the next line at the word after the break.
          out.glyphs.resize(line.first + breakGlyphs);
          inkEnd = breakInk;
          i = breakAt;
          while (i < n && IsSpace(cps[i])) ++i;
          break;
        }
        out.glyphs.push_back({c, pen, 0});
        pen += step;
        inkEnd = pen;
      }
      prev = c;
      ++i;
    }
    line.count = int(out.glyphs.size()) - line.first;
    line.width = inkEnd;
    out.lines.push_back(line);
    if (i >= n) break;
    if (cps[i] == U'\n') ++i;
    if (i >= n && !cps.empty() && cps.back() == U'\n') {
      // A trailing newline still makes an (empty) last line.
      TextLine empty;
      empty.first = int(out.glyphs.size());
      out.lines.push_back(empty);
      break;
    }
  }

  // Pass 2: align the block and its lines in the rect.
  out.lineHeight = font.lineHeight() * fs;
  out.blockHeight = out.lineHeight * float(out.lines.size());
  float blockTop = rect.y + out.blockHeight + (rect.height - out.blockHeight) * style.vAlign;
  float firstBaseline = blockTop - font.ascent() * fs;
  for (size_t l = 0; l < out.lines.size(); ++l) {
    TextLine& line = out.lines[l];
    line.x = rect.x + (rect.width - line.width) * style.hAlign;
    line.baseline = firstBaseline - float(l) * out.lineHeight;
    for (int g = line.first; g < line.first + line.count; ++g) {
      out.glyphs[g].x += line.x;
      out.glyphs[g].y = line.baseline;
    }
  }
}

}  // namespace eng::gl
