// Distance-field glyphs kept between runs, by size bucket and code point.
// The atlases ask it before rendering a glyph and hand it what they
// rendered; it is loaded once from the cache folder (keyed by the font's
// bytes) and written back once no new glyph has come for a while.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/gl/font.h"

namespace eng::gl {

class GlyphStore {
 public:
  struct Entry {
    bool ink = false;
    GlyphBitmap bitmap;
  };

  // Reads `<dir>/glyphs.bin` for `font` (nothing when `dir` is empty).
  void Load(const std::string& dir, const Font& font);
  bool loaded() const { return loaded_; }
  const Entry* Find(int bucket, char32_t cp) const;
  void Add(int bucket, char32_t cp, bool ink, const GlyphBitmap& bitmap);

  // The renderer calls this once a frame: writes the file when glyphs were
  // added and `quietFrames` frames have passed without another (and at
  // shutdown with 0). True when it wrote.
  bool SaveIfSettled(int quietFrames);
  size_t size() const { return entries_.size(); }

 private:
  static uint64_t Id(int bucket, char32_t cp) { return uint64_t(uint32_t(bucket)) << 32 | cp; }

  std::unordered_map<uint64_t, Entry> entries_;
  std::string path_;
  uint64_t key_ = 0;
  bool loaded_ = false, dirty_ = false;
  int framesSinceAdd_ = 0;
};

}  // namespace eng::gl
