// The safe-area fitter: anchors of a fitted panel, the one-time shift of
// scrolling content, and when it does nothing.
#include "game/ui/safe_area.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"

namespace {

// Checks how a panel is fitted to the part of the screen clear of cutouts. Each test fakes a
// screen size and safe area, builds a panel with Fit(), and reads back its anchors or its
// children's positions. Screen() has to come before Fit(), because activating the panel is what
// applies the safe area. The screen settings are global to the process, so the fixture puts them
// back after each test.
class SafeAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    savedW_ = eng::Application::screenWidth();
    savedH_ = eng::Application::screenHeight();
    engine_ = std::make_unique<eng::Engine>();
  }
  void TearDown() override {
    // The engine goes first, so the screen changes back with no engine alive to react to it.
    engine_.reset();
    eng::Application::SetScreen(savedW_, savedH_);
    eng::Application::ClearSafeArea();
  }
  // `safe` is in pixels with y counted up from the bottom edge: {0, 0, 1080, 2320} on a height of
  // 2400 leaves 80 px at the top.
  void Screen(int w, int h, eng::Rect safe) {
    eng::Application::SetScreen(w, h);
    eng::Application::SetSafeArea(safe);
  }
  // A screen canvas with the interface's 1080 x 1920 reference.
  eng::GameObject* MakeCanvas() {
    auto* obj = eng::ui::CreateUIObject("canvas");
    obj->AddComponent<eng::ui::Canvas>();
    obj->AddComponent<eng::ui::CanvasScaler>()->SetReferenceResolution({1080, 1920});
    return obj;
  }
  SafeArea* Fit(eng::GameObject* parent, bool scrolling, int children = 0) {
    auto* obj = eng::ui::CreateUIObject("panel", parent ? &parent->transform() : nullptr);
    // Kept inactive while it is built, so that the fitter first runs with its mode set and its
    // children in place.
    obj->SetActive(false);
    eng::ui::RectOf(obj)->Stretch();
    for (int i = 0; i < children; ++i) {
      auto* c = eng::ui::CreateUIObject("child" + std::to_string(i), &obj->transform());
      // A different position for each child, so a shift can be told from positions being
      // overwritten.
      eng::ui::RectOf(c)->SetAnchoredPosition({10.f * i, 100.f * i});
    }
    auto* fit = obj->AddComponent<SafeArea>();
    fit->isScrollingContent = scrolling;
    obj->SetActive(true);
    return fit;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step(1.f / 60.f);
  }

 private:
  int savedW_ = 0, savedH_ = 0;
  std::unique_ptr<eng::Engine> engine_;
};

// The tolerance absorbs float rounding and shortened constants such as 0.966667 for 2320 / 2400.
void ExpectVec(glm::vec2 got, glm::vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
}

TEST_F(SafeAreaTest, FittedPanelTakesTheSafeAreaAsAnchors) {
  struct Case {
    int w, h;
    eng::Rect safe;
    glm::vec2 min, max;
  };
  // Anchors are the safe area's edges divided by the screen size: in the last case x runs from 90
  // / 2400 = 0.0375 to (90 + 2220) / 2400 = 0.9625.
  const Case cases[] = {
      {1080, 2400, {0, 0, 1080, 2320}, {0, 0}, {1, 0.966667f}},
      {1080, 2340, {0, 80, 1080, 2180}, {0, 80.f / 2340}, {1, 2260.f / 2340}},
      {1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
      {2400, 1080, {90, 0, 2220, 1080}, {0.0375f, 0}, {0.9625f, 1}},
  };
  for (const auto& c : cases) {
    Screen(c.w, c.h, c.safe);
    SafeArea* fit = Fit(MakeCanvas(), false);
    ExpectVec(fit->safeAreaRect->anchorMin(), c.min);
    ExpectVec(fit->safeAreaRect->anchorMax(), c.max);
    ExpectVec(fit->safeAreaRect->sizeDelta(), {0, 0});
    ExpectVec(fit->safeAreaRect->anchoredPosition(), {0, 0});
  }
}

TEST_F(SafeAreaTest, ScrollingContentMovesDownByTheTopInsetOnce) {
  // 80 px cut out at the top of 2400: 80 x 1920 / 2400 = 64 reference units.
  Screen(1080, 2400, {0, 0, 1080, 2320});
  SafeArea* fit = Fit(MakeCanvas(), true, 3);
  EXPECT_NEAR(SafeArea::GetTopDistance(&fit->gameObject()), 64.f, 1e-4f);
  auto childPos = [&](int i) {
    return eng::ui::RectOf(&fit->transform().GetChild(i)->gameObject())->anchoredPosition();
  };
  for (int i = 0; i < 3; ++i) ExpectVec(childPos(i), {10.f * i, 100.f * i - 64});
  EXPECT_TRUE(fit->isUpdatedScrolling);
  // The panel itself keeps its stretch.
  ExpectVec(fit->safeAreaRect->anchorMax(), {1, 1});

  // A later change of the safe area leaves scrolling content alone.
  eng::Application::SetSafeArea({0, 0, 1080, 2200});
  // The top inset is now 200 px, or 160 units, so a second shift would show in the positions.
  fit->OnRectTransformDimensionsChange();
  for (int i = 0; i < 3; ++i) ExpectVec(childPos(i), {10.f * i, 100.f * i - 64});
}

TEST_F(SafeAreaTest, NoTopInsetNoShift) {
  // 40 + 2360 reaches the top edge, so only the bottom is inset, and that must not move the
  // content.
  Screen(1080, 2400, {0, 40, 1080, 2360});
  SafeArea* fit = Fit(MakeCanvas(), true, 1);
  EXPECT_EQ(SafeArea::GetTopDistance(&fit->gameObject()), 0.f);
  ExpectVec(eng::ui::RectOf(&fit->transform().GetChild(0)->gameObject())->anchoredPosition(),
            {0, 0});
}

TEST_F(SafeAreaTest, SameSafeAreaChangesNothingANewOneIsApplied) {
  Screen(1080, 2400, {0, 0, 1080, 2320});
  SafeArea* fit = Fit(MakeCanvas(), false);
  // Values the safe area would not give, so fitting again would be noticed.
  fit->safeAreaRect->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});  // moved by someone else
  fit->OnRectTransformDimensionsChange();
  ExpectVec(fit->safeAreaRect->anchorMin(), {0.2f, 0.2f});

  // A resolution change: the layout pass reports new dimensions and the new
  // safe area is applied.
  Frames(1);
  // 117 / 2340 = 0.05 and (117 + 2106) / 2340 = 0.95.
  Screen(1080, 2340, {0, 117, 1080, 2106});
  Frames(2);
  ExpectVec(fit->safeAreaRect->anchorMin(), {0, 0.05f});
  ExpectVec(fit->safeAreaRect->anchorMax(), {1, 0.95f});
  EXPECT_EQ(fit->lastSafeArea.y, 117.f);
}

TEST_F(SafeAreaTest, WithoutACanvasNothingHappens) {
  Screen(1080, 2400, {0, 0, 1080, 2320});
  SafeArea* fit = Fit(nullptr, false);
  EXPECT_EQ(fit->canvas, nullptr);
  ExpectVec(fit->safeAreaRect->anchorMin(), {0, 0});
  ExpectVec(fit->safeAreaRect->anchorMax(), {1, 1});
  // Still zero: the safe area was not even recorded as applied.
  EXPECT_EQ(fit->lastSafeArea.height, 0.f);
}

}  // namespace
