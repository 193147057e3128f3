// Pointer handling: what is hit first, when a button clicks, what canvas
// groups let through, and scroll views turning presses into drags.
#include "ui_fixture.h"

namespace {

using eng::ui::ElementAt;

class PointerTest : public uitest::UiTest {};

const char* NameAt(glm::vec2 p) {
  eng::GameObject* o = ElementAt(p);
  return o ? o->name().c_str() : "none";
}

TEST_F(PointerTest, TopMostDrawnElementIsHit) {
  auto* low = MakeCanvas("low", 0);
  auto* high = MakeCanvas("high", 5);
  auto* later = MakeCanvas("later", 0);  // same order as `low`, created after it: drawn above
  MakeImage("under", &low->gameObject(), {0, 0}, {400, 400});
  MakeImage("over", &low->gameObject(), {100, 0}, {400, 400});  // later sibling on top
  MakeImage("laterCanvas", &later->gameObject(), {0, 300}, {200, 200});
  MakeImage("topCanvas", &high->gameObject(), {0, -500}, {200, 200});
  MakeImage("hiddenByTop", &later->gameObject(), {0, -500}, {300, 300});
  auto* off = MakeImage("notTarget", &low->gameObject(), {-150, 0}, {200, 200});
  off->raycastTarget = false;
  auto* bar = MakeImage("turned", &low->gameObject(), {0, 700}, {400, 100});
  bar->transform().SetLocalEulerAngles({0, 0, 90});

  struct Case {
    glm::vec2 at;
    const char* expect;
  } cases[] = {
      {{540 - 150, 960}, "under"},         // only the first sibling
      {{540 + 50, 960}, "over"},           // overlap: later sibling
      {{540, 960 + 300}, "laterCanvas"},   // canvas created later with the same order
      {{540, 960 - 500}, "topCanvas"},     // higher sortingOrder wins over later creation
      {{540 - 180, 960}, "under"},         // raycastTarget off lets the pointer through
      {{540, 960 + 700 + 150}, "turned"},  // rotated: tall now
      {{540 + 150, 960 + 700}, "none"},    // ...and no longer wide
      {{1000, 100}, "none"},
  };
  for (const Case& c : cases) EXPECT_STREQ(NameAt(c.at), c.expect) << c.at.x << "," << c.at.y;

  // Inactive objects and disabled graphics are not hit.
  eng::Engine::current().Find("over")->SetActive(false);
  EXPECT_STREQ(NameAt({540 + 50, 960}), "under");
  eng::Engine::current().Find("under")->GetComponent<eng::ui::Image>()->SetEnabled(false);
  EXPECT_STREQ(NameAt({540 + 50, 960}), "none");
}

TEST_F(PointerTest, ButtonClicksOnlyOnUpOverTheSameButton) {
  auto* canvas = MakeCanvas();
  int a = 0, b = 0;
  MakeButton("a", &canvas->gameObject(), {0, 0}, {200, 200}, &a);
  MakeButton("b", &canvas->gameObject(), {400, 0}, {200, 200}, &b);
  const glm::vec2 pa{540, 960}, pb{940, 960}, nowhere{540, 200};
  struct Case {
    const char* what;
    glm::vec2 from, to;
    int a, b;
  } cases[] = {
      {"tap", pa, pa, 1, 0},
      {"slide within the button", pa, pa + glm::vec2(80, 80), 1, 0},
      {"slide off", pa, nowhere, 0, 0},
      {"slide onto", nowhere, pa, 0, 0},
      {"slide to another button", pa, pb, 0, 0},
  };
  for (const Case& c : cases) {
    a = b = 0;
    Gesture(c.from, c.to);
    EXPECT_EQ(a, c.a) << c.what;
    EXPECT_EQ(b, c.b) << c.what;
  }
}

TEST_F(PointerTest, PressedTintWhileHeldOver) {
  auto* canvas = MakeCanvas();
  int clicks = 0;
  auto* btn = MakeButton("btn", &canvas->gameObject(), {0, 0}, {200, 200}, &clicks);
  auto* img = btn->gameObject().GetComponent<eng::ui::Image>();
  eng::Input::FeedDown({540, 960});
  Step();
  EXPECT_EQ(img->tint(), btn->pressedColor);
  eng::Input::FeedMove({540, 100});
  Step();
  EXPECT_EQ(img->tint(), btn->normalColor);
  eng::Input::FeedUp({540, 100});
  Step();
  btn->interactable = false;
  Step();
  EXPECT_EQ(img->tint(), btn->disabledColor);
  Tap({540, 960});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(btn->Press());
}

TEST_F(PointerTest, CanvasGroupsBlockAndDisable) {
  auto* canvas = MakeCanvas();
  int back = 0, front = 0;
  MakeButton("back", &canvas->gameObject(), {0, 0}, {400, 400}, &back);
  auto* popup = MakeRect("popup", &canvas->gameObject(), {0, 0}, {300, 300});
  auto* group = popup->gameObject().AddComponent<eng::ui::CanvasGroup>();
  MakeButton("front", &popup->gameObject(), {0, 0}, {300, 300}, &front);

  struct Case {
    const char* what;
    bool interactable, blocks;
    int back, front;
  } cases[] = {
      {"open popup", true, true, 0, 1},
      {"disabled popup still covers the back", false, true, 0, 0},
      {"see-through popup", true, false, 1, 0},
  };
  for (const Case& c : cases) {
    group->interactable = c.interactable;
    group->blocksRaycasts = c.blocks;
    back = front = 0;
    Tap({540, 960});
    EXPECT_EQ(back, c.back) << c.what;
    EXPECT_EQ(front, c.front) << c.what;
  }
  // Faded out but still blocking, as in the usual engines: alpha alone doesn't let clicks through.
  group->interactable = true;
  group->blocksRaycasts = true;
  group->alpha = 0;
  back = front = 0;
  Tap({540, 960});
  EXPECT_EQ(front, 1);
}

TEST_F(PointerTest, PointerOverUiIsKnownInTheFrame) {
  auto* canvas = MakeCanvas();
  MakeImage("panel", &canvas->gameObject(), {0, 0}, {200, 200});
  eng::Input::FeedDown({540, 960});
  Step();
  EXPECT_TRUE(eng::ui::IsPointerOverUI());
  eng::Input::FeedMove({540, 100});
  Step();
  EXPECT_FALSE(eng::ui::IsPointerOverUI());
  eng::Input::FeedUp({540, 100});
  Step();
}

// A 600 x 600 viewport in the middle of the screen with 1500 units of content
// pinned to its top, and a tile button at the top of the content.
class ScrollTest : public uitest::UiTest {
 protected:
  ScrollTest() {
    canvas = MakeCanvas();
    auto* view = MakeRect("view", &canvas->gameObject(), {0, 0}, {600, 600});
    view->gameObject().AddComponent<eng::ui::Image>();
    scroll = view->gameObject().AddComponent<eng::ui::ScrollRect>();
    scroll->horizontal = false;
    content = eng::ui::RectOf(eng::ui::CreateUIObject("content", &view->transform()));
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1500});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    auto* tile = MakeButton("tile", &content->gameObject(), {0, 0}, {200, 200}, &clicks);
    auto* trt = eng::ui::RectOf(&tile->gameObject());
    trt->SetAnchors({0.5f, 1}, {0.5f, 1});
    trt->SetPivot({0.5f, 1});
    trt->SetAnchoredPosition({0, -10});
    // A tile far down the content, below the viewport.
    auto* low = MakeButton("lowTile", &content->gameObject(), {0, 0}, {200, 200}, &lowClicks);
    auto* lrt = eng::ui::RectOf(&low->gameObject());
    lrt->SetAnchors({0.5f, 1}, {0.5f, 1});
    lrt->SetPivot({0.5f, 1});
    lrt->SetAnchoredPosition({0, -450});
    Step();
  }
  float y() { return content->anchoredPosition().y; }

  eng::ui::Canvas* canvas;
  eng::ui::ScrollRect* scroll;
  eng::ui::RectTransform* content;
  int clicks = 0, lowClicks = 0;
  const glm::vec2 tileCenter{540, 960 + 300 - 110};
};

