// The UI keeps up with changes made after it settled: sibling order,
// components added later, objects made or destroyed, canvases nested by a
// new parent canvas, resizes below plain objects, and the pointer resting
// over elements that come and go.
#include <functional>

#include "ui_fixture.h"

namespace {

using eng::ui::IsPointerOverUI;
using eng::ui::RectOf;
using uitest::ExpectRect;

class TreeChangeTest : public uitest::UiTest {};

TEST_F(TreeChangeTest, ClicksFollowTheTreeAsItChanges) {
  auto* canvas = MakeCanvas();
  int a = 0, b = 0, fresh = 0;
  const glm::vec2 spot{540, 960};
  auto* btnA = MakeButton("a", &canvas->gameObject(), {0, 0}, {300, 300}, &a);
  auto* btnB = MakeButton("b", &canvas->gameObject(), {0, 0}, {300, 300}, &b);
  Step(3);
  struct Case {
    const char* what;
    std::function<void()> change;
    int a, b, fresh;  // clicks after the change and a tap on the spot
  };
  eng::GameObject* made = nullptr;
  const Case cases[] = {
      {"b drawn last", [] {}, 0, 1, 0},
      {"b moved to the back", [&] { btnB->transform().SetAsFirstSibling(); }, 1, 1, 0},
      {"a given a group that lets the pointer through",
       [&] { btnA->gameObject().AddComponent<eng::ui::CanvasGroup>()->blocksRaycasts = false; }, 1,
       2, 0},
      {"a new button made on top",
       [&] {
         made =
             &MakeButton("fresh", &canvas->gameObject(), {0, 0}, {300, 300}, &fresh)->gameObject();
       },
       1, 2, 1},
      {"the new one destroyed", [&] { eng::GameObject::Destroy(made); }, 1, 3, 1},
      {"b moved under a panel far away",
       [&] {
         auto* panel = MakeRect("panel", &canvas->gameObject(), {0, 600}, {400, 400});
         btnB->transform().SetParent(&panel->transform(), false);
       },
       1, 3, 1},
  };
  for (const Case& c : cases) {
    c.change();
    Step();
    Tap(spot);
    EXPECT_EQ(a, c.a) << c.what;
    EXPECT_EQ(b, c.b) << c.what;
    EXPECT_EQ(fresh, c.fresh) << c.what;
  }
  // b kept its anchored position inside the panel it moved to.
  Tap({540, 960 + 600});
  EXPECT_EQ(b, 4);
}

TEST_F(TreeChangeTest, CanvasUnderANewParentCanvasIsNoLongerARoot) {
  auto* holder = eng::ui::CreateUIObject("holder");
  auto* inner = MakeCanvas("inner");
  inner->transform().SetParent(&holder->transform(), false);
  Step(2);
  auto roots = eng::ui::SortedCanvases(eng::ui::CanvasSet::Screen);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0], inner);
  auto* outer = holder->AddComponent<eng::ui::Canvas>();
  Step();
  roots = eng::ui::SortedCanvases(eng::ui::CanvasSet::Screen);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0], outer);
  EXPECT_FALSE(inner->isRootCanvas());
  EXPECT_EQ(inner->rootCanvas(), outer);
  outer->SetEnabled(false);
  EXPECT_TRUE(inner->isRootCanvas());
}

