// Icon baking. Most of an icon's pixels lie far from every edge, where each
// layer is fully in or out; the baker samples each layer once per block and
// evaluates it per pixel only in blocks its edge may cross, and not at all
// under a layer that covers the whole block.
#include "engine/gl/ui_icons.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/parallel_for.h"
#include "engine/gl/internal/atlas_file.h"
#include "engine/ui/icon_shape.h"

namespace eng::gl {

namespace {

using glm::vec2;

constexpr int kCell = IconAtlas::kCell;
constexpr float kSpan = 1.08f;  // icon space [-1, 1] plus room for the rim
constexpr float kRim = 0.055f, kRimLum = 0.34f;
constexpr float kPixel = 2.f * kSpan / kCell;  // one pixel in icon space
constexpr int kBlock = 4;                      // pixels per block side
constexpr size_t kMaxLayers = 8;
// Fields may shrink a little faster than true distance (folded stars,
// angular cones); doubling the block's reach keeps the skip exact for them.
constexpr float kReach = 2.f;
// A distance standing for "far out" / "far in": coverage 0 / 1, as exact.
constexpr float kFar = 1e9f;

float Coverage(float d) {
  return std::clamp(0.5f - d / kPixel, 0.f, 1.f);
}

vec2 PixelPoint(int x, int y) {
  return vec2((x + 0.5f) / kCell * 2.f - 1.f, 1.f - (y + 0.5f) / kCell * 2.f) * kSpan;
}

struct Ink {
  float alpha, lum;
};

// The layers composited over their rim, from the layers' distances `d`.
Ink Composite(const ui::IconShape& icon, const float* d, size_t count) {
  float all = kFar;
  for (size_t i = 0; i < count; ++i) all = std::min(all, d[i]);
  float a = Coverage(all - kRim), lum = kRimLum;
  for (size_t i = 0; i < count; ++i) {
    float c = Coverage(d[i]);
    if (c <= 0) continue;
    float o = c + a * (1 - c);
    lum = (icon.layers[i].lum * c + lum * a * (1 - c)) / o;
    a = o;
  }
  return {a, lum};
}

// A touch lighter at the top: the shade's factor on pixel row y.
float RowGain(int y) {
  return 0.9f + 0.1f * (PixelPoint(0, y).y / kSpan * 0.5f + 0.5f);
}

void Write(Ink ink, float gain, uint8_t* out) {
  // Both in [0, 1]: adding a half and truncating rounds (no libm call).
  uint8_t l = uint8_t(std::clamp(ink.lum * gain, 0.f, 1.f) * 255.f + 0.5f);
  out[0] = out[1] = out[2] = l;
  out[3] = uint8_t(ink.alpha * 255.f + 0.5f);
}

uint8_t* PixelAt(std::vector<uint8_t>& px, int cellX, int cellY, int x, int y) {
  return &px[(size_t(cellY * kCell + y) * IconAtlas::kSize + cellX * kCell + x) * 4];
}

void BakeEveryPixel(const ui::IconShape& icon, int cellX, int cellY, std::vector<uint8_t>& px) {
  const size_t count = std::min(icon.layers.size(), kMaxLayers);
  float d[kMaxLayers];
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      vec2 p = PixelPoint(x, y);
      for (size_t i = 0; i < count; ++i) d[i] = icon.layers[i].sdf(p);
      Write(Composite(icon, d, count), RowGain(y), PixelAt(px, cellX, cellY, x, y));
    }
}

void BakeNearEdges(const ui::IconShape& icon, int cellX, int cellY, std::vector<uint8_t>& px) {
  enum State { Out, In, Edge };
  const size_t count = std::min(icon.layers.size(), kMaxLayers);
  // Every pixel centre of a block lies within this of the block's centre.
  const float halfDiagonal = (kBlock - 1) * 0.5f * kPixel * std::sqrt(2.f);
  const float inside = kReach * halfDiagonal + kPixel * 0.5f;
  const float outside = inside + kRim;  // the rim reaches out from the union
  State state[kMaxLayers];
  float d[kMaxLayers];
  float gains[kCell];
  for (int y = 0; y < kCell; ++y) gains[y] = RowGain(y);
  for (int by = 0; by < kCell; by += kBlock)
    for (int bx = 0; bx < kCell; bx += kBlock) {
      const int x1 = std::min(bx + kBlock, kCell), y1 = std::min(by + kBlock, kCell);
      const vec2 centre = (PixelPoint(bx, by) + PixelPoint(x1 - 1, y1 - 1)) * 0.5f;
      // A layer that covers the block hides every layer below it.
      size_t first = 0;
      for (size_t i = 0; i < count; ++i) {
        float dc = icon.layers[i].sdf(centre);
        state[i] = dc < -inside ? In : dc > outside ? Out : Edge;
        if (state[i] == In) first = i;
      }
      bool edge = false;
      for (size_t i = 0; i < count; ++i)
        if (i < first || state[i] == Out)
          d[i] = kFar;
        else if (state[i] == In)
          d[i] = -kFar;
        else
          edge = true;
      if (!edge) {
        // One ink for the whole block; only the row's gain varies.
        const Ink ink = Composite(icon, d, count);
        for (int y = by; y < y1; ++y) {
          uint8_t texel[4];
          Write(ink, gains[y], texel);
          for (int x = bx; x < x1; ++x) std::copy_n(texel, 4, PixelAt(px, cellX, cellY, x, y));
        }
        continue;
      }
      for (int y = by; y < y1; ++y)
        for (int x = bx; x < x1; ++x) {
          const vec2 p = PixelPoint(x, y);
          for (size_t i = first; i < count; ++i)
            if (state[i] == Edge) d[i] = icon.layers[i].sdf(p);
          Write(Composite(icon, d, count), gains[y], PixelAt(px, cellX, cellY, x, y));
        }
    }
}

// The next mip level: each texel the mean of a 2 x 2 block (odd edges drop
// their last row or column), channels apart, as glGenerateMipmap does.
std::vector<uint8_t> HalfSize(const std::vector<uint8_t>& src, int size) {
  const int half = std::max(1, size / 2);
  std::vector<uint8_t> dst(size_t(half) * half * 4);
  for (int y = 0; y < half; ++y) {
    const int y0 = std::min(2 * y, size - 1), y1 = std::min(2 * y + 1, size - 1);
    for (int x = 0; x < half; ++x) {
      const int x0 = std::min(2 * x, size - 1), x1 = std::min(2 * x + 1, size - 1);
      const uint8_t* a = &src[(size_t(y0) * size + x0) * 4];
      const uint8_t* b = &src[(size_t(y0) * size + x1) * 4];
      const uint8_t* c = &src[(size_t(y1) * size + x0) * 4];
      const uint8_t* d = &src[(size_t(y1) * size + x1) * 4];
      uint8_t* o = &dst[(size_t(y) * half + x) * 4];
      for (int k = 0; k < 4; ++k) o[k] = uint8_t((a[k] + b[k] + c[k] + d[k] + 2) / 4);
    }
  }
  return dst;
}

constexpr uint32_t kIconKind = 2;
// Bump when the baker's look changes (rim, shading, mip levels).
constexpr uint64_t kIconBakeVersion = 1;

// What a bake of `icons` depends on: names, shades and every layer's field
// sampled on a grid (the fields are code, so their values stand for them).
uint64_t IconsKey(const std::vector<ui::IconShape>& icons, size_t baked) {
  const int sizes[] = {kCell, IconAtlas::kColumns};
  uint64_t h = HashBytes(&kIconBakeVersion, sizeof kIconBakeVersion);
  h = HashBytes(sizes, sizeof sizes, h);
  constexpr int kGrid = 12;
  float samples[kGrid * kGrid];
  for (size_t i = 0; i < baked; ++i) {
    const ui::IconShape& icon = icons[i];
    h = HashBytes(icon.name.data(), icon.name.size() + 1, h);
    const size_t count = std::min(icon.layers.size(), kMaxLayers);
    h = HashBytes(&count, sizeof count, h);
    for (size_t l = 0; l < count; ++l) {
      h = HashBytes(&icon.layers[l].lum, sizeof(float), h);
      for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x)
          samples[y * kGrid + x] =
              icon.layers[l].sdf(vec2(x + 0.5f, y + 0.5f) / float(kGrid) * 2.f * kSpan - kSpan);
      h = HashBytes(samples, sizeof samples, h);
    }
  }
  return h;
}

}  // namespace

