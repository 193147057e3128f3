// Glyph atlas of one size bucket: distance-field glyphs rasterised on first
// use and packed in shelves into a single-channel page the GL side uploads.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/gl/font.h"
#include "engine/gl/internal/glyph_store.h"
#include "engine/gl/internal/ui_text_layout.h"

namespace eng::gl {

struct AtlasGlyph {
  bool ink = false;      // false for spaces and glyphs that did not fit
  float x0 = 0, y0 = 0;  // bitmap box from the pen, bucket pixels, y up
  float w = 0, h = 0;
  float u0 = 0, v0 = 0;  // texture corners: (u0, v0) bottom-left ...
  float u1 = 0, v1 = 0;  // ... (u1, v1) top-right
};

class GlyphAtlas {
 public:
  // `store`: glyphs kept between runs, asked before rendering one (may be null).
  explicit GlyphAtlas(int bucketPx, GlyphStore* store = nullptr);

  // The mesh builder calls this per glyph drawn; rasterises on first use.
  const AtlasGlyph& Get(const Font& font, char32_t cp);
  // The mesh builder calls this before a text's glyphs: rasterises the ones
  // not seen yet side by side, packed as Get one by one would pack them.
  void Prepare(const Font& font, const std::vector<LaidGlyph>& glyphs);

  int bucket() const { return bucket_; }
  int padding() const { return padding_; }
  // Distance-field value (0..1) of the glyph edge, and its change per bucket pixel.
  static constexpr float kEdge = 128.f / 255.f;
  float valuePerPixel() const { return distScale_ / 255.f; }

  int width() const { return width_; }
  int height() const { return height_; }
  // width() x height() bytes, zero where no glyph is. Rows no glyph reached
  // are never written, so they take no memory.
  const uint8_t* pixels() const { return pixels_.get(); }
  // Rows changed since the last upload (empty when y1 <= y0), with the gap
  // row either side that linear filtering reads at a glyph's edge.
  int dirtyY0() const { return dirtyY0_; }
  int dirtyY1() const { return dirtyY1_; }
  void ClearDirty() { dirtyY0_ = height_, dirtyY1_ = 0; }
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  const AtlasGlyph& Pack(char32_t cp, const GlyphBitmap* bitmap);  // nullptr: no ink
  // The stored field of `cp`, packed; false when the store has none.
  bool PackStored(char32_t cp);

  int bucket_, padding_;
  float distScale_;
  int width_, height_;
  struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint8_t[], Free> pixels_;
  std::unordered_map<char32_t, AtlasGlyph> glyphs_;
  int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
  int dirtyY0_, dirtyY1_ = 0;
  bool warnedFull_ = false;
  GlyphStore* store_;
  GlyphBitmap scratch_;
  std::vector<char32_t> missing_, toRender_;
};

// Size bucket for text drawn `pixelSize` screen pixels tall per em.
int GlyphBucketFor(float pixelSize);
inline constexpr int kGlyphBuckets[] = {24, 48, 96};

}  // namespace eng::gl
