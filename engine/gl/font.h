// The game font: a TrueType face read with stb_truetype, its metrics for text
// layout, and signed-distance glyph bitmaps for the glyph atlases.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng::gl {

// Metrics in em units (multiply by the font size); layout depends only on this.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float advance(char32_t cp) const = 0;
  virtual float kerning(char32_t a, char32_t b) const = 0;
  virtual float ascent() const = 0;   // above the baseline, positive
  virtual float descent() const = 0;  // below the baseline, negative
  virtual float lineGap() const = 0;
  float lineHeight() const { return ascent() - descent() + lineGap(); }
};

// One glyph as a distance field: 0..255, `onEdge` on the outline, falling by
// `distScale` per pixel outwards. Box in pixels from the pen on the baseline, y up.
struct GlyphBitmap {
  int width = 0, height = 0;
  float x0 = 0, y0 = 0;         // bottom-left of the bitmap
  std::vector<uint8_t> pixels;  // rows top first
};

class Font final : public FontMetrics {
 public:
  Font();
  ~Font() override;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The UI renderer calls this on first text: <assets>/Fonts/DejaVuSans-Bold.ttf,
  // loaded once; nullptr with one error line when missing or unreadable.
  static const Font* Default();

  bool LoadFile(const std::string& path);
  bool LoadMemory(std::vector<uint8_t> data);
  bool loaded() const;
  // A hash of the face's bytes: what glyphs baked from it are keyed by.
  uint64_t contentHash() const { return contentHash_; }

  float advance(char32_t cp) const override;
  float kerning(char32_t a, char32_t b) const override;
  float ascent() const override { return ascent_; }
  float descent() const override { return descent_; }
  float lineGap() const override { return lineGap_; }

  // Glyph atlases call this: the distance field of `cp` at `pixelSize` px per
  // em with `padding` px of field around it. False for glyphs with no ink.
  bool RenderSdf(char32_t cp, float pixelSize, int padding, uint8_t onEdge, float distScale,
                 GlyphBitmap& out) const;
  // True when the face has a glyph for `cp` (else '?' is drawn).
  bool HasGlyph(char32_t cp) const;

 private:
  int GlyphIndex(char32_t cp) const;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0.f;
  uint64_t contentHash_ = 0;
};

}  // namespace eng::gl
