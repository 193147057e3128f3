// UI mesh building: which draw items become geometry, in what order and
// batches, with which clip, fill and colours. No GL needed.
#include "engine/gl/ui_mesh.h"

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/icon_shape.h"
#include "engine/ui/ui.h"

namespace {

using eng::gl::UIBatch;
using eng::gl::UIMode;
using eng::gl::UIProgramKind;
using eng::gl::UITexture;
using eng::ui::Image;
using eng::ui::Sprite;

class UIMeshTest : public ::testing::Test {
 protected:
  UIMeshTest() {
    eng::Log::SetQuiet(true);
    eng::Application::SetScreen(1080, 1920);  // canvas scale 1: canvas units are pixels
    // An icon of these tests' own, as content registers the game's.
    eng::ui::RegisterIcon({"badge",
                           {{[](glm::vec2 p) {
                               return eng::ui::sdf::Circle(p, {0, 0}, 0.8f);
                             },
                             1.f}}});
    canvas = eng::ui::CreateUIObject("Canvas");
    canvas->AddComponent<eng::ui::Canvas>();
    canvas->AddComponent<eng::ui::CanvasScaler>();
  }

  eng::GameObject* Element(const char* name, eng::GameObject* parent, glm::vec2 pos,
                           glm::vec2 size) {
    auto* obj = eng::ui::CreateUIObject(name, &(parent ? parent : canvas)->transform());
    auto* rt = eng::ui::RectOf(obj);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return obj;
  }
  Image* MakeImage(const char* name, Sprite s, glm::vec2 pos = {0, 0}, glm::vec2 size = {100, 100},
                   eng::GameObject* parent = nullptr) {
    auto* img = Element(name, parent, pos, size)->AddComponent<Image>();
    img->sprite = std::move(s);
    return img;
  }
  eng::ui::Text* MakeText(const char* name, const char* text, eng::GameObject* parent = nullptr) {
    auto* t = Element(name, parent, {0, 0}, {400, 100})->AddComponent<eng::ui::Text>();
    t->text = text;
    return t;
  }
  // `screen` false batches as world canvases do.
  void Build(bool screen = true) {
    eng::ui::BuildDrawList(eng::ui::CanvasSet::Screen, items);
    builder.Build(items, screen, atlases, mesh);
  }
  // Screen-space bounds of the vertices of batch `b`'s indices.
  eng::Rect Bounds(size_t firstVertex, size_t count) const {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (size_t i = firstVertex; i < firstVertex + count; ++i) {
      lo = glm::min(lo, glm::vec2(mesh.vertices[i].pos));
      hi = glm::max(hi, glm::vec2(mesh.vertices[i].pos));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  // Area of the fan triangles in screen pixels.
  float Area() const {
    float a = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      glm::vec2 p0(mesh.vertices[mesh.indices[i]].pos), p1(mesh.vertices[mesh.indices[i + 1]].pos),
          p2(mesh.vertices[mesh.indices[i + 2]].pos);
      glm::vec2 e1 = p1 - p0, e2 = p2 - p0;
      a += std::abs(e1.x * e2.y - e1.y * e2.x) * 0.5f;
    }
    return a;
  }

  eng::Engine engine;
  eng::GameObject* canvas;
  std::vector<eng::ui::DrawItem> items;
  eng::gl::UIAtlases atlases;
  eng::gl::UIMeshBuilder builder;
  eng::gl::UIMesh mesh;
};

TEST_F(UIMeshTest, WorldShapesJoinTheBatchOfTheTextureAroundThem) {
  auto* panel = MakeImage("panel", Sprite::MakeRoundedRect(20), {0, 0}, {600, 400});
  panel->color = {0.2f, 0.3f, 0.6f, 1};
  MakeImage("badge", Sprite::MakeIcon("badge"));
  MakeText("label", "AB C");
  MakeImage("badge", Sprite::MakeCircle());
  MakeImage("badge2", Sprite::MakeIcon("badge"));
  Build(false);

  EXPECT_EQ(mesh.itemsDrawn, 5);
  ASSERT_EQ(mesh.batches.size(), 3u);
  for (const UIBatch& b : mesh.batches) EXPECT_EQ(b.program, UIProgramKind::All);
  EXPECT_EQ(mesh.batches[0].texture.kind, UITexture::Kind::Icons);  // panel + badge
  EXPECT_EQ(mesh.batches[0].itemCount, 2);
  EXPECT_EQ(mesh.batches[1].texture.kind, UITexture::Kind::Glyphs);  // text + circle
  EXPECT_EQ(mesh.batches[1].firstItem, 2);
  EXPECT_EQ(mesh.batches[2].texture.kind, UITexture::Kind::Icons);
  // Drawing order is hierarchy order: the panel's quad comes first.
  EXPECT_EQ(mesh.vertices[0].mode, float(UIMode::RoundRect));
  EXPECT_EQ(mesh.vertices[0].color, glm::u8vec4(51, 77, 153, 255));
  EXPECT_FLOAT_EQ(mesh.vertices[0].shape.z, 20);  // corner radius
  EXPECT_EQ(mesh.vertices[4].mode, float(UIMode::Texture));
  // Three glyphs for "AB C": the space has no quad.
  size_t textVerts = 0;
  for (auto& v : mesh.vertices) textVerts += v.mode == float(UIMode::Text);
  EXPECT_EQ(textVerts, 12u);
  EXPECT_EQ(Bounds(0, 4).width, 600);
  EXPECT_EQ(Bounds(0, 4).x, 240);  // centred on a 1080-wide screen
}

// Screen batches have one program each; a shape goes back to an earlier
// batch of its kind only past batches with nothing under it.
TEST_F(UIMeshTest, ScreenBatchesKeepTheOrderOfWhatOverlaps) {
  MakeImage("leftPanel", Sprite::MakeRect(), {-300, 0}, {200, 200});
  MakeImage("leftIcon", Sprite::MakeIcon("badge"), {-300, 0});
  MakeImage("rightPanel", Sprite::MakeRoundedRect(10), {300, 0}, {200, 200});
  MakeImage("rightIcon", Sprite::MakeIcon("badge"), {300, 0});
  auto* label = MakeText("label", "AB");
  eng::ui::RectOf(&label->gameObject())->SetAnchoredPosition({-300, 0});
  MakeImage("cover", Sprite::MakeCircle(), {-300, 0});
  Build();

  EXPECT_EQ(mesh.itemsDrawn, 6);
  struct Expected {
    UIProgramKind program;
    int firstItem, itemCount;
  };
  const Expected expected[] = {{UIProgramKind::Shapes, 0, 2},
                               {UIProgramKind::Texture, 1, 2},
                               {UIProgramKind::Text, 4, 1},
                               {UIProgramKind::Shapes, 5, 1}};
  ASSERT_EQ(mesh.batches.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(mesh.batches[i].program, expected[i].program) << i;
    EXPECT_EQ(mesh.batches[i].firstItem, expected[i].firstItem) << i;
    EXPECT_EQ(mesh.batches[i].itemCount, expected[i].itemCount) << i;
  }
  EXPECT_EQ(mesh.batches[1].texture.kind, UITexture::Kind::Icons);
  // The indices run batch after batch; vertices stay in item order.
  EXPECT_EQ(mesh.batches[1].firstIndex, mesh.batches[0].indexCount);
  EXPECT_EQ(mesh.indices[6], 8u);  // the right panel's first triangle, second in batch 0
  EXPECT_EQ(mesh.vertices[8].mode, float(UIMode::RoundRect));
}

TEST_F(UIMeshTest, ViewportClipsItsContentAndCullsWhatIsOutside) {
  auto* view = MakeImage("view", Sprite::MakeRect(), {0, 0}, {200, 200});
  auto* scroll = view->gameObject().AddComponent<eng::ui::ScrollRect>();
  scroll->SetViewport(eng::ui::RectOf(&view->gameObject()));
  MakeImage("inside", Sprite::MakeRect(), {0, 50}, {180, 50}, &view->gameObject());
  MakeImage("below", Sprite::MakeRect(), {0, -400}, {180, 50}, &view->gameObject());
  MakeImage("after", Sprite::MakeRect(), {300, 0}, {50, 50});
  Build();

  EXPECT_EQ(items.size(), 4u);
  EXPECT_EQ(mesh.itemsDrawn, 3);  // "below" is scrolled out of sight
  ASSERT_EQ(mesh.batches.size(), 2u);
  EXPECT_FALSE(mesh.batches[0].clipped);  // the viewport itself
  // A later sibling of the viewport beside it joins the viewport's batch.
  EXPECT_EQ(mesh.batches[0].itemCount, 2);
  ASSERT_TRUE(mesh.batches[1].clipped);
  EXPECT_FLOAT_EQ(mesh.batches[1].clip.x, 440);
  EXPECT_FLOAT_EQ(mesh.batches[1].clip.y, 860);
  EXPECT_FLOAT_EQ(mesh.batches[1].clip.width, 200);
}

TEST_F(UIMeshTest, FillAmountCutsTheShape) {
  struct Case {
    const char* what;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    eng::Rect bounds;  // screen pixels; image is 100 x 100 at (490, 910)
    float area;
  };
  using M = Image::FillMethod;
  const Case cases[] = {
      {"left quarter", M::Horizontal, Image::kLeft, true, 0.25f, {490, 910, 25, 100}, 2500},
      {"right quarter", M::Horizontal, Image::kRight, true, 0.25f, {565, 910, 25, 100}, 2500},
      {"top 60%", M::Vertical, Image::kTop, true, 0.6f, {490, 950, 100, 60}, 6000},
      {"radial half from bottom",
       M::Radial360,
       Image::kRadialBottom,
       true,
       0.5f,
       {490, 910, 50, 100},
       5000},
      {"radial quarter from top",
       M::Radial360,
       Image::kRadialTop,
       true,
       0.25f,
       {540, 960, 50, 50},
       2500},
      {"radial quarter from top ccw",
       M::Radial360,
       Image::kRadialTop,
       false,
       0.25f,
       {490, 960, 50, 50},
       2500},
      {"full", M::Radial360, Image::kRadialBottom, true, 1.f, {490, 910, 100, 100}, 10000},
  };
  auto* img = MakeImage("bar", Sprite::MakeRoundedRect(10));
  img->type = Image::Type::Filled;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->SetFillAmount(c.amount);
    Build();
    eng::Rect b = Bounds(0, mesh.vertices.size());
    EXPECT_NEAR(b.x, c.bounds.x, 0.01f);
    EXPECT_NEAR(b.y, c.bounds.y, 0.01f);
    EXPECT_NEAR(b.width, c.bounds.width, 0.01f);
    EXPECT_NEAR(b.height, c.bounds.height, 0.01f);
    EXPECT_NEAR(Area(), c.area, 0.5f);
    // The rounded corners stay where the whole shape has them.
    for (auto& v : mesh.vertices) EXPECT_FLOAT_EQ(v.shape.x, 50);
  }
  img->SetFillAmount(0);
  Build();
  EXPECT_EQ(mesh.itemsDrawn, 0);
}

TEST_F(UIMeshTest, GroupAlphaReachesFillBorderAndOutline) {
  auto* group = Element("group", nullptr, {0, 0}, {500, 500});
  auto* cg = group->AddComponent<eng::ui::CanvasGroup>();
  cg->alpha = 0.5f;
  auto* img = MakeImage("framed", Sprite::MakeRect().WithBorder(4, {1, 0, 0, 1}), {0, 0},
                        {100, 100}, group);
  img->color = {1, 1, 1, 0.5f};
  auto* text = MakeText("label", "Hi", group);
  text->outlineWidth = 3;
  text->outlineColor = {0, 0, 0, 1};
  Build();
  ASSERT_FALSE(mesh.vertices.empty());
  EXPECT_EQ(mesh.vertices[0].color.a, 64);    // 0.5 x 0.5
  EXPECT_EQ(mesh.vertices[0].color2.a, 128);  // border: group alpha only
  EXPECT_FLOAT_EQ(mesh.vertices[0].shape.w, 4);
  const auto& glyph = mesh.vertices.back();
  EXPECT_EQ(glyph.mode, float(UIMode::Text));
  EXPECT_EQ(glyph.color2.a, 128);           // outline follows the text's alpha
  EXPECT_LT(glyph.shape.y, glyph.shape.x);  // outline edge lies outside the glyph edge

  cg->alpha = 0;
  Build();
  EXPECT_EQ(mesh.itemsDrawn, 0);
  EXPECT_TRUE(mesh.indices.empty());
}

TEST_F(UIMeshTest, MissingPicturesFallBackToPlainShapes) {
  MakeImage("mystery", Sprite::MakeIcon("no-such-icon"));
  MakeImage("portrait", Sprite::MakeTexture(0, {1, 1}));
  MakeImage("rendered", Sprite::MakeTexture(7, {1, 1}).WithBorder(3, {1, 1, 1, 1}));
  Build();
  EXPECT_EQ(mesh.itemsDrawn, 3);
  EXPECT_EQ(mesh.vertices[0].mode, float(UIMode::RoundRect));
  EXPECT_EQ(mesh.vertices[4].mode, float(UIMode::RoundRect));
  // The plain shapes, the texture, and its frame drawn over it.
  ASSERT_EQ(mesh.batches.size(), 3u);
  EXPECT_EQ(mesh.batches[0].program, UIProgramKind::Shapes);
  EXPECT_EQ(mesh.batches[1].texture, (UITexture{UITexture::Kind::External, 7}));
  EXPECT_EQ(mesh.batches[2].program, UIProgramKind::Shapes);
  EXPECT_EQ(mesh.vertices[8].mode, float(UIMode::Texture));
  EXPECT_EQ(mesh.vertices[12].mode, float(UIMode::RoundRect));  // its frame, drawn over it
  EXPECT_EQ(mesh.vertices[12].color.a, 0);
}

TEST_F(UIMeshTest, TextSizePicksAGlyphBucket) {
  struct Case {
    int fontSize;
    uint32_t bucket;
  };
  const Case cases[] = {{20, 24}, {40, 48}, {60, 48}, {90, 96}, {300, 96}};
  auto* text = MakeText("label", "Go");
  for (const Case& c : cases) {
    text->fontSize = c.fontSize;
    Build();
    ASSERT_EQ(mesh.batches.size(), 1u);
    EXPECT_EQ(mesh.batches[0].texture.value, c.bucket) << c.fontSize;
  }
  // Rebuilding reuses glyphs already in the atlas.
  size_t glyphs = atlases.Glyphs(48).glyphCount();
  text->fontSize = 40;
  Build();
  EXPECT_EQ(atlases.Glyphs(48).glyphCount(), glyphs);
}

}  // namespace