IconAtlas::IconAtlas(Bake bake, const std::string& cacheDir)
    : pixels_(size_t(kSize) * kSize * 4, 0) {
  const auto& icons = ui::RegisteredIcons();
  generation_ = ui::IconsGeneration();
  const size_t room = size_t(kColumns) * kColumns;
  if (icons.size() > room)
    LogWarning("ui", "{} icons registered, the atlas holds {}; the rest draw as rectangles",
               icons.size(), room);
  const size_t baked = std::min(icons.size(), room);
  for (size_t i = 0; i < baked; ++i) {
    if (icons[i].layers.size() > kMaxLayers)
      LogWarning("ui", "icon '{}' has {} layers; the top {} are left out", icons[i].name,
                 icons[i].layers.size(), icons[i].layers.size() - kMaxLayers);
    names_.push_back(icons[i].name);
  }
  const std::string cachePath = cacheDir.empty() ? "" : cacheDir + "/icons.bin";
  const uint64_t key = cachePath.empty() ? 0 : IconsKey(icons, baked);
  if (!cachePath.empty() && LoadCache(cachePath, key)) return;
  // Cells share no pixels and fields are pure, so cells bake side by side.
  ParallelFor(baked, [&](size_t i) {
    const int cx = int(i % kColumns), cy = int(i / kColumns);
    if (bake == Bake::EveryPixel)
      BakeEveryPixel(icons[i], cx, cy, pixels_);
    else
      BakeNearEdges(icons[i], cx, cy, pixels_);
  });
  // Mip levels here rather than by the driver: software GL compiles a blit
  // program for glGenerateMipmap, which costs more than the bake itself.
  int size = kSize;
  const std::vector<uint8_t>* level = &pixels_;
  while (size > 1) {
    mips_.push_back(HalfSize(*level, size));
    size = std::max(1, size / 2);
    level = &mips_.back();
  }
  if (!cachePath.empty()) SaveCache(cachePath, key);
}

