// stb_truetype behind the Font interface.
#include "engine/gl/font.h"

#include <fstream>
#include <mutex>

// Private copy of the implementation (a system include: its unused parts
// raise no warnings).
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "engine/app/resources.h"
#include "engine/core/log.h"
#include "engine/gl/internal/atlas_file.h"

namespace eng::gl {

// Turns TrueType bytes into em-based metrics and distance-field glyph bitmaps. LoadFile reads a
// file into memory and passes it to LoadMemory, which parses it and stores the face in impl_ as
// its last step. Metric and glyph queries then work from that shared face; with none loaded, the
// public ones answer with defaults or false. GlyphIndex maps code points the face lacks to '?'.
struct Font::Impl {
  std::vector<uint8_t> data;
  // Keeps pointers into data rather than a copy, so data must stay unchanged for as long as info
  // is used.
  stbtt_fontinfo info{};
  float emScale = 1;  // font units to em
  int fallback = 0;   // glyph of '?'
};

// Defined here, where Impl is complete: unique_ptr needs the full type to delete it.
Font::Font() = default;
Font::~Font() = default;

// A failed load is final: call_once does not run again, so later calls return null without another
// attempt.
const Font* Font::Default() {
  static std::once_flag once;
  static std::unique_ptr<Font> font;
  std::call_once(once, [] {
    auto f = std::make_unique<Font>();
    std::string path = Resources::assetDir() + "/Fonts/DejaVuSans-Bold.ttf";
    if (f->LoadFile(path)) {
      font = std::move(f);
    } else {
      LogError("font",
               "cannot load {}; text will not be drawn (is the build's assets folder there?)",
               path);
    }
  });
  return font.get();
}

bool Font::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    LogError("font", "cannot open {}", path);
    return false;
  }
  // One read of the whole file: byte-wise iteration costs milliseconds at start.
  const std::streamoff size = in.tellg();
  std::vector<uint8_t> data(size > 0 ? size_t(size) : 0);
  in.seekg(0);
  // A failed read empties the buffer, so LoadMemory rejects it by size instead of parsing partial
  // data.
  if (size > 0 && !in.read(reinterpret_cast<char*>(data.data()), size)) data.clear();
  if (!LoadMemory(std::move(data))) {
    LogError("font", "{} is not a usable TrueType font", path);
    return false;
  }
  return true;
}

bool Font::LoadMemory(std::vector<uint8_t> data) {
  auto impl = std::make_unique<Impl>();
  impl->data = std::move(data);
  if (impl->data.size() < 12) return false;
  int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) return false;
  impl->emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.f);
  if (!(impl->emScale > 0)) return false;
  int a, d, g;
  stbtt_GetFontVMetrics(&impl->info, &a, &d, &g);
  // Font units become em: with 2048 units per em, an ascent of 1536 is stored as 0.75.
  ascent_ = a * impl->emScale;
  descent_ = d * impl->emScale;
  lineGap_ = g * impl->emScale;
  impl->fallback = stbtt_FindGlyphIndex(&impl->info, '?');
  contentHash_ = HashBytes(impl->data.data(), impl->data.size());
  // Members change only after the last check that can fail, so a rejected buffer leaves an earlier
  // face in use.
  impl_ = std::move(impl);
  return true;
}

bool Font::loaded() const {
  return impl_ != nullptr;
}

int Font::GlyphIndex(char32_t cp) const {
  int g = stbtt_FindGlyphIndex(&impl_->info, int(cp));
  return g != 0 ? g : impl_->fallback;
}

bool Font::HasGlyph(char32_t cp) const {
  return impl_ && stbtt_FindGlyphIndex(&impl_->info, int(cp)) != 0;
}

float Font::advance(char32_t cp) const {
  if (!impl_) return 0.5f;
  int adv, lsb;
  stbtt_GetGlyphHMetrics(&impl_->info, GlyphIndex(cp), &adv, &lsb);
  return adv * impl_->emScale;
}

float Font::kerning(char32_t a, char32_t b) const {
  if (!impl_) return 0.f;
  return stbtt_GetGlyphKernAdvance(&impl_->info, GlyphIndex(a), GlyphIndex(b)) * impl_->emScale;
}

bool Font::RenderSdf(char32_t cp, float pixelSize, int padding, uint8_t onEdge, float distScale,
                     GlyphBitmap& out) const {
  out = GlyphBitmap{};
  if (!impl_ || pixelSize <= 0) return false;
  float scale = impl_->emScale * pixelSize;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* px = stbtt_GetGlyphSDF(&impl_->info, scale, GlyphIndex(cp), padding, onEdge,
                                        distScale, &w, &h, &xoff, &yoff);
  if (!px) return false;
  out.width = w;
  out.height = h;
  out.x0 = float(xoff);
  // stb_truetype measures yoff downwards to the bitmap's top: yoff -20 with height 24 puts the
  // bottom at y0 = -4, below the baseline.
  out.y0 = float(-(yoff + h));
  out.pixels.assign(px, px + size_t(w) * h);
  stbtt_FreeSDF(px, nullptr);
  return true;
}

}  // namespace eng::gl
