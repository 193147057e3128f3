// Shared fixture for the UI tests: a fresh engine, a portrait screen, helpers
// to build elements and to tap or drag the pointer frame by frame.
#pragma once
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_system.h"

namespace uitest {

inline void ExpectRect(const eng::Rect& r, float x, float y, float w, float h,
                       const char* what = "") {
  EXPECT_NEAR(r.x, x, 0.01f) << what;
  EXPECT_NEAR(r.y, y, 0.01f) << what;
  EXPECT_NEAR(r.width, w, 0.01f) << what;
  EXPECT_NEAR(r.height, h, 0.01f) << what;
}

class UiTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.f / 60.f;

  UiTest() {
    eng::Log::SetQuiet(true);
    eng::Application::SetScreen(1080, 1920);
    eng::Application::ClearSafeArea();
    eng::Application::SetDpi(160);  // drag threshold of 10 pixels
  }
  ~UiTest() override { eng::Application::SetScreen(1080, 1920); }

  // A screen canvas scaled against 1080 x 1920.
  eng::ui::Canvas* MakeCanvas(const char* name = "Canvas", int order = 0, float match = 0) {
    auto* obj = eng::ui::CreateUIObject(name);
    auto* c = obj->AddComponent<eng::ui::Canvas>();
    c->sortingOrder = order;
    obj->AddComponent<eng::ui::CanvasScaler>()->SetMatchWidthOrHeight(match);
    return c;
  }
  // A centred element of `size` at `pos` from the parent's centre.
  eng::ui::RectTransform* MakeRect(const char* name, eng::GameObject* parent, glm::vec2 pos,
                                   glm::vec2 size) {
    auto* obj = eng::ui::CreateUIObject(name, &parent->transform());
    auto* rt = eng::ui::RectOf(obj);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  eng::ui::Image* MakeImage(const char* name, eng::GameObject* parent, glm::vec2 pos,
                            glm::vec2 size) {
    return MakeRect(name, parent, pos, size)->gameObject().AddComponent<eng::ui::Image>();
  }
  // An image with a button counting its clicks in `clicks`.
  eng::ui::Button* MakeButton(const char* name, eng::GameObject* parent, glm::vec2 pos,
                              glm::vec2 size, int* clicks) {
    auto* img = MakeImage(name, parent, pos, size);
    auto* b = img->gameObject().AddComponent<eng::ui::Button>();
    b->onClick.Subscribe([clicks] { ++*clicks; });
    return b;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
  }
  void Tap(glm::vec2 p) { Gesture(p, p); }
  // Down at `from`, then moves in `steps` equal frames, then up at `to`.
  void Gesture(glm::vec2 from, glm::vec2 to, int steps = 4) {
    eng::Input::FeedDown(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      eng::Input::FeedMove(from + (to - from) * (float(i) / steps));
      Step();
    }
    eng::Input::FeedUp(to);
    Step();
  }

  eng::Engine engine;
};

}  // namespace uitest
