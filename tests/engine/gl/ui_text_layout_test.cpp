// Text layout: line widths, wrapping, alignment offsets and UTF-8 decoding.
#include "engine/gl/ui_text_layout.h"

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
