// Shelf packing of distance-field glyphs.
#include "engine/gl/internal/ui_glyph_atlas.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/core/log.h"
#include "engine/core/parallel_for.h"

namespace eng::gl {

int GlyphBucketFor(float pixelSize) {
  // A distance field stays sharp up to ~1.3x its size and down to any size.
  for (int b : kGlyphBuckets)
    if (pixelSize <= b * 1.3f) return b;
  return kGlyphBuckets[std::size(kGlyphBuckets) - 1];
}

GlyphAtlas::GlyphAtlas(int bucketPx, GlyphStore* store)
    : bucket_(std::max(8, bucketPx)),
      padding_(std::max(4, bucket_ / 6)),
      distScale_(128.f / float(padding_)),
      width_(1024),
      height_(bucket_ <= 48 ? 1024 : 2048),
      // calloc: the zeros of a fresh mapping are not written, unlike a vector's.
      pixels_(static_cast<uint8_t*>(std::calloc(size_t(width_) * height_, 1))),
      dirtyY0_(height_),
      store_(store) {
  if (!pixels_) throw std::bad_alloc();
}

bool GlyphAtlas::PackStored(char32_t cp) {
  const GlyphStore::Entry* e = store_ ? store_->Find(bucket_, cp) : nullptr;
  if (!e) return false;
  Pack(cp, e->ink ? &e->bitmap : nullptr);
  return true;
}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, char32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  if (PackStored(cp)) return glyphs_[cp];
  const bool ink = font.RenderSdf(cp, float(bucket_), padding_, 128, distScale_, scratch_);
  if (store_) store_->Add(bucket_, cp, ink, scratch_);
  return Pack(cp, ink ? &scratch_ : nullptr);
}

void GlyphAtlas::Prepare(const Font& font, const std::vector<LaidGlyph>& glyphs) {
  missing_.clear();
  for (const LaidGlyph& lg : glyphs)
    if (!glyphs_.count(lg.cp) &&
        std::find(missing_.begin(), missing_.end(), lg.cp) == missing_.end())
      missing_.push_back(lg.cp);
  // Stored glyphs need no rendering; the rest is packed in the order Get
  // would meet them, so the page is the same either way.
  toRender_.clear();
  for (char32_t cp : missing_)
    if (!store_ || !store_->Find(bucket_, cp)) toRender_.push_back(cp);
  if (toRender_.size() < 2 && toRender_.size() == missing_.size()) return;  // Get is as fast
  // A large glyph's distance field takes milliseconds: render them side by side.
  std::vector<GlyphBitmap> bitmaps(toRender_.size());
  std::vector<char> ink(toRender_.size(), 0);
  ParallelFor(toRender_.size(), [&](size_t i) {
    ink[i] = font.RenderSdf(toRender_[i], float(bucket_), padding_, 128, distScale_, bitmaps[i]);
  });
  if (store_) {
    for (size_t i = 0; i < toRender_.size(); ++i)
      store_->Add(bucket_, toRender_[i], ink[i] != 0, bitmaps[i]);
    for (char32_t cp : missing_) PackStored(cp);
    return;
  }
  for (size_t i = 0; i < toRender_.size(); ++i) Pack(toRender_[i], ink[i] ? &bitmaps[i] : nullptr);
}

const AtlasGlyph& GlyphAtlas::Pack(char32_t cp, const GlyphBitmap* bitmap) {
  AtlasGlyph& g = glyphs_[cp];
  if (!bitmap) return g;
  const int w = bitmap->width, h = bitmap->height;
  if (shelfX_ + w + 1 > width_) {  // next shelf
    shelfX_ = 1;
    shelfY_ += shelfH_ + 1;
    shelfH_ = 0;
  }
  if (w + 2 > width_ || shelfY_ + h + 1 > height_) {
    if (!warnedFull_)
      LogWarning("font", "glyph atlas {} px is full; some glyphs are skipped", bucket_);
    warnedFull_ = true;
    return g;
  }
  for (int row = 0; row < h; ++row)
    std::memcpy(&pixels_[size_t(shelfY_ + row) * width_ + shelfX_],
                &bitmap->pixels[size_t(row) * w], size_t(w));
  g.ink = true;
  g.x0 = bitmap->x0;
  g.y0 = bitmap->y0;
  g.w = float(w);
  g.h = float(h);
  // Rows are stored top first, so the glyph's top is the smaller v.
  g.u0 = float(shelfX_) / width_;
  g.u1 = float(shelfX_ + w) / width_;
  g.v0 = float(shelfY_ + h) / height_;
  g.v1 = float(shelfY_) / height_;
  dirtyY0_ = std::min(dirtyY0_, shelfY_ - 1);
  dirtyY1_ = std::max(dirtyY1_, std::min(height_, shelfY_ + h + 1));
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return g;
}

}  // namespace eng::gl