TEST_F(TreeChangeTest, SizeChangesAreRaisedWhereverTheRectSits) {
  auto* canvas = MakeCanvas();
  auto* stretched = RectOf(eng::ui::CreateUIObject("stretched", &canvas->transform()));
  stretched->Stretch();
  // A plain object (no rect) between the canvas and a box with a stretched child.
  auto* plain = eng::GameObject::Create("plain", &canvas->transform());
  auto* box = MakeRect("box", plain, {0, 0}, {100, 100});
  auto* fill = RectOf(eng::ui::CreateUIObject("fill", &box->transform()));
  fill->Stretch();
  auto* hidden = RectOf(eng::ui::CreateUIObject("hidden", &canvas->transform()));
  hidden->Stretch();
  int nStretched = 0, nFill = 0, nHidden = 0;
  stretched->dimensionsChanged.Subscribe([&] { ++nStretched; });
  fill->dimensionsChanged.Subscribe([&] { ++nFill; });
  hidden->dimensionsChanged.Subscribe([&] { ++nHidden; });
  Step(2);
  hidden->gameObject().SetActive(false);

  box->SetSizeDelta({200, 100});
  Step();
  EXPECT_EQ(nFill, 1);
  EXPECT_EQ(fill->size(), glm::vec2(200, 100));
  // A new reference resolution rescales the canvas: the screen-sized rects change.
  canvas->scaler()->SetReferenceResolution({540, 960});
  Step();
  EXPECT_EQ(nStretched, 1);
  EXPECT_EQ(stretched->size(), glm::vec2(540, 960));
  EXPECT_EQ(nFill, 1);
  // Hidden while it changed: raised once when it shows again.
  EXPECT_EQ(nHidden, 0);
  hidden->gameObject().SetActive(true);
  Step(2);
  EXPECT_EQ(nHidden, 1);
}

// Layout only visits what changed: a new parent, a screen resize below a
// settled tree, and a resize seen first by a finger's hit test (which lays
// out without events) must each still be laid out and raised once.
TEST_F(TreeChangeTest, ChangesAreLaidOutOnceWhateverPassSeesThemFirst) {
  auto* canvas = MakeCanvas();
  auto* small = MakeRect("small", &canvas->gameObject(), {-200, 0}, {100, 100});
  auto* big = MakeRect("big", &canvas->gameObject(), {200, 0}, {400, 400});
  auto* fill = RectOf(eng::ui::CreateUIObject("fill", &small->transform()));
  fill->Stretch();
  auto* corner = MakeImage("corner", &fill->gameObject(), {0, 0}, {20, 20});
  eng::ui::RectOf(&corner->gameObject())->SetAnchors({1, 1}, {1, 1});
  int raised = 0;
  fill->dimensionsChanged.Subscribe([&] { ++raised; });
  Step(3);
  const glm::vec2 smallCorner(540 - 200 + 50, 960 + 50);
  ExpectRect(eng::ui::ScreenRect(corner->rectTransform()), smallCorner.x - 10, smallCorner.y - 10,
             20, 20, "settled");

  fill->transform().SetParent(&big->transform(), false);
  Step();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(fill->size(), glm::vec2(400, 400));
  const glm::vec2 bigCorner(540 + 200 + 200, 960 + 200);
  ExpectRect(eng::ui::ScreenRect(corner->rectTransform()), bigCorner.x - 10, bigCorner.y - 10, 20,
             20, "in the big box");
  EXPECT_EQ(eng::ui::GraphicAt(bigCorner - glm::vec2(5)), corner);

  // A finger down makes the input phase lay out first, without events.
  eng::Input::FeedDown({100, 100});
  big->SetSizeDelta({300, 300});
  Step();
  EXPECT_EQ(raised, 2);
  eng::Input::FeedUp({100, 100});
  Step(2);
  EXPECT_EQ(raised, 2);

  eng::Application::SetScreen(2160, 3840);  // the same canvas units, twice the pixels
  Step();
  EXPECT_EQ(raised, 2);
  ExpectRect(eng::ui::ScreenRect(corner->rectTransform()), (540 + 200 + 150 - 10) * 2,
             (960 + 150 - 10) * 2, 40, 40, "on a larger screen");
}

TEST_F(TreeChangeTest, PointerOverUiWhileNoFingerIsDown) {
  auto* canvas = MakeCanvas();
  auto* panel = MakeImage("panel", &canvas->gameObject(), {0, 0}, {200, 200});
  eng::Input::FeedMove({540, 960});  // a mouse hovering, no button
  Step();
  EXPECT_TRUE(IsPointerOverUI());
  panel->gameObject().SetActive(false);
  Step();
  EXPECT_FALSE(IsPointerOverUI());
  panel->gameObject().SetActive(true);
  Step();
  EXPECT_TRUE(IsPointerOverUI());
}

}  // namespace