TEST_F(ScrollTest, TapOnATileClicksDragScrollsInstead) {
  Tap(tileCenter);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(y(), 0);
  // Dragging up 300 pixels from the tile scrolls and does not click, even
  // though the pointer is released over the same tile.
  scroll->inertia = false;
  Gesture(tileCenter, tileCenter + glm::vec2(0, 300));
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(y(), 300, 0.01f);
  // A wiggle under the drag threshold is still a tap.
  scroll->SetVerticalNormalizedPosition(1);
  Gesture(tileCenter, tileCenter + glm::vec2(4, 4));
  EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollTest, DragClampsToTheContent) {
  scroll->inertia = false;
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
  Gesture({540, 700}, {540, 700 + 2000}, 8);  // far past the end
  EXPECT_NEAR(y(), 900, 0.01f);               // 1500 - 600
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  Gesture({540, 1200}, {540, 1200 - 2000}, 8);  // far past the top
  EXPECT_NEAR(y(), 0, 0.01f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(y(), 450, 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
  // Vertical scrolling switched off: drags move nothing.
  scroll->vertical = false;
  Gesture({540, 700}, {540, 1000});
  EXPECT_NEAR(y(), 450, 0.01f);
}

TEST_F(ScrollTest, ContentOutsideTheViewportIsNotHit) {
  // The low tile spans 610 .. 810 on screen; the view ends at 660.
  const glm::vec2 visiblePart{540, 700}, hiddenPart{540, 635};
  Tap(visiblePart);
  EXPECT_EQ(lowClicks, 1);
  Tap(hiddenPart);
  EXPECT_EQ(lowClicks, 1);
  EXPECT_STREQ(NameAt(hiddenPart), "none");
}

TEST_F(ScrollTest, FlingGlidesOnAndStaysClamped) {
  // A quick drag of 200 pixels in 4 frames, then release.
  Gesture({540, 700}, {540, 900});
  float released = y();
  Step(30);
  EXPECT_GT(y(), released);
  EXPECT_LE(y(), 900.01f);
  Step(600);
  EXPECT_EQ(scroll->velocity, glm::vec2(0));
}

}  // namespace

// A view over the game (an ad) takes a press that lands on it: its button
// clicks, the game's pointer readers see nothing of it, a drag from it
// included; a press beside it reaches the game as before.
TEST_F(PointerTest, ViewCoverTakesItsPressFromTheGame) {
  auto* game = MakeCanvas("hud", 0);
  auto* over = MakeCanvas("ads", 10);
  int hud = 0, ad = 0;
  MakeButton("hudButton", &game->gameObject(), {0, 0}, {600, 600}, &hud);
  auto* cover = MakeButton("adView", &over->gameObject(), {0, -100}, {400, 200}, &ad);
  cover->gameObject().AddComponent<eng::ui::ViewCover>();
  const glm::vec2 onAd{540, 860}, onHud{540, 1160}, field{540, 1800};

  struct Case {
    const char* what;
    glm::vec2 from, to;
    bool gameSees;
    int hud, ad;
  } cases[] = {
      {"tap on the ad over the HUD button", onAd, onAd, false, 0, 1},
      {"drag from the ad onto the field", onAd, field, false, 0, 0},
      {"tap on the HUD button", onHud, onHud, true, 1, 0},
      {"drag from the field across the ad", field, onAd, true, 0, 0},
  };
  for (const Case& c : cases) {
    hud = ad = 0;
    bool down = false, held = false, up = false;
    eng::Input::FeedDown(c.from);
    Step();
    down |= eng::Input::GetMouseButtonDown();
    for (int i = 1; i <= 4; ++i) {
      eng::Input::FeedMove(c.from + (c.to - c.from) * (i / 4.f));
      Step();
      held |= eng::Input::GetMouseButton();
    }
    eng::Input::FeedUp(c.to);
    Step();
    up |= eng::Input::GetMouseButtonUp();
    EXPECT_EQ(down, c.gameSees) << c.what;
    EXPECT_EQ(held, c.gameSees) << c.what;
    EXPECT_EQ(up, c.gameSees) << c.what;
    EXPECT_EQ(hud, c.hud) << c.what;
    EXPECT_EQ(ad, c.ad) << c.what;
  }
}
