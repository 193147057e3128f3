// Turns the UI draw list into one vertex stream and a list of batches (one
// texture and one clip each), in drawing order. No GL here: the GL side
// uploads the result, and tests read it directly.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/gl/font.h"
#include "engine/gl/internal/ui_glyph_atlas.h"
#include "engine/gl/internal/ui_shader.h"
#include "engine/gl/internal/ui_text_layout.h"
#include "engine/gl/ui_icons.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/text.h"

namespace eng::ui {
class Image;
}  // namespace eng::ui

namespace eng::gl {

// How the fragment shader colours a vertex's shape.
enum class UIMode : int {
  RoundRect = 0,  // distance-field rectangle, corner radius and border
  Ellipse = 1,    // distance-field ellipse filling the rect, with border
  Texture = 2,    // texture times colour (icons, portraits)
  Text = 3,       // distance-field glyph with optional outline
};

struct UIVertex {
  glm::vec3 pos{0};  // screen pixels (screen canvases) or world units
  glm::vec2 uv{0};
  glm::vec2 local{0};  // position from the shape's centre, element units
  glm::vec4 shape{0};  // RoundRect/Ellipse: half width, half height, radius, border
                       // Text: edge value, outline edge value
  glm::u8vec4 color{255};
  glm::u8vec4 color2{0};  // border or outline colour
  float mode = 0;
};

struct UITexture {
  enum class Kind : uint8_t { None, Icons, Glyphs, External };
  Kind kind = Kind::None;
  uint32_t value = 0;  // glyph bucket or external texture id
  bool operator==(const UITexture&) const = default;
};

struct UIBatch {
  UIProgramKind program = UIProgramKind::All;
  UITexture texture;  // None: shapes only
  bool clipped = false;
  Rect clip;  // screen pixels
  uint32_t firstIndex = 0, indexCount = 0;
  int firstItem = 0, itemCount = 0;  // first draw item in the batch, items in it
};

struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UIBatch> batches;
  int itemsDrawn = 0;  // items that produced geometry
  void clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    itemsDrawn = 0;
  }
};

// Atlases the builder fills; one set per GL context.
struct UIAtlases {
  const Font* font = nullptr;  // no text without one
  std::unique_ptr<IconAtlas> icons;
  std::vector<std::unique_ptr<GlyphAtlas>> glyphs;  // one per bucket, made on demand
  GlyphStore glyphStore;  // the glyphs' cache file, when AtlasCacheDir is set
  GlyphAtlas& Glyphs(int bucket);
  // Baked on first use and again after an icon was registered.
  IconAtlas& Icons();
};

// The layout the UI renderer draws for `text` in `rect` (the text's own rect,
// local units): its size, alignment, best fit and outline. Tests read it.
void LayoutUIText(const FontMetrics& font, const ui::Text& text, const Rect& rect, TextLayout& out);

class UIMeshBuilder {
 public:
  // `screen`: items of screen canvases (text size picks a glyph bucket from
  // the on-screen size; world canvases use a mid bucket). Screen batches
  // have one program kind each; a shape joins an earlier batch of its kind
  // when nothing drawn in between overlaps it, so the picture stays the same
  // with few batches. World batches draw with the all-in-one program, in
  // item order.
  // The UI renderer calls this once per canvas set per frame; reuses `out`.
  void Build(const std::vector<ui::DrawItem>& items, bool screen, UIAtlases& atlases, UIMesh& out);

 private:
  struct Target;
  struct ImageLook;
  void AddImage(const ui::DrawItem& d, Target& t);
  // The sprite's shape, icon or texture into `look`; warns once per missing one.
  void SetShape(const ui::Image& img, Target& t, ImageLook& look);
  void AddText(const ui::DrawItem& d, Target& t, bool screen);

  TextLayout layout_;
  std::vector<glm::vec2> poly_;
  std::unordered_set<std::string> warned_;
  // Per batch of the frame being built: its indices and the screen bounds
  // of the shapes in it. Kept across frames for their capacity.
  std::vector<std::vector<uint32_t>> batchIndices_;
  std::vector<std::vector<Rect>> batchBounds_;
};

}  // namespace eng::gl
