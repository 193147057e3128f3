// Text layout: line widths, wrapping, alignment offsets and UTF-8 decoding.
#include "engine/gl/internal/ui_text_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/resources.h"
#include "engine/core/log.h"

namespace {

using eng::gl::LayoutText;
using eng::gl::TextLayout;
using eng::gl::TextStyle;

// Every glyph half an em wide, one em per line: positions read as plain numbers.
class MonoFont : public eng::gl::FontMetrics {
 public:
  float advance(char32_t) const override { return 0.5f; }
  float kerning(char32_t, char32_t) const override { return 0; }
  float ascent() const override { return 0.8f; }
  float descent() const override { return -0.2f; }
  float lineGap() const override { return 0; }
};

TextStyle Style(float h, float v, float size = 10) {
  TextStyle s;
  s.fontSize = size;
  s.hAlign = h;
  s.vAlign = v;
  return s;
}

std::vector<float> Widths(const TextLayout& l) {
  std::vector<float> w;
  for (auto& line : l.lines) w.push_back(line.width);
  return w;
}

TEST(TextLayout, AlignmentOffsetsInTheRect) {
  struct Case {
    float h, v;
    float x, baseline;
  };
  // "abcd" at size 10: 20 wide, one 10-unit line with its baseline 8 below the top.
  const Case cases[] = {
      {0.f, 1.f, 0, 42},  {0.5f, 1.f, 40, 42},  {1.f, 1.f, 80, 42},
      {0.f, 0.5f, 0, 22}, {0.5f, 0.5f, 40, 22}, {1.f, 0.f, 80, 2},
  };
  MonoFont font;
  TextLayout l;
  for (const Case& c : cases) {
    LayoutText(font, "abcd", {0, 0, 100, 50}, Style(c.h, c.v), l);
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_FLOAT_EQ(l.lines[0].width, 20);
    EXPECT_FLOAT_EQ(l.lines[0].x, c.x) << c.h << "," << c.v;
    EXPECT_FLOAT_EQ(l.lines[0].baseline, c.baseline) << c.h << "," << c.v;
    ASSERT_EQ(l.glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(l.glyphs[3].x, c.x + 15);
  }
  // A rect off the origin (pivot-centred rects have negative corners).
  LayoutText(font, "ab", {-50, -25, 100, 50}, Style(0.5f, 0.5f), l);
  EXPECT_FLOAT_EQ(l.lines[0].x, -5);
  EXPECT_FLOAT_EQ(l.lines[0].baseline, -3);
}

TEST(TextLayout, LineBreaks) {
  struct Case {
    const char* text;
    float width;
    std::vector<float> lineWidths;
  };
  const Case cases[] = {
      {"aa bb cc", 50, {40}},      // fits
      {"aa bb cc", 30, {25, 10}},  // breaks before the word that crosses
      {"aa bb cc", 12, {10, 10, 10}},
      {"abcdefgh ij", 20, {40, 10}},  // a long word keeps its own line
      {"a\n\nb", 100, {5, 0, 5}},     // explicit breaks, empty line kept
      {"ab\n", 100, {10, 0}},         // trailing newline makes a last line
      {"aa    bb", 30, {10, 10}},     // a run of spaces is one break
      {"ab  ", 100, {10}},            // trailing spaces do not count
      {"", 100, {0}},
  };
  MonoFont font;
  TextLayout l;
  for (const Case& c : cases) {
    LayoutText(font, c.text, {0, 0, c.width, 100}, Style(0, 1), l);
    EXPECT_EQ(Widths(l), c.lineWidths) << '"' << c.text << "\" in " << c.width;
  }
}

TEST(TextLayout, WrappedLinesStackAndCentreAsABlock) {
  MonoFont font;
  TextLayout l;
  LayoutText(font, "aa bb cc", {0, 0, 30, 100}, Style(0.5f, 0.5f), l);
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_FLOAT_EQ(l.blockHeight, 20);
  EXPECT_FLOAT_EQ(l.lines[0].baseline, 52);  // block 60..40, baselines 8 below each line top
  EXPECT_FLOAT_EQ(l.lines[1].baseline, 42);
  EXPECT_FLOAT_EQ(l.lines[0].x, 2.5f);
  EXPECT_FLOAT_EQ(l.lines[1].x, 10);
  EXPECT_EQ(l.glyphs.size(), 6u);  // spaces are not glyphs
  EXPECT_EQ(l.glyphs[4].cp, U'c');
  EXPECT_FLOAT_EQ(l.glyphs[4].x, 10);
}

TEST(TextLayout, NoWrapOrNoWidthKeepsOneLine) {
  MonoFont font;
  TextLayout l;
  TextStyle s = Style(0, 1);
  s.wrap = false;
  LayoutText(font, "aa bb cc", {0, 0, 10, 100}, s, l);
  EXPECT_EQ(l.lines.size(), 1u);
  LayoutText(font, "aa bb cc", {0, 0, 0, 100}, Style(0, 1), l);
  EXPECT_EQ(l.lines.size(), 1u);
  LayoutText(font, "abc", {0, 0, 100, 100}, Style(0, 1, 0), l);  // zero size: nothing
  EXPECT_TRUE(l.glyphs.empty());
}

// Best fit picks the largest whole size at which the text fits its rect's
// width and height (less the inset); without it the size stays and the
// text may overflow.
TEST(TextLayout, BestFitShrinksToTheRect) {
  MonoFont font;  // a glyph is half the size wide, a line one size high
  struct Case {
    const char* text;
    eng::Rect rect;
    float size, min, inset;
    float want;
    bool elided = false;
  };
  const Case cases[] = {
      {"1234", {0, 0, 100, 50}, 40, 10, 0, 40},          // fits as it is
      {"123456", {0, 0, 100, 50}, 40, 10, 0, 33},        // 6 x 0.5 x 33 = 99
      {"12345", {0, 0, 100, 50}, 40, 10, 5, 36},         // 90 wide inside the inset
      {"ab", {0, 0, 1000, 30}, 40, 10, 0, 30},           // the height decides
      {"aa bb cc", {0, 0, 30, 100}, 10, 5, 0, 10},       // wraps onto two lines and fits
      {"aa bb cc", {0, 0, 30, 15}, 10, 5, 0, 7},         // two lines are too high: one line at 7
      {"123456", {0, 0, 100, 50}, 40, 0, 0, 40},         // best fit off
      {"123456", {0, 0, 100, 50}, 40, 40, 0, 40, true},  // may not shrink: cut
      {"123456", {0, 0, 0, 50}, 40, 10, 0, 40},          // no box to fit
  };
  TextLayout l;
  for (const Case& c : cases) {
    TextStyle s = Style(0.5f, 0.5f, c.size);
    s.minFontSize = c.min;
    s.inset = c.inset;
    LayoutText(font, c.text, c.rect, s, l);
    EXPECT_FLOAT_EQ(l.fontSize, c.want) << c.text << " in " << c.rect.width << "x" << c.rect.height;
    EXPECT_EQ(l.elided, c.elided) << c.text;
    if (c.min > 0 && c.rect.width > 0)
      for (const auto& line : l.lines) {
        EXPECT_GE(line.x, c.rect.x + c.inset - 1e-3f) << c.text;
        EXPECT_LE(line.x + line.width, c.rect.x + c.rect.width - c.inset + 1e-3f) << c.text;
      }
  }
}

// Too wide even at the least size: the line is cut and ends in an ellipsis
// inside the rect; the lines after it keep their glyphs.
TEST(TextLayout, BestFitElidesWhatCannotFit) {
  MonoFont font;
  TextLayout l;
  TextStyle s = Style(0, 1, 40);
  s.minFontSize = 10;
  LayoutText(font, "1234567890\n12", {0, 0, 40, 100}, s, l);
  EXPECT_FLOAT_EQ(l.fontSize, 10);
  EXPECT_TRUE(l.elided);
  ASSERT_EQ(l.lines.size(), 2u);
  // Seven digits of 5 and the ellipsis fill the 40 exactly.
  EXPECT_EQ(l.lines[0].count, 8);
  EXPECT_FLOAT_EQ(l.lines[0].width, 40);
  EXPECT_EQ(l.glyphs[7].cp, U'\u2026');
  EXPECT_FLOAT_EQ(l.glyphs[7].x, 35);
  EXPECT_EQ(l.lines[1].first, 8);
  EXPECT_EQ(l.lines[1].count, 2);
  EXPECT_EQ(l.glyphs[8].cp, U'1');
  EXPECT_EQ(l.glyphs[9].cp, U'2');
  // Not even the ellipsis fits: the line is left empty rather than spill.
  LayoutText(font, "123", {0, 0, 4, 100}, s, l);
  EXPECT_TRUE(l.glyphs.empty());
  EXPECT_TRUE(l.elided);
}

TEST(Utf8, DecodesAndReplacesBadBytes) {
  struct Case {
    std::string bytes;
    std::u32string cps;
  };
  const Case cases[] = {
      {"A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"A\u00E9\u20AC\U0001F600"},
      {"\xFF"
       "a",
       U"\uFFFDa"},
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong '/'
      {"\xE2\x82", U"\uFFFD\uFFFD"},            // cut short
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
  };
  for (const Case& c : cases) {
    std::u32string out;
    eng::gl::DecodeUtf8(c.bytes, out);
    EXPECT_EQ(out, c.cps);
  }
}

TEST(GameFont, LoadsFromTheAssetsAndMeasures) {
  eng::Log::SetQuiet(true);
  const eng::gl::Font* font = eng::gl::Font::Default();
  ASSERT_NE(font, nullptr) << "font missing under " << eng::Resources::assetDir();
  EXPECT_GT(font->advance(U'W'), font->advance(U'i'));
  EXPECT_NEAR(font->lineHeight(), 1.16f, 0.05f);
  EXPECT_FLOAT_EQ(eng::gl::MeasureLine(*font, U"", 40), 0);
  float one = eng::gl::MeasureLine(*font, U"COINS", 40);
  EXPECT_NEAR(eng::gl::MeasureLine(*font, U"COINS", 80), 2 * one, 1e-3f);
  EXPECT_TRUE(font->HasGlyph(U'\u00E9'));
  EXPECT_FALSE(font->HasGlyph(U'\u4E2D'));  // drawn as '?'
  EXPECT_FLOAT_EQ(font->advance(U'\u4E2D'), font->advance(U'?'));

  eng::gl::Font bad;
  EXPECT_FALSE(bad.LoadMemory({1, 2, 3}));
  EXPECT_FALSE(bad.LoadFile("/nonexistent/font.ttf"));
  EXPECT_FALSE(bad.loaded());
}

}  // namespace
