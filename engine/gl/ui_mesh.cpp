// UI geometry: images (shapes, icons, textures, fills) and text as quads and
// fans, grouped into batches that share a texture and a clip rect.
#include "engine/gl/ui_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/gl/atlas_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/texture_source.h"

namespace eng::gl {

// Turns a canvas's draw items into shared vertices, indices and batches. Build culls each item and
// passes it to AddText or AddImage, which describe every shape as a ShapeParams plus a polygon;
// Target::Fan makes the vertices and asks Place for a batch. A shape may join an earlier batch, so
// indices collect per batch and are strung together only at the end. Icon and glyph atlases are
// made on first use, and glyph atlases may gain glyphs during a build.
IconAtlas& UIAtlases::Icons() {
  // A registry change replaces the whole atlas, so a reference or uv taken from the old one must
  // not be kept.
  if (!icons || icons->stale())
    icons = std::make_unique<IconAtlas>(IconAtlas::Bake::NearEdges, AtlasCacheDir());
  return *icons;
}

// One atlas per bucket, made on first request. Each lives on the heap, so references stay valid
// when the vector grows.
GlyphAtlas& UIAtlases::Glyphs(int bucket) {
  for (auto& g : glyphs)
    if (g->bucket() == bucket) return *g;
  GlyphStore* store = nullptr;
  // The store is handed over only at construction: an atlas made before the font is set stays
  // without one, which is why AddText sets the font first. Atlases keep the pointer, so glyphStore
  // must outlive them at the same address.
  if (font && !AtlasCacheDir().empty()) {
    if (!glyphStore.loaded()) glyphStore.Load(AtlasCacheDir(), *font);
    store = &glyphStore;
  }
  glyphs.push_back(std::make_unique<GlyphAtlas>(bucket, store));
  return *glyphs.back();
}

namespace {

glm::u8vec4 ToBytes(glm::vec4 c) {
  c = glm::clamp(c, glm::vec4(0), glm::vec4(1));
  return glm::u8vec4(glm::round(c * 255.f));
}

bool SameClip(const UIBatch& b, bool clipped, const Rect& clip) {
  if (b.clipped != clipped) return false;
  return !clipped || (b.clip.x == clip.x && b.clip.y == clip.y && b.clip.width == clip.width &&
                      b.clip.height == clip.height);
}

// Everything one shape's vertices share.
struct ShapeParams {
  Rect rect;                     // full shape rect (distance field and uv span it)
  glm::vec2 uvMin{0}, uvMax{1};  // uv at the rect's bottom-left and top-right
  // Meaning depends on the mode: half width, half height, corner radius and border width for
  // images; glyph edge and outline edge values for text.
  glm::vec4 shape{0};
  glm::u8vec4 color{255}, color2{0};
  UIMode mode = UIMode::RoundRect;
};

// Point on the unit square's edge in direction `degrees` (0 = right, ccw).
glm::vec2 SquareEdge(float degrees) {
  float a = glm::radians(degrees);
  glm::vec2 d(std::cos(a), std::sin(a));
  // The larger component becomes 1, so 45 degrees gives (1, 1). Scaled by a rect's half size, the
  // diagonals then hit its corners whatever its proportions.
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

// How far back a shape may go to join a batch of its kind: enough for the
// HUD's interleaved panels, icons and labels, bounded for long lists.
constexpr int kBatchLookBack = 16;

UIProgramKind ProgramFor(UIMode mode) {
  switch (mode) {
    case UIMode::RoundRect:
    case UIMode::Ellipse: return UIProgramKind::Shapes;
    case UIMode::Texture: return UIProgramKind::Texture;
    case UIMode::Text: return UIProgramKind::Text;
  }
  return UIProgramKind::Shapes;
}

// Strict comparisons: rects that merely share an edge do not overlap, so neighbours side by side
// can still be reordered.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

// Placement state for one draw item. Build makes a fresh one per item, so produced and lastBatch
// start over while the mesh and the per-batch lists carry on.
struct UIMeshBuilder::Target {
  UIMesh& out;
  UIAtlases& atlases;
  std::vector<std::vector<uint32_t>>& batchIndices;
  std::vector<std::vector<Rect>>& batchBounds;
  bool split;  // one program kind per batch (screen canvases)
  const ui::DrawItem* item = nullptr;
  int itemIndex = 0;
  bool produced = false;
  int lastBatch = -1;  // where this item's previous shape went

  bool Fits(const UIBatch& b, UIProgramKind program, UITexture tex) const {
    if (!SameClip(b, item->clipped, item->clip)) return false;
    // A mixed batch holds at most one texture. Untextured shapes fit any, and a batch without a
    // texture accepts any, since Fan then gives it the newcomer's.
    if (!split)
      return tex.kind == UITexture::Kind::None || b.texture.kind == UITexture::Kind::None ||
             b.texture == tex;
    return b.program == program && (program == UIProgramKind::Shapes || b.texture == tex);
  }

  int NewBatch(UIProgramKind program, UITexture tex) {
    UIBatch nb;
    nb.program = split ? program : UIProgramKind::All;
    nb.texture = program == UIProgramKind::Shapes && split ? UITexture{} : tex;
    nb.clipped = item->clipped;
    nb.clip = item->clip;
    nb.firstItem = itemIndex;
    out.batches.push_back(nb);
    const size_t n = out.batches.size();
    // These lists belong to the builder and only grow, so their memory is reused between builds.
    // Entries beyond out.batches are leftovers, hence the clearing before use.
    if (batchIndices.size() < n) batchIndices.resize(n);
    if (batchBounds.size() < n) batchBounds.resize(n);
    batchIndices[n - 1].clear();
    batchBounds[n - 1].clear();
    return int(n - 1);
  }

  // The batch a shape of `bounds` (screen pixels) goes to.
  int Place(UIProgramKind program, UITexture tex, const Rect& bounds) {
    const int last = int(out.batches.size()) - 1;
    if (!split) {
      // Without splitting, only the newest batch is a candidate, so shapes are drawn exactly in
      // item order.
      if (last >= 0 && Fits(out.batches[last], program, tex)) return last;
      return NewBatch(program, tex);
    }
    // Back through the batches, never past one drawing something under this
    // shape, nor before this item's own earlier shapes.
    for (int b = last; b >= 0 && b >= lastBatch && last - b < kBatchLookBack; --b) {
      // Fit is tested before overlap: the shape is appended after everything in this batch, so
      // covering its contents is fine. Only the later batches it jumps over must be clear of it.
      // With batches panel, icon, text, a new panel joins the first if it touches nothing in the
      // other two.
      if (Fits(out.batches[b], program, tex)) return b;
      for (const Rect& r : batchBounds[b])
        if (Overlap(r, bounds)) return NewBatch(program, tex);
    }
    return NewBatch(program, tex);
  }

  // Fan of `pts` (local units) from its first point; shading from `sp`.
  void Fan(const std::vector<glm::vec2>& pts, const ShapeParams& sp, UITexture tex) {
    if (pts.size() < 3) return;
    const glm::mat4& m = item->localToWorld;
    const glm::vec2 mn(sp.rect.x, sp.rect.y), sz(sp.rect.width, sp.rect.height);
    const glm::vec2 centre = mn + sz * 0.5f;
    // Indices are absolute positions in the shared vertex array, so a triangle may go into any
    // batch's list.
    const uint32_t base = uint32_t(out.vertices.size());
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec2& q : pts) {
      UIVertex v;
      v.pos = glm::vec3(m * glm::vec4(q, 0, 1));
      // The fraction is of the full rect, not of the polygon, so a half-filled image shows half
      // its texture instead of squeezing all of it in. The floor on the size avoids dividing by
      // zero.
      glm::vec2 t = (q - mn) / glm::max(sz, glm::vec2(1e-6f));
      v.uv = sp.uvMin + t * (sp.uvMax - sp.uvMin);
      v.local = q - centre;
      v.shape = sp.shape;
      v.color = sp.color;
      v.color2 = sp.color2;
      v.mode = float(int(sp.mode));
      out.vertices.push_back(v);
      // Bounds come from transformed points, so a rotated shape is covered by its axis-aligned
      // box.
      lo = glm::min(lo, glm::vec2(v.pos)), hi = glm::max(hi, glm::vec2(v.pos));
    }
    const Rect bounds{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    const int b = Place(ProgramFor(sp.mode), tex, bounds);
    UIBatch& batch = out.batches[size_t(b)];
    if (batch.texture.kind == UITexture::Kind::None &&
        (!split || ProgramFor(sp.mode) != UIProgramKind::Shapes))
      batch.texture = tex;
    // Place never goes back before lastBatch, so an item counts at most once in each batch,
    // however many glyphs it adds there.
    if (!produced || b != lastBatch) ++batch.itemCount;
    produced = true;
    lastBatch = b;
    std::vector<uint32_t>& indices = batchIndices[size_t(b)];
    // Four points give the triangles (0, 1, 2) and (0, 2, 3), offset by base.
    for (uint32_t i = 1; i + 1 < pts.size(); ++i)
      indices.insert(indices.end(), {base, base + i, base + i + 1});
    if (split) batchBounds[size_t(b)].push_back(bounds);
  }
};

void UIMeshBuilder::Build(const std::vector<ui::DrawItem>& items, bool screen, UIAtlases& atlases,
                          UIMesh& out) {
  out.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    const ui::DrawItem& d = items[i];
    if (!d.graphic) continue;
    if (d.clipped && (d.clip.width <= 0 || d.clip.height <= 0)) continue;
    // A rect flat in one direction only still passes; AddImage makes its own stricter test.
    if (d.rect.width <= 0 && d.rect.height <= 0) continue;
    if (screen && d.clipped) {
      // Cheap cull of items scrolled fully out of their viewport.
      glm::vec2 lo(1e30f), hi(-1e30f);
      // All four corners are needed because the transform may rotate the rect.
      for (glm::vec2 c :
           {glm::vec2(d.rect.x, d.rect.y), glm::vec2(d.rect.x + d.rect.width, d.rect.y),
            glm::vec2(d.rect.x, d.rect.y + d.rect.height),
            glm::vec2(d.rect.x + d.rect.width, d.rect.y + d.rect.height)}) {
        glm::vec2 w(d.localToWorld * glm::vec4(c, 0, 1));
        lo = glm::min(lo, w), hi = glm::max(hi, w);
      }
      if (hi.x < d.clip.x || lo.x > d.clip.x + d.clip.width || hi.y < d.clip.y ||
          lo.y > d.clip.y + d.clip.height)
        continue;
    }
    Target t{out, atlases, batchIndices_, batchBounds_, screen, &d, int(i)};
    // A graphic that is neither text nor image adds nothing and is not counted as drawn.
    if (dynamic_cast<ui::Text*>(d.graphic))
      AddText(d, t, screen);
    else if (dynamic_cast<ui::Image*>(d.graphic))
      AddImage(d, t);
    if (t.produced) ++out.itemsDrawn;
  }
  // The batches' indices one after another.
  for (size_t b = 0; b < out.batches.size(); ++b) {
    // Taken before the append: batches of 6 and 12 indices start at 0 and 6.
    out.batches[b].firstIndex = uint32_t(out.indices.size());
    out.batches[b].indexCount = uint32_t(batchIndices_[b].size());
    out.indices.insert(out.indices.end(), batchIndices_[b].begin(), batchIndices_[b].end());
  }
}

// What an image draws with; sp.shape starts as its half size and border width.
struct UIMeshBuilder::ImageLook {
  ShapeParams sp;
  UITexture tex;
  bool overlayBorder = false;  // a texture's border: a second fan over it
};

// Adjusts the look to the sprite's shape. When an icon or texture cannot be found, the mode stays
// RoundRect with radius 0, which gives the plain rectangle the warnings mention.
void UIMeshBuilder::SetShape(const ui::Image& img, Target& t, ImageLook& look) {
  const ui::Sprite& s = img.sprite;
  ShapeParams& sp = look.sp;
  const float hw = sp.shape.x, hh = sp.shape.y, bw = sp.shape.w;
  auto warnOnce = [&](const std::string& key, const std::string& text) {
    // insert reports whether the key is new, so a lasting problem does not log on every build.
    if (warned_.insert(key).second) LogWarning("ui", "{}", text);
  };
  switch (s.shape) {
    case ui::Sprite::Shape::Rect: break;
    case ui::Sprite::Shape::RoundedRect:
      // The radius stops at the shorter half side: at most 20 for a 100 x 40 rect.
      sp.shape.z = std::clamp(s.cornerRadius, 0.f, std::min(hw, hh));
      break;
    case ui::Sprite::Shape::Circle: sp.mode = UIMode::Ellipse; break;
    case ui::Sprite::Shape::Icon: {
      glm::vec4 uv;
      if (t.atlases.Icons().Find(s.icon, uv)) {
        sp.mode = UIMode::Texture;
        sp.uvMin = {uv.x, uv.y};
        sp.uvMax = {uv.z, uv.w};
        look.tex.kind = UITexture::Kind::Icons;
      } else {
        warnOnce("icon:" + s.icon, fmt::format("no icon named \"{}\" ({}); drawn as a rectangle",
                                               s.icon, img.gameObject().name()));
      }
      break;
    }
    case ui::Sprite::Shape::Texture:
      // An explicit id wins; the name is looked up only when the id is 0, and a result of 0 means
      // no texture.
      if (const unsigned id = s.textureId ? s.textureId : ui::TextureFromSource(s.name)) {
        sp.mode = UIMode::Texture;
        sp.uvMin = {s.uv.x, s.uv.y};
        sp.uvMax = {s.uv.x + s.uv.z, s.uv.y + s.uv.w};
        look.tex = {UITexture::Kind::External, id};
        look.overlayBorder = bw > 0;
      } else {
        warnOnce("tex:" + img.gameObject().name(),
                 fmt::format("image {} has no texture yet; drawn as a rectangle",
                             img.gameObject().name()));
      }
      break;
  }
}

namespace {

// A radial fill: a fan from the centre over `f` of the turn, through the
// rect corners passed on the way.
void RadialFill(const ui::Image& img, const Rect& r, float f, std::vector<glm::vec2>& poly) {
  static constexpr float kStart[4] = {-90.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  float start = kStart[std::clamp(img.fillOrigin, 0, 3)];
  // Angles grow counter-clockwise, so a clockwise fill steps downwards. The fan's winding follows
  // this direction, so the mesh must be drawn without face culling.
  float dir = img.fillClockwise ? -1.f : 1.f;
  float sweep = 360.f * f;
  glm::vec2 c(r.x + hw, r.y + hh), h(hw, hh);
  poly.push_back(c);
  poly.push_back(c + SquareEdge(start) * h);
  // Rect corners passed on the way, in sweep order.
  float corners[4];
  int n = 0;
  for (float corner : {45.f, 135.f, 225.f, 315.f}) {
    // Degrees swept before reaching the corner. Adding 720 keeps the argument of fmod positive.
    // From the top (90) clockwise, corner 45 gives 45 and corner 135 gives 315, so a quarter fill
    // passes only the first.
    float delta = std::fmod((corner - start) * dir + 720.f, 360.f);
    if (delta > 0 && delta < sweep) corners[n++] = delta;
  }
  // The corners were tested in fixed order, not sweep order; unsorted, the fan's triangles would
  // cross.
  std::sort(corners, corners + n);
  for (int k = 0; k < n; ++k) poly.push_back(c + SquareEdge(start + dir * corners[k]) * h);
  poly.push_back(c + SquareEdge(start + dir * sweep) * h);
}

// The visible part of the image's rect `r` into `poly`: whole, a slice
// (horizontal, vertical) or a fan (radial); false when nothing is filled.
bool FillPolygon(const ui::Image& img, const Rect& r, std::vector<glm::vec2>& poly) {
  poly.clear();
  float f = img.type == ui::Image::Type::Filled ? img.fillAmount() : 1.f;
  if (f <= 0.f) return false;
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  // A full radial fill also takes this path, so RadialFill only sees fractions strictly between 0
  // and 1.
  if (f >= 1.f || img.type != ui::Image::Type::Filled) {
    poly = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
  } else if (img.fillMethod == ui::Image::FillMethod::Horizontal) {
    // A 200 wide rect at 0.25 keeps its last 50 units from the right, or its first 50 for any
    // other origin.
    float a = img.fillOrigin == ui::Image::kRight ? x1 - r.width * f : x0;
    float b = img.fillOrigin == ui::Image::kRight ? x1 : x0 + r.width * f;
    poly = {{a, y0}, {a, y1}, {b, y1}, {b, y0}};
  } else if (img.fillMethod == ui::Image::FillMethod::Vertical) {
    float a = img.fillOrigin == ui::Image::kTop ? y1 - r.height * f : y0;
    float b = img.fillOrigin == ui::Image::kTop ? y1 : y0 + r.height * f;
    poly = {{x0, a}, {x0, b}, {x1, b}, {x1, a}};
  } else {
    RadialFill(img, r, f, poly);
  }
  return true;
}

}  // namespace

void UIMeshBuilder::AddImage(const ui::DrawItem& d, Target& t) {
  auto* img = static_cast<ui::Image*>(d.graphic);
  const ui::Sprite& s = img->sprite;
  Rect r = img->preserveAspect ? img->drawRect() : d.rect;
  if (r.width <= 0 || r.height <= 0) return;

  ImageLook look;
  ShapeParams& sp = look.sp;
  sp.rect = r;
  sp.color = ToBytes(d.color);
  glm::vec4 border = s.borderColor;
  border.a *= d.groupAlpha;
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // Limited to the shorter half side, where borders from opposite sides meet. A fully transparent
  // border counts as no border.
  const float bw = s.borderColor.a > 0 ? std::clamp(s.borderWidth, 0.f, std::min(hw, hh)) : 0.f;
  sp.color2 = ToBytes(border);
  sp.shape = {hw, hh, 0, bw};
  // Must follow the line above: SetShape reads the half sizes and border width out of sp.shape.
  SetShape(*img, t, look);

  // 0.002 is about half a byte step (0.5 / 255), so anything lower would round to alpha 0 anyway.
  bool fillVisible = d.color.a > 0.002f;
  bool borderVisible = bw > 0 && border.a > 0.002f;
  if (!fillVisible && !borderVisible) return;
  if (sp.mode == UIMode::Texture && !fillVisible && !look.overlayBorder) return;
  if (!FillPolygon(*img, r, poly_)) return;

  // Shapes carry fill and border in one fan, so they are drawn even if only the border shows.
  // Textures get no border here; theirs is the second fan.
  if (fillVisible || sp.mode != UIMode::Texture) {
    if (sp.mode == UIMode::Texture) sp.shape = {hw, hh, 0, 0};
    t.Fan(poly_, sp, look.tex);
  }
  if (look.overlayBorder && borderVisible) {
    // The frame has a transparent fill and reuses the same polygon, so a partly filled image is
    // framed only where it is visible. Coming second, it lands in the same batch or a later one,
    // above the texture.
    ShapeParams frame = sp;
    frame.mode = UIMode::RoundRect;
    frame.color = glm::u8vec4(0);
    frame.shape = {hw, hh, 0, bw};
    t.Fan(poly_, frame, {});
  }
}

// The layout's font size can differ from the component's under best fit, so AddText scales by the
// size in the result.
void LayoutUIText(const FontMetrics& font, const ui::Text& text, const Rect& rect,
                  TextLayout& out) {
  TextStyle style;
  style.fontSize = float(text.fontSize);
  style.hAlign = ui::HorizontalFactor(text.alignment);
  style.vAlign = ui::VerticalFactor(text.alignment);
  if (text.resizeTextForBestFit) {
    style.minFontSize = float(std::max(1, text.resizeTextMinSize));
    style.inset = std::max(0.f, text.outlineWidth);
  }
  LayoutText(font, text.text, rect, style, out);
}

void UIMeshBuilder::AddText(const ui::DrawItem& d, Target& t, bool screen) {
  auto* txt = static_cast<ui::Text*>(d.graphic);
  if (txt->text.empty() || d.color.a <= 0.002f || txt->fontSize <= 0) return;
  if (!t.atlases.font) t.atlases.font = Font::Default();
  const Font* font = t.atlases.font;
  if (!font) return;

  LayoutUIText(*font, *txt, d.rect, layout_);
  const float fs = layout_.fontSize;
  // Written as a negation so that NaN is rejected too.
  if (!(fs > 0)) return;
  // The length of the transform's x axis, that is its horizontal scale: size 20 at scale 2 asks
  // for a 40 pixel bucket. Off screen canvases the final pixel size is not known here, so a fixed
  // 48 is used.
  float pixelScale = glm::length(glm::vec3(d.localToWorld[0]));
  int bucket = screen ? GlyphBucketFor(fs * pixelScale) : 48;
  GlyphAtlas& atlas = t.atlases.Glyphs(bucket);

  ShapeParams sp;
  sp.mode = UIMode::Text;
  sp.color = ToBytes(d.color);
  glm::vec4 oc = txt->outlineColor;
  oc.a *= d.color.a;
  sp.color2 = ToBytes(oc);
  float edge = GlyphAtlas::kEdge, outlineEdge = edge;
  if (txt->outlineWidth > 0 && oc.a > 0.002f) {
    // Converts the width to atlas pixels: 2 units at size 24 in bucket 48 make 4. The field fades
    // out within the padding, so the width is capped at 0.9 of it, 7.2 for that bucket.
    float px = std::min(txt->outlineWidth * bucket / fs, atlas.padding() * 0.9f);
    outlineEdge = edge - px * atlas.valuePerPixel();
  }
  sp.shape = {edge, outlineEdge, 0, 0};
  const float k = fs / float(bucket);
  // The id is the bucket size, naming an atlas rather than a GL texture.
  const UITexture tex{UITexture::Kind::Glyphs, uint32_t(bucket)};
  // Before the loop, so that missing glyphs can be rendered in parallel; Get then mostly finds
  // them packed.
  atlas.Prepare(*font, layout_.glyphs);
  for (const LaidGlyph& lg : layout_.glyphs) {
    const AtlasGlyph& g = atlas.Get(*font, lg.cp);
    // Blank characters and glyphs that did not fit the atlas have no ink.
    if (!g.ink) continue;
    float gx = lg.x + g.x0 * k, gy = lg.y + g.y0 * k;
    sp.rect = {gx, gy, g.w * k, g.h * k};
    sp.uvMin = {g.u0, g.v0};
    sp.uvMax = {g.u1, g.v1};
    poly_ = {{gx, gy},
             {gx, gy + sp.rect.height},
             {gx + sp.rect.width, gy + sp.rect.height},
             {gx + sp.rect.width, gy}};
    t.Fan(poly_, sp, tex);
  }
}

}  // namespace eng::gl
