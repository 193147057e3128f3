// Rect resolution: anchors, pivots, the canvas scaler on tall screens,
// stretching, and the Transform staying in step with anchoredPosition.
#include <cmath>

#include "engine/core/tween.h"
#include "ui_fixture.h"

namespace {

using eng::ui::RectOf;
using uitest::ExpectRect;

class RectLayoutTest : public uitest::UiTest {};

// A 200 x 100 bar hanging 50 units below the top centre, on two phone screens.
TEST_F(RectLayoutTest, TopAnchoredBarWithScaler) {
  struct Case {
    int w, h;
    float match;
    float scale;
    eng::Rect pixels;
  } cases[] = {
      {1080, 1920, 0.f, 1.f, {440, 1770, 200, 100}},
      {1080, 1920, 1.f, 1.f, {440, 1770, 200, 100}},
      {1080, 2340, 0.f, 1.f, {440, 2190, 200, 100}},
      // Height matching: 2340 / 1920 pixels per unit.
      {1080, 2340, 1.f, 1.21875f, {540 - 121.875f, 2340 - 60.9375f - 121.875f, 243.75f, 121.875f}},
      // Half way blends in log space: sqrt(1 * 1.21875).
      {1080, 2340, 0.5f, std::sqrt(1.21875f), {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    eng::Application::SetScreen(c.w, c.h);
    auto* canvas = MakeCanvas("Canvas", 0, c.match);
    auto* bar = RectOf(eng::ui::CreateUIObject("bar", &canvas->transform()));
    bar->SetAnchors({0.5f, 1}, {0.5f, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({200, 100});
    bar->SetAnchoredPosition({0, -50});
    std::string what =
        std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << what;
    EXPECT_NEAR(canvas->size().y, c.h / c.scale, 0.01f) << what;
    eng::Rect px = eng::ui::ScreenRect(bar);
    if (c.pixels.width > 0)
      ExpectRect(px, c.pixels.x, c.pixels.y, c.pixels.width, c.pixels.height, what.c_str());
    // In canvas units the bar is always 200 x 100, 50 below the top.
    ExpectRect(eng::ui::CanvasRect(bar), canvas->size().x / 2 - 100, canvas->size().y - 150, 200,
               100, what.c_str());
    EXPECT_EQ(canvas->scaler()->referenceResolution(), glm::vec2(1080, 1920));
    eng::GameObject::Destroy(&canvas->gameObject());
    Step();
  }
}

// Expand matches width on screens taller than the reference and height on
// wider ones, so a layout drawn on the reference rectangle is whole on screen
// from 9:21 phones to 4:3 windows; Shrink covers the screen with it instead.
TEST_F(RectLayoutTest, ExpandKeepsTheReferenceOnScreen) {
  using Mode = eng::ui::CanvasScaler::ScreenMatchMode;
  struct Case {
    int w, h;
    float expand, shrink;
  } cases[] = {
      {1080, 1920, 1, 1},
      {540, 1170, 0.5f, 1170 / 1920.f},
      {1080, 2340, 1, 2340 / 1920.f},
      {1080, 2520, 1, 2520 / 1920.f},  // 9:21
      {900, 1170, 1170 / 1920.f, 900 / 1080.f},
      {1536, 2048, 2048 / 1920.f, 1536 / 1080.f},
      {1600, 1200, 1200 / 1920.f, 1600 / 1080.f},  // 4:3 lying on its side
  };
  for (const Case& c : cases) {
    std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
    eng::Application::SetScreen(c.w, c.h);
    auto* canvas = MakeCanvas();
    canvas->scaler()->SetScreenMatchMode(Mode::Expand);
    auto* layout = RectOf(eng::ui::CreateUIObject("layout", &canvas->transform()));
    layout->SetSizeDelta({1080, 1920});
    EXPECT_NEAR(canvas->scaleFactor(), c.expand, 1e-4f) << what;
    eng::Rect px = eng::ui::ScreenRect(layout);
    EXPECT_GE(px.x, -0.01f) << what;
    EXPECT_GE(px.y, -0.01f) << what;
    EXPECT_LE(px.x + px.width, c.w + 0.01f) << what;
    EXPECT_LE(px.y + px.height, c.h + 0.01f) << what;
    // One side of the reference spans the screen exactly.
    EXPECT_TRUE(std::abs(px.width - c.w) < 0.01f || std::abs(px.height - c.h) < 0.01f) << what;
    canvas->scaler()->SetScreenMatchMode(Mode::Shrink);
    EXPECT_NEAR(canvas->scaleFactor(), c.shrink, 1e-4f) << what;
    eng::GameObject::Destroy(&canvas->gameObject());
    Step();
  }
}

TEST_F(RectLayoutTest, StretchedAnchorsFollowTheParent) {
  auto* canvas = MakeCanvas();
  auto* panel = RectOf(eng::ui::CreateUIObject("panel", &canvas->transform()));
  panel->Stretch({20, 20, 20, 20});
  auto* strip = RectOf(eng::ui::CreateUIObject("strip", &canvas->transform()));
  strip->SetAnchors({0, 0}, {1, 0});
  strip->SetPivot({0.5f, 0});
  strip->SetSizeDelta({0, 300});
  strip->SetAnchoredPosition({0, 0});
  // A corner badge inside the panel, 10 in from its top-right corner.
  auto* badge = RectOf(eng::ui::CreateUIObject("badge", &panel->transform()));
  badge->SetAnchors({1, 1}, {1, 1});
  badge->SetPivot({1, 1});
  badge->SetSizeDelta({100, 100});
  badge->SetAnchoredPosition({-10, -10});

  ExpectRect(eng::ui::ScreenRect(panel), 20, 20, 1040, 1880, "panel");
  ExpectRect(eng::ui::ScreenRect(strip), 0, 0, 1080, 300, "strip");
  ExpectRect(eng::ui::ScreenRect(badge), 950, 1790, 100, 100, "badge");

  // A taller screen: stretched rects grow, the badge keeps its offset from the corner.
  eng::Application::SetScreen(1080, 2340);
  Step();
  ExpectRect(eng::ui::ScreenRect(panel), 20, 20, 1040, 2300, "panel tall");
  ExpectRect(eng::ui::ScreenRect(badge), 950, 2210, 100, 100, "badge tall");
  EXPECT_EQ(badge->anchoredPosition(), glm::vec2(-10, -10));

  // Size helper against stretched anchors.
  strip->SetSizeWithCurrentAnchors(eng::ui::RectTransform::Axis::Horizontal, 500);
  EXPECT_NEAR(strip->size().x, 500, 1e-3f);
  EXPECT_NEAR(strip->sizeDelta().x, 500 - 1080, 1e-3f);
}

TEST_F(RectLayoutTest, PivotScaleAndRotationGoThroughTheTransform) {
  auto* canvas = MakeCanvas();
  auto* box = MakeRect("box", &canvas->gameObject(), {0, 0}, {200, 100});
  box->SetPivot({0, 0});  // anchoredPosition stays, so the box now starts at the centre
  ExpectRect(eng::ui::ScreenRect(box), 540, 960, 200, 100, "pivot");
  box->transform().SetLocalScale({2, 2, 1});
  ExpectRect(eng::ui::ScreenRect(box), 540, 960, 400, 200, "scaled about the pivot");
  box->transform().SetLocalScale({1, 1, 1});
  box->transform().SetLocalEulerAngles({0, 0, 90});
  ExpectRect(eng::ui::ScreenRect(box), 440, 960, 100, 200, "quarter turn");
}

TEST_F(RectLayoutTest, MovingTheTransformMovesAnchoredPosition) {
  auto* canvas = MakeCanvas();
  auto* a = RectOf(eng::ui::CreateUIObject("a", &canvas->transform()));
  a->SetAnchors({0, 0}, {0, 0});
  a->SetSizeDelta({100, 100});
  a->SetAnchoredPosition({100, 200});
  // On a screen canvas world coordinates are pixels.
  EXPECT_NEAR(a->transform().position().x, 100, 1e-3f);
  EXPECT_NEAR(a->transform().position().y, 200, 1e-3f);

  // A tween moving the object in the world.
  eng::DoMove(&a->gameObject(), {300, 400, 0}, 0.1f);
  Step(10);
  EXPECT_NEAR(a->anchoredPosition().x, 300, 1e-2f);
  EXPECT_NEAR(a->anchoredPosition().y, 400, 1e-2f);

  // Reparenting that keeps the world position keeps the rect on screen.
  auto* panel = MakeRect("panel", &canvas->gameObject(), {200, 0}, {400, 400});
  eng::Rect before = eng::ui::ScreenRect(a);
  a->transform().SetParent(&panel->transform(), true);
  ExpectRect(eng::ui::ScreenRect(a), before.x, before.y, before.width, before.height, "kept");
  // Reparenting with local values kept keeps anchoredPosition (template instancing).
  auto* b = MakeRect("b", &canvas->gameObject(), {10, 20}, {50, 50});
  b->SetAnchors({0, 0}, {0, 0});
  b->SetAnchoredPosition({10, 20});
  b->transform().SetParent(&panel->transform(), false);
  EXPECT_EQ(b->anchoredPosition(), glm::vec2(10, 20));
  ExpectRect(eng::ui::ScreenRect(b), 540 + 200 - 200 + 10 - 25, 960 - 200 + 20 - 25, 50, 50,
             "in panel");
}

TEST_F(RectLayoutTest, DimensionChangeRaisedOncePerChange) {
  auto* canvas = MakeCanvas();
  auto* panel = RectOf(eng::ui::CreateUIObject("panel", &canvas->transform()));
  panel->Stretch();
  int raised = 0;
  panel->dimensionsChanged.Subscribe([&] { ++raised; });
  Step(2);
  EXPECT_EQ(raised, 0);
  eng::Application::SetScreen(1080, 2400);
  Step(3);
  EXPECT_EQ(raised, 1);
  // Moving without resizing raises nothing.
  panel->SetAnchoredPosition({5, 0});
  Step();
  EXPECT_EQ(raised, 1);
}

TEST_F(RectLayoutTest, WorldCanvasIsPlacedByItsTransform) {
  auto* anchor = eng::GameObject::Create("unit");
  anchor->transform().SetLocalPosition({5, 2, 3});
  auto* obj = eng::ui::CreateUIObject("hpCanvas", &anchor->transform());
  auto* canvas = obj->AddComponent<eng::ui::Canvas>();
  canvas->renderMode = eng::ui::Canvas::RenderMode::WorldSpace;
  RectOf(obj)->SetSizeDelta({100, 20});
  obj->transform().SetLocalScale(glm::vec3(0.01f));
  auto* bar = RectOf(eng::ui::CreateUIObject("bar", &obj->transform()));
  bar->Stretch();
  glm::vec3 c[4];
  bar->GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, 4.5f, 1e-4f);
  EXPECT_NEAR(c[2].x, 5.5f, 1e-4f);
  EXPECT_NEAR(c[0].y, 1.9f, 1e-4f);
  EXPECT_NEAR(c[2].y, 2.1f, 1e-4f);
  ExpectRect(eng::ui::CanvasRect(bar), 0, 0, 100, 20, "canvas units");
  // No projector installed: no screen rect.
  ExpectRect(eng::ui::ScreenRect(bar), 0, 0, 0, 0, "no camera");
}

TEST_F(RectLayoutTest, BadScreenAndScalerValuesFallBack) {
  auto* canvas = MakeCanvas();
  auto* scaler = canvas->scaler();
  scaler->SetReferenceResolution({0, 1920});
  EXPECT_EQ(scaler->referenceResolution(), glm::vec2(1080, 1920));
  scaler->SetMatchWidthOrHeight(std::nanf(""));
  EXPECT_EQ(scaler->matchWidthOrHeight(), 0.f);
  scaler->SetMatchWidthOrHeight(3);
  EXPECT_EQ(scaler->matchWidthOrHeight(), 1.f);
  EXPECT_TRUE(std::isfinite(canvas->scaleFactor()));
}

}  // namespace