bool IconAtlas::LoadCache(const std::string& path, uint64_t key) {
  std::vector<uint8_t> payload;
  if (!ReadAtlasFile(path, kIconKind, key, payload)) return false;
  std::vector<std::vector<uint8_t>> mips;
  size_t need = pixels_.size();
  for (int size = kSize; size > 1;) {
    size = std::max(1, size / 2);
    mips.emplace_back(size_t(size) * size * 4);
    need += mips.back().size();
  }
  if (payload.size() != need) {
    LogWarning("render", "atlas cache {} is damaged; baking again", path);
    return false;
  }
  PayloadReader r(payload);
  r.Bytes(pixels_.data(), pixels_.size());
  for (auto& m : mips) r.Bytes(m.data(), m.size());
  mips_ = std::move(mips);
  fromCache_ = true;
  return true;
}

void IconAtlas::SaveCache(const std::string& path, uint64_t key) const {
  std::vector<uint8_t> payload;
  payload.reserve(pixels_.size() * 4 / 3 + 64);
  PayloadWriter w(payload);
  w.Bytes(pixels_.data(), pixels_.size());
  for (const auto& m : mips_) w.Bytes(m.data(), m.size());
  WriteAtlasFile(path, kIconKind, key, payload);
}

void IconAtlas::ReleasePixels() {
  pixels_ = {};
  mips_ = {};
}

bool IconAtlas::stale() const {
  return generation_ != ui::IconsGeneration();
}

bool IconAtlas::Find(std::string_view name, glm::vec4& uv) const {
  auto it = std::find(names_.begin(), names_.end(), name);
  if (it == names_.end()) return false;
  int i = int(it - names_.begin());
  float x0 = float(i % kColumns * kCell) / kSize, x1 = x0 + float(kCell) / kSize;
  float yTop = float(i / kColumns * kCell) / kSize, yBottom = yTop + float(kCell) / kSize;
  uv = {x0, yBottom, x1, yTop};  // rows are stored top first
  return true;
}

}  // namespace eng::gl
