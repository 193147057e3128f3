// Glyph atlas: glyphs rasterised side by side for a text land exactly where
// one-by-one rasterising would put them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gl/font.h"
#include "engine/gl/internal/ui_glyph_atlas.h"

namespace {

using eng::gl::AtlasGlyph;
using eng::gl::GlyphAtlas;

TEST(GlyphAtlas, PreparedTextPacksAsGlyphByGlyph) {
  const eng::gl::Font* font = eng::gl::Font::Default();
  ASSERT_TRUE(font);
  // Sixteen characters but thirteen distinct ones: S and the space repeat, so glyphs already
  // placed are asked for again.
  const std::u32string text = U"FUSE & CLASH 10x";
  std::vector<eng::gl::LaidGlyph> laid;
  for (char32_t cp : text) laid.push_back({cp, 0, 0});
  GlyphAtlas prepared(96), oneByOne(96);
  prepared.Prepare(*font, laid);
  // Same order as the text handed to Prepare: oneByOne adds each glyph on its first Get, so
  // another order could pack it elsewhere.
  for (char32_t cp : text) {
    const AtlasGlyph& a = prepared.Get(*font, cp);
    const AtlasGlyph& b = oneByOne.Get(*font, cp);
    EXPECT_EQ(a.ink, b.ink) << char(cp);
    EXPECT_EQ(a.u0, b.u0) << char(cp);
    EXPECT_EQ(a.v0, b.v0) << char(cp);
    EXPECT_EQ(a.u1, b.u1) << char(cp);
    EXPECT_EQ(a.w, b.w) << char(cp);
  }
  EXPECT_EQ(prepared.glyphCount(), oneByOne.glyphCount());
  // One byte per pixel; the widening comes before the multiplication, so the product is computed
  // in size_t.
  const size_t bytes = size_t(prepared.width()) * prepared.height();
  EXPECT_TRUE(std::equal(prepared.pixels(), prepared.pixels() + bytes, oneByOne.pixels()));
  EXPECT_EQ(prepared.dirtyY1(), oneByOne.dirtyY1());
}

}  // namespace
