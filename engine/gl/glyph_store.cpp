// The glyph cache file: one entry per (bucket, code point) with its field.
#include "engine/gl/internal/glyph_store.h"

#include "engine/core/log.h"
#include "engine/gl/internal/atlas_file.h"

namespace eng::gl {

namespace {
// Caches rendered glyph fields in memory and in one file, so that later runs can reuse them. Load
// fills the map, Find looks glyphs up, and Add stores new ones and restarts the quiet-frame count
// that SaveIfSettled waits on. Load must come before saving, as it sets the path and key used for
// writing.
constexpr uint32_t kGlyphKind = 1;
// Bump when RenderSdf or the atlas's field parameters change.
constexpr uint64_t kGlyphBakeVersion = 1;
}  // namespace

void GlyphStore::Load(const std::string& dir, const Font& font) {
  // Set even when nothing can be read, so loaded() means the attempt was made.
  loaded_ = true;
  if (dir.empty()) return;
  path_ = dir + "/glyphs.bin";
  // The font's hash seeds the version's hash, so a change in either one makes an existing file
  // stale.
  key_ = HashBytes(&kGlyphBakeVersion, sizeof kGlyphBakeVersion, font.contentHash());
  std::vector<uint8_t> payload;
  if (!ReadAtlasFile(path_, kGlyphKind, key_, payload)) return;
  PayloadReader r(payload);
  uint32_t count = 0;
  bool ok = r.Get(count);
  for (uint32_t i = 0; ok && i < count; ++i) {
    int32_t bucket = 0, w = 0, h = 0;
    uint32_t cp = 0;
    uint8_t ink = 0;
    Entry e;
    ok = r.Get(bucket) && r.Get(cp) && r.Get(ink) && r.Get(w) && r.Get(h) && r.Get(e.bitmap.x0) &&
         r.Get(e.bitmap.y0) && w >= 0 && h >= 0 && w <= 4096 && h <= 4096;
    if (!ok) break;
    e.ink = ink != 0;
    e.bitmap.width = w;
    e.bitmap.height = h;
    e.bitmap.pixels.resize(size_t(w) * size_t(h));
    ok = r.Bytes(e.bitmap.pixels.data(), e.bitmap.pixels.size());
    if (ok) entries_[Id(bucket, cp)] = std::move(e);
  }
  // Leftover bytes count as damage too, and entries already read are dropped with the rest.
  if (!ok || !r.done()) {
    LogWarning("render", "atlas cache {} is damaged; baking again", path_);
    entries_.clear();
  }
}

const GlyphStore::Entry* GlyphStore::Find(int bucket, char32_t cp) const {
  auto it = entries_.find(Id(bucket, cp));
  return it == entries_.end() ? nullptr : &it->second;
}

void GlyphStore::Add(int bucket, char32_t cp, bool ink, const GlyphBitmap& bitmap) {
  entries_[Id(bucket, cp)] = Entry{ink, bitmap};
  dirty_ = true;
  framesSinceAdd_ = 0;
}

bool GlyphStore::SaveIfSettled(int quietFrames) {
  if (!dirty_ || path_.empty()) return false;
  // Compares before incrementing: with quietFrames 2, two calls after an Add return false and the
  // third writes. With 0, the first call writes.
  if (framesSinceAdd_++ < quietFrames) return false;
  dirty_ = false;
  std::vector<uint8_t> payload;
  PayloadWriter w(payload);
  w.Put(uint32_t(entries_.size()));
  for (const auto& [id, e] : entries_) {
    // Undoes Id: bucket 2 with code point 0x41 is 0x200000041, which splits back into 2 and 0x41.
    w.Put(int32_t(id >> 32));
    w.Put(uint32_t(id & 0xffffffffu));
    w.Put(uint8_t(e.ink));
    w.Put(int32_t(e.bitmap.width));
    w.Put(int32_t(e.bitmap.height));
    w.Put(e.bitmap.x0);
    w.Put(e.bitmap.y0);
    w.Bytes(e.bitmap.pixels.data(), e.bitmap.pixels.size());
  }
  return WriteAtlasFile(path_, kGlyphKind, key_, payload);
}

}  // namespace eng::gl
