// The draw list the renderer walks: order, multiplied group alpha, tints and
// viewport clipping.
#include "ui_fixture.h"

namespace {

using uitest::ExpectRect;

// Builds two overlapping canvases with nested groups and a scroll view, flattens them with
// BuildDrawList, and checks the resulting items by index, so the order check must hold before the
// others mean anything.
class DrawListTest : public uitest::UiTest {};

TEST_F(DrawListTest, OrderAlphaAndClipping) {
  // Created first but sorted at 3, so its overlay must still come last.
  auto* top = MakeCanvas("top", 3);
  auto* base = MakeCanvas("base", 0);
  MakeImage("overlay", &top->gameObject(), {0, 0}, {50, 50});
  auto* outer = MakeImage("outer", &base->gameObject(), {0, 0}, {800, 800});
  outer->gameObject().AddComponent<eng::ui::CanvasGroup>()->alpha = 0.5f;
  auto* inner = MakeImage("inner", &outer->gameObject(), {0, 0}, {400, 400});
  inner->color = {1, 0, 0, 0.8f};
  inner->gameObject().AddComponent<eng::ui::CanvasGroup>()->alpha = 0.5f;
  // The view has no graphic of its own, so it clips the row without adding an item.
  auto* view = MakeRect("view", &base->gameObject(), {0, 0}, {200, 200});
  auto* scroll = view->gameObject().AddComponent<eng::ui::ScrollRect>();
  auto* content = MakeRect("content", &view->gameObject(), {0, 0}, {200, 1000});
  scroll->content = content;
  MakeImage("row", &content->gameObject(), {0, 0}, {300, 50});
  auto* off = MakeImage("off", &base->gameObject(), {0, 0}, {10, 10});
  off->SetEnabled(false);

  std::vector<eng::ui::DrawItem> items;
  eng::ui::BuildDrawList(eng::ui::CanvasSet::Screen, items);
  std::vector<std::string> names;
  for (auto& d : items) names.push_back(d.graphic->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"outer", "inner", "row", "overlay"}));

  EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(items[1].color.a, 0.8f * 0.25f);  // both groups and its own colour
  EXPECT_FALSE(items[1].clipped);
  ASSERT_TRUE(items[2].clipped);
  // The 200 x 200 view is centred at (540, 960), so its corner is at 540 - 100 and 960 - 100.
  ExpectRect(items[2].clip, 440, 860, 200, 200, "row clipped to the viewport");
  // The rect stays unclipped and relative to the row's centre pivot; localToWorld carries the
  // position.
  ExpectRect(items[2].rect, -150, -25, 300, 50, "row's own rect");
  EXPECT_FLOAT_EQ(items[2].localToWorld[3].x, 540);
}

}  // namespace
