// Line breaking and alignment of UI text.
#include "engine/gl/internal/ui_text_layout.h"

#include <algorithm>
#include <cmath>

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

namespace {

// Pass 1: breaks `cps` into lines at size `fs`, each line's glyphs placed
// from x = 0 on a baseline at y = 0.
void BreakLines(const FontMetrics& font, const std::u32string& cps, float fs, bool wrap, float maxW,
                TextLayout& out) {
  out.glyphs.clear();
  out.lines.clear();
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
}

bool Fits(const TextLayout& l, float lineHeight, float width, float height) {
  constexpr float kSlack = 1e-3f;
  for (const TextLine& line : l.lines)
    if (line.width > width + kSlack) return false;
  return lineHeight * float(l.lines.size()) <= height + kSlack;
}

// Cuts every line wider than `width` after the last glyph that leaves room
// for an ellipsis, and ends it with one. Never grows the glyph list, so its
// storage is reused.
void Elide(const FontMetrics& font, float fs, float width, TextLayout& out) {
  constexpr char32_t kEllipsis = 0x2026;
  const float ellipsis = font.advance(kEllipsis) * fs;
  for (size_t l = out.lines.size(); l-- > 0;) {
    TextLine& line = out.lines[l];
    if (line.width <= width + 1e-3f) continue;
    int keep = 0;
    float end = 0;
    for (int k = 0; k < line.count; ++k) {
      const LaidGlyph& g = out.glyphs[line.first + k];
      float right = g.x + font.advance(g.cp) * fs;
      if (right + ellipsis > width) break;
      keep = k + 1;
      end = right;
    }
    const auto at = out.glyphs.begin() + line.first;
    out.glyphs.erase(at + keep, at + line.count);
    int removed = line.count - keep;
    line.count = keep;
    line.width = end;
    if (end + ellipsis <= width) {
      out.glyphs.insert(out.glyphs.begin() + line.first + keep, LaidGlyph{kEllipsis, end, 0});
      ++line.count;
      --removed;
      line.width = end + ellipsis;
    }
    for (size_t m = l + 1; m < out.lines.size(); ++m) out.lines[m].first -= removed;
    out.elided = true;
  }
}

}  // namespace

void LayoutText(const FontMetrics& font, std::string_view utf8, const Rect& rect,
                const TextStyle& style, TextLayout& out) {
  out.clear();
  std::u32string& cps = out.scratch;
  cps.clear();
  DecodeUtf8(utf8, cps);
  for (char32_t& c : cps)
    if (c == U'\t') c = U' ';
  float fs = style.fontSize;
  if (!(fs > 0)) return;
  const float fitW = rect.width - 2 * style.inset, fitH = rect.height - 2 * style.inset;
  const bool bestFit = style.minFontSize > 0 && fitW > 0 && fitH > 0;
  const float least = std::min(style.minFontSize, fs);
  const bool wrap = style.wrap && rect.width > 0;
  const float wrapW = bestFit ? fitW : rect.width;

  BreakLines(font, cps, fs, wrap, wrapW, out);
  if (bestFit && !Fits(out, font.lineHeight() * fs, fitW, fitH)) {
    // Largest whole size that fits; the least size when none does.
    int lo = int(std::ceil(least)), hi = int(std::ceil(fs)) - 1, best = -1;
    while (lo <= hi) {
      int mid = lo + (hi - lo) / 2;
      BreakLines(font, cps, float(mid), wrap, wrapW, out);
      if (Fits(out, font.lineHeight() * float(mid), fitW, fitH)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    fs = best > 0 ? float(best) : least;
    BreakLines(font, cps, fs, wrap, wrapW, out);
    if (best <= 0) Elide(font, fs, fitW, out);
  }

  // Pass 2: align the block and its lines in the rect (inside the inset
  // when fitting, so an outline stays in too).
  const float in = bestFit ? style.inset : 0.f;
  const Rect box{rect.x + in, rect.y + in, rect.width - 2 * in, rect.height - 2 * in};
  out.fontSize = fs;
  out.lineHeight = font.lineHeight() * fs;
  out.blockHeight = out.lineHeight * float(out.lines.size());
  float blockTop = box.y + out.blockHeight + (box.height - out.blockHeight) * style.vAlign;
  float firstBaseline = blockTop - font.ascent() * fs;
  for (size_t l = 0; l < out.lines.size(); ++l) {
    TextLine& line = out.lines[l];
    line.x = box.x + (box.width - line.width) * style.hAlign;
    line.baseline = firstBaseline - float(l) * out.lineHeight;
    for (int g = line.first; g < line.first + line.count; ++g) {
      out.glyphs[g].x += line.x;
      out.glyphs[g].y = line.baseline;
    }
  }
}

}  // namespace eng::gl
